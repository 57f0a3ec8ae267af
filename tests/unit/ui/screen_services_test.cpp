/*
 * Checks the basic screen, keyboard, timing and mouse functions against a headless platform whose
 * key script, clock and beep count the tests can set and read. The drawing tests first clear the
 * screen to attribute 7, so any other attribute marks a cell that was written. Keys come from the
 * screen's type-ahead list before the platform's script, and a read with both empty throws
 * ScriptEnded instead of waiting.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "ui/screen.h"

namespace albumist {
namespace {

class ScreenServices : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Screen s{platform};
};

TEST_F(ScreenServices, PutTextContinuesOnTheNextRowAndTouchesNothingElse) {
  ClearScreen(s, 7);
  // Columns 78 to 80 take "abc", and "de" goes on in columns 1 and 2 of row 4.
  PutText(s, 3, 78, 30, "abcde");
  EXPECT_EQ(RowText(s, 3, 78, 3), "abc");
  EXPECT_EQ(RowText(s, 4, 1, 3), "de ");
  EXPECT_EQ(AttrAt(s, 4, 2), 30);
  EXPECT_EQ(AttrAt(s, 4, 3), 7);
  EXPECT_EQ(AttrAt(s, 3, 77), 7);
  PutText(s, 5, 1, 30, "");
  EXPECT_EQ(AttrAt(s, 5, 1), 7);
}

TEST_F(ScreenServices, DrawBoxStylesTitleAndAttributeOnly) {
  ClearScreen(s, 7);
  // The corners are row 2, column 2 and row 5, column 9, so the top edge has six cells between its
  // corners. The title and its two brackets take four and leave one line cell on each side.
  DrawBox(s, "Hi", ' ', 2, 2, 5, 9, 1, 112);
  EXPECT_EQ(RowText(s, 2, 2, 8), "\xDA\xC4\xB4Hi\xC3\xC4\xBF");
  EXPECT_EQ(RowText(s, 3, 2, 8), "\xB3      \xB3");
  EXPECT_EQ(RowText(s, 5, 2, 8), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9");

  // A title as long as the interior puts its brackets on the corners.
  DrawBox(s, "abcd", ' ', 10, 1, 12, 6, 2, 7);
  // The literal is split because a hex escape takes every hex digit after it, and a, b, c and d
  // are hex digits.
  EXPECT_EQ(RowText(s, 10, 1, 6),
            "\xB9"
            "abcd\xCC");

  // Style 255 on one row recolours only, end cells included.
  PutText(s, 20, 1, 7, "xyz");
  DrawBox(s, "", ' ', 20, 1, 20, 3, 255, 112);
  EXPECT_EQ(RowText(s, 20, 1, 3), "xyz");
  EXPECT_EQ(AttrAt(s, 20, 1), 112);
  EXPECT_EQ(AttrAt(s, 20, 3), 112);
  EXPECT_EQ(AttrAt(s, 20, 4), 7);

  // Fill 0 leaves the interior as it was.
  PutText(s, 16, 3, 9, "q");
  DrawBox(s, "", 0, 15, 2, 17, 4, 1, 112);
  EXPECT_EQ(RowText(s, 16, 3, 1), "q");
  EXPECT_EQ(AttrAt(s, 16, 3), 9);
}

TEST_F(ScreenServices, SaveRestoreAndRunMarks) {
  ClearScreen(s, 7);
  PutText(s, 2, 1, 30, "hello");
  std::vector<Cell> buffer(10);
  // The last argument is the element where the data starts: element 0 is skipped and the five
  // cells fill elements 1 to 5.
  SaveArea(s, 2, 1, 2, 5, buffer, 1);
  ClearScreen(s, 7);
  RestoreArea(s, 2, 1, 2, 5, buffer, 1);
  EXPECT_EQ(RowText(s, 2, 1, 5), "hello");

  // A full-row run, then the next row continues from the element after it.
  std::vector<Cell> runs = {
      0, 26, 80, MakeCell('=', 7), MakeCell('A', 7), 26, 79, MakeCell('-', 7)};
  // In the buffer 26 announces a run, followed by its count and the cell to repeat. The first run
  // fills row 5 with 80 cells; row 6 then takes one plain cell and a run of 79.
  RestoreArea(s, 5, 1, 6, 80, runs, 1);
  EXPECT_EQ(RowText(s, 5), std::string(80, '='));
  EXPECT_EQ(RowText(s, 6), "A" + std::string(79, '-'));

  // A bad count stops the restore: rows not yet written keep what they had.
  ClearScreen(s, 7);
  // Row 1 is complete before the count of 81 is met, so "xy" stays on the screen and row 2 remains
  // blank.
  std::vector<Cell> bad = {0, MakeCell('x', 7), MakeCell('y', 7), 26, 81, MakeCell('z', 7)};
  RestoreArea(s, 1, 1, 2, 2, bad, 1);
  EXPECT_EQ(RowText(s, 1, 1, 2), "xy");
  EXPECT_EQ(RowText(s, 2, 1, 2), "  ");
}

TEST_F(ScreenServices, ScrollsMoveCellsAndBlankFreedRowsKeepingAttributes) {
  ClearScreen(s, 7);
  PutText(s, 6, 2, 26, "one");
  PutText(s, 7, 2, 27, "two");
  PutText(s, 8, 2, 28, "six");
  ScrollUp(s, 6, 2, 8, 4, 1);
  EXPECT_EQ(RowText(s, 6, 2, 3), "two");
  EXPECT_EQ(RowText(s, 7, 2, 3), "six");
  EXPECT_EQ(RowText(s, 8, 2, 3), "   ");
  // Only the character of the freed row is blanked; it keeps the 28 that "six" was written with.
  EXPECT_EQ(AttrAt(s, 8, 2), 28);
  ScrollDown(s, 6, 2, 8, 4, 1);
  EXPECT_EQ(RowText(s, 6, 2, 3), "   ");
  EXPECT_EQ(RowText(s, 7, 2, 3), "two");
}

TEST_F(ScreenServices, KeysStuffedGoInFrontOfTypeAheadAndNothingIsDropped) {
  s.typeAhead = {CharKey('b'), CharKey('c')};
  const Key stuffed[] = {CharKey('a'), ExtendedKey(scan::kUp)};
  // The stuffed keys keep their own order, so the reads give a, Up, b and c.
  StuffKeys(s, stuffed);
  EXPECT_EQ(GetKey(s), CharKey('a'));
  EXPECT_EQ(GetKey(s), ExtendedKey(scan::kUp));
  EXPECT_EQ(GetKey(s), CharKey('b'));
  EXPECT_EQ(GetKey(s), CharKey('c'));
  platform.PushText("y");
  platform.PushExtended(scan::kUp);
  EXPECT_EQ(GetKeyUpper(s), CharKey('Y'));
  EXPECT_EQ(GetKeyUpper(s), ExtendedKey(scan::kUp));
  EXPECT_THROW(GetKey(s), ScriptEnded);
  // A pasted key pushed back is read again as pasted.
  platform.PushPaste("z");
  StuffKey(s, GetKey(s));
  EXPECT_EQ(GetKey(s), Key::Char('z', true));
  // An empty text gives -1 so that it cannot be confused with a NUL character, whose code is 0.
  EXPECT_EQ(KeyCode(""), -1);
  EXPECT_EQ(KeyCode(std::string(1, '\0')), 0);
}

TEST_F(ScreenServices, TonesAndTicks) {
  long before = platform.Ticks();
  PlayTone(s, 30, 18);
  EXPECT_EQ(platform.Ticks(), before);
  EXPECT_EQ(platform.beeps, 0);
  WaitTicks(s, -5);
  EXPECT_EQ(platform.Ticks(), before);
  AlertTune(s);
  EXPECT_EQ(platform.beeps, 1);
  // The five ticks come from AlertTune alone, as the tone and the negative wait before it did not
  // move the clock.
  EXPECT_EQ(platform.Ticks(), before + 5);
}

TEST_F(ScreenServices, MouseAnswersZeroBeforeReset) {
  platform.PushMouse(10, 5, 1);
  EXPECT_FALSE(platform.NextKey(0).has_value());
  // Starting from -1 shows that the call really writes zeros; untouched variables would add up to
  // -3.
  int c = -1, r = -1, b = -1;
  MouseState(s, c, r, b);
  EXPECT_EQ(c + r + b, 0);
  ASSERT_TRUE(MouseReset(s));
  MouseState(s, c, r, b);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace albumist
