#pragma once
// The fifteen columns a worksheet exchanges with spreadsheets, in the order they are written.
#include <array>
#include <optional>
#include <string_view>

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

inline constexpr std::array<Column, 15> kColumns = {{
    {"Catalog No", ColumnKind::kText, StampRecord::kCatalogNo, StampRecord::kCatalogNoWidth, true},
    {"Description", ColumnKind::kText, StampRecord::kDescription, StampRecord::kDescriptionWidth},
    {"Country", ColumnKind::kText, StampRecord::kCountry, StampRecord::kCountryWidth},
    {"Issue Month", ColumnKind::kMonth, StampRecord::kIssueMonth, 0},
    {"Issue Year", ColumnKind::kInt16, StampRecord::kIssueYear, 0},
    {"Face Value", ColumnKind::kSingle, StampRecord::kFaceValue, 0},
    {"Acq Month", ColumnKind::kMonth, StampRecord::kAcqMonth, 0},
    {"Acq Year", ColumnKind::kInt16, StampRecord::kAcqYear, 0},
    {"Type", ColumnKind::kText, StampRecord::kStampType, StampRecord::kStampTypeWidth},
    {"Condition", ColumnKind::kText, StampRecord::kCondition, StampRecord::kConditionWidth},
    {"Number Owned", ColumnKind::kInt32, StampRecord::kNumberOwned, 0},
    {"Purchase Price", ColumnKind::kDouble, StampRecord::kPurchasePrice, 0},
    {"Market Value", ColumnKind::kDouble, StampRecord::kMarketValue, 0},
    {"Total Value", ColumnKind::kTotal, StampRecord::kTotalValue, 0},
    {"Comment", ColumnKind::kText, StampRecord::kComment, StampRecord::kCommentWidth},
}};

// The column a header cell names: letter case and surrounding blanks do not matter.
std::optional<int> FindColumn(std::string_view headerName);

}  // namespace albumist::exchange
