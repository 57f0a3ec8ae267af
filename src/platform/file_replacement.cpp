/*
 * Builds and recognises the names of the files kept beside a saved file; it works on strings only
 * and touches no disk. Temporary, lock and journal names go through SideName, and Stem shortens a
 * long name for these and for the backup.
 */
#include "platform/file_replacement.h"

#include <cstdio>

namespace albumist {
namespace {

constexpr std::string_view kTemporaryInfix = ".albumist-";
// "~" and 16 hexadecimal digits.
constexpr std::size_t kHashPartLength = 17;

bool IsTagCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string HashPart(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;  // 64-bit FNV-1a
  for (char c : name) {
    // Without the cast, bytes from 128 up could be sign-extended where char is signed, giving
    // another hash.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char text[kHashPartLength + 1];
  // Zero padding keeps the part at 17 bytes, the length Stem reckons with.
  std::snprintf(text, sizeof text, "~%016llx", static_cast<unsigned long long>(h));
  return text;
}

// NAME itself when `room` bytes hold it, otherwise its start and its hash in `room` bytes.
std::string Stem(std::string_view name, std::size_t room) {
  if (name.size() <= room) return std::string(name);
  const std::size_t keep = room > kHashPartLength ? room - kHashPartLength : 0;
  return std::string(name.substr(0, keep)) + HashPart(name);
}

}  // namespace

bool HasNamePart(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
  return !last.empty() && last != "." && last != "..";
}

std::string SideName(std::string_view name, std::string_view suffix) {
  return "." + Stem(name, kLongestFileName - 1 - suffix.size()) + std::string(suffix);
}

std::string BackupName(std::string_view name) {
  constexpr std::string_view kBak = ".bak";
  // The room is 251 bytes: a 253-byte name keeps its first 234, and 17 of hash and 4 of ".bak"
  // make 255.
  return Stem(name, kLongestFileName - kBak.size()) + std::string(kBak);
}

std::string TemporaryName(std::string_view name, std::string_view tag) {
  return SideName(name, std::string(kTemporaryInfix) + std::string(tag));
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view name) {
  // The x's only stand in for a tag of the right length, so that a long name is cut at the same
  // place as in TemporaryName. For "a.dat" the fixed part is 16 bytes and the whole name 28.
  const std::string start =
      SideName(name, std::string(kTemporaryInfix) + std::string(kTemporaryTagLength, 'x'));
  const std::size_t prefix = start.size() - kTemporaryTagLength;
  if (entry.size() != start.size() || entry.substr(0, prefix) != start.substr(0, prefix))
    return false;
  for (char c : entry.substr(prefix))
    if (!IsTagCharacter(c)) return false;
  return true;
}

std::string LockName(std::string_view name) {
  return SideName(name, ".albumist-lock");
}

std::string JournalName(std::string_view name) {
  return SideName(name, ".albumist-undo");
}

}  // namespace albumist
