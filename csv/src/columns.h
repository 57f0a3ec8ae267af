#pragma once
// The columns a worksheet exchanges with spreadsheets, in the order they are written.
#include <array>
#include <optional>
#include <string_view>

#include "model/column_table.h"

namespace albumist::exchange {

// A worksheet column as the exchange reads and writes it: the name, the field, its width and its
// justification come from the worksheet's column table.
struct CsvColumn {
  Column column;
  std::string_view name;
  ColumnKind kind;
  int offset;
  int width;  // text columns only
  bool rightJustified;
  bool month;  // a 16-bit month, 0-12; the other 16-bit fields are years
};

constexpr CsvColumn OnWorksheetColumn(Column column) {
  const ColumnRow& c = RowOf(column);
  return {column,
          c.name,
          c.kind,
          c.offset,
          c.fieldWidth,
          c.kind == ColumnKind::kCatalogNo,
          column == Column::kIssueMonth || column == Column::kAcqMonth};
}

// Every column stored in the record, in the worksheet's order; the percentage is stored nowhere.
inline constexpr std::size_t kStoredColumnCount = [] {
  std::size_t stored = 0;
  for (Column c : kAllColumns) stored += RowOf(c).offset >= 0 ? 1 : 0;
  return stored;
}();
inline constexpr std::array<CsvColumn, kStoredColumnCount> kColumns = [] {
  std::array<CsvColumn, kStoredColumnCount> columns{};
  std::size_t n = 0;
  for (Column c : kAllColumns)
    if (RowOf(c).offset >= 0) columns[n++] = OnWorksheetColumn(c);
  return columns;
}();
static_assert(kColumns.front().column == Column::kCatalogNumber && kColumns.front().rightJustified);
static_assert(kColumns.back().column == Column::kComment && kColumns.back().width == 20);

// The column a header cell names: letter case and surrounding blanks do not matter.
std::optional<int> FindColumn(std::string_view headerName);

}  // namespace albumist::exchange
