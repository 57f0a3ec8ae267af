#include "reports/totals.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/headless/headless_platform.h"
#include "ui/screen.h"

namespace albumist {
namespace {

class Totals : public ::testing::Test {
 protected:
  Totals() { p.sheet = Worksheet(200); }

  StampRecord& UsedLine(int line) {
    StampRecord& r = p.sheet[line];
    r.setCatalogNo("       1");
    r.setDescription("stamp");
    return r;
  }

  HeadlessPlatform platform;
  Program p{platform};
};

TEST_F(Totals, FormatsTwelveCharactersWithOverflowMark) {
  EXPECT_EQ(FormatTotal(0), "        0.00");
  EXPECT_EQ(FormatTotal(9999999.99), "9,999,999.99");
  EXPECT_EQ(FormatTotal(10000000), "%,000,000.00");
  EXPECT_EQ(FormatTotal(1234.565), "    1,234.57");
  EXPECT_EQ(FormatTotal(0.125), "        0.13");
}

TEST_F(Totals, EmptyWorksheetShowsZeroTotals) {
  p.sheet[3].setPurchasePrice(50);  // never a used line
  ShowTotals(p);
  EXPECT_EQ(p.state.purchaseTotal, 0);
  EXPECT_EQ(p.state.valueTotal, 0);
  EXPECT_EQ(RowText(p.screen, 25, 42, 12), "        0.00");
  EXPECT_EQ(RowText(p.screen, 25, 66, 12), "        0.00");
  EXPECT_EQ(RowText(p.screen, 3, 74, 4), "Wait");
}

TEST_F(Totals, CountsLinesUpToTheLastUsedLineOnly) {
  StampRecord& a = UsedLine(1);
  a.setNumberOwned(3);
  a.setMarketValue(2.5);
  a.setPurchasePrice(4);
  StampRecord& b = UsedLine(2);  // a market value but none owned: adds to purchases only
  b.setMarketValue(10);
  b.setPurchasePrice(1.25);
  b.setTotalValue(99);           // stale
  p.sheet[3].setNumberOwned(2);  // unused line inside the range still counts
  p.sheet[3].setMarketValue(0.5);
  p.sheet[3].setPurchasePrice(100);
  StampRecord& d = UsedLine(4);
  d.setNumberOwned(-1);
  d.setMarketValue(1);
  StampRecord& below = p.sheet[5];  // catalogue number only: not a used line
  below.setCatalogNo("       9");
  below.setNumberOwned(7);
  below.setMarketValue(1000);
  below.setPurchasePrice(1000);
  below.setTotalValue(5);

  ShowTotals(p);
  EXPECT_EQ(p.sheet[1].totalValue(), 7.5);
  EXPECT_EQ(p.sheet[2].totalValue(), 0);
  EXPECT_EQ(p.sheet[3].totalValue(), 1);
  EXPECT_EQ(p.sheet[4].totalValue(), -1);
  EXPECT_EQ(p.sheet[5].totalValue(), 5);  // untouched
  EXPECT_EQ(p.state.purchaseTotal, 105.25);
  EXPECT_EQ(p.state.valueTotal, 7.5);
  EXPECT_EQ(RowText(p.screen, 25, 42, 12), "      105.25");
  EXPECT_EQ(RowText(p.screen, 25, 66, 12), "        7.50");
  for (int col = 42; col < 54; ++col) EXPECT_EQ(AttrAt(p.screen, 25, col), 112);
  for (int col = 66; col < 78; ++col) EXPECT_EQ(AttrAt(p.screen, 25, col), 112);
}

TEST_F(Totals, SumsInLineOrderInDoublePrecision) {
  // Ten additions of 0.1 give 0.9999999999999999 in double precision, not 1.
  for (int line = 1; line <= 10; ++line) {
    UsedLine(line).setPurchasePrice(0.1);
    p.sheet[line].setNumberOwned(1);
    p.sheet[line].setMarketValue(0.1);
  }
  double expected = 0;
  for (int i = 0; i < 10; ++i) expected += 0.1;
  ASSERT_NE(expected, 1.0);
  RecomputeTotals(p);
  EXPECT_EQ(p.state.purchaseTotal, expected);
  EXPECT_EQ(p.state.valueTotal, expected);

  // Overflowing totals keep their value and show the mark.
  UsedLine(11).setPurchasePrice(9999999);
  ShowTotals(p);
  EXPECT_EQ(RowText(p.screen, 25, 42, 12), "%,000,000.00");
}

// A NaN can only come from a file written elsewhere; it shows as a blank cell and, like one,
// adds nothing, in the totals of F9 and of the report alike.
TEST_F(Totals, NaNFieldsCountAsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  StampRecord& a = UsedLine(1);
  a.setNumberOwned(2);
  a.setMarketValue(3);
  a.setPurchasePrice(nan);
  StampRecord& b = UsedLine(2);
  b.setNumberOwned(1);
  b.setMarketValue(nan);  // its total value is NaN too
  b.setPurchasePrice(4.5);
  ShowTotals(p);
  EXPECT_EQ(p.state.purchaseTotal, 4.5);
  EXPECT_EQ(p.state.valueTotal, 6);
  EXPECT_EQ(RowText(p.screen, 25, 42, 12), "        4.50");
  EXPECT_EQ(RowText(p.screen, 25, 66, 12), "        6.00");
}

}  // namespace
}  // namespace albumist
