/*
 * Drives the menu bar with scripted keys on a headless screen and checks the pictures it draws and
 * the choice it returns. The fixture fills the screen with a letter pattern and draws the bar, so
 * any cell a list fails to put back shows up. Because the bar restores the screen before it
 * returns, an open list can only be seen from the platform's beforeKey hook, which copies the
 * cells or notes the highlight just before a key is read. Keys must therefore be queued before the
 * bar is called, or be supplied by that hook.
 */
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "program/command_table.h"
#include "support/key_text.h"
#include "ui/screen.h"

namespace albumist {
namespace {

// Must differ from 7, 8 and 15, which the tests look for as the title highlight, the shadow and
// the selection.
constexpr int kHl = 112;

class MenuBarTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Screen s{platform};
  MenuTable table;

  void SetUp() override {
    s.attrs.highlightAttr = kHl;
    BuildMenuTable(table, "1.8");
    for (int r = 2; r <= kScreenRows; ++r) {
      // Neighbouring cells get different letters, so a restore that is off by one row or column is
      // noticed. Row 1 is left out because the bar is drawn there.
      for (int c = 1; c <= kScreenCols; ++c) s.At(r, c) = MakeCell('a' + (r * 3 + c) % 26, 7);
    }
    DrawMenuLine(s, table, kHl);
    // The cursor starts visible so that a test can see the bar hide it and show it again.
    SetCursorVisible(s, true);
  }

  char Background(int r, int c) const { return static_cast<char>('a' + (r * 3 + c) % 26); }

  // The item whose row carries the selection colour in a list starting at column c; 0 if none.
  int Highlighted(int c, int n) const {
    int found = 0;
    for (int i = 1; i <= n; ++i) {
      // Item i stands on row 2 * i + 1, since a separator follows each item, and column c itself
      // is the frame. It reads s.cells, so to inspect a saved picture, copy it there first.
      if (AttrAt(s, 2 * i + 1, c + 1) == 15) {
        EXPECT_EQ(found, 0) << "two items highlighted";
        found = i;
      }
    }
    return found;
  }

  void Push(const std::vector<std::string>& keys) {
    for (const auto& k : keys) platform.PushKey(k);
  }
};

// The choice as a pair, to compare and to assign to the tests' variables at once.
std::tuple<int, int> AsPair(const MenuChoice& c) {
  return {c.menu, c.item};
}

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
std::string Ext(int scanCode) {
  return KeyText(ExtendedKey(scanCode));
}

TEST_F(MenuBarTest, TableAndBarLine) {
  EXPECT_EQ(table.Item(0, 0), "Album~ist  (1.8)\xB3 Alt:");
  EXPECT_EQ(table.Item(3, 9), "User Type #1");
  EXPECT_EQ(table.Item(7, 5), "Editing Configuration Options");
  // File has five items and Add one, so the row after the last item is empty in both; column 8
  // lies past the last menu, Help.
  EXPECT_TRUE(table.Item(1, 6).empty());
  EXPECT_TRUE(table.Item(2, 2).empty());
  for (int row = 0; row < kMenuRows; ++row) EXPECT_TRUE(table.Item(8, row).empty());

  std::string expected(80, ' ');
  auto place = [&](int col, std::string_view t) { expected.replace(col - 1, t.size(), t); };
  place(2, "Album~ist  (1.8)\xB3 Alt:");
  place(26, "File");
  place(32, "Add");
  place(37, "Type");
  place(43, "Condition");
  place(54, "Sort");
  place(60, "Options");
  place(69, "Help (F1)");
  EXPECT_EQ(RowText(s, 1), expected);
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(AttrAt(s, 1, c), kHl);
}

TEST_F(MenuBarTest, BarLineStopsAtColumn80) {
  table.Item(7, 0) = "A very long help title";
  DrawMenuLine(s, table, kHl);
  // Columns 69 to 80 hold 12 of the title's 22 characters. The rest must be dropped and not run on
  // into row 2.
  EXPECT_EQ(RowText(s, 1, 69, 12), "A very long ");
  EXPECT_EQ(RowText(s, 2, 1, 1)[0], Background(2, 1)) << "row 2 untouched";
}

// The expected place of one menu's list: n items whose longest text is w wide, starting at column
// c. The frame adds a border and a space on each side, so its right edge is c + w + 3, and its
// bottom is 2 * n + 2. Menu 1 gives 25 + 11 + 3 = 39 and 2 * 5 + 2 = 12.
struct Geometry {
  int menu;
  int titleCol;  // c before the list is moved
  int c;
  int n;
  int w;
  int frameLeft;
  int frameRight;
  int frameBottom;
};

// GoogleTest finds this by its name and parameter type, and uses it to print the parameter in
// failure messages.
void PrintTo(const Geometry& g, std::ostream* os) {
  *os << "menu " << g.menu;
}

class MenuGeometry : public MenuBarTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(MenuGeometry, PullDownFrameShadowItemsAndHighlights) {
  const Geometry g = GetParam();
  const CellArray before = s.cells;
  CellArray open{};
  bool cursorOff = false;
  // Runs once the list is drawn and before Esc is read, the one moment at which the open list and
  // the hidden cursor can be seen.
  platform.beforeKey = [&] {
    open = s.cells;
    cursorOff = !s.cursor.visible;
  };
  platform.PushKey(kEsc);
  int menu = g.menu;
  // Starts at a value other than 0, so the 0 checked below must come from the call.
  int item = 3;
  std::tie(menu, item) = AsPair(MenuBar(s, table, menu, kHl));
  EXPECT_EQ(item, 0);
  EXPECT_EQ(menu, g.menu);
  EXPECT_TRUE(cursorOff);
  EXPECT_TRUE(s.cursor.visible);
  EXPECT_EQ(s.cells, before) << "screen restored exactly";

