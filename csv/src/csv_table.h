#pragma once
// RFC 4180 records through libcsv, keeping apart an empty cell and a quoted empty text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace albumist::exchange {

// A cell: nothing for an empty unquoted field, otherwise its text (quotes removed).
using Cell = std::optional<std::string>;
using CsvRow = std::vector<Cell>;

struct CsvTable {
  std::vector<CsvRow> rows;  // blank lines are not rows
};

struct CsvSyntaxError {
  enum Kind {
    kQuoteInPlainCell,  // a quote inside a cell that does not start with one
    kTextAfterQuotes,   // something other than a separator or line end after a closing quote
    kUnclosedQuotes,    // the file ends inside a quoted cell
    kOutOfMemory,
  } kind;
  std::size_t byteOffset;  // of the byte that is wrong; the opening quote for kUnclosedQuotes
};

// Reads the whole text, cells separated by `delimiter`; a UTF-8 byte-order mark at the start is
// skipped. Malformed quoting is an error rather than a guess.
std::optional<CsvSyntaxError> ParseCsv(std::string_view text, char delimiter, CsvTable& table);

// A field to write: text is written quoted (so an empty text stays apart from an empty cell),
// plain fields (numbers, header names) as they are.
struct OutField {
  enum Kind { kEmpty, kText, kPlain } kind = kEmpty;
  std::string value;
};

// Appends one record, cells separated by `delimiter`, ended by CR LF.
void AppendCsvRow(std::string& out, const std::vector<OutField>& row, char delimiter);

// The text after a UTF-8 byte-order mark, when it starts with one.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace albumist::exchange
