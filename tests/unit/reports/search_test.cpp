#include "reports/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "ui/screen.h"
#include "worksheet/redraw.h"
#include "worksheet/render.h"

namespace albumist {
namespace {

int Search(const std::vector<StampRecord>& records, std::string text) {
  return SearchRecords(records.data(), StampRecord::kSize, static_cast<int>(records.size()), text);
}

TEST(SearchRecords, MatchesAnyBytesWithWildcardsAndLetterFolding) {
  std::vector<StampRecord> lines(4);
  lines[1].setCountry("Usa");
  lines[2].setDescription("abc 1x3 {");
  lines[3].setComment("usa");

  std::string text = "usa";
  EXPECT_EQ(SearchRecords(lines.data(), StampRecord::kSize, 4, text), 1);
  EXPECT_EQ(text, "USA");  // changed to capitals for the caller
  EXPECT_EQ(SearchRecords(&lines[2], StampRecord::kSize, 2, text), 1);
  EXPECT_EQ(Search(lines, "1?3"), 2);
  EXPECT_EQ(Search(lines, "C?1"), 2);
  EXPECT_EQ(Search(lines, "?"), 0);  // any byte, NUL included
  EXPECT_EQ(Search(lines, "????????"), 0);
  // Only a-z fold: "[" is not "{", and "{" typed is found only as itself.
  EXPECT_EQ(Search(lines, "3 ["), -1);
  EXPECT_EQ(Search(lines, "3 {"), 2);
  EXPECT_EQ(Search(lines, "zz"), -1);
}

TEST(SearchRecords, MatchesAcrossFieldsAndInsideNumbersButNotAcrossRecords) {
  std::vector<StampRecord> lines(3);
  lines[0].setDescription("Penny Black overprAB");  // all 20 positions
  lines[0].setCountry("CDe");
  lines[1].setNumberOwned(0x41424344);  // stored bytes "DCBA"
  lines[1].setPurchasePrice(2.5);       // stored bytes 00 00 00 00 00 00 04 40
  lines[2].bytes[126] = 'W';
  lines[2].bytes[127] = 'X';
  EXPECT_EQ(Search(lines, "abcd"), 0);
  EXPECT_EQ(Search(lines, "dcba"), 1);
  EXPECT_EQ(Search(lines, std::string("\x04@", 2)), 1);
  EXPECT_EQ(Search(lines, "wx"), 2);  // the very last positions of a record
  // "X" ends line 2 and line 3 would begin with NUL: no match runs into the next record.
  std::vector<StampRecord> two(2);
  two[0].bytes[127] = 'Q';
  two[1].bytes[0] = 'R';
  EXPECT_EQ(Search(two, "QR"), -1);
  std::string any = "?";
  EXPECT_EQ(SearchRecords(two.data(), StampRecord::kSize, 0, any), -1);
}

// ---- The Alt-L command on a program of its own, keys from the headless script.

class SearchCommandTest : public ::testing::Test {
 protected:
  SearchCommandTest() {
    p.SetStampCount(100);
    p.sheet = Worksheet(100);
    Use(1, "ZZZ");
    Use(2, "Canada");
    Use(3, "usa");
    Use(4, "Mexico");
    p.state.currentLine = 1;
    p.state.topLine = 1;
    RedrawWindow(p);
    PutText(p.screen, 3, 74, 7, "Ready");
  }
  void Use(int line, std::string_view country) {
    p.sheet[line].setCatalogNo("      " + std::to_string(line));
    p.sheet[line].setDescription("line " + std::to_string(line));
    p.sheet[line].setCountry(country);
  }
  // Runs Alt-L with the given keys (each a key string).
  void Run(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) platform.PushKey(k);
    DrawAgain(p, SearchCommand(p));
    EXPECT_EQ(platform.PendingScript(), 0u);
  }
  std::vector<Cell> WorkArea() const {
    return std::vector<Cell>(p.screen.cells.begin() + 80, p.screen.cells.end());
  }

  HeadlessPlatform platform;
  Program p{platform};
  const std::string enter = "\r";
  const std::string esc = "\x1b";
};

TEST_F(SearchCommandTest, FindsTheNextLineBelowTheCursorAndPutsItAtTheTop) {
  Run({"u", "s", "a", enter});
  EXPECT_EQ(p.state.searchText, "USA");
  EXPECT_EQ(p.state.currentLine, 3);
  EXPECT_EQ(p.state.topLine, 3);
  EXPECT_EQ(platform.beeps, 0);
  EXPECT_EQ(RowText(p.screen, 6, 2, 29), LeftPaneText(p, 3));
  EXPECT_EQ(RowText(p.screen, 7, 2, 29), LeftPaneText(p, 4));

  // The kept text is offered again; the next search starts below line 3 and fails without
  // wrapping to line 1.
  Run({enter});
  EXPECT_EQ(p.state.currentLine, 3);
  EXPECT_EQ(platform.beeps, 1);
}

TEST_F(SearchCommandTest, NeverSearchesTheCurrentLine) {
  const std::vector<Cell> before = WorkArea();
  Run({"z", "z", "z", enter});
  EXPECT_EQ(p.state.currentLine, 1);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(WorkArea(), before);
}

TEST_F(SearchCommandTest, FromTheLastUsedLineExactlyTheNextLineIsSearched) {
  p.state.currentLine = 4;
  Run({"m", enter});  // "Mexico" is on the current line only
  EXPECT_EQ(p.state.currentLine, 4);
  EXPECT_EQ(platform.beeps, 1);
  p.state.searchText.clear();
  Run({"?", enter});  // any byte: the never-filled line 5
  EXPECT_EQ(p.state.searchText, "?");
  EXPECT_EQ(p.state.currentLine, 5);
  EXPECT_EQ(p.state.topLine, 5);
}

TEST_F(SearchCommandTest, NeverMovesBeyondTheLastWorksheetLine) {
  p.state.currentLine = 100;
  Run({"?", enter});
  EXPECT_EQ(p.state.currentLine, 100);
  EXPECT_EQ(platform.beeps, 1);
  p.state.currentLine = 99;
  Run({enter});
  EXPECT_EQ(p.state.currentLine, 100);
}

TEST_F(SearchCommandTest, EscCancelsAndKeepsTheTypedText) {
  const std::vector<Cell> before = WorkArea();
  Run({"c", "a", esc});
  EXPECT_EQ(p.state.searchText, "CA");
  EXPECT_EQ(p.state.currentLine, 1);
  EXPECT_EQ(platform.beeps, 0);
  EXPECT_EQ(WorkArea(), before);
  // Offered by the next search.
  Run({enter});
  EXPECT_EQ(p.state.currentLine, 2);
}

TEST_F(SearchCommandTest, EnterOnAnEmptyFieldAsksAgain) {
  const std::vector<Cell> before = WorkArea();
  Run({enter, enter, esc});
  EXPECT_EQ(p.state.currentLine, 1);
  // The box drawn again is not what the screen goes back to.
  EXPECT_EQ(WorkArea(), before);

  Run({enter, "x", "i", "c", enter});
  EXPECT_EQ(p.state.currentLine, 4);
}

TEST_F(SearchCommandTest, AsksInTheMessageBox) {
  platform.beforeKey = [&] {
    EXPECT_EQ(RowText(p.screen, 9, 22, 16), "Search for what?");
    EXPECT_EQ(RowText(p.screen, 14, 22, 15), "[Esc] = Cancel]");
    EXPECT_EQ(p.screen.cursor.row, 12);
  };
  Run({"a", esc});
}

}  // namespace
}  // namespace albumist