  const CellArray shownBefore = s.cells;
  // The text and colour helpers read the live screen, so the saved picture is put there for the
  // checks and taken away at the end.
  s.cells = open;
  const int left = g.frameLeft, right = g.frameRight, bottom = g.frameBottom;
  ASSERT_EQ(left, g.c);
  ASSERT_EQ(right, g.c + g.w + 3);
  ASSERT_EQ(bottom, 2 * g.n + 2);

  // Frame corners and sides.
  EXPECT_EQ(RowText(s, 2, left, 1), "\xDA");
  EXPECT_EQ(RowText(s, 2, right, 1), "\xBF");
  EXPECT_EQ(RowText(s, bottom, left, 1), "\xC0");
  EXPECT_EQ(RowText(s, bottom, right, 1), "\xD9");
  EXPECT_EQ(RowText(s, 2, left + 1, g.w + 2), std::string(g.w + 2, '\xC4'));
  for (int r = 2; r <= bottom; ++r) {
    EXPECT_EQ(AttrAt(s, r, left), kHl) << r;
    EXPECT_EQ(AttrAt(s, r, right), kHl) << r;
  }

  // Items, separators and the selection on item 1.
  for (int i = 1; i <= g.n; ++i) {
    const std::string& text = table.Item(g.menu, i);
    // Border, space, text, padding of w - size + 1 and border always add up to w + 4 columns.
    EXPECT_EQ(RowText(s, 2 * i + 1, left, g.w + 4),
              "\xB3 " + text + std::string(g.w - text.size() + 1, ' ') + "\xB3");
    if (i < g.n) {
      EXPECT_EQ(RowText(s, 2 * i + 2, left, g.w + 4),
                "\xC3" + std::string(g.w + 2, '\xC4') + "\xB4");
    }
  }
  EXPECT_EQ(Highlighted(g.c, g.n), 1);
  for (int c = left + 1; c <= right - 1; ++c) EXPECT_EQ(AttrAt(s, 3, c), 15) << c;

  // Shadow: a two-column strip left of the frame and one row below it, colours only.
  for (int r = 3; r <= bottom + 1; ++r) {
    for (int c = left - 2; c <= left - 1; ++c) {
      EXPECT_EQ(AttrAt(s, r, c), 8) << r << "," << c;
      EXPECT_EQ(RowText(s, r, c, 1)[0], Background(r, c));
    }
  }
  if (bottom + 1 <= kScreenRows) {
    for (int c = left; c <= right - 1; ++c) EXPECT_EQ(AttrAt(s, bottom + 1, c), 8) << c;
    if (right < 80) {
      EXPECT_EQ(AttrAt(s, bottom + 1, right), 7);
    }
  }
  EXPECT_EQ(AttrAt(s, 2, left - 1), 7);
  EXPECT_EQ(AttrAt(s, 2, left - 2), 7);
  // Lists of 11 items end on row 24 with their shadow on row 25, so there is no row left below to
  // check.
  if (bottom + 2 <= kScreenRows) {
    EXPECT_EQ(AttrAt(s, bottom + 2, left - 2), 7);
  }

  // Title highlight under the unmoved column; the rest of row 1 in the bar colour.
  const int titleEnd = g.titleCol + static_cast<int>(table.Item(g.menu, 0).size()) + 1;
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(AttrAt(s, 1, c), (c >= g.titleCol && c <= titleEnd) ? 7 : kHl) << c;
  }
  s.cells = shownBefore;
}

