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
    EXPECT_EQ(t.columnWidth[ColumnNumbered(c)], widths[c]);
    EXPECT_EQ(t.columnStart[ColumnNumbered(c)], starts[c]);
  }
  EXPECT_EQ(t.columnPicture[Column::kFaceValue], "###.##");
  EXPECT_EQ(t.columnPicture[Column::kPurchasePrice], "#######.##");
  EXPECT_EQ(t.columnPicture[Column::kTotalValue], "#######.##");
  EXPECT_EQ(t.columnPicture[Column::kPercentIncrease], "####");
  EXPECT_EQ(t.columnPicture[Column::kComment], "");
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
  for (Column col : kAllColumns) {
    const ColumnRow& c = RowOf(col);
    if (c.offset < 0) continue;
    SCOPED_TRACE(c.name);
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
    StoreColumnText(r, ColumnNumbered(c.column), c.typed);
    EXPECT_EQ(FetchColumnText(r, ColumnNumbered(c.column)), c.fetched);
  }
  StampRecord r;
  StoreColumnText(r, Column::kPurchasePrice, "1D400");
  EXPECT_EQ(r.purchasePrice(), kHuge);  // a double field stays finite
  // The computed columns take nothing and offer nothing.
  const StampRecord before = r;
  StoreColumnText(r, Column::kTotalValue, "5");
  StoreColumnText(r, Column::kPercentIncrease, "5");
  EXPECT_EQ(r, before);
  EXPECT_EQ(FetchColumnText(r, Column::kTotalValue), "");
  EXPECT_EQ(FetchColumnText(r, Column::kPercentIncrease), "");
}

TEST(ColumnTable, NumberTextsKeepTheSignPosition) {
  StampRecord r;
  r.setIssueYear(-7);
  r.setNumberOwned(12);
  r.setFaceValue(0.25f);
  EXPECT_EQ(StoredNumberText(r, Column::kIssueYear), "-7");
  EXPECT_EQ(StoredNumberText(r, Column::kNumberOwned), " 12");
  EXPECT_EQ(StoredNumberText(r, Column::kFaceValue), " .25");
  EXPECT_EQ(ColumnField(r, Column::kComment), std::string(20, '\0'));  // a never-filled field, raw
}

// The headings as the worksheet screen shows them, "|" for code page 437's bar.
TEST(ColumnTable, PageHeadingsStandOverTheirColumns) {
  const auto shown = [](int page, int line) {
    std::string text = PageHeading(page, line);
    for (char& c : text)
      if (c == '\xB3') c = '|';
    return text;
  };
  EXPECT_EQ(shown(1, 1), "Catalog/|" + std::string(20, ' ') + "|       |Issue|Face | Acq.|" +
                             std::string(12, ' ') + "|" + std::string(9, ' '));
  EXPECT_EQ(shown(1, 2),
            "Scott # |Description         |Country|Mo Yr|Value|Mo Yr|    Type    |Condition");
  EXPECT_EQ(shown(2, 1), "  #  |Total Purch.|   Market  |   Total    | %  ");
  EXPECT_EQ(shown(2, 2), "Owned|   Price    |   Value   |   Value    |Inc.");
  EXPECT_EQ(shown(3, 1), std::string(48, ' '));
  EXPECT_EQ(shown(3, 2), "   Comment" + std::string(38, ' '));
  // Each bar falls on the screen position just after its column.
  const ColumnTable t = MakeColumnTable();
  for (Column c : {Column::kCatalogNumber, Column::kDescription, Column::kCountry,
                   Column::kIssueYear, Column::kFaceValue, Column::kAcqYear, Column::kStampType}) {
    SCOPED_TRACE(RowOf(c).name);
    EXPECT_EQ(shown(1, 2)[static_cast<std::size_t>(t.columnStart[c] - 1 + t.columnWidth[c])], '|');
  }
}

// Column numbers and the steps between columns stop at the first and the last column.
TEST(ColumnTable, ColumnsAreNumberedInScreenOrder) {
  EXPECT_EQ(NumberOf(Column::kCatalogNumber), 1);
  EXPECT_EQ(NumberOf(Column::kComment), 16);
  EXPECT_EQ(ColumnNumbered(0), Column::kCatalogNumber);
  EXPECT_EQ(ColumnNumbered(17), Column::kComment);
  EXPECT_EQ(NextColumn(Column::kCondition), Column::kNumberOwned);
  EXPECT_EQ(NextColumn(Column::kComment), Column::kComment);
  EXPECT_EQ(PreviousColumn(Column::kCatalogNumber), Column::kCatalogNumber);
  for (Column c : kAllColumns) {
    SCOPED_TRACE(RowOf(c).name);
    EXPECT_EQ(ColumnNumbered(NumberOf(c)), c);
    EXPECT_FALSE(RowOf(c).name.empty());
  }
  EXPECT_EQ(PaneOf(Column::kDescription), 1);  // the left pane stands beside page 1
  EXPECT_EQ(PaneOf(Column::kPercentIncrease), 2);
  EXPECT_EQ(PaneOf(Column::kComment), 3);
}

}  // namespace
}  // namespace albumist
