#include "import_csv.h"

#include <algorithm>
#include <optional>
#include <variant>

#include <cstdint>
#include <cstdio>

#include "columns.h"
#include "csv_place.h"
#include "csv_table.h"
#include "delimiter.h"
#include "exchange_numbers.h"
#include "exchange_text.h"
#include "formula_guard.h"
#include "platform/cp437.h"
#include "platform/little_endian.h"
#include "utf8_check.h"

namespace albumist::exchange {
namespace {

constexpr int kMinimumStampCount = 100;

std::string Where(int row, const CsvColumn& column) {
  return "row " + std::to_string(row) + ", column \"" + std::string(column.name) + "\"";
}

std::string ProblemText(NumberProblem problem) {
  return problem == NumberProblem::kOutOfRange ? "is out of range" : "is not a number";
}

class RowImporter {
 public:
  RowImporter(ImportOutcome& outcome, const ImportOptions& options, NumberSyntax syntax, int row)
      : outcome_(outcome), options_(options), syntax_(syntax), row_(row) {}

  void Store(StampRecord& line, const CsvColumn& column, const std::string& cell) {
    std::uint8_t* p = &line.bytes[column.offset];
    if (IsTextKind(column.kind)) {
      StoreTextCell(p, column, cell);
      return;
    }
    // An empty number cell is a field never typed into.
    if (TrimBlanks(cell).empty()) return;
    switch (column.kind) {
      case ColumnKind::kInt16: {
        auto read = ReadInteger(cell, INT16_MIN, INT16_MAX, syntax_);
        if (Failed(read, column, cell)) return;
        long long v = std::get<long long>(read);
        WarnIfRounded(column, cell, v);
        // Stored as given, so that every value a worksheet holds comes back; but the worksheet
        // shows such a value blank or as asterisks, which the user should hear about.
        if (column.month && (v < 0 || v > 12))
          Warn(column, cell, "is not a month (0-12); imported as it is");
        if (!column.month && v > 99)
          Warn(column, cell, "has more digits than a year shows (0-99); imported as it is");
        StoreI16(p, static_cast<std::int16_t>(v));
        return;
      }
      case ColumnKind::kInt32: {
        auto read = ReadInteger(cell, INT32_MIN, INT32_MAX, syntax_);
        if (Failed(read, column, cell)) return;
        WarnIfRounded(column, cell, std::get<long long>(read));
        StoreI32(p, static_cast<std::int32_t>(std::get<long long>(read)));
        return;
      }
      case ColumnKind::kSingle: {
        auto read = ReadSingle(cell, syntax_);
        if (!Failed(read, column, cell)) StoreF32(p, std::get<float>(read));
        return;
      }
      case ColumnKind::kDouble: {
        auto read = ReadDouble(cell, syntax_);
        if (!Failed(read, column, cell)) StoreF64(p, std::get<double>(read));
        return;
      }
      case ColumnKind::kTotal:
      case ColumnKind::kPercent:
      case ColumnKind::kCatalogNo:
      case ColumnKind::kText:
        return;
    }
  }

 private:
  void StoreTextCell(std::uint8_t* p, const CsvColumn& column, const std::string& cell) {
    std::string_view given = cell;
    if (options_.guardFormulas) given = UnguardFormula(TrimBlanks(given));
    const Cp437Cell converted = CellToCp437(given, options_.strict);
    if (!converted.bytes) {
      const std::string lacking = Utf8Encode(converted.lacking);
      Error(column, cell,
            "holds characters that code page 437 does not have (" + lacking + " " +
                CodePointName(converted.lacking) +
                (options_.strict ? ")" : ", with nothing near it there)"));
      return;
    }
    const std::string& bytes = *converted.bytes;
    if (!converted.replaced.empty())
      Warn(column, cell,
           "stored as " + QuoteForMessage(Cp437ToUtf8(TrimBlanks(bytes))) +
               " (code page 437 has no " + converted.replaced + ")");
    std::string_view text = TrimBlanks(bytes);
    auto width = static_cast<std::size_t>(column.width);
    if (text.size() > width) {
      outcome_.warnings.push_back(Where(row_, column) + ": text cut to " + std::to_string(width) +
                                  " characters");
      text = text.substr(0, width);
    }
    // A catalogue number is typed right-justified; the other texts are blank-padded on the right.
    if (column.rightJustified) {
      std::string justified(width - text.size(), ' ');
      justified += text;
      StoreText(p, width, justified);
    } else {
      StoreText(p, width, text);
    }
  }

