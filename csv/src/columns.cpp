/*
 * Turns a CSV header cell's text into an index into kColumns: the blanks around it are trimmed,
 * then the column names are compared in table order until one matches.
 */
#include "columns.h"

#include <cstddef>

namespace albumist::exchange {
namespace {

// Folds ASCII letters only; bytes of accented letters must match exactly.
constexpr char FoldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

}  // namespace

std::optional<int> FindColumn(std::string_view headerName) {
  std::string_view name = TrimBlanks(headerName);
  for (std::size_t i = 0; i < kColumns.size(); ++i)
    if (SameName(name, kColumns[i].name)) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace albumist::exchange
