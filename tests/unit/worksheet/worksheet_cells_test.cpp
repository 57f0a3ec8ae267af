/*
 * Stores typed text into worksheet fields and fetches it back, to pin the padding, rounding and
 * clamping of each kind of column. StoreCell and FetchCell work on the current line and column of
 * the program state, so the Store and Fetch helpers set the column first. The line stays at 4 from
 * the constructor unless a test moves it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "worksheet/cell_value.h"

namespace albumist {
namespace {

struct CellFixture : ::testing::Test {
  CellFixture() {
    p.SetStampCount(100);
    p.sheet = Worksheet(100);
    p.state.currentLine = 4;
  }
  StampRecord& r() { return p.sheet[4]; }
  void Store(int column, const std::string& text) {
    p.state.currentColumn = ColumnNumbered(column);
    StoreCell(p, text);
  }
  std::string Fetch(int column) {
    p.state.currentColumn = ColumnNumbered(column);
    return FetchCell(p);
  }
  HeadlessPlatform platform;
  Program p{platform};
};

TEST_F(CellFixture, TextColumnsStoreBlankPaddedAndCatalogueNumbersRightJustified) {
  // The catalogue number has eight places, so three digits get five blanks in front; the other
  // texts are padded at the end.
  Store(1, "123");
  EXPECT_EQ(r().catalogNo(), "     123");
  Store(1, "12345678");
  EXPECT_EQ(r().catalogNo(), "12345678");
  Store(2, "Inverted Jenny");
  EXPECT_EQ(r().description(), "Inverted Jenny      ");
  Store(3, "Germany");
  EXPECT_EQ(r().country(), "Germany");
  Store(9, "Airmail");
  EXPECT_EQ(r().stampType(), "Airmail        ");
  Store(10, "Mint");
  EXPECT_EQ(r().condition(), "Mint      ");
  Store(16, "From grandfather");
  EXPECT_EQ(r().comment(), "From grandfather    ");
  // An empty text still assigns the field.
  p.state.currentLine = 5;
  // The empty catalogue number becomes eight blanks instead of the NUL bytes of a field never
  // assigned, and that assignment is enough to make the line count as used.
  Store(1, "");
  Store(2, "");
  EXPECT_EQ(p.sheet[5].catalogNo(), "        ");
  EXPECT_TRUE(p.sheet[5].IsUsed());
}

TEST_F(CellFixture, WholeNumbersRoundHalfToEvenAndStayInRange) {
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Reading stops at the first
  // character that is not part of a number, so "12abc" gives 12 and "abc" 0. Values out of range
  // stop at the limit of the field: 16 bits for columns 4 and 5, 32 bits for column 11. D marks an
  // exponent just as E does.
  struct Case {
    int column;
    const char* text;
    long long expected;
  } cases[] = {
      {4, "5", 5},
      {4, "2.5", 2},
      {4, "3.5", 4},
      {5, "-2.5", -2},
      {7, "12abc", 12},
      {8, "abc", 0},
      {4, "", 0},
      {4, "1E9", 32767},
      {5, "-1E9", -32768},
      {11, "2.5", 2},
      {11, "3.5", 4},
      {11, "9E9", 2147483647},
      {11, "-9E99", -2147483647 - 1},
      {11, "1D400", 2147483647},
  };
  // The cases share one record and their order matters: column 4 holds 4 when the empty text is
  // stored, so the 0 proves that it was written.
  for (const Case& c : cases) {
    Store(c.column, c.text);
    long long got = 0;
    switch (c.column) {
      case 4:
        got = r().issueMonth();
        break;
      case 5:
        got = r().issueYear();
        break;
      case 7:
        got = r().acqMonth();
        break;
      case 8:
        got = r().acqYear();
        break;
      default:
        got = r().numberOwned();
        break;
    }
    EXPECT_EQ(got, c.expected) << "column " << c.column << " text '" << c.text << "'";
  }
}

TEST_F(CellFixture, RealNumbersNeverStoreInfinityOrNan) {
  Store(6, "123.4");
  EXPECT_EQ(r().faceValue(), 123.4f);
  // 1E99 fits a double but not a float, so this limit applies when the value is narrowed; 1D999
  // below is beyond a double as well.
  Store(6, "1E99");
  EXPECT_TRUE(std::isfinite(r().faceValue()));
  EXPECT_EQ(r().faceValue(), std::numeric_limits<float>::max());
  Store(6, "-1E99");
  EXPECT_EQ(r().faceValue(), -std::numeric_limits<float>::max());
  Store(12, "1D999");
  EXPECT_EQ(r().purchasePrice(), std::numeric_limits<double>::max());
  Store(13, "-1E999");
  EXPECT_EQ(r().marketValue(), -std::numeric_limits<double>::max());
  Store(12, "19.95");
  EXPECT_EQ(r().purchasePrice(), 19.95);
  Store(13, "2.5E3");
  EXPECT_EQ(r().marketValue(), 2500);
}

TEST_F(CellFixture, FetchGivesTheFieldAsEditableText) {
  // The setter pads at the end and keeps the leading blanks, unlike StoreCell, which moves the
  // number to the right.
  r().setCatalogNo("   C3");
  r().setIssueMonth(5);
  r().setIssueYear(-7);
  r().setFaceValue(123.45f);
  r().setNumberOwned(3);
  r().setPurchasePrice(0.5);
  r().setMarketValue(1e20);
  r().setStampType("Airmail Special");
  EXPECT_EQ(Fetch(1), "   C3   ");
  EXPECT_EQ(Fetch(2), std::string(20, '\0'));  // never assigned: the NUL bytes
  EXPECT_EQ(Fetch(4), "5");
  EXPECT_EQ(Fetch(5), "-7");
  EXPECT_EQ(Fetch(6), "123.45");
  EXPECT_EQ(Fetch(9), "Airmail Special");
  EXPECT_EQ(Fetch(11), "3");
  // The text has no zero before the decimal point, and a large double is written with D as its
  // exponent letter; StoreCell reads both forms back.
  EXPECT_EQ(Fetch(12), ".5");
  EXPECT_EQ(Fetch(13), "1D+20");
  EXPECT_EQ(Fetch(14), "");
  // What F2 offers reads back to the same value.
  Store(13, Fetch(13));
  EXPECT_EQ(r().marketValue(), 1e20);
  Store(12, Fetch(12));
  EXPECT_EQ(r().purchasePrice(), 0.5);
}

}  // namespace
}  // namespace albumist
