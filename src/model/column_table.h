#pragma once
// The 16 worksheet columns, one row each: the column's name, what the cell shows and stores, where
// the field sits in the stamp record, how wide it is on the screen, its picture, the pane page it
// belongs to, its two heading texts and, for a sort key, the direction of that sort. Everything
// that handles a column (cell fetch and store, row rendering, headings, sorting, navigation, the
// CSV exchange) names it by `Column` and reads this table, so a column is changed in one place.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/number_format.h"
#include "model/stamp_record.h"

namespace albumist {

// In the order of the screen, from the left; a column's number (1-16) is its place in that order.
enum class Column {
  kCatalogNumber = 1,
  kDescription,
  kCountry,
  kIssueMonth,
  kIssueYear,
  kFaceValue,
  kAcqMonth,
  kAcqYear,
  kStampType,
  kCondition,
  kNumberOwned,
  kPurchasePrice,
  kMarketValue,
  kTotalValue,
  kPercentIncrease,
  kComment,
};

inline constexpr int kColumnCount = 16;
inline constexpr Column kFirstColumn = Column::kCatalogNumber;
inline constexpr Column kLastColumn = Column::kComment;

constexpr int NumberOf(Column c) {
  return static_cast<int>(c);
}
// The column numbered `number`; numbers outside 1-16 give the nearest column.
constexpr Column ColumnNumbered(int number) {
  return static_cast<Column>(number < 1 ? 1 : number > kColumnCount ? kColumnCount : number);
}
// The columns beside `c`; the first and last columns have nothing beyond them and give themselves.
constexpr Column NextColumn(Column c) {
  return ColumnNumbered(NumberOf(c) + 1);
}
constexpr Column PreviousColumn(Column c) {
  return ColumnNumbered(NumberOf(c) - 1);
}

// One value per column, indexed by the column.
template <typename T>
struct PerColumn {
  std::array<T, kColumnCount> values{};

