/*
 * Chooses the cell separator by trial: the header record is parsed once with each candidate, and
 * the one whose first row yields the most recognised column names wins. A separator named by the
 * user takes a separate path that looks at no CSV text.
 */
#include "delimiter.h"

#include <array>

#include "columns.h"
#include "csv_place.h"
#include "csv_table.h"

namespace albumist::exchange {
namespace {

constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};

bool SameNameIgnoringCase(std::string_view a, std::string_view lowerName) {
  if (a.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
    if (c != lowerName[i]) return false;
  }
  return true;
}

// A header that does not parse with this delimiter counts 0, so it cannot beat the starting
// choice.
int KnownColumns(std::string_view header, char delimiter) {
  CsvTable table;
  if (ParseCsv(header, delimiter, table) || table.rows.empty()) return 0;
  int known = 0;
  for (const Cell& cell : table.rows.front())
    if (cell && FindColumn(*cell)) ++known;
  return known;
}

}  // namespace

std::optional<char> DelimiterNamed(std::string_view name) {
  if (SameNameIgnoringCase(name, "comma") || name == ",") return ',';
  if (SameNameIgnoringCase(name, "semicolon") || name == ";") return ';';
  if (SameNameIgnoringCase(name, "tab") || name == "\t") return '\t';
  return std::nullopt;
}

char DetectDelimiter(std::string_view text) {
  std::string_view header = HeaderRecord(text);
  char best = kDelimiters.front();
  int bestCount = 0;
  for (char delimiter : kDelimiters) {
    int count = KnownColumns(header, delimiter);
    // On a tie the earlier candidate stays: a header of one known name counts 1 with each
    // delimiter, so the comma is kept.
    if (count > bestCount) best = delimiter, bestCount = count;
  }
  return best;
}

}  // namespace albumist::exchange
