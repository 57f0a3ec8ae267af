#include "utf8_check.h"

#include "csv_table.h"
#include "exchange_text.h"

namespace albumist::exchange {
namespace {

std::optional<std::size_t> FirstBadByte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII is by far the most common byte; it needs no decoding.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t at = i;
    if (!DecodeUtf8(text, i)) return at;
  }
  return std::nullopt;
}

// The row and cell that `offset` falls in, counted as the CSV reader counts them: quoted line
// breaks stay inside their cell, and empty lines make no row.
Utf8Fault Locate(std::string_view text, std::size_t start, std::size_t offset, char delimiter) {
  Utf8Fault fault{offset, 0, 0};
  bool inRow = false;
  bool quoted = false;
  for (std::size_t i = start; i < offset; ++i) {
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
      ++fault.row;
      fault.field = 0;
    }
    if (c == delimiter) ++fault.field;
    if (c == '"') quoted = true;
  }
  if (!inRow) {
    ++fault.row;
    fault.field = 0;
  }
  return fault;
}

}  // namespace

std::optional<Utf8Fault> FindNonUtf8(std::string_view text, char delimiter) {
  std::size_t start = text.size() - WithoutByteOrderMark(text).size();
  std::optional<std::size_t> bad = FirstBadByte(text);
  if (!bad) return std::nullopt;
  return Locate(text, start, *bad, delimiter);
}

}  // namespace albumist::exchange