  // A whole-number field takes the nearest whole number, as typing does; a spreadsheet cell that
  // held a fraction should not lose it unnoticed.
  void WarnIfRounded(const CsvColumn& column, const std::string& cell, long long stored) {
    auto read = ReadDouble(cell, syntax_);
    if (const double* value = std::get_if<double>(&read);
        value && *value != static_cast<double>(stored))
      Warn(column, cell, "is not a whole number; stored as " + std::to_string(stored));
  }

  template <typename T>
  bool Failed(const std::variant<T, NumberProblem>& read, const CsvColumn& column,
              const std::string& cell) {
    if (const auto* problem = std::get_if<NumberProblem>(&read)) {
      Error(column, cell, ProblemText(*problem));
      return true;
    }
    return false;
  }

  void Error(const CsvColumn& column, const std::string& cell, const std::string& what) {
    outcome_.errors.push_back(Where(row_, column) + ": " + QuoteForMessage(cell) + " " + what);
  }

  void Warn(const CsvColumn& column, const std::string& cell, const std::string& what) {
    outcome_.warnings.push_back(Where(row_, column) + ": " + QuoteForMessage(cell) + " " + what);
  }

  ImportOutcome& outcome_;
  const ImportOptions& options_;
  NumberSyntax syntax_;
  int row_;
};

// The column of each header cell, or the errors that make the header unusable.
std::vector<int> ReadHeader(const CsvRow& header, std::vector<std::string>& errors) {
  std::vector<int> columns;
  std::vector<std::string> unknown;
  std::vector<bool> seen(kColumns.size(), false);
  for (const Cell& cell : header) {
    std::string name = cell.value_or("");
    std::optional<int> column = FindColumn(name);
    if (!column) {
      unknown.push_back(QuoteForMessage(name));
      columns.push_back(-1);
      continue;
    }
    if (seen[*column])
      errors.push_back("column \"" + std::string(kColumns[*column].name) +
                       "\" appears more than once");
    seen[*column] = true;
    columns.push_back(*column);
  }
  if (!unknown.empty()) {
    std::string list;
    for (const std::string& name : unknown) list += (list.empty() ? "" : ", ") + name;
    errors.push_back((unknown.size() == 1 ? "unknown column " : "unknown columns ") + list);
  }
  return columns;
}

// "column 2", or the column's name from the header for a row below it.
std::string ColumnLabel(std::string_view text, char delimiter, const CsvPlace& place) {
  std::string label = "column " + std::to_string(place.field + 1);
  CsvTable header;
  if (place.row > 1 && !ParseCsv(HeaderRecord(text), delimiter, header) && !header.rows.empty() &&
      static_cast<std::size_t>(place.field) < header.rows.front().size()) {
    if (std::optional<int> found = FindColumn(header.rows.front()[place.field].value_or("")))
      label = "column \"" + std::string(kColumns[*found].name) + "\"";
  }
  return label;
}

// Said before anything about code page 437: a file saved in another encoding fails on its first
// accented letter, and the cure is to save it as UTF-8.
std::string NotUtf8Message(std::string_view text, char delimiter, const Utf8Fault& fault) {
  char byte[8];
  std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[fault.byteOffset]));
  return "row " + std::to_string(fault.row) + ", " +
         ColumnLabel(text, delimiter, {fault.row, fault.field}) + ", byte offset " +
         std::to_string(fault.byteOffset) + ": not UTF-8 (byte " + byte +
         "); save the file as UTF-8 text";
}

std::string SyntaxMessage(std::string_view text, char delimiter, const CsvSyntaxError& syntax) {
  if (syntax.kind == CsvSyntaxError::kOutOfMemory) return "out of memory";
  const CsvPlace place = LocateInCsv(text, syntax.byteOffset, delimiter);
  std::string where = "row " + std::to_string(place.row) + ", " +
                      ColumnLabel(text, delimiter, place) + " (byte offset " +
                      std::to_string(syntax.byteOffset) + "): ";
  constexpr const char* kCure = "; put the whole cell in quotes and double each quote inside it";
  switch (syntax.kind) {
    case CsvSyntaxError::kQuoteInPlainCell:
      return where + "a quote inside a cell that does not start with one" + kCure;
    case CsvSyntaxError::kTextAfterQuotes:
      return where + "text after the closing quote of a quoted cell" + kCure;
    case CsvSyntaxError::kUnclosedQuotes:
      return where + "the quotes of this cell are never closed; the file ends inside it";
    case CsvSyntaxError::kOutOfMemory:
      break;
  }
  return where + "not CSV";
}

