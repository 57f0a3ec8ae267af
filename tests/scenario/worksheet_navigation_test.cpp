/*
 * Plays scripted keys into a whole running program and then compares the cursor state, the drawn
 * window and its colours with expected values. Each test queues its keys on a Scenario, usually
 * after Preload has arranged for numbered lines; Run plays the queue, and the checks read what is
 * left on the screen and in the state. The window holds 19 lines on screen rows 6 to 24, so the
 * line on a row is the top line plus row minus 6. The later tests delete, insert and copy lines
 * and check how the window is redrawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "support/scenario.h"
#include "worksheet/store.h"
#include "support/key_text.h"

namespace albumist {
namespace {

using testing::Scenario;

// The min keeps the unsigned subtraction from wrapping round when s is longer than width; such a
// string comes back whole, not cut.
std::string PadLeft(const std::string& s, std::size_t width) {
  return std::string(width - std::min(width, s.size()), ' ') + s;
}
// Unlike PadLeft this also cuts: resize drops whatever goes past width.
std::string PadRight(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// Lines 1..used carry their number as catalogue number, "Stamp n" and a country, so every window
// row tells which line it shows.
void Fill(Worksheet& sheet, int used) {
  for (int n = 1; n <= used; ++n) {
    sheet[n].setCatalogNo(PadLeft(std::to_string(n), 8));
    sheet[n].setDescription("Stamp " + std::to_string(n));
    sheet[n].setCountry("C" + std::to_string(n));
    sheet[n].setNumberOwned(n);
    sheet[n].setComment("Note " + std::to_string(n));
  }
}

// The worksheet is filled once the program is running (start-up makes a new one); the first
// scripted key, Home, then draws it.
void Preload(Scenario& sc, int used) {
  // The lambda outlives this call, so used is copied into it, while sc is held by reference and
  // must stay alive and in place. The hook is called before every key; without the done flag each
  // call would fill the sheet again and overwrite what the keys under test had changed.
  sc.platform.beforeKey = [&sc, used, done = false]() mutable {
    if (done) return;
    done = true;
    Fill(sc.program->sheet, used);
  };
  sc.Key(scan::kHome);
}

std::string LeftPane(int line) {
  return PadLeft(std::to_string(line), 8) + " " + PadRight("Stamp " + std::to_string(line), 20);
}

// The window row of a filled or empty line on pane page 1.
void ExpectWindowShows(const Scenario& sc, int topLine, int used) {
  for (int row = 6; row <= 24; ++row) {
    const int line = topLine + row - 6;
    SCOPED_TRACE("row " + std::to_string(row) + " line " + std::to_string(line));
    if (line <= used) {
      EXPECT_EQ(sc.RawRow(row, 2, 30), LeftPane(line));
      EXPECT_EQ(sc.RawRow(row, 32, 38), PadRight("C" + std::to_string(line), 7));
    } else {
      // The fields of a line that was never used hold NUL characters, and these reach the screen
      // unchanged. Only the gap at index 8, screen column 10, is drawn as a blank.
      EXPECT_EQ(sc.RawRow(row, 2, 30), std::string(29, '\0').replace(8, 1, " "));
    }
  }
}

// Only the cursor cell is highlighted in the window.
void ExpectHighlightOnly(const Scenario& sc, int row, int fromCol, int width) {
  // Column 31 is the bar between the panes and has the frame colour, so the loop passes over it.
  // ASSERT_EQ leaves this helper at the first wrong cell, which keeps one misplaced highlight from
  // reporting a failure for cell after cell; the calling test goes on.
  const Attributes& a = sc.program->screen.attrs;
  for (int r = 6; r <= 24; ++r) {
    for (int c = 2; c <= 79; ++c) {
      if (c == 31) continue;
      const bool cursor = r == row && c >= fromCol && c < fromCol + width;
      ASSERT_EQ(sc.Attr(r, c), cursor ? a.highlightAttr : a.normalAttr)
          << "row " << r << " col " << c;
    }
  }
}

// The tests expect firstPane to be 1, 11 or 16, one value for each page of the right pane.
void ExpectCursor(const Scenario& sc, int line, int top, int column, int firstPane) {
  const ProgramState& st = sc.program->state;
  EXPECT_EQ(st.currentLine, line);
  EXPECT_EQ(st.topLine, top);
  EXPECT_EQ(NumberOf(st.currentColumn), column);
  EXPECT_EQ(NumberOf(st.firstPaneColumn), firstPane);
}

Scenario& Repeat(Scenario& sc, int scanCode, int times) {
  for (int i = 0; i < times; ++i) sc.Key(scanCode);
  return sc;
}

TEST(WorksheetNavigation, DownFromTheBottomRowScrollsByOneLine) {
  Scenario sc;
  Preload(sc, 100);
  Repeat(sc, scan::kDown, 18);  // line 19 on row 24, no scroll yet
  sc.Key(scan::kDown);
  sc.Run();
  ExpectCursor(sc, 20, 2, 1, 1);
  ExpectWindowShows(sc, 2, 100);
  ExpectHighlightOnly(sc, 24, 2, 8);
  EXPECT_EQ(sc.Row(2, 2, 6), "   20");
  EXPECT_EQ(sc.Row(2, 9, 48), PadRight("20", 40));
}

TEST(WorksheetNavigation, UpFromTheTopRowScrollsBack) {
  Scenario sc;
  Preload(sc, 100);
  Repeat(sc, scan::kDown, 25);  // line 26, top line 8
  Repeat(sc, scan::kUp, 18);    // line 8 on row 6
  sc.Key(scan::kUp);
  sc.Run();
  ExpectCursor(sc, 7, 7, 1, 1);
  ExpectWindowShows(sc, 7, 100);
  ExpectHighlightOnly(sc, 6, 2, 8);
}

TEST(WorksheetNavigation, UpOnLineOneDoesNothing) {
  Scenario sc;
  Preload(sc, 100);
  sc.Key(scan::kUp);
  sc.Run();
  ExpectCursor(sc, 1, 1, 1, 1);
  ExpectWindowShows(sc, 1, 100);
}

// Going on down from the last line adds empty lines at the end, 100 at a time, up to the most a
// file can state; there Down does nothing.
TEST(WorksheetNavigation, DownOnTheLastLineAddsLinesUpToTheLargestWorksheet) {
  Scenario last;
  Preload(last, 100);
  Repeat(last, scan::kDown, 110);
  last.Run();
  ExpectCursor(last, 111, 93, 1, 1);
  ExpectWindowShows(last, 93, 100);
  ExpectHighlightOnly(last, 24, 2, 8);
  EXPECT_EQ(last.program->sheet.LastLine(), 200);
  EXPECT_EQ(last.program->state.grownStampCount, 200);
  EXPECT_EQ(last.program->StampCount(), 100) << "the configured count stays";
  EXPECT_EQ(last.Row(2, 2, 6), "  111");

  struct Case {
    int lines;
    int linesAfter;
    int lineAfter;  // after two Downs from the last line
  };
  // From 32700 a full step of 100 would give 32800, so growth stops at 32767 and both Downs still
  // move the cursor. At 32767 nothing can be added and the cursor stays.
  for (const Case c : {Case{32700, 32767, 32702}, Case{32767, 32767, 32767}}) {
    SCOPED_TRACE(c.lines);
    Scenario sc;
    sc.platform.beforeKey = [&sc, c, done = false]() mutable {
      if (done) return;
      done = true;
      sc.program->sheet = Worksheet(c.lines);
      sc.program->state.currentLine = c.lines;
      // Puts the last line on row 24, as if the cursor had come down to it, because top line + 18
      // is the bottom row. Setting the state directly saves thousands of scripted keys.
      sc.program->state.topLine = c.lines - 18;
    };
    sc.Key(scan::kDown).Key(scan::kDown);
    sc.Run();
    EXPECT_EQ(sc.program->sheet.LastLine(), c.linesAfter);
    EXPECT_EQ(sc.program->state.currentLine, c.lineAfter);
  }
}

// One row of the paging table. The downs and ups set both the cursor line and the top line: downs
// past the 18th scroll the window, and the ups then move the cursor within it.
struct PagingCase {
  const char* what;
  int downs;  // Down keys before the keys under test
  int ups;
  std::vector<int> keys;
  int used;
  // Expected after all keys. The cursor's window row follows from their difference.
  int line, top;
};

TEST(WorksheetNavigation, PagingAtTheEdgesOfAHundredLineWorksheet) {
  const PagingCase cases[] = {
      {"PgDn from the top", 0, 0, {scan::kPgDn}, 100, 20, 20},
      {"PgDn near the end keeps the distance from the top", 87, 13, {scan::kPgDn}, 100, 87, 82},
      {"PgDn on the last page stays",
       0,
       0,
       {scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn, scan::kPgDn},
       100,
       82,
       82},
      {"PgUp from top line 21 goes to line 1", 38, 0, {scan::kPgUp}, 100, 19, 1},
      {"PgUp from top line 24 goes back 19", 41, 0, {scan::kPgUp}, 100, 23, 5},
      {"PgUp on the first page", 5, 0, {scan::kPgUp}, 100, 6, 1},
      {"Home", 60, 0, {scan::kHome}, 100, 1, 1},
      {"End with 50 used lines", 0, 0, {scan::kEnd}, 50, 32, 32},
      {"End on an empty worksheet", 30, 0, {scan::kEnd}, 0, 1, 1},
      {"End with 10 used lines", 30, 0, {scan::kEnd}, 10, 1, 1},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc;
    Preload(sc, c.used);
    Repeat(sc, scan::kDown, c.downs);
    Repeat(sc, scan::kUp, c.ups);
    for (int k : c.keys) sc.Key(k);
    sc.Run();
    ExpectCursor(sc, c.line, c.top, 1, 1);
    ExpectWindowShows(sc, c.top, c.used);
    ExpectHighlightOnly(sc, c.line - c.top + 6, 2, 8);
    EXPECT_EQ(sc.Row(2, 2, 6), PadLeft(std::to_string(c.line), 5));
  }
}

// One row of the column table. The keys are strings, since Tab is an ordinary character while the
// arrows are extended keys, and Raw takes both in this form.
struct ColumnCase {
  const char* what;
  std::vector<std::string> keys;
  int column, firstPane;
  // Which right-pane page must be showing, 1 to 3; it selects the heading and cell texts that are
  // compared.
  int page;
};

std::string Ext(int code) {
  return KeyText(ExtendedKey(code));
}

// Where each column's cell highlight starts on the screen and how wide it is (index 1..16): the
// left pane, then the three right-pane pages, each page starting at screen column 32.
constexpr int kHighlightColumn[17] = {0,  2,  11, 32, 40, 43, 46, 52, 55,
                                      58, 71, 32, 38, 51, 63, 76, 32};
// Index 0 is a filler so that column numbers index directly. On a page each cell starts one column
// after the end of the one before, leaving room for a separator: column 11 starts at 32 and is 5
// wide, so column 12 starts at 32 + 5 + 1 = 38. Columns 14 and 15 are listed, though the cursor
// comes to rest on neither in these cases.
constexpr int kColumnWidth[17] = {0, 8, 20, 7, 2, 2, 5, 2, 2, 12, 9, 5, 12, 11, 12, 3, 20};

TEST(WorksheetNavigation, ColumnMovesAndPanePages) {
  const std::string right = Ext(scan::kRight), left = Ext(scan::kLeft);
  // Right passes over columns 14 and 15, so the 13th press goes from 13 to 16, and Left from 16
  // goes to 11. Tab stops at 1, 11 and 16. Shift-Tab does not simply retrace those stops: from 11
  // or 12 it goes to column 3, and from 5 to column 1.
  const ColumnCase cases[] = {
      {"Right to column 10 stays on page 1", std::vector<std::string>(9, right), 10, 1, 1},
      {"Right from 10 shows page 2 on number owned", std::vector<std::string>(10, right), 11, 11,
       2},
      {"Right from 13 jumps to the comment", std::vector<std::string>(13, right), 16, 16, 3},
      {"Right on 16 does nothing", std::vector<std::string>(20, right), 16, 16, 3},
      {"Left from 11 goes to the country column", {"\t", left}, 3, 3, 1},
      {"Left from 3 after page 2 keeps page 1", {"\t", left, left}, 2, 2, 1},
      {"Left twice more reaches column 1", {"\t", left, left, left, left}, 1, 1, 1},
      {"Left from 16 goes to 11", {Ext(scan::kCtrlEnd), left}, 11, 11, 2},
      {"Tab from column 1", {"\t"}, 11, 11, 2},
      {"Tab twice", {"\t", "\t"}, 16, 16, 3},
      {"Tab on 16 stays", {"\t", "\t", "\t"}, 16, 16, 3},
      {"Ctrl-Right is Tab", {Ext(scan::kCtrlRight)}, 11, 11, 2},
      {"Shift-Tab from 16", {Ext(scan::kCtrlEnd), Ext(scan::kShiftTab)}, 11, 11, 2},
      {"Shift-Tab from 12", {"\t", right, Ext(scan::kShiftTab)}, 3, 3, 1},
      {"Shift-Tab from 5", {right, right, right, right, Ext(scan::kShiftTab)}, 1, 1, 1},
      {"Ctrl-Left from 11", {"\t", Ext(scan::kCtrlLeft)}, 3, 3, 1},
      {"Ctrl-Home", {"\t", right, Ext(scan::kCtrlHome)}, 1, 1, 1},
      {"Ctrl-End", {Ext(scan::kCtrlEnd)}, 16, 16, 3},
  };
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc;
    Preload(sc, 30);
    sc.Key(scan::kDown).Key(scan::kDown);  // line 3
    for (const std::string& k : c.keys) sc.Raw(k);
    sc.Run();
    ExpectCursor(sc, 3, 1, c.column, c.firstPane);
    ExpectHighlightOnly(sc, 8, kHighlightColumn[c.column], kColumnWidth[c.column]);
    // The headings and the window rows show the page that goes with the column.
    const std::string heading = sc.Row(5, 32, 79);
    // Row 7 is the line above the cursor. Fill gave each line different values, so "C2", "    2"
    // and "Note 2" prove both the page and the line.
    const std::string row7 = sc.RawRow(7, 32, 79);  // line 2
    if (c.page == 1) {
      EXPECT_EQ(heading.substr(0, 7), "Country");
      EXPECT_EQ(row7.substr(0, 7), "C2     ");
    } else if (c.page == 2) {
      EXPECT_EQ(heading.substr(0, 5), "Owned");
      EXPECT_EQ(row7.substr(0, 5), "    2");
    } else {
      EXPECT_EQ(heading.substr(0, 10), "   Comment");
      EXPECT_EQ(row7.substr(0, 20), PadRight("Note 2", 20));
    }
  }
}

TEST(WorksheetNavigation, DeleteOnTheBottomRowDrawsTheFollowingLineThere) {
  Scenario sc;
  Preload(sc, 30);
  Repeat(sc, scan::kDown, 18);  // line 19 on row 24
  sc.Alt('D');
  sc.Run();
  ExpectCursor(sc, 19, 1, 1, 1);
  EXPECT_EQ(sc.RawRow(24, 2, 30), LeftPane(20));
  EXPECT_EQ(sc.RawRow(23, 2, 30), LeftPane(18));
  EXPECT_EQ(sc.Row(2, 9, 48), PadRight("20", 40));
  ExpectHighlightOnly(sc, 24, 2, 8);
}

TEST(WorksheetNavigation, DeleteInsideTheWindowScrollsTheRowsBelow) {
  Scenario sc;
  Preload(sc, 30);
  Repeat(sc, scan::kDown, 4);  // line 5 on row 10
  sc.Alt('D');
  sc.Run();
  EXPECT_EQ(FindLastUsedLine(sc.program->sheet), 29);
  for (int row = 6; row <= 24; ++row) {
    const int line = row - 5;
    EXPECT_EQ(sc.RawRow(row, 2, 30), LeftPane(line < 5 ? line : line + 1)) << row;
  }
}

TEST(WorksheetNavigation, DeleteBelowTheLastUsedLineChangesNothing) {
  Scenario sc;
  Preload(sc, 3);
  Repeat(sc, scan::kDown, 5);
  sc.Alt('D');
  sc.Run();
  ExpectWindowShows(sc, 1, 3);
  EXPECT_EQ(FindLastUsedLine(sc.program->sheet), 3);
}

TEST(WorksheetNavigation, InsertBlankAndCopyOpenARowAtTheCursor) {
  Scenario sc;
  Preload(sc, 30);
  Repeat(sc, scan::kDown, 4);  // line 5 on row 10
  sc.Alt('I');
  sc.Run();
  ExpectCursor(sc, 5, 1, 1, 1);
  // An inserted line consists of blanks, not of the NUL characters that ExpectWindowShows expects
  // on lines never used.
  EXPECT_EQ(sc.RawRow(10, 2, 30), std::string(29, ' '));
  EXPECT_EQ(sc.RawRow(10, 32, 79), std::string(48, ' '));
  EXPECT_EQ(sc.Row(2, 9, 48), std::string(40, ' '));  // the cell line shows the new blank line
  for (int row = 11; row <= 24; ++row) EXPECT_EQ(sc.RawRow(row, 2, 30), LeftPane(row - 6)) << row;
  ExpectHighlightOnly(sc, 10, 2, 8);

  Scenario copy;
  Preload(copy, 30);
  Repeat(copy, scan::kDown, 18);  // the bottom row
  copy.Alt('K');
  copy.Run();
  EXPECT_EQ(copy.RawRow(24, 2, 30), LeftPane(19));
  EXPECT_EQ(copy.program->sheet[20], copy.program->sheet[19]);
  EXPECT_EQ(FindLastUsedLine(copy.program->sheet), 31);
}

// Through the main loop: a refused Alt-I or Alt-K shows the box over an untouched window, waits
// for one key, and leaves the screen and the worksheet exactly as they were.
TEST(WorksheetNavigation, RefusedInsertionShowsTheFullBoxAndRestoresTheScreen) {
  struct Case {
    const char* what;
    int used;
    char key;
  } cases[] = {{"Alt-I on a full worksheet", 100, 'I'}, {"Alt-K with one used line", 1, 'K'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc;
    sc.Key(scan::kHome).Alt(c.key).Type("x");
    CellArray before{};
    std::string boxShown;
    int keys = 0;
    // The hook runs before a key is read, so each count sees the result of the keys before it.
    // Call 1 fills the sheet ahead of Home, call 2 saves the screen that Home drew, and call 3
    // catches the box while it waits for "x".
    sc.platform.beforeKey = [&] {
      ++keys;
      if (keys == 1) Fill(sc.program->sheet, c.used);
      if (keys == 2) before = sc.program->screen.cells;
      if (keys == 3) boxShown = sc.Picture();
    };
    sc.Run();
    EXPECT_NE(boxShown.find("Worksheet is full."), std::string::npos);
    EXPECT_NE(boxShown.find("Options/Edit lets you increase size."), std::string::npos);
    EXPECT_EQ(sc.platform.beeps, 1);
    // Home, the refused command and "x" make three keys. The "x" closes the box and must not end
    // up in a cell, which the comparison of the cells below would reveal.
    EXPECT_EQ(sc.platform.keysRead, 3);
    EXPECT_EQ(sc.program->screen.cells, before);
    EXPECT_EQ(FindLastUsedLine(sc.program->sheet), c.used);
    ExpectWindowShows(sc, 1, c.used);
  }
}

}  // namespace
}  // namespace albumist
