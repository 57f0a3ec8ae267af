#pragma once
// Where a byte of a CSV text lies, as a spreadsheet user would look for it: the row (the header is
// row 1) and the cell within it.
#include <cstddef>
#include <string_view>

namespace albumist::exchange {

struct CsvPlace {
  int row = 0;    // the header is row 1; blank lines are not rows
  int field = 0;  // 0 for the first cell of the row
};

// The row and cell that the byte at `offset` falls in, counted as the CSV reader counts them:
// quoted line breaks stay inside their cell, and empty lines make no row. A byte-order mark at the
// start is no part of the first cell.
CsvPlace LocateInCsv(std::string_view text, std::size_t offset, char delimiter);

// The first record of the text: up to the first line end outside quotes, a byte-order mark and
// blank lines before it skipped.
std::string_view HeaderRecord(std::string_view text);

}  // namespace albumist::exchange
