/*
 * Draws message boxes on a headless screen and reads the cells back to pin their geometry, their
 * growth for long first lines, the cursor position and the way notices and yes/no questions take
 * keys. The fixture fills the screen with a letter pattern, so a cell that was only recoloured
 * keeps its letter while an overwritten one loses it. Keys are queued before the call that waits
 * for them, and the beforeKey hook looks at the screen while the box is still up, since the box is
 * gone once the call returns.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "ui/question.h"
#include "ui/screen.h"

namespace albumist {
namespace {

// Differs from the background's 7 and the shadow's 8, so an attribute alone tells which part of
// the box a cell belongs to.
constexpr int kHl = 112;

class MessageBoxTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  // Must stay below platform: members are built in the order they are declared, and the screen is
  // built from the platform.
  Screen s{platform};

  void SetUp() override {
    s.attrs.highlightAttr = kHl;
    // A patterned background so that recolouring and overwriting can be told apart.
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) s.At(r, c) = MakeCell('a' + (r + c) % 26, 7);
    }
  }

  // Has to repeat the formula used in SetUp. For row 6, column 20 the sum is 26, the remainder 0
  // and the letter 'a'.
  char Background(int r, int c) const { return static_cast<char>('a' + (r + c) % 26); }
};

TEST_F(MessageBoxTest, GeometryOfShadowFrameRuleLinesHintAndCursor) {
  const CellArray before = s.cells;
  // A hint of 40 characters.
  DrawMessageBox(s,
                 {"Save the worksheet?", kYesNoLine, "0123456789012345678901234567890123456789"});

  // Shadow: only attributes change, on the strip right of the frame and the row below it.
  for (int r = 9; r <= 15; ++r) {
    // The frame ends at column 60, so the shadow is two cells wide here and begins one row below
    // the frame's top.
    for (int c = 61; c <= 62; ++c) {
      EXPECT_EQ(AttrAt(s, r, c), 8) << r << "," << c;
      EXPECT_EQ(RowText(s, r, c, 1)[0], Background(r, c)) << r << "," << c;
    }
  }
  for (int c = 22; c <= 62; ++c) {
    EXPECT_EQ(AttrAt(s, 15, c), 8) << c;
    EXPECT_EQ(RowText(s, 15, c, 1)[0], Background(15, c)) << c;
  }
  // Nothing outside the shadow and frame is touched.
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      bool inFrame = r >= 8 && r <= 14 && c >= 20 && c <= 60;
      bool inShadow = r >= 9 && r <= 15 && c >= 22 && c <= 62;
      if (!inFrame && !inShadow) {
        // The array counts from 0 and rows and columns from 1, so row 2, column 1 is element
        // kScreenCols.
        EXPECT_EQ(s.At(r, c), before[(r - 1) * kScreenCols + c - 1]) << r << "," << c;
      }
    }
  }
  // The shadow is the frame moved down one row and right two columns, which leaves these two cells
  // beside the frame's corners in the background colour.
  EXPECT_EQ(AttrAt(s, 8, 61), 7);
  EXPECT_EQ(AttrAt(s, 15, 21), 7);

  // Frame, all in the highlight attribute.
  for (int r = 8; r <= 14; ++r) {
    for (int c = 20; c <= 60; ++c) EXPECT_EQ(AttrAt(s, r, c), kHl) << r << "," << c;
  }
  EXPECT_EQ(RowText(s, 8, 20, 41), "\xDA" + std::string(39, '\xC4') + "\xBF");
  EXPECT_EQ(RowText(s, 10, 20, 41), "\xB3" + std::string(39, '\xC4') + "\xB3");
  EXPECT_EQ(RowText(s, 11, 20, 41), "\xB3" + std::string(39, ' ') + "\xB3");
  // Border, one blank, 19 characters of text, 19 blanks and border make 41 cells; the text area is
  // the 38 cells from column 22 to 59.
  EXPECT_EQ(RowText(s, 9, 20, 41),
            "\xB3 " + std::string("Save the worksheet?") + std::string(19, ' ') + "\xB3");
  EXPECT_EQ(RowText(s, 12, 20, 41), "\xB3 " + kYesNoLine + std::string(15, ' ') + "\xB3");
  // The hint is cut to 36 characters and bracketed: 38 cells from column 22 to 59.
  EXPECT_EQ(RowText(s, 14, 20, 41), "\xC0\xC4[012345678901234567890123456789012345]\xD9");

  // The cursor stands at column 23 plus the length of the second line: 23 characters here give 46,
  // and an empty line gives 23.
  EXPECT_EQ(s.cursor.row, 12);
  EXPECT_EQ(s.cursor.col, 46);
}

TEST_F(MessageBoxTest, AFirstLineWiderThanTheBoxBreaksAtABlankAndTheBoxGrowsUpward) {
  // The first 28 characters fit, but a blank and the ten of "worksheet," would make 39, one more
  // than the text area holds, so the break comes before that word.
  DrawMessageBox(s, {"Missing numbers of the whole worksheet, or of each country?",
                     "Press [W]hole or [C]ountry", kEscCancel});
  EXPECT_EQ(RowText(s, 7, 20, 41), "\xDA" + std::string(39, '\xC4') + "\xBF");
  EXPECT_EQ(RowText(s, 8, 20, 41),
            "\xB3 Missing numbers of the whole" + std::string(10, ' ') + "\xB3");
  EXPECT_EQ(RowText(s, 9, 20, 41),
            "\xB3 worksheet, or of each country?" + std::string(8, ' ') + "\xB3");
  // The rule stays on row 10 and the cursor on row 12; the extra text row is gained only by moving
  // the top edge from row 8 to row 7.
  EXPECT_EQ(RowText(s, 10, 20, 41), "\xB3" + std::string(39, '\xC4') + "\xB3");
  EXPECT_EQ(AttrAt(s, 7, 40), kHl);
  EXPECT_EQ(AttrAt(s, 8, 61), 8);  // the shadow grows with it
  EXPECT_EQ(AttrAt(s, 7, 61), 7);
  EXPECT_EQ(RowText(s, 6, 20, 1)[0], Background(6, 20));
  EXPECT_EQ(s.cursor.row, 12);
  EXPECT_EQ(s.cursor.col, 49);
  // A first line that fits keeps the box where it always is.
  DrawMessageBox(s, {std::string(38, 'x'), {}, {}});
  // Exactly 38 characters is the longest first line that is not broken.
  EXPECT_EQ(RowText(s, 9, 22, 38), std::string(38, 'x'));
  EXPECT_EQ(RowText(s, 8, 20, 1), "\xDA");
}

TEST_F(MessageBoxTest, EmptyTextsGiveAnEmptyBoxWithUnbrokenEdge) {
  DrawMessageBox(s, {"first", "File: ", kEscCancel});
  // The box puts its own brackets around the hint, so the opening one also serves the key name and
  // the closing one ends the whole hint.
  EXPECT_EQ(RowText(s, 14, 21, 16), "\xC4[Esc] = Cancel]");
  EXPECT_EQ(s.cursor.col, 29);

  // Drawn over the first box, an empty one leaves nothing of it.
  DrawMessageBox(s, {});
  EXPECT_EQ(RowText(s, 9, 21, 39), std::string(39, ' '));
  EXPECT_EQ(RowText(s, 12, 21, 39), std::string(39, ' '));
  // Without a hint there are no brackets either, so the 39 cells between the corners are all line.
  EXPECT_EQ(RowText(s, 14, 21, 39), std::string(39, '\xC4'));
  EXPECT_EQ(s.cursor.row, 12);
  EXPECT_EQ(s.cursor.col, 23);
}

TEST_F(MessageBoxTest, CursorVisibilityIsLeftAsItWas) {
  // Both states are tried, because a draw that forced the cursor on or off would still pass one of
  // them.
  SetCursorVisible(s, false);
  DrawMessageBox(s, {"a", "b", {}});
  EXPECT_FALSE(s.cursor.visible);
  SetCursorVisible(s, true);
  DrawMessageBox(s, {"a", "b", {}});
  EXPECT_TRUE(s.cursor.visible);
}

TEST_F(MessageBoxTest, MessageBoxSavesRowsTwoToTwentyFiveDrawMessageBoxDoesNot) {
  const CellArray before = s.cells;
  MessageBox(s, {"Disk full.", kPressAKey, {}});
  EXPECT_NE(s.cells, before);
  // Row 1 is changed after the save, so the restore can be seen to leave it alone instead of
  // bringing back the old row.
  PutText(s, 1, 1, 9, "menu line changed");
  CellArray expected = s.cells;
  RestoreWorkArea(s);
  for (int i = kScreenCols; i < kScreenCells; ++i) ASSERT_EQ(s.cells[i], before[i]) << i;
  for (int i = 0; i < kScreenCols; ++i) ASSERT_EQ(s.cells[i], expected[i]) << "row 1 kept";

  // A box inside a dialog must not overwrite the earlier save.
  const auto saved = s.workAreaBuffer;
  DrawMessageBox(s, {"inner", {}, {}});
  EXPECT_EQ(s.workAreaBuffer, saved);
}

TEST_F(MessageBoxTest, NoticeShowsHintWaitsForAKeyAndRestores) {
  const CellArray before = s.cells;
  std::string hintShown;
  // The hint is read inside the hook because ShowNotice has put the old screen back by the time it
  // returns.
  platform.beforeKey = [&] { hintShown = RowText(s, 14, 22, 26); };
  platform.PushText("q");
  EXPECT_EQ(ShowNotice(s, "File not found.", "", false), CharKey('Q'));
  EXPECT_EQ(hintShown, "[Press a key to continue.]");
  EXPECT_EQ(platform.beeps, 0);
  EXPECT_EQ(s.cells, before);

  platform.PushText("x");
  ShowNotice(s, "Disk full.", "", true);
  EXPECT_GT(platform.beeps, 0);
  EXPECT_EQ(s.cells, before);
}

TEST_F(MessageBoxTest, YesNoRepeatsUntilYOrNAndRedrawsEachTime) {
  const CellArray before = s.cells;
  std::vector<std::string> questions;
  std::vector<int> cursorCols;
  platform.beforeKey = [&] {
    questions.push_back(RowText(s, 9, 22, 31));
    cursorCols.push_back(s.cursor.col);
  };
  // A burst: every key is queued before the question is drawn.
  platform.PushText("\r\x1b");
  platform.PushExtended(scan::kUp);
  platform.PushText("qy");
  const std::string q = "Exit to DOS?" + std::string(kAreYouSure);
  EXPECT_TRUE(AskYesNo(s, q));
  // Five keys are queued: Enter, Esc, Up, q and y. An empty script together with five recorded
  // questions shows that each key was read in turn and none was flushed as type-ahead.
  EXPECT_EQ(platform.PendingScript(), 0u);
  ASSERT_EQ(questions.size(), 5u);
  // The shown text is 27 characters long, and the four blanks after it prove that nothing else
  // stands on the row.
  for (const auto& shown : questions) EXPECT_EQ(shown, "Exit to DOS?  Are you sure?    ");
  for (int col : cursorCols) EXPECT_EQ(col, 46);
  EXPECT_EQ(s.cells, before);

  platform.PushText("n");
  EXPECT_FALSE(AskYesNo(s, "Clear worksheet?"));
  EXPECT_EQ(s.cells, before);
}

}  // namespace
}  // namespace albumist
