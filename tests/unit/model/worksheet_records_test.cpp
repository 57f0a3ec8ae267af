#include <gtest/gtest.h>

#include <string>

#include "model/worksheet.h"

namespace albumist {
namespace {

// A worksheet of 100 lines.
struct WorksheetRecords : ::testing::Test {
  // Makes line n a used line whose description tells where it came from.
  void Fill(int n) {
    sheet[n].setCatalogNo(std::to_string(n));
    sheet[n].setDescription("line " + std::to_string(n));
  }
  void FillLines(int from, int to) {
    for (int n = from; n <= to; ++n) Fill(n);
  }
  std::string Description(int n) const { return std::string(sheet[n].description()); }

  Worksheet sheet{100};
};

const StampRecord kZero{};

TEST_F(WorksheetRecords, UsedLinesNeedBothCatalogueNumberAndDescriptionAssigned) {
  EXPECT_EQ(FindLastUsedLine(sheet), 0);
  sheet[7].setCatalogNo("123");  // catalogue number alone: not used
  EXPECT_EQ(FindLastUsedLine(sheet), 0);
  sheet[4].setCatalogNo("");  // assigned blank values count as assigned
  sheet[4].setDescription("");
  EXPECT_EQ(FindLastUsedLine(sheet), 4);
  Fill(100);
  EXPECT_EQ(FindLastUsedLine(sheet), 100);
  // A spare record is not a line, even if something wrote it.
  sheet[101] = sheet[100];
  sheet[100] = kZero;
  EXPECT_EQ(FindLastUsedLine(sheet), 4);
}

TEST_F(WorksheetRecords, ShiftsMoveOverlappingRecordsAndLeaveTheSourceEnd) {
  FillLines(1, 6);
  ShiftRecordsUp(sheet, 2, 128, 3);  // 3, 4, 5 -> 2, 3, 4; 5 stays
  EXPECT_EQ(Description(1), "line 1              ");
  EXPECT_EQ(Description(2), "line 3              ");
  EXPECT_EQ(Description(4), "line 5              ");
  EXPECT_EQ(Description(5), "line 5              ");
  EXPECT_EQ(Description(6), "line 6              ");

  FillLines(1, 6);
  ShiftRecordsDown(sheet, 2, 128, 3);  // 2, 3, 4 -> 3, 4, 5; 2 stays
  EXPECT_EQ(Description(2), "line 2              ");
  EXPECT_EQ(Description(3), "line 2              ");
  EXPECT_EQ(Description(5), "line 4              ");
  EXPECT_EQ(Description(6), "line 6              ");

  const Worksheet before = sheet;
  ShiftRecordsUp(sheet, 2, 128, 0);
  ShiftRecordsDown(sheet, 2, 0, 3);
  for (int n = 0; n <= sheet.UpperBound(); ++n) EXPECT_EQ(sheet[n], before[n]) << n;
}

TEST_F(WorksheetRecords, ShiftsNeverReachPastTheArray) {
  Fill(100);
  ShiftRecordsDown(sheet, 100, 128, 50);  // only 101..103 exist beyond it
  EXPECT_EQ(sheet[101], sheet[100]);
  EXPECT_EQ(sheet[103], kZero);
  ShiftRecordsUp(sheet, 102, 128, 50);
  EXPECT_EQ(sheet.UpperBound(), 103);
}

}  // namespace
}  // namespace albumist