// Only menu 7 has c different from titleCol: from column 68 its frame would reach 68 + 29 + 3 =
// 100, so the list starts at 48 and ends at 80. Menu 6 just fits, with 59 + 18 + 3 = 80.
const Geometry kGeometry[] = {
    {1, 25, 25, 5, 11, 25, 39, 12}, {2, 31, 31, 1, 10, 31, 44, 4},  {3, 36, 36, 11, 13, 36, 52, 24},
    {4, 42, 42, 11, 9, 42, 54, 24}, {5, 53, 53, 8, 16, 53, 72, 18}, {6, 59, 59, 2, 18, 59, 80, 6},
    {7, 68, 48, 5, 29, 48, 80, 12},
};

INSTANTIATE_TEST_SUITE_P(EveryMenu, MenuGeometry, ::testing::ValuesIn(kGeometry),
                         [](const auto& info) { return "Menu" + std::to_string(info.param.menu); });

TEST_F(MenuBarTest, HelpTitleHighlightStaysAt68To78WhileListMovesTo48) {
  int titleFrom = 0, titleTo = 0;
  std::string topRow;
  platform.beforeKey = [&] {
    for (int c = 1; c <= 80; ++c) {
      if (AttrAt(s, 1, c) == 7) {
        if (titleFrom == 0) titleFrom = c;
        titleTo = c;
      }
    }
    topRow = RowText(s, 2, 48, 33);
  };
  platform.PushKey(kEsc);
  int menu = 7, item = 0;
  std::tie(menu, item) = AsPair(MenuBar(s, table, menu, kHl));
  EXPECT_EQ(titleFrom, 68);
  EXPECT_EQ(titleTo, 78);
  EXPECT_EQ(topRow, "\xDA" + std::string(31, '\xC4') + "\xBF");
}

// Runs the Type menu (or `menu`) with the keys queued and records the highlighted item before
// every key is read.
struct Walk {
  int menu;
  int item;
  std::vector<int> highlights;
};

class MenuWalk : public MenuBarTest {
 protected:
  // Returns the choice together with one highlight per key, each taken before that key acts. The
  // last entry is thus the item on which the final key was pressed.
  Walk Run(int menu, const std::vector<std::string>& keys, int listCol, int n) {
    Walk w{menu, -1, {}};
    platform.beforeKey = [&] { w.highlights.push_back(Highlighted(listCol, n)); };
    Push(keys);
    std::tie(w.menu, w.item) = AsPair(MenuBar(s, table, w.menu, kHl));
    // The hook refers to the local w, so it must be removed before the function returns.
    platform.beforeKey = nullptr;
    EXPECT_EQ(platform.PendingScript(), 0u);
    return w;
  }
};

TEST_F(MenuWalk, TypeMenuHotLettersCycleAndDoNotChoose) {
  Walk w = Run(3, {"S", "S", "S", "s", kEnter}, 36, 11);
  // Items 1, 2, 3 and 5 answer to S. The search starts after the current item and wraps, so the
  // fourth S goes from 5 back to 1, in either letter case.
  EXPECT_EQ(w.highlights, (std::vector<int>{1, 2, 3, 5, 1}));
  EXPECT_EQ(w.item, 1);
  EXPECT_EQ(w.menu, 3);

  w = Run(3, {"U", "u", "U", "U", kEnter}, 36, 11);
  EXPECT_EQ(w.highlights, (std::vector<int>{1, 9, 10, 11, 9}));
  EXPECT_EQ(w.item, 9);

  w = Run(3, {"P", "Z", "7", kEnter}, 36, 11);
  // P moves to item 4; Z and 7 match no item and leave the selection where it is.
  EXPECT_EQ(w.highlights, (std::vector<int>{1, 4, 4, 4}));
  EXPECT_EQ(w.item, 4);
}

TEST_F(MenuWalk, UpAndDownWrap) {
  Walk w = Run(3, {Ext(scan::kUp), Ext(scan::kDown), Ext(scan::kDown), kEnter}, 36, 11);
  EXPECT_EQ(w.highlights, (std::vector<int>{1, 11, 1, 2}));
  EXPECT_EQ(w.item, 2);
}

TEST_F(MenuWalk, OtherExtendedKeysAreIgnored) {
  Walk w = Run(5,
               {Ext(scan::kDown), Ext(scan::kF1), Ext(scan::kPgDn), KeyText(AltKey('F')),
                Ext(scan::kHome), Ext(scan::kDown), kEnter},
               53, 7);
  EXPECT_EQ(w.highlights, (std::vector<int>{1, 2, 2, 2, 2, 2, 3}));
  EXPECT_EQ(w.item, 3);
  EXPECT_EQ(w.menu, 5);
}

