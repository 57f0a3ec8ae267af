#pragma once
// The 16 worksheet columns, one row each: what the cell shows and stores, where the field sits in
// the stamp record, how wide it is on the screen, its picture and the pane page it belongs to.
// Everything that handles a column by its number (cell fetch and store, row rendering, sorting)
// reads this table, so a column is added or changed in one place.
#include <array>
#include <string>
#include <string_view>

#include "model/number_format.h"
#include "model/stamp_record.h"

namespace albumist {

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

struct ColumnRow {
  ColumnKind kind;
  int offset;      // of the field in the stamp record; -1 when stored nowhere
  int fieldWidth;  // bytes of a text field, 0 for numbers
  int width;       // cells on the screen
  std::string_view picture;
  int page;  // 0 for the left pane, 1-3 for the pages of the right pane
};

inline constexpr int kColumnCount = 16;

// Index 1..16; row 0 is unused.
inline constexpr std::array<ColumnRow, kColumnCount + 1> kWorksheetColumns = {{
    {ColumnKind::kText, -1, 0, 0, "", 0},
    {ColumnKind::kCatalogNo, StampRecord::kCatalogNo, StampRecord::kCatalogNoWidth, 8, "", 0},
    {ColumnKind::kText, StampRecord::kDescription, StampRecord::kDescriptionWidth, 20, "", 0},
    {ColumnKind::kText, StampRecord::kCountry, StampRecord::kCountryWidth, 7, "", 1},
    {ColumnKind::kInt16, StampRecord::kIssueMonth, 0, 2, "##", 1},
    {ColumnKind::kInt16, StampRecord::kIssueYear, 0, 2, "##", 1},
    {ColumnKind::kSingle, StampRecord::kFaceValue, 0, 5, "###.##", 1},
    {ColumnKind::kInt16, StampRecord::kAcqMonth, 0, 2, "##", 1},
    {ColumnKind::kInt16, StampRecord::kAcqYear, 0, 2, "##", 1},
    {ColumnKind::kText, StampRecord::kStampType, StampRecord::kStampTypeWidth, 12, "", 1},
    {ColumnKind::kText, StampRecord::kCondition, StampRecord::kConditionWidth, 9, "", 1},
    {ColumnKind::kInt32, StampRecord::kNumberOwned, 0, 5, "#####", 2},
    {ColumnKind::kDouble, StampRecord::kPurchasePrice, 0, 12, "#######.##", 2},
    {ColumnKind::kDouble, StampRecord::kMarketValue, 0, 11, "######.##", 2},
    {ColumnKind::kTotal, StampRecord::kTotalValue, 0, 12, "#######.##", 2},
    {ColumnKind::kPercent, -1, 0, 3, "####", 2},
    {ColumnKind::kText, StampRecord::kComment, StampRecord::kCommentWidth, 20, "", 3},
}};

inline constexpr bool IsTextKind(ColumnKind k) {
  return k == ColumnKind::kCatalogNo || k == ColumnKind::kText;
}

// Computed when shown, never typed: the cursor passes them by.
inline constexpr bool IsComputedKind(ColumnKind k) {
  return k == ColumnKind::kTotal || k == ColumnKind::kPercent;
}

// The first column of a pane page (1-3 of the right pane).
inline constexpr int FirstColumnOfPage(int page) {
  for (int c = 1; c <= kColumnCount; ++c)
    if (kWorksheetColumns[static_cast<std::size_t>(c)].page == page) return c;
  return kColumnCount;
}
static_assert(FirstColumnOfPage(1) == 3 && FirstColumnOfPage(2) == 11 &&
              FirstColumnOfPage(3) == 16);

// The columns' widths, start positions (screen column = start + 1) and pictures as the screen
// code indexes them, computed from the rows above.
struct ColumnTable {
  std::array<int, 17> columnWidth{};  // index 1..16
  std::array<int, 17> columnStart{};  // index 1..16
  std::array<std::string, 17> columnPicture;
  std::string totalsPicture;
};

ColumnTable MakeColumnTable();

// A cell's stored value as the cell editor offers it: a text field whole (NUL bytes included), a
// number as its text without the sign position; nothing for the computed columns.
std::string FetchColumnText(const StampRecord& r, int column);
// Stores `text` (already trimmed) into the column's field, as typed: a catalogue number
// right-justified, numbers limited to their field's range. The computed columns take nothing.
void StoreColumnText(StampRecord& r, int column, std::string_view text);
// The number text of a stored numeric column (4-8, 11-13), with its sign position (for a double the
// fewest of its digits that read back to the same value), and its digits without the text.
std::string StoredNumberText(const StampRecord& r, int column);
NumberDigits StoredNumberDigits(const StampRecord& r, int column);

// The pictures of the columns, read once.
inline constexpr std::array<NumberPicture, kColumnCount + 1> kColumnPictures = [] {
  std::array<NumberPicture, kColumnCount + 1> pictures{};
  for (std::size_t c = 0; c < pictures.size(); ++c)
    pictures[c] = ReadPicture(kWorksheetColumns[c].picture);
  return pictures;
}();
// A text column's field, raw.
std::string_view ColumnField(const StampRecord& r, int column);

}  // namespace albumist
