/*
 * Renders worksheet lines, headings and the frame, and compares the result character by character
 * with the expected layout. The right pane has three pages chosen by the first pane column: in
 * these tests columns 1 to 3 give the first, 11 the second and 16 the third. BuildRightPane
 * returns 50 characters, of which the screen has room for 48. Building page two also stores the
 * line's total value, so it changes the record it shows. The drawing functions take their position
 * from topLine and currentLine, which must be set before the call.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "model/number_format.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "worksheet/frame.h"
#include "worksheet/render.h"

namespace albumist {
namespace {

struct RenderFixture : ::testing::Test {
  RenderFixture() {
    p.SetStampCount(100);
    p.sheet = Worksheet(100);
    // In the checks below 26 appears on the worksheet lines, 19 on the frame, 112 on the headings
    // and the totals line and 192 on the wait message.
    p.screen.attrs = {26, 19, 1, 112, 192};  // the colour scheme, so the attributes differ
  }
  // The page is chosen through the shared state, so the column set here stays in force after the
  // call.
  std::string Pane(int line, int firstColumn) {
    p.state.firstPaneColumn = ColumnNumbered(firstColumn);
    return BuildRightPane(p, line);
  }
  HeadlessPlatform platform;
  Program p{platform};
};

// Builds an expected 50-character pane text from (position, text) pieces.
std::string Layout(std::initializer_list<std::pair<int, std::string>> pieces) {
  // Positions count from 1 as in the pane, so {9, " 5"} replaces the characters at indexes 8 and
  // 9. Each piece replaces as many characters as it has, which keeps the text at 50 as long as no
  // piece runs past the end.
  std::string text(50, ' ');
  for (const auto& [pos, piece] : pieces) text.replace(pos - 1, piece.size(), piece);
  return text;
}

TEST_F(RenderFixture, PageOneShowsEveryColumnBlanksAndCutTexts) {
  StampRecord& r = p.sheet[1];
  // The three texts of page one are all assigned, because an unassigned one would show NUL bytes
  // where the expected text has blanks.
  r.setCountry("USA");
  r.setIssueMonth(5);
  r.setIssueYear(47);
  r.setFaceValue(123.45f);            // six characters: spills into the separator after the column
  r.setAcqMonth(0);                   // zero: blank
  r.setAcqYear(-3);                   // negative: blank
  r.setStampType("Airmail Booklet");  // 15 characters, 12 shown
  r.setCondition("Very Fine!");       // 10 characters, 9 shown
  const std::string expected = Layout({{1, "USA    "},
                                       {9, " 5"},
                                       {12, "47"},
                                       {15, "123.45"},
                                       {27, "Airmail Book"},
                                       {40, "Very Fine"}});
  // Three different first columns must give the same text, since the page and not the column
  // decides what is shown.
  for (int first : {1, 2, 3}) EXPECT_EQ(Pane(1, first), expected) << "firstPaneColumn " << first;
}

TEST_F(RenderFixture, FaceValueIsLeftAlignedAndOverflowsToFourAsterisks) {
  struct Case {
    float face;
    std::string shown;
  } cases[] = {{12.5f, "12.50 "},   {0.5f, "0.50  "}, {999.99f, "999.99"},
               {1234.5f, "****  "}, {0.0f, "      "}, {-1.0f, "      "}};
  for (const Case& c : cases) {
    p.sheet[2].setFaceValue(c.face);
    // Index 14 is position 15, where the face value starts; six characters cover its five places
    // and the separator. 1234.5 needs four digits before the point where the picture has three,
    // hence the asterisks.
    EXPECT_EQ(Pane(2, 3).substr(14, 6), c.shown) << c.face;
  }
}

TEST_F(RenderFixture, NeverAssignedTextsShowTheirNulBytes) {
  // Left pane: 8 + blank + 20 characters, NUL bytes kept (they display as blanks).
  p.sheet[3].setCatalogNo("     123");
  EXPECT_EQ(LeftPaneText(p, 3), "     123 " + std::string(20, '\0'));
  // The country was never assigned either, so its seven places hold NUL bytes and not blanks.
  EXPECT_EQ(Pane(3, 3).substr(0, 7), std::string(7, '\0'));
}

// The market value is per stamp, while the purchase price counts for the whole holding: the
// percentage compares owned times market with the purchase price as it stands.
struct PageTwoCase {
  const char* what;
  int owned;
  double purchase;
  double market;
  std::string expected;  // positions 1-50
};

TEST_F(RenderFixture, PageTwoValuesTotalsAndPercentIncrease) {
  // In the first case 3 times 1.50 is 4.50 against 10.00 paid, a loss of 5.50 or 55 per cent. With
  // nothing owned the total is 0 and the loss 100 per cent, whose sign and three digits do not
  // fit, so two asterisks appear.
  const PageTwoCase cases[] = {
      {"a loss of 55 per cent", 3, 10, 1.5,
       Layout(
           {{1, "    3"}, {7, "     10.00"}, {20, "     1.50"}, {32, "      4.50"}, {45, "- 55"}})},
      {"50 per cent", 10, 10, 1.5,
       Layout(
           {{1, "   10"}, {7, "     10.00"}, {20, "     1.50"}, {32, "     15.00"}, {45, "  50"}})},
      {"a loss of 25 per cent", 5, 10, 1.5,
       Layout(
           {{1, "    5"}, {7, "     10.00"}, {20, "     1.50"}, {32, "      7.50"}, {45, "- 25"}})},
      {"nothing owned: minus 100 is too long", 0, 10, 1.5,
       Layout({{7, "     10.00"}, {20, "     1.50"}, {45, "**"}})},
      {"no purchase price: no percentage", 2, 0, 1.5,
       Layout({{1, "    2"}, {20, "     1.50"}, {32, "      3.00"}})},
      {"negative price shows blank", 2, -4, 1.5,
       Layout({{1, "    2"}, {20, "     1.50"}, {32, "      3.00"}})},
      {"10000 per cent does not fit four places", 101, 1, 1,
       Layout(
           {{1, "  101"}, {7, "      1.00"}, {20, "     1.00"}, {32, "    101.00"}, {45, "**"}})},
      {"326 times the price and more shows 999", 400, 1, 1,
       Layout(
           {{1, "  400"}, {7, "      1.00"}, {20, "     1.00"}, {32, "    400.00"}, {45, " 999"}})},
      {"values too large for their pictures", 123456, 123456789, 1234567,
       Layout({{1, "****"},
               {7, "***********"},
               {20, "**********"},
               {32, "***********"},
               {45, " 999"}})},
  };
  for (const PageTwoCase& c : cases) {
    StampRecord& r = p.sheet[5];
    r.setNumberOwned(c.owned);
    r.setPurchasePrice(c.purchase);
    r.setMarketValue(c.market);
    // A total that no case can produce, so a page that failed to store the new one would be
    // noticed.
    r.setTotalValue(-1);
    EXPECT_EQ(Pane(5, 11), c.expected) << c.what;
    // The product is stored in full even where the pane shows asterisks or a blank for it.
    EXPECT_DOUBLE_EQ(r.totalValue(), c.owned * c.market) << c.what;
  }
}

// A cell shows the value's number text laid into its picture, and a blank for a text that reads
// as zero or less; the window works from the value's digits without the text, so values at the
// edges of the stored types are compared with that rule applied to their texts.
TEST_F(RenderFixture, CellsAtTheEdgesOfTheStoredTypesFollowTheirNumberTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  // Gives the cell's text under the rule above: the value's number text is read back, and only a
  // result above zero is laid into the picture.
  const auto shownByText = [](const std::string& text, const char* picture) {
    return ReadNumber(text) > 0 ? FormatNumber(text, picture) : std::string();
  };
  // The values lie around the points where the result changes: half a cent, where rounding to two
  // decimals decides between 0.00 and 0.01, and just below ten million, where rounding up would
  // need an eighth digit before the point.
  for (const double price : {std::numeric_limits<double>::denorm_min(), DBL_MIN, 0.004999, 0.005,
                             -0.0, std::nan(""), inf, -inf, 9999999.994, 9999999.995, 1e-300}) {
    StampRecord& r = p.sheet[9];
    r.setPurchasePrice(price);
    std::string expected = shownByText(NumberText(price), "#######.##");
    // A leading '%' is how FormatNumber reports a value too large for its picture; the pane shows
    // eleven asterisks instead.
    if (!expected.empty() && expected[0] == '%') expected = std::string(11, '*');
    expected.resize(13, ' ');
    // The 13 characters from position 7 are the twelve places of the price and the separator after
    // it, so a text that spilled further would be caught.
    EXPECT_EQ(Pane(9, 11).substr(6, 13), expected) << price;
  }
  for (const float face : {std::numeric_limits<float>::denorm_min(), FLT_MIN, 0.005f, -0.0f,
                           std::nanf(""), std::numeric_limits<float>::infinity(), 999.994f}) {
    StampRecord& r = p.sheet[9];
    r.setFaceValue(face);
    std::string expected = shownByText(NumberTextSingle(face), "###.##");
    // The face value is left-aligned in its cell, so the blanks the picture puts in front are
    // removed: " 12.50" becomes "12.50" and is then filled up to six characters. A text of blanks
    // only is emptied.
    expected.erase(0, expected.find_first_not_of(' ') == std::string::npos
                          ? expected.size()
                          : expected.find_first_not_of(' '));
    if (!expected.empty() && expected[0] == '%') expected = "****";
    expected.resize(6, ' ');
    EXPECT_EQ(Pane(9, 3).substr(14, 6), expected) << face;
  }
}

TEST_F(RenderFixture, OnlyPageTwoRefreshesTheTotalValue) {
  StampRecord& r = p.sheet[6];
  r.setNumberOwned(3);
  r.setMarketValue(1.5);
  r.setTotalValue(99);
  Pane(6, 1);
  Pane(6, 16);
  // Pages one and three leave the stored 99 alone although 3 times 1.5 is 4.5; code that needs a
  // current total cannot rely on those pages having been drawn.
  EXPECT_EQ(r.totalValue(), 99);
  Pane(6, 11);
  EXPECT_EQ(r.totalValue(), 4.5);
}

TEST_F(RenderFixture, ATotalBeyondEveryDoubleIsKeptFinite) {
  StampRecord& r = p.sheet[8];
  r.setNumberOwned(3);
  // Three times the largest double overflows to infinity, and the stored total is held at the
  // largest finite value instead.
  r.setMarketValue(std::numeric_limits<double>::max());
  r.setPurchasePrice(10);
  // The 18 characters from position 32 hold eleven asterisks for the total, two blanks, the four
  // places of the percentage and one blank.
  EXPECT_EQ(Pane(8, 11).substr(31, 18), "***********   999 ");
  EXPECT_EQ(r.totalValue(), std::numeric_limits<double>::max());
}

TEST_F(RenderFixture, PageThreeShowsTheComment) {
  p.sheet[7].setComment("Bought at auction in 1987");
  // The country belongs to page one; setting it shows that page three does not carry it over. The
  // comment itself is cut after 20 characters.
  p.sheet[7].setCountry("France");
  EXPECT_EQ(Pane(7, 16), Layout({{1, "Bought at auction in"}}));
}

TEST_F(RenderFixture, DrawLineWritesBothPanesOnTheCursorRowInNormalAttr) {
  p.state.topLine = 10;
  p.state.currentLine = 14;
  p.state.firstPaneColumn = Column::kCatalogNumber;
  p.sheet[14].setCatalogNo("  C3");
  p.sheet[14].setDescription("Jenny");
  p.sheet[14].setCountry("USA");
  // The clearing attribute is not the 26 of a drawn line, so cells that DrawLine leaves out stand
  // apart.
  ClearScreen(p.screen, 0x70);
  DrawLine(p);
  EXPECT_EQ(RowText(p.screen, 10, 2, 29), "  C3     Jenny               ");
  EXPECT_EQ(RowText(p.screen, 10, 32, 48), "USA" + std::string(45, ' '));
  // Column 31 is the separator between the panes; it belongs to the frame, and drawing a line
  // passes over it.
  for (int col = 2; col <= 79; ++col)
    EXPECT_EQ(AttrAt(p.screen, 10, col), col == 31 ? 0x70 : 26) << col;
  EXPECT_EQ(AttrAt(p.screen, 10, 1), 0x70);
  EXPECT_EQ(AttrAt(p.screen, 10, 80), 0x70);  // the 50-character text is cut to 48
  EXPECT_EQ(AttrAt(p.screen, 9, 2), 0x70);
}

TEST_F(RenderFixture, RedrawWindowShowsWaitAndNineteenLinesStoppingAtTheArrayEnd) {
  // A sheet made for 100 stamps has lines up to 103, so the last ones used here lie beyond the
  // stamp count.
  for (int n = 1; n <= 103; ++n) p.sheet[n].setDescription("Line " + std::to_string(n));
  p.state.topLine = 90;  // lines 90..103 exist, rows 20-24 have no line
  ClearScreen(p.screen, 7);
  PutText(p.screen, 24, 2, 7, "untouched");
  RedrawWindow(p);
  EXPECT_EQ(RowText(p.screen, 3, 74, 5), "Wait ");
  EXPECT_EQ(AttrAt(p.screen, 3, 74), 192);
  for (int row = 6; row <= 19; ++row) {
    const std::string expected = "Line " + std::to_string(90 + row - 6);
    // The description starts at column 11: the left pane begins at column 2 and has eight places
    // of catalogue number and a blank before it.
    EXPECT_EQ(RowText(p.screen, row, 11, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(AttrAt(p.screen, row, 11), 26);
  }
  EXPECT_EQ(RowText(p.screen, 20, 2, 8), std::string(8, ' '));
  // The attribute is still 7, so a row without a line is skipped, not painted blank in the line
  // colour.
  EXPECT_EQ(AttrAt(p.screen, 20, 2), 7);
  EXPECT_EQ(RowText(p.screen, 24, 2, 9), "untouched");
}

// The frame: rows 2, 3 and 25, the box edges, the separator and the page headings.
TEST_F(RenderFixture, ScreenFrameLayout) {
  ClearScreen(p.screen, 7);
  DrawScreenFrame(p);
  EXPECT_EQ(RowText(p.screen, 2, 5, 3), "1 \xB3");
  EXPECT_EQ(AttrAt(p.screen, 2, 7), 15);
  EXPECT_EQ(RowText(p.screen, 3, 1, 1), "\xDA");
  // The border ends in the worksheet's name, left of the status cell.
  EXPECT_EQ(RowText(p.screen, 3, 2, 71), std::string(60, '\xC4') + " (no name) ");
  // The five blanks between the brackets, columns 74 to 78, are the cells where the wait message
  // is written.
  EXPECT_EQ(RowText(p.screen, 3, 73, 8), "\xB4     \xC3\xBF");
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(AttrAt(p.screen, 3, col), 19) << col;
  for (int row = 4; row <= 24; ++row) {
    EXPECT_EQ(RowText(p.screen, row, 1, 1), "\xB3") << row;
    EXPECT_EQ(RowText(p.screen, row, 31, 1), "\xB3") << row;
    EXPECT_EQ(RowText(p.screen, row, 80, 1), "\xB3") << row;
    EXPECT_EQ(AttrAt(p.screen, row, 1), 19);
    EXPECT_EQ(AttrAt(p.screen, row, 80), 19);
  }
  for (int row = 6; row <= 24; ++row) {
    EXPECT_EQ(RowText(p.screen, row, 2, 29), std::string(29, ' '));
    EXPECT_EQ(AttrAt(p.screen, row, 31), 19);
  }
  // Totals line: banner, the purchase and market labels, blanks where F9 writes.
  const std::string totals = RowText(p.screen, 25, 1, 80);
  EXPECT_EQ(totals[0], '\xC0');
  EXPECT_EQ(totals[79], '\xD9');
  // Index 30 is column 31, so the separator between the panes runs on into the totals line.
  EXPECT_EQ(totals.substr(30, 11), "\xB3 Purchase:");
  EXPECT_EQ(totals.substr(41, 16), std::string(16, ' '));
  EXPECT_EQ(totals.substr(57, 7), "Market:");
  EXPECT_EQ(totals.substr(64, 15), std::string(15, ' '));
  // Only the presence of some text is required here; its wording is left open.
  EXPECT_EQ(totals.substr(1, 29).find_first_not_of(' ') != std::string::npos, true);
  EXPECT_EQ(AttrAt(p.screen, 25, 1), 19);
  EXPECT_EQ(AttrAt(p.screen, 25, 80), 19);
  for (int col = 2; col <= 79; ++col) EXPECT_EQ(AttrAt(p.screen, 25, col), 112) << col;
}

TEST_F(RenderFixture, HeadingsOfTheThreePages) {
  ClearScreen(p.screen, 7);
  DrawHeadings(p, 1);
  // Literals are split after \xB3 wherever the next letter could be a hex digit, as in Face,
  // Description or Country, because the escape would otherwise swallow it.
  const std::string row4 = std::string("Catalog/\xB3") + std::string(20, ' ') +
                           "\xB3       \xB3Issue\xB3" + "Face \xB3 Acq.\xB3" +
                           std::string(12, ' ') + "\xB3" + std::string(9, ' ');
  const std::string row5 =
      "Scott # \xB3"
      "Description         \xB3"
      "Country\xB3Mo Yr\xB3Value\xB3Mo Yr\xB3"
      "    Type    \xB3"
      "Condition";
  EXPECT_EQ(RowText(p.screen, 4, 2, 78), row4);
  EXPECT_EQ(RowText(p.screen, 5, 2, 78), row5);
  // A separator at position n of the right pane stands in screen column 31 + n: position 8, after
  // the country, is column 39.
  for (int col : {10, 31, 39, 45, 51, 57, 70}) EXPECT_EQ(RowText(p.screen, 5, col, 1), "\xB3");
  for (int col = 2; col <= 79; ++col) EXPECT_EQ(AttrAt(p.screen, 4, col), 112);

  DrawHeadings(p, 2);
  // Only the right pane's headings depend on the page, so the first 30 characters must survive
  // every change of page.
  EXPECT_EQ(RowText(p.screen, 4, 2, 30), row4.substr(0, 30));  // left pane untouched
  EXPECT_EQ(RowText(p.screen, 4, 32, 48),
            "  #  \xB3Total Purch.\xB3   Market  \xB3   Total    \xB3 %  ");
  EXPECT_EQ(RowText(p.screen, 5, 32, 48),
            "Owned\xB3   Price    \xB3   Value   \xB3   Value    \xB3Inc.");
  for (int col : {37, 50, 62, 75}) EXPECT_EQ(RowText(p.screen, 4, col, 1), "\xB3");

  DrawHeadings(p, 3);
  // The blanks matter: page two's headings were here before, and page three has to wipe them,
  // separators included.
  EXPECT_EQ(RowText(p.screen, 4, 32, 48), std::string(48, ' '));
  EXPECT_EQ(RowText(p.screen, 5, 32, 48), "   Comment" + std::string(38, ' '));
  EXPECT_EQ(RowText(p.screen, 5, 2, 30), row5.substr(0, 30));
  EXPECT_EQ(AttrAt(p.screen, 5, 79), 112);
  // Column 80 belongs to the frame, so the headings must end at column 79.
  EXPECT_EQ(AttrAt(p.screen, 5, 80), 7);

  // Going back from page three must bring back the headings and separators that it had wiped.
  DrawHeadings(p, 1);
  EXPECT_EQ(RowText(p.screen, 5, 2, 78), row5);
}

}  // namespace
}  // namespace albumist
