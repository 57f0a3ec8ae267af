/*
 * Exercises the worksheet operations that start a new sheet, delete a line and insert a blank or
 * copied line, on a Program bound to the headless platform. Each test fills some lines, sets the
 * cursor in p.state, calls one operation and then compares whole records and the last used line.
 * Since a filled line carries its own number in its description, a moved record can be recognised
 * at its new place. Refused insertions wait for a key, so those tests queue one before the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// A program of 100 lines on the headless binding, without start-up.
struct StoreFixture : ::testing::Test {
  // The configured count and the size of the sheet are set separately; some tests make them differ
  // on purpose.
  StoreFixture() {
    p.SetStampCount(100);
    p.sheet = Worksheet(100);
  }
  // Makes line n a used line whose description tells where it came from.
  void Fill(int n) {
    p.sheet[n].setCatalogNo(std::to_string(n));
    p.sheet[n].setDescription("line " + std::to_string(n));
  }
  // Both ends are included, and a range such as 1 to 0 fills nothing, which the case without used
  // lines relies on.
  void FillLines(int from, int to) {
    for (int n = from; n <= to; ++n) Fill(n);
  }
  std::string Description(int n) const { return std::string(p.sheet[n].description()); }

  // Declared before p because members are built in order and p is constructed on it.
  HeadlessPlatform platform;
  Program p{platform};
};

// What a line that was never filled compares equal to.
const StampRecord kZero{};

TEST_F(StoreFixture, NewWorksheetTakesTheConfiguredSizeAndResetsTheCursor) {
  // The sheet still has 100 lines here, so the 500 expected below can only come from the
  // configuration.
  p.SetStampCount(500);
  p.state.currentLine = 40;
  p.state.topLine = 30;
  p.state.currentColumn = Column::kPurchasePrice;
  p.state.firstPaneColumn = Column::kNumberOwned;
  Fill(3);
  NewWorksheet(p);
  // Three records stand past the last line: 500 + 3 = 503.
  EXPECT_EQ(p.sheet.UpperBound(), 503);
  EXPECT_EQ(p.sheet.LastLine(), 500);
  EXPECT_EQ(FindLastUsedLine(p.sheet), 0);
  EXPECT_EQ(p.sheet[3], kZero);
  EXPECT_EQ(p.state.currentLine, 1);
  EXPECT_EQ(p.state.topLine, 1);
  EXPECT_EQ(p.state.currentColumn, Column::kCatalogNumber);
  EXPECT_EQ(p.state.firstPaneColumn, Column::kCatalogNumber);
}

TEST_F(StoreFixture, DeleteMovesTheFollowingLinesUp) {
  FillLines(1, 10);
  p.state.currentLine = 3;
  ASSERT_TRUE(DeleteLine(p));
  EXPECT_EQ(Description(2), "line 2              ");
  for (int n = 3; n <= 9; ++n)
    EXPECT_EQ(p.sheet[n].catalogNo(),
              std::to_string(n + 1) + std::string(8 - std::to_string(n + 1).size(), ' '))
        << n;
  EXPECT_EQ(Description(9), "line 10             ");
  // Line 11 (never used) now also stands at line 10.
  EXPECT_EQ(p.sheet[10], kZero);
  EXPECT_EQ(p.sheet[11], kZero);
  EXPECT_EQ(FindLastUsedLine(p.sheet), 9);
  EXPECT_EQ(p.state.currentLine, 3);
}

TEST_F(StoreFixture, DeletingAtTheLastLineBringsInTheSpareRecord) {
  FillLines(1, 100);
  p.state.currentLine = 100;
  ASSERT_TRUE(DeleteLine(p));
  EXPECT_EQ(p.sheet[100], kZero);
  EXPECT_EQ(Description(99), "line 99             ");
  EXPECT_EQ(FindLastUsedLine(p.sheet), 99);
}

TEST_F(StoreFixture, DeleteRefusesWithoutTwoUsedLinesOrBelowTheLast) {
  struct Case {
    int used;
    int cursor;
  } cases[] = {{0, 1}, {1, 1}, {3, 4}, {3, 50}};
  for (const Case& c : cases) {
    // The fixture lasts for the whole loop, so lines filled by the previous case have to be
    // cleared away.
    p.sheet = Worksheet(100);
    FillLines(1, c.used);
    p.state.currentLine = c.cursor;
    const Worksheet before = p.sheet;
    SCOPED_TRACE(std::to_string(c.used) + " used, cursor " + std::to_string(c.cursor));
    EXPECT_FALSE(DeleteLine(p));
    for (int n = 0; n <= 103; ++n) EXPECT_EQ(p.sheet[n], before[n]);
    EXPECT_EQ(platform.beeps, 0);  // refused silently
  }
}

TEST_F(StoreFixture, InsertBlankMakesALineWithAnAssignedBlankCatalogueNumber) {
  FillLines(1, 2);
  // Copied before the insertion, because the shift moves both records to other lines.
  const StampRecord one = p.sheet[1], two = p.sheet[2];
  p.state.currentLine = 1;
  ASSERT_TRUE(InsertBlankLine(p));
  StampRecord expected{};
  // Eight assigned blanks differ from the zero bytes of an untouched record, so the new line is
  // not equal to kZero.
  expected.setCatalogNo("        ");
  EXPECT_EQ(p.sheet[1], expected);
  EXPECT_EQ(p.sheet[2], one);
  EXPECT_EQ(p.sheet[3], two);
  EXPECT_EQ(p.state.currentLine, 1);
  EXPECT_EQ(FindLastUsedLine(p.sheet), 3);
  // It becomes used as soon as a description is assigned, even a blank one.
  p.sheet[1].setDescription(" ");
  EXPECT_TRUE(p.sheet[1].IsUsed());
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(StoreFixture, InsertCopyPutsTheCopyAboveTheOriginal) {
  FillLines(1, 4);
  p.sheet[2].bytes[StampRecord::kReserved] = 0x5A;  // whole-record copy, reserved bytes included
  const StampRecord two = p.sheet[2];
  p.state.currentLine = 2;
  ASSERT_TRUE(InsertCopyLine(p));
  EXPECT_EQ(p.sheet[2], two);
  EXPECT_EQ(p.sheet[3], two);
  EXPECT_EQ(Description(5), "line 4              ");
  EXPECT_EQ(FindLastUsedLine(p.sheet), 5);
}

TEST_F(StoreFixture, InsertingAtTheLastFreeLineFillsTheWorksheet) {
  FillLines(1, 99);
  p.state.currentLine = 50;
  ASSERT_TRUE(InsertBlankLine(p));
  EXPECT_EQ(FindLastUsedLine(p.sheet), 100);
  EXPECT_EQ(Description(100), "line 99             ");
  EXPECT_EQ(p.sheet[101], kZero);
  EXPECT_EQ(p.sheet[103], kZero);
}

// The refusal: the box is up while the key is awaited, the alert sounds, and afterwards both the
// worksheet and the screen rows 2-25 are as before.
TEST_F(StoreFixture, RefusedInsertionsShowTheFullBoxAndChangeNothing) {
  struct Case {
    const char* why;
    int used;
    int cursor;
    bool copy;
  } cases[] = {
      {"worksheet full", 100, 50, false},
      {"cursor below the last used line", 3, 5, false},
      {"one used line", 1, 1, true},
      {"copy on a full worksheet", 100, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    p.sheet = Worksheet(100);
    FillLines(1, c.used);
    p.state.currentLine = c.cursor;
    // A screen with known content lets the test tell a restored screen from one that was merely
    // cleared.
    ClearScreen(p.screen, 7);
    PutText(p.screen, 10, 10, 7, "window content");
    const CellArray screenBefore = p.screen.cells;
    const Worksheet before = p.sheet;
    const int beepsBefore = platform.beeps;
    std::string shownWhileWaiting;
    // Takes the screen text while the key is awaited; once the call returns, the box is gone and
    // its wording can no longer be checked.
    platform.beforeKey = [&] {
      for (int r = 1; r <= 25; ++r) shownWhileWaiting += RowText(p.screen, r) + "\n";
    };
    platform.PushKey("x");
    EXPECT_FALSE(c.copy ? InsertCopyLine(p) : InsertBlankLine(p));
    EXPECT_NE(shownWhileWaiting.find("Worksheet is full."), std::string::npos);
    EXPECT_NE(shownWhileWaiting.find("Options/Edit lets you increase size."), std::string::npos);
    EXPECT_NE(shownWhileWaiting.find("Press a key to continue."), std::string::npos);
    EXPECT_GT(platform.beeps, beepsBefore);
    EXPECT_EQ(platform.PendingScript(), 0u);  // exactly one key was read
    EXPECT_EQ(p.screen.cells, screenBefore);
    for (int n = 0; n <= 103; ++n) EXPECT_EQ(p.sheet[n], before[n]);
  }
}

// Bounds come from the array: a larger configured size takes effect only with a new worksheet.
TEST_F(StoreFixture, InsertionLimitComesFromTheArrayNotTheConfiguredSize) {
  p.SetStampCount(500);
  // All 100 lines of the sheet are used, so the insertion is refused although the configured size
  // is already 500.
  FillLines(1, 100);
  p.state.currentLine = 10;
  platform.PushKey("x");
  EXPECT_FALSE(InsertBlankLine(p));
  EXPECT_EQ(p.sheet.UpperBound(), 103);
}

}  // namespace
}  // namespace albumist
