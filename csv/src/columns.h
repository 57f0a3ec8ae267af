#pragma once
// The fifteen columns a worksheet exchanges with spreadsheets, in the order they are written.
#include <array>
#include <optional>
#include <string_view>

#include "model/column_table.h"
#include "model/stamp_record.h"

namespace albumist::exchange {

enum class ColumnKind {
  kText,    // fixed-width code page 437 text
  kMonth,   // signed 16-bit, 0-12
  kInt16,   // signed 16-bit
  kSingle,  // single precision
  kInt32,   // signed 32-bit
  kDouble,  // double precision
  kTotal,   // double precision, always number owned x market value
};

struct Column {
  std::string_view name;
  ColumnKind kind;
  int offset;
  int width;  // text columns only
  bool rightJustified = false;
};

// A CSV column on the worksheet column it exchanges: the field, its width and its justification
// come from the worksheet's column table; the kind says how the cell is read and checked.
constexpr Column OnWorksheetColumn(std::string_view name, ColumnKind kind, int worksheetColumn) {
  const ColumnRow& c = kWorksheetColumns[static_cast<std::size_t>(worksheetColumn)];
  return {name, kind, c.offset, c.fieldWidth, c.kind == albumist::ColumnKind::kCatalogNo};
}

inline constexpr std::array<Column, 15> kColumns = {{
    OnWorksheetColumn("Catalog No", ColumnKind::kText, 1),
    OnWorksheetColumn("Description", ColumnKind::kText, 2),
    OnWorksheetColumn("Country", ColumnKind::kText, 3),
    OnWorksheetColumn("Issue Month", ColumnKind::kMonth, 4),
    OnWorksheetColumn("Issue Year", ColumnKind::kInt16, 5),
    OnWorksheetColumn("Face Value", ColumnKind::kSingle, 6),
    OnWorksheetColumn("Acq Month", ColumnKind::kMonth, 7),
    OnWorksheetColumn("Acq Year", ColumnKind::kInt16, 8),
    OnWorksheetColumn("Type", ColumnKind::kText, 9),
    OnWorksheetColumn("Condition", ColumnKind::kText, 10),
    OnWorksheetColumn("Number Owned", ColumnKind::kInt32, 11),
    OnWorksheetColumn("Purchase Price", ColumnKind::kDouble, 12),
    OnWorksheetColumn("Market Value", ColumnKind::kDouble, 13),
    OnWorksheetColumn("Total Value", ColumnKind::kTotal, 14),
    OnWorksheetColumn("Comment", ColumnKind::kText, 16),
}};
static_assert(kColumns[0].offset == StampRecord::kCatalogNo && kColumns[0].rightJustified);
static_assert(kColumns[14].offset == StampRecord::kComment && kColumns[14].width == 20);

// The column a header cell names: letter case and surrounding blanks do not matter.
std::optional<int> FindColumn(std::string_view headerName);

}  // namespace albumist::exchange
