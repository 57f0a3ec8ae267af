#include "export_csv.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "columns.h"
#include "csv_table.h"
#include "exchange_numbers.h"
#include "exchange_text.h"
#include "formula_guard.h"
#include "platform/little_endian.h"

namespace albumist::exchange {
namespace {

OutField Number(std::string text) {
  return {OutField::kPlain, std::move(text)};
}

// A fraction's point made the decimal comma the options ask for.
OutField Fraction(std::string text, const ExportOptions& options) {
  if (!options.decimalComma) return Number(std::move(text));
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return Number(std::move(text));
  text[point] = ',';
  // Unquoted, the comma would split the number into two cells.
  return {options.delimiter == ',' ? OutField::kText : OutField::kPlain, std::move(text)};
}

// Zero is what a field never typed into holds; such a cell is left empty, as the worksheet leaves
// it blank. A negative zero is zero too: it reads back as the zero every other one is.
OutField DoubleCell(double value, const ExportOptions& options) {
  if (value == 0) return {};
  return Fraction(DoubleCellText(value), options);
}

OutField SingleCell(float value, const ExportOptions& options) {
  if (value == 0) return {};
  return Fraction(SingleCellText(value), options);
}

OutField IntegerCell(long long value) {
  if (value == 0) return {};
  return Number(IntegerCellText(value));
}

OutField CellOf(const StampRecord& line, const CsvColumn& column, const ExportOptions& options) {
  const std::uint8_t* p = &line.bytes[column.offset];
  switch (column.kind) {
    case ColumnKind::kCatalogNo:
    case ColumnKind::kText: {
      // A first byte NUL marks a field that was never assigned.
      if (p[0] == 0) return {};
      std::string_view raw(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(column.width));
      std::string text = FieldToCell(raw);
      return {OutField::kText, options.guardFormulas ? GuardFormula(std::move(text)) : text};
    }
    case ColumnKind::kInt16:
      return IntegerCell(LoadI16(p));
    case ColumnKind::kInt32:
      return IntegerCell(LoadI32(p));
    case ColumnKind::kSingle:
      return SingleCell(LoadF32(p), options);
    case ColumnKind::kDouble:
      return DoubleCell(LoadF64(p), options);
    case ColumnKind::kTotal:
      // The stored total can be stale; the worksheet recomputes it whenever it shows it.
      return DoubleCell(static_cast<double>(line.numberOwned()) * line.marketValue(), options);
    case ColumnKind::kPercent:
      return {};
  }
  return {};
}

}  // namespace

std::string ExportCsv(const WorksheetImage& image, const ExportOptions& options) {
  std::string out;
  std::vector<OutField> row;
  for (const CsvColumn& column : kColumns)
    row.push_back({OutField::kPlain, std::string(column.name)});
  AppendCsvRow(out, row, options.delimiter);
  int last = LastUsedLine(image);
  for (int k = 0; k < last; ++k) {
    row.clear();
    for (const CsvColumn& column : kColumns) row.push_back(CellOf(image.lines[k], column, options));
    AppendCsvRow(out, row, options.delimiter);
  }
  return out;
}

}  // namespace albumist::exchange
