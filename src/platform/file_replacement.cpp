#include "platform/file_replacement.h"

namespace albumist {
namespace {

constexpr std::string_view kTemporaryInfix = ".albumist-";

bool IsTagCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool HasNamePart(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  return !last.empty() && last != "." && last != "..";
}

std::string TemporaryName(std::string_view name, std::string_view tag) {
  std::string out = ".";
  out += name;
  out += kTemporaryInfix;
  out += tag;
  return out;
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view name) {
  const std::size_t prefix = 1 + name.size() + kTemporaryInfix.size();
  if (entry.size() != prefix + kTemporaryTagLength || entry.front() != '.') return false;
  if (entry.substr(1, name.size()) != name) return false;
  if (entry.substr(1 + name.size(), kTemporaryInfix.size()) != kTemporaryInfix) return false;
  for (char c : entry.substr(prefix))
    if (!IsTagCharacter(c)) return false;
  return true;
}

}  // namespace albumist
