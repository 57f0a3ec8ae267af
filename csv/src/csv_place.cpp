/*
 * Both scans walk the text from its start and track quotes, because a delimiter or line break
 * inside them belongs to the cell.
 */
#include "csv_place.h"

#include "csv_table.h"

namespace albumist::exchange {

CsvPlace LocateInCsv(std::string_view text, std::size_t offset, char delimiter) {
  CsvPlace place;
  bool inRow = false;
  bool quoted = false;
  for (std::size_t i = text.size() - WithoutByteOrderMark(text).size(); i < offset; ++i) {
    char c = text[i];
    if (quoted) {
      // A doubled quote inside quotes toggles twice, which leaves the cell quoted.
      if (c == '"') quoted = false;
      continue;
    }
    if (c == '\r' || c == '\n') {
      inRow = false;
      continue;
    }
    if (!inRow) {
      inRow = true;
      ++place.row;
      place.field = 0;
    }
    // Counted only once passed, so a delimiter belongs to the cell it ends: in "a,b" offset 1 is
    // field 0, offset 2 field 1.
    if (c == delimiter) ++place.field;
    if (c == '"') quoted = true;
  }
  // The byte at the offset is not scanned, so a row starting there is still uncounted: offset 2 of
  // "a\nb" gives row 2.
  if (!inRow) {
    ++place.row;
    place.field = 0;
  }
  return place;
}

std::string_view HeaderRecord(std::string_view text) {
  text = WithoutByteOrderMark(text);
  while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && (text[i] == '\r' || text[i] == '\n')) return text.substr(0, i);
  }
  return text;
}

}  // namespace albumist::exchange