// A byte-order mark is one mark at the very start; a file that was saved through two programs
// may carry a second one, or one inside the quotes of its first cell, which would make the first
// column name unknown.
void DropRepeatedByteOrderMarks(std::string_view text, CsvRow& header,
                                std::vector<std::string>& warnings) {
  if (header.empty() || !header.front()) return;
  std::string& first = *header.front();
  std::string_view rest = first;
  int repeated = 0;
  for (; WithoutByteOrderMark(rest).size() < rest.size(); ++repeated)
    rest = WithoutByteOrderMark(rest);
  if (repeated == 0) return;
  first = std::string(rest);
  if (WithoutByteOrderMark(text).size() == text.size())
    warnings.push_back(
        "row 1, column 1: a byte-order mark (U+FEFF) inside the first cell is "
        "ignored");
  else
    warnings.push_back("row 1: the file starts with " + std::to_string(repeated + 1) +
                       " byte-order marks (U+FEFF) where one is usual; the extra ones are ignored");
}

bool IsAllZero(const StampRecord& line) {
  return std::all_of(line.bytes.begin(), line.bytes.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace

ImportOutcome ImportCsv(std::string_view csvText, const ConfigurationRecords& configuration,
                        const ImportOptions& options) {
  ImportOutcome outcome;
  char delimiter = options.delimiter.value_or(DetectDelimiter(csvText));
  if (std::optional<Utf8Fault> fault = FindNonUtf8(csvText, delimiter)) {
    outcome.errors.push_back(NotUtf8Message(csvText, delimiter, *fault));
    return outcome;
  }
  CsvTable table;
  if (std::optional<CsvSyntaxError> syntax = ParseCsv(csvText, delimiter, table)) {
    outcome.errors.push_back(SyntaxMessage(csvText, delimiter, *syntax));
    return outcome;
  }
  if (table.rows.empty()) {
    outcome.errors.push_back("no header row");
    return outcome;
  }
  DropRepeatedByteOrderMarks(csvText, table.rows.front(), outcome.warnings);
  std::vector<int> columns = ReadHeader(table.rows.front(), outcome.errors);
  if (!outcome.errors.empty()) return outcome;
  std::size_t dataRows = table.rows.size() - 1;
  if (dataRows > static_cast<std::size_t>(kMaximumLines)) {
    outcome.errors.push_back(std::to_string(dataRows) + " rows; a worksheet holds at most " +
                             std::to_string(kMaximumLines) + " lines");
    return outcome;
  }

  // Where commas separate the cells they cannot be decimal marks; elsewhere they may be, as
  // spreadsheets write numbers in the locales that separate cells with semicolons.
  NumberSyntax syntax{options.decimalComma || delimiter != ','};
  std::vector<StampRecord>& lines = outcome.worksheet.lines;
  lines.resize(dataRows);
  for (std::size_t k = 0; k < dataRows; ++k) {
    const CsvRow& cells = table.rows[k + 1];
    int row = static_cast<int>(k) + 2;  // the header is row 1, as a spreadsheet counts
    const std::string counts = "row " + std::to_string(row) + " has " +
                               std::to_string(cells.size()) + " cells, the header " +
                               std::to_string(columns.size());
    if (cells.size() > columns.size()) {
      outcome.errors.push_back(counts + "; the cells beyond the header have no column");
      continue;
    }
    if (cells.size() < columns.size())
      outcome.warnings.push_back(counts + "; the missing cells are left empty");
    RowImporter importer(outcome, options, syntax, row);
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (cells[i]) importer.Store(lines[k], kColumns[columns[i]], *cells[i]);
    lines[k].setTotalValue(static_cast<double>(lines[k].numberOwned()) * lines[k].marketValue());
  }
  if (!outcome.errors.empty()) return outcome;

  // Rows with nothing in them at the end add nothing a load would not make anyway.
  while (!lines.empty() && IsAllZero(lines.back())) lines.pop_back();

  outcome.worksheet.settings = configuration.settings;
  outcome.worksheet.printer = configuration.printer;
  // As saving does: a worksheet too small for its lines gets five spare lines.
  int count = std::max<int>(configuration.settings.stampCount(), kMinimumStampCount);
  int used = static_cast<int>(lines.size());
  if (count < used) count = std::min(used + 5, kMaximumLines);
  outcome.worksheet.settings.setStampCount(static_cast<std::int16_t>(count));
  return outcome;
}

}  // namespace albumist::exchange