  static constexpr std::size_t IndexOf(Column c) {
    return static_cast<std::size_t>(NumberOf(c) - 1);
  }
  constexpr T& operator[](Column c) { return values[IndexOf(c)]; }
  constexpr const T& operator[](Column c) const { return values[IndexOf(c)]; }
  constexpr auto begin() const { return values.begin(); }
  constexpr auto end() const { return values.end(); }
};

// Every column, in order, for loops over the table.
inline constexpr std::array<Column, kColumnCount> kAllColumns = [] {
  std::array<Column, kColumnCount> all{};
  for (int n = 1; n <= kColumnCount; ++n) all[static_cast<std::size_t>(n - 1)] = ColumnNumbered(n);
  return all;
}();

enum class ColumnKind {
  kCatalogNo,  // text, right-justified when stored
  kText,       // text, stored as typed (cut or padded with blanks)
  kInt16,      // signed 16-bit number
  kInt32,      // signed 32-bit number
  kSingle,     // single precision
  kDouble,     // double precision, kept finite
  kTotal,      // number owned x market value, computed when shown, never typed
  kPercent,    // the increase of the total over the purchase price, stored nowhere
};

// How the Sort menu orders the lines by a column.
enum class SortDirection { kNone, kRising, kFalling };

struct ColumnRow {
  Column column;
  std::string_view name;  // as the CSV exchange names it
  ColumnKind kind;
  int offset;      // of the field in the stamp record; -1 when stored nowhere
  int fieldWidth;  // bytes of a text field, 0 for numbers
  int width;       // cells on the screen
  std::string_view picture;
  int page;  // 0 for the left pane, 1-3 for the pages of the right pane
  // The two heading rows above the column; a heading may run on over the columns after it,
  // which then have none of their own.
  std::string_view heading1;
  std::string_view heading2;
  // No bar between this column's headings and the next one's: the two stand under one heading.
  bool headedWithNext = false;
  SortDirection sort = SortDirection::kNone;
};

inline constexpr PerColumn<ColumnRow> kWorksheetColumns = {{{
    {.column = Column::kCatalogNumber,
     .name = "Catalog No",
     .kind = ColumnKind::kCatalogNo,
     .offset = StampRecord::kCatalogNo,
     .fieldWidth = StampRecord::kCatalogNoWidth,
     .width = 8,
     .picture = "",
     .page = 0,
     .heading1 = "Catalog/",
     .heading2 = "Scott # ",
     .sort = SortDirection::kRising},
    {.column = Column::kDescription,
     .name = "Description",
     .kind = ColumnKind::kText,
     .offset = StampRecord::kDescription,
     .fieldWidth = StampRecord::kDescriptionWidth,
     .width = 20,
     .picture = "",
     .page = 0,
     .heading1 = "",
     .heading2 = "Description"},
    {.column = Column::kCountry,
     .name = "Country",
     .kind = ColumnKind::kText,
     .offset = StampRecord::kCountry,
     .fieldWidth = StampRecord::kCountryWidth,
     .width = 7,
     .picture = "",
     .page = 1,
     .heading1 = "",
     .heading2 = "Country",
     .sort = SortDirection::kRising},
    {.column = Column::kIssueMonth,
     .name = "Issue Month",
     .kind = ColumnKind::kInt16,
     .offset = StampRecord::kIssueMonth,
     .fieldWidth = 0,
     .width = 2,
     .picture = "##",
     .page = 1,
     .heading1 = "Issue",
     .heading2 = "Mo",
     .headedWithNext = true},
    {.column = Column::kIssueYear,
     .name = "Issue Year",
     .kind = ColumnKind::kInt16,
     .offset = StampRecord::kIssueYear,
     .fieldWidth = 0,
     .width = 2,
     .picture = "##",
     .page = 1,
     .heading1 = "",
     .heading2 = "Yr"},
    {.column = Column::kFaceValue,
     .name = "Face Value",
     .kind = ColumnKind::kSingle,
     .offset = StampRecord::kFaceValue,
     .fieldWidth = 0,
     .width = 5,
     .picture = "###.##",
     .page = 1,
     .heading1 = "Face",
     .heading2 = "Value"},
    {.column = Column::kAcqMonth,
     .name = "Acq Month",
     .kind = ColumnKind::kInt16,
     .offset = StampRecord::kAcqMonth,
     .fieldWidth = 0,
     .width = 2,
     .picture = "##",
     .page = 1,
     .heading1 = " Acq.",
     .heading2 = "Mo",
     .headedWithNext = true},
    {.column = Column::kAcqYear,
     .name = "Acq Year",
     .kind = ColumnKind::kInt16,
     .offset = StampRecord::kAcqYear,
     .fieldWidth = 0,
     .width = 2,
     .picture = "##",
     .page = 1,
     .heading1 = "",
     .heading2 = "Yr"},
    {.column = Column::kStampType,
     .name = "Type",
     .kind = ColumnKind::kText,
     .offset = StampRecord::kStampType,
     .fieldWidth = StampRecord::kStampTypeWidth,
     .width = 12,
     .picture = "",
     .page = 1,
     .heading1 = "",
     .heading2 = "    Type",
     .sort = SortDirection::kRising},
    {.column = Column::kCondition,
     .name = "Condition",
     .kind = ColumnKind::kText,
     .offset = StampRecord::kCondition,
     .fieldWidth = StampRecord::kConditionWidth,
     .width = 9,
     .picture = "",
     .page = 1,
     .heading1 = "",
     .heading2 = "Condition",
     .sort = SortDirection::kRising},
    {.column = Column::kNumberOwned,
     .name = "Number Owned",
     .kind = ColumnKind::kInt32,
     .offset = StampRecord::kNumberOwned,
     .fieldWidth = 0,
     .width = 5,
     .picture = "#####",
     .page = 2,
     .heading1 = "  #",
     .heading2 = "Owned",
     .sort = SortDirection::kFalling},
    {.column = Column::kPurchasePrice,
     .name = "Purchase Price",
     .kind = ColumnKind::kDouble,
     .offset = StampRecord::kPurchasePrice,
     .fieldWidth = 0,
     .width = 12,
     .picture = "#######.##",
     .page = 2,
     .heading1 = "Total Purch.",
     .heading2 = "   Price",
     .sort = SortDirection::kFalling},
    {.column = Column::kMarketValue,
     .name = "Market Value",
     .kind = ColumnKind::kDouble,
     .offset = StampRecord::kMarketValue,
     .fieldWidth = 0,
     .width = 11,
     .picture = "######.##",
     .page = 2,
     .heading1 = "   Market",
     .heading2 = "   Value"},
    {.column = Column::kTotalValue,
     .name = "Total Value",
     .kind = ColumnKind::kTotal,
     .offset = StampRecord::kTotalValue,
     .fieldWidth = 0,
     .width = 12,
     .picture = "#######.##",
     .page = 2,
     .heading1 = "   Total",
     .heading2 = "   Value",
     .sort = SortDirection::kFalling},
    {.column = Column::kPercentIncrease,
     .name = "Percent Increase",
     .kind = ColumnKind::kPercent,
     .offset = -1,
     .fieldWidth = 0,
     .width = 3,
     .picture = "####",
     .page = 2,
     .heading1 = " %",
     .heading2 = "Inc."},
    {.column = Column::kComment,
     .name = "Comment",
     .kind = ColumnKind::kText,
     .offset = StampRecord::kComment,
     .fieldWidth = StampRecord::kCommentWidth,
     .width = 20,
     .picture = "",
     .page = 3,
     .heading1 = "",
     .heading2 = "   Comment"},
}}};

static_assert(
    [] {
      for (Column c : kAllColumns)
        if (kWorksheetColumns[c].column != c) return false;
      return true;
    }(),
    "each row of the table stands at its column's place");

constexpr const ColumnRow& RowOf(Column c) {
  return kWorksheetColumns[c];
}

inline constexpr bool IsTextKind(ColumnKind k) {
  return k == ColumnKind::kCatalogNo || k == ColumnKind::kText;
}

// Computed when shown, never typed: the cursor passes them by.
inline constexpr bool IsComputedKind(ColumnKind k) {
  return k == ColumnKind::kTotal || k == ColumnKind::kPercent;
}

// The first column of a pane page (1-3 of the right pane).
inline constexpr Column FirstColumnOfPage(int page) {
  for (Column c : kAllColumns)
    if (RowOf(c).page == page) return c;
  return kLastColumn;
}
static_assert(FirstColumnOfPage(1) == Column::kCountry &&
              FirstColumnOfPage(2) == Column::kNumberOwned &&
              FirstColumnOfPage(3) == Column::kComment);

// The pane page (1-3) that shows `c`, or that is shown while the right pane starts at `c`: the
// left pane's columns stand beside page 1.
inline constexpr int PaneOf(Column c) {
  return RowOf(c).page < 1 ? 1 : RowOf(c).page;
}

// The columns' widths, start positions (screen column = start + 1) and pictures as the screen
// code indexes them, computed from the rows above.
struct ColumnTable {
  PerColumn<int> columnWidth{};
  PerColumn<int> columnStart{};
  PerColumn<std::string> columnPicture;
  std::string totalsPicture;
};

ColumnTable MakeColumnTable();

// The heading row `line` (1 or 2) of pane page `page` with code page 437's bar between the columns:
// page 1 with the left pane before it (78 characters, from screen column 2), pages 2 and 3 alone
// (48 characters, from screen column 32).
std::string PageHeading(int page, int line);

// A cell's stored value as the cell editor offers it: a text field whole (NUL bytes included), a
// number as its text without the sign position; nothing for the computed columns.
std::string FetchColumnText(const StampRecord& r, Column column);
// Stores `text` (already trimmed) into the column's field, as typed: a catalogue number
// right-justified, numbers limited to their field's range. The computed columns take nothing.
void StoreColumnText(StampRecord& r, Column column, std::string_view text);
// The number text of a stored numeric column, with its sign position (for a double the fewest of
// its digits that read back to the same value), and its digits without the text.
std::string StoredNumberText(const StampRecord& r, Column column);
NumberDigits StoredNumberDigits(const StampRecord& r, Column column);

// The pictures of the columns, read once.
inline constexpr PerColumn<NumberPicture> kColumnPictures = [] {
  PerColumn<NumberPicture> pictures{};
  for (Column c : kAllColumns) pictures[c] = ReadPicture(RowOf(c).picture);
  return pictures;
}();
// A text column's field, raw.
std::string_view ColumnField(const StampRecord& r, Column column);

}  // namespace albumist
