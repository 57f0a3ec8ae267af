// The worksheet's column table: the screen places it gives, its fields inside the stamp record,
// and the cell texts it fetches and stores.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/column_table.h"

namespace albumist {
namespace {

TEST(ColumnTable, WidthsStartsAndPicturesOfTheScreen) {
  const ColumnTable t = MakeColumnTable();
  // Pages 2 and 3 of the right pane start where page 1 does, at position 31.
  const int widths[17] = {0, 8, 20, 7, 2, 2, 5, 2, 2, 12, 9, 5, 12, 11, 12, 3, 20};
  const int starts[17] = {0, 1, 10, 31, 39, 42, 45, 51, 54, 57, 70, 31, 37, 50, 62, 75, 31};
  for (int c = 1; c <= 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(t.columnWidth[c], widths[c]);
    EXPECT_EQ(t.columnStart[c], starts[c]);
  }
  EXPECT_EQ(t.columnPicture[6], "###.##");
  EXPECT_EQ(t.columnPicture[12], "#######.##");
  EXPECT_EQ(t.columnPicture[14], "#######.##");
  EXPECT_EQ(t.columnPicture[15], "####");
  EXPECT_EQ(t.columnPicture[16], "");
}

// Every stored field lies inside the record's data bytes, and no two overlap.
TEST(ColumnTable, FieldsFitTheRecordWithoutOverlapping) {
  auto size = [](const ColumnRow& c) {
    switch (c.kind) {
      case ColumnKind::kInt16:
        return 2;
      case ColumnKind::kInt32:
      case ColumnKind::kSingle:
        return 4;
      case ColumnKind::kDouble:
      case ColumnKind::kTotal:
        return 8;
      default:
        return c.fieldWidth;
    }
  };
  bool used[StampRecord::kSize] = {};
  for (int col = 1; col <= kColumnCount; ++col) {
    const ColumnRow& c = kWorksheetColumns[static_cast<std::size_t>(col)];
    if (c.offset < 0) continue;
    SCOPED_TRACE(col);
    ASSERT_LE(c.offset + size(c), StampRecord::kReserved);
    for (int b = c.offset; b < c.offset + size(c); ++b) {
      EXPECT_FALSE(used[b]) << "byte " << b;
      used[b] = true;
    }
  }
}

TEST(ColumnTable, StoreAndFetchAsTyped) {
  const double kHuge = std::numeric_limits<double>::max();
  struct Case {
    int column;
    std::string typed;
    std::string fetched;
  };
  const Case cases[] = {
      {1, "Y", "       Y"},          // a catalogue number is right-justified
      {1, "123456789", "12345678"},  // and cut to its field
      {2, "Liberty Bell", "Liberty Bell        "},
      {3, "CH", "CH     "},
      {9, "Airmail", "Airmail        "},  // the field is wider than the column
      {4, "12", "12"},
      {5, "99999", "32767"},  // limited to the field's range
      {7, "-3", "-3"},
      {6, "1.5", "1.5"},
      {11, "2.5", "2"},  // half to even
      {11, "3.5", "4"},
      {12, "1234.5", "1234.5"},
      {13, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.typed);
    StampRecord r;
    StoreColumnText(r, c.column, c.typed);
    EXPECT_EQ(FetchColumnText(r, c.column), c.fetched);
  }
  StampRecord r;
  StoreColumnText(r, 12, "1D400");
  EXPECT_EQ(r.purchasePrice(), kHuge);  // a double field stays finite
  // The computed columns take nothing and offer nothing.
  const StampRecord before = r;
  StoreColumnText(r, 14, "5");
  StoreColumnText(r, 15, "5");
  EXPECT_EQ(r, before);
  EXPECT_EQ(FetchColumnText(r, 14), "");
  EXPECT_EQ(FetchColumnText(r, 15), "");
}

TEST(ColumnTable, NumberTextsKeepTheSignPosition) {
  StampRecord r;
  r.setIssueYear(-7);
  r.setNumberOwned(12);
  r.setFaceValue(0.25f);
  EXPECT_EQ(StoredNumberText(r, 5), "-7");
  EXPECT_EQ(StoredNumberText(r, 11), " 12");
  EXPECT_EQ(StoredNumberText(r, 6), " .25");
  EXPECT_EQ(ColumnField(r, 16), std::string(20, '\0'));  // a never-filled field, raw
}

}  // namespace
}  // namespace albumist
