/*
 * Types stamp data through the keyboard and compares whole screen rows, characters and colours,
 * with literal expectations. One test fills a complete line and looks at it on each of the three
 * pages of the right pane; the other checks the line at the top that shows the current line number
 * and cell. Comparisons of rows with bars use RawRow, because the bar is a single CP437 byte
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

const std::string kEnter = "\r";
const std::string kBar = "\xB3";

// Types one complete stamp line into line 1, cell after cell, ending on the comment column.
void TypeFullLine(Scenario& sc) {
  // Enter stores the cell and Right moves on, so the order of the entries is the column order. The
  // thirteenth Right leaves column 13 for 16, passing over two columns that nobody types into.
  sc.Type("C3" + kEnter).Key(scan::kRight);
  sc.Type("Inverted Jenny" + kEnter).Key(scan::kRight);
  sc.Type("USA" + kEnter).Key(scan::kRight);
  sc.Type("5" + kEnter).Key(scan::kRight);
  sc.Type("18" + kEnter).Key(scan::kRight);
  sc.Type("24" + kEnter).Key(scan::kRight);  // face value
  sc.Type("0" + kEnter).Key(scan::kRight);   // zero: blank
  sc.Type("-3" + kEnter).Key(scan::kRight);  // negative: blank
  sc.Type("Airmail" + kEnter).Key(scan::kRight);
  sc.Type("Very Fine" + kEnter).Key(scan::kRight);  // now column 11, page 2
  sc.Type("3" + kEnter).Key(scan::kRight);
  sc.Type("10" + kEnter).Key(scan::kRight);
  sc.Type("1.5" + kEnter).Key(scan::kRight);  // on to the comment
  sc.Type("Bought 1987" + kEnter);
}

// pos counts from 1, so position 1 of a pane text is screen column 32. The piece replaces as many
// characters as it has, which keeps the row at 48 as long as the piece fits before the end.
std::string Place(std::string base, int pos, const std::string& piece) {
  return base.replace(static_cast<std::size_t>(pos - 1), piece.size(), piece);
}

struct PageCase {
  const char* what;
  std::vector<int> keys;  // after the typing
  // The 48 characters of screen columns 32 to 79 on rows 4, 5 and 6.
  std::string heading4, heading5, pane;
  int cursorCol, cursorWidth;
};

TEST(WorksheetScreen, WholeRowsOfTheThreePanePages) {
  const std::string left4 = "Catalog/" + kBar + std::string(20, ' ') + kBar;
  const std::string left5 = "Scott # " + kBar + "Description         " + kBar;
  const std::string blank48(48, ' ');
  std::string page1 = blank48;
  page1 = Place(page1, 1, "USA");
  page1 = Place(page1, 9, " 5");
  page1 = Place(page1, 12, "18");
  page1 = Place(page1, 15, "24.00");
  page1 = Place(page1, 27, "Airmail");
  page1 = Place(page1, 40, "Very Fine");
  std::string page2 = blank48;
  page2 = Place(page2, 1, "    3");
  page2 = Place(page2, 7, "     10.00");
  page2 = Place(page2, 20, "     1.50");
  // These two cells were not typed: 3 owned at 1.50 make 4.50, and against the 10.00 paid that is
  // a loss of 55 percent.
  page2 = Place(page2, 32, "      4.50");
  page2 = Place(page2, 45, "- 55");
  const std::string page3 = Place(blank48, 1, "Bought 1987");

  const PageCase cases[] = {
      {"page 3 after typing the comment",
       {},
       blank48,
       "   Comment" + std::string(38, ' '),
       page3,
       32,
       20},
      {"page 2 by Shift-Tab",
       {scan::kShiftTab},
       "  #  " + kBar + "Total Purch." + kBar + "   Market  " + kBar + "   Total    " + kBar +
           " %  ",
       "Owned" + kBar + "   Price    " + kBar + "   Value   " + kBar + "   Value    " + kBar +
           "Inc.",
       page2,
       32,
       5},
      {"page 1 by Ctrl-Home",
       {scan::kCtrlHome},
       "       " + kBar + "Issue" + kBar + "Face " + kBar + " Acq." + kBar + std::string(12, ' ') +
           kBar + std::string(9, ' '),
       "Country" + kBar + "Mo Yr" + kBar + "Value" + kBar + "Mo Yr" + kBar + "    Type    " + kBar +
           "Condition",
       page1,
       2,
       8},
  };
  // Every case types the line afresh. Without further keys the cursor is on the comment, page 3;
  // Shift-Tab takes it to column 11 and Ctrl-Home to column 1.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc;
    TypeFullLine(sc);
    for (int k : c.keys) sc.Key(k);
    sc.Run();
    const Attributes& a = sc.program->screen.attrs;
    EXPECT_EQ(sc.RawRow(4), kBar + left4 + c.heading4 + kBar);
    EXPECT_EQ(sc.RawRow(5), kBar + left5 + c.heading5 + kBar);
    EXPECT_EQ(sc.RawRow(6), kBar + "      C3 Inverted Jenny      " + kBar + c.pane + kBar);
    for (int col = 1; col <= 80; ++col) {
      const bool edge = col == 1 || col == 80;
      EXPECT_EQ(sc.Attr(4, col), edge ? a.frameAttr : a.highlightAttr) << col;
      EXPECT_EQ(sc.Attr(5, col), edge ? a.frameAttr : a.highlightAttr) << col;
      // Frame and bar first, then the cursor cell over them; the cursor ranges of the cases never
      // reach columns 1, 31 or 80.
      int expected = edge || col == 31 ? a.frameAttr : a.normalAttr;
      if (col >= c.cursorCol && col < c.cursorCol + c.cursorWidth) expected = a.highlightAttr;
      EXPECT_EQ(sc.Attr(6, col), expected) << col;
      EXPECT_EQ(sc.Attr(7, col), edge || col == 31 ? a.frameAttr : a.normalAttr) << col;
    }
  }
}

TEST(WorksheetScreen, CellLineShowsTheLineNumberAndTheCellContent) {
  Scenario sc;
  sc.Type("   77" + kEnter);
  for (int i = 0; i < 11; ++i) sc.Key(scan::kDown);
  sc.Type("X9" + kEnter);
  sc.Run();
  // The number is right-aligned up to column 6, the bar is in column 7 and the content starts in
  // column 9. The cell is stored right-aligned in eight characters, but is shown here without its
  // leading blanks.
  EXPECT_EQ(sc.RawRow(2, 1, 48), "    12" + kBar + " X9" + std::string(38, ' '));
  for (int col = 2; col <= 48; ++col) {
    if (col == 8) continue;  // not part of the cell line
    EXPECT_EQ(sc.Attr(2, col), 15) << col;
  }
  // The typed leading blanks do not count towards the position: "   77" is stored right-aligned as
  // six blanks and "77".
  EXPECT_EQ(sc.program->sheet[1].catalogNo(), "      77");
  EXPECT_EQ(sc.program->sheet[12].catalogNo(), "      X9");
}

}  // namespace
}  // namespace albumist