TEST_F(MenuBarTest, LeftAndRightWrapBetweenMenusAndStartAtItemOne) {
  std::vector<int> titleCols;
  std::vector<CellArray> pictures;
  platform.beforeKey = [&] {
    int col = 0;
    // Scanning from right to left leaves col at the leftmost highlighted column, where the title
    // highlight begins.
    for (int c = 80; c >= 1; --c)
      if (AttrAt(s, 1, c) == 7) col = c;
    titleCols.push_back(col);
    pictures.push_back(s.cells);
  };
  const CellArray before = s.cells;
  // The two Downs move File to item 3 before Left, so a selection carried over into Help would be
  // noticed.
  Push({Ext(scan::kDown), Ext(scan::kDown), Ext(scan::kLeft), Ext(scan::kRight), Ext(scan::kRight),
        kEnter});
  int menu = 1, item = 0;
  std::tie(menu, item) = AsPair(MenuBar(s, table, menu, kHl));
  // File -> Help -> File -> Add.
  EXPECT_EQ(titleCols, (std::vector<int>{25, 25, 25, 68, 25, 31}));
  EXPECT_EQ(menu, 2);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(s.cells, before);

  // After Left the Help list starts at item 1 and the File list is gone.
  s.cells = pictures[3];
  EXPECT_EQ(Highlighted(48, 5), 1);
  // The Help list ends on row 12 and its shadow on row 13. Below that the screen must be as
  // before, and the two cells checked next lay on the File list's left and right borders.
  for (int r = 14; r <= kScreenRows; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.At(r, c), before[(r - 1) * 80 + c - 1]) << r;
  }
  EXPECT_EQ(RowText(s, 5, 25, 1)[0], Background(5, 25));
  EXPECT_EQ(RowText(s, 11, 39, 1)[0], Background(11, 39));
  // The narrow Add list leaves rows 5-25 as they were when the bar opened.
  s.cells = pictures[5];
  // Add's frame ends on row 4 and its shadow takes row 5, so the comparison starts at row 6.
  for (int r = 6; r <= kScreenRows; ++r) {
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(s.At(r, c), before[(r - 1) * 80 + c - 1]) << r;
  }
}

TEST_F(MenuBarTest, EscReturnsNothingChosenOnTheMenuLastShown) {
  const CellArray before = s.cells;
  Push({Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kDown), kEsc});
  int menu = 7, item = 0;
  std::tie(menu, item) = AsPair(MenuBar(s, table, menu, kHl));
  // Right wraps from menu 7 to 1 and then goes to 2. Esc reports that menu, not the one the bar
  // was opened with.
  EXPECT_EQ(menu, 2);
  EXPECT_EQ(item, 0);
  EXPECT_EQ(s.cells, before);
  EXPECT_TRUE(s.cursor.visible);
}

TEST_F(MenuBarTest, ABurstGivesTheSameResultAsKeysTypedOneByOne) {
  const std::vector<std::string> keys = {
      Ext(scan::kRight), "s", "S",   Ext(scan::kLeft), Ext(scan::kRight),
      Ext(scan::kRight), "u", kEnter};
  // One by one: the next key arrives only after the previous one was read.
  std::deque<std::string> pending(keys.begin() + 1, keys.end());
  platform.beforeKey = [&] {
    if (!pending.empty()) {
      platform.PushKey(pending.front());
      pending.pop_front();
    }
  };
  platform.PushKey(keys[0]);
  int slowMenu = 1, slowItem = 0;
  std::tie(slowMenu, slowItem) = AsPair(MenuBar(s, table, slowMenu, kHl));
  const CellArray slowScreen = s.cells;
  platform.beforeKey = nullptr;

  // A burst: some keys already in the type-ahead queue, the rest waiting in the keyboard.
  Push(std::vector<std::string>(keys.begin() + 3, keys.end()));
  const std::vector<Key> stuffed = {ExtendedKey(scan::kRight), CharKey('s'), CharKey('S')};
  ASSERT_EQ(keys[0] + keys[1] + keys[2],
            KeyText(stuffed[0]) + KeyText(stuffed[1]) + KeyText(stuffed[2]));
  // Type-ahead keys must be read before those waiting in the keyboard. In the other order Left,
  // Right, Right, u and Enter would come first and choose item 1 of menu 2 instead of item 9 of
  // menu 3.
  StuffKeys(s, stuffed);
  int menu = 1, item = 0;
  std::tie(menu, item) = AsPair(MenuBar(s, table, menu, kHl));
  EXPECT_EQ(platform.PendingScript(), 0u);
  EXPECT_TRUE(s.typeAhead.empty());
  EXPECT_EQ(menu, slowMenu);
  EXPECT_EQ(item, slowItem);
  EXPECT_EQ(menu, 3);
  EXPECT_EQ(item, 9);
  EXPECT_EQ(s.cells, slowScreen);
}

}  // namespace
}  // namespace albumist
