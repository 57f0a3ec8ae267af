#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_picker.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "support/key_text.h"
#include "ui/screen.h"

namespace albumist {
namespace {

class FileGridTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Screen s{platform};
  std::vector<std::string> list{"A.STM", "B.STM", "C.STM", "D.STM"};
  GridLayout g;
};

// Every kind of ending comes back as its own event, with the key or the position it came with.
TEST_F(FileGridTest, EachEndingIsItsOwnEvent) {
  struct Case {
    const char* name;
    std::string key;  // empty: a mouse report instead
    int mouseCol, mouseRow, buttons;
    GridEvent event;
    char ch;
    int scanCode;
    int row, column;
  };
  const Case cases[] = {
      {"Enter", "\r", 0, 0, 0, GridEvent::kKey, '\r', 0, 0, 0},
      {"Letter", "x", 0, 0, 0, GridEvent::kKey, 'x', 0, 0, 0},
      {"F5", KeyText(ExtendedKey(scan::kF5)), 0, 0, 0, GridEvent::kExtendedKey, 0, scan::kF5, 0, 0},
      {"LeftOffTheEntries", "", 70, 12, 1, GridEvent::kClickOutside, 0, 0, 12, 70},
      {"Right", "", 5, 19, 2, GridEvent::kRightButton, 0, 0, 19, 5},
      {"Middle", "", 6, 20, 4, GridEvent::kMiddleButton, 0, 0, 20, 6},
  };
  MouseReset(s);
  for (const Case& c : cases) {
    if (c.key.empty()) {
      platform.PushMouse(c.mouseCol, c.mouseRow, c.buttons);
    } else {
      platform.PushKey(c.key);
    }
    GridView view;
    const GridOutcome out = FileGrid(s, list, view, g);
    EXPECT_EQ(out.event, c.event) << c.name;
    EXPECT_EQ(out.key, c.ch) << c.name;
    EXPECT_EQ(out.scanCode, c.scanCode) << c.name;
    EXPECT_EQ(out.row, c.row) << c.name;
    EXPECT_EQ(out.column, c.column) << c.name;
    platform.PushMouse(0, 0, 0);  // buttons up again for the next case
    PollKey(s, 0);
  }
}

TEST_F(FileGridTest, ArrowsMoveTheSelectionAndStopAtTheEnds) {
  for (int k : {scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kUp}) {
    platform.PushExtended(k);
  }
  platform.PushText("\r");
  GridView view;
  const GridOutcome out = FileGrid(s, list, view, g);
  EXPECT_EQ(out.event, GridEvent::kKey);
  EXPECT_EQ(view.selected, 3) << "Down stops on the last of four entries";

  platform.PushExtended(scan::kUp);
  platform.PushExtended(scan::kLeft);
  platform.PushText("\x1b");
  const GridOutcome esc = FileGrid(s, list, view, g);
  EXPECT_EQ(esc.key, '\x1b');
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.first, 1);
}

TEST_F(FileGridTest, AClickSelectsTheEntryUnderIt) {
  MouseReset(s);
  // Grid row 2 of the first column: entry 2. Some time after the grid appeared it is one click.
  platform.PushTicks(20);
  platform.PushMouse(g.leftColumn + 1, g.topRow + 1, 1);
  platform.PushMouse(g.leftColumn + 1, g.topRow + 1, 0);
  platform.PushText("\r");
  GridView view;
  GridOutcome out = FileGrid(s, list, view, g);
  EXPECT_EQ(out.event, GridEvent::kKey);
  EXPECT_EQ(view.selected, 2);

  // At once after the grid appeared the same press counts as the second of a double click.
  platform.PushMouse(g.leftColumn + 1, g.topRow + 2, 1);
  view = GridView{};
  out = FileGrid(s, list, view, g);
  EXPECT_EQ(out.event, GridEvent::kDoubleClick);
  EXPECT_EQ(view.selected, 3);
}

// A left press in the gap between two grid columns, or right of the last one, is on no entry: it
// ends the turn as a click outside and leaves the selection where it was. A press on an empty cell
// after the last entry is on the grid and selects the last entry.
TEST_F(FileGridTest, AClickBesideTheCellsSelectsNothing) {
  const std::vector<std::string> many(20, "NAME.STM");
  struct Case {
    int column, row;
    bool outside;
    int selected;  // after the press
  };
  const int gapOfColumn0 = g.leftColumn + g.width;  // the first of the 3 blanks after it
  const int lastCell = g.leftColumn + 4 * (g.width + g.gap);
  const Case cases[] = {
      {gapOfColumn0, g.topRow, true, 5},
      {gapOfColumn0 + 1, g.topRow + 1, true, 5},
      {gapOfColumn0 + g.gap - 1, g.topRow + 2, true, 5},
      {gapOfColumn0 + g.width + g.gap, g.topRow + 1, true, 5},  // between grid columns 1 and 2
      {lastCell + g.width, g.topRow, true, 5},                  // right of the last column
      {g.leftColumn - 1, g.topRow, true, 5},
      {gapOfColumn0 - 1, g.topRow + 1, false, 2},  // the last character of a cell
      {gapOfColumn0 + g.gap, g.topRow + 2, false, 6},
  };
  MouseReset(s);
  for (const Case& c : cases) {
    platform.PushTicks(20);  // one press, not the second of a double click
    platform.PushMouse(c.column, c.row, 1);
    platform.PushMouse(c.column, c.row, 0);
    if (!c.outside) platform.PushText("\r");  // a press on an entry goes on until a key
    GridView view;
    view.selected = 5;
    const GridOutcome out = FileGrid(s, many, view, g);
    EXPECT_EQ(out.event, c.outside ? GridEvent::kClickOutside : GridEvent::kKey)
        << c.column << "," << c.row;
    EXPECT_EQ(view.selected, c.selected) << c.column << "," << c.row;
    if (c.outside) PollKey(s, 0);  // the button let go
  }
  // An empty cell after the last of 4 entries: the last one.
  platform.PushTicks(20);
  platform.PushMouse(lastCell, g.topRow + 2, 1);
  platform.PushMouse(lastCell, g.topRow + 2, 0);
  platform.PushText("\r");
  GridView view;
  EXPECT_EQ(FileGrid(s, list, view, g).event, GridEvent::kKey);
  EXPECT_EQ(view.selected, 4);
}

}  // namespace
}  // namespace albumist
