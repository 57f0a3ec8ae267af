// What a cell, a field and a prompt take from the keyboard: a number cell only a number, a full
// field no further character, a prompt's offered name replaced by the first character typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

// The purchase price (column 12, twelve positions on the cell line from column 9).
Scenario& ToPurchasePrice(Scenario& sc) {
  return sc.Raw("\t").Key(scan::kRight);
}

TEST(NumberCells, StoreWhatReadsWholeAsANumber) {
  struct Case {
    std::string typed;
    double stored;
  };
  const Case cases[] = {
      {"12.5", 12.5}, {"  42  ", 42}, {"1,5", 1.5}, {"-3", -3}, {"+7.25", 7.25},
      {"1E3", 1000},  {"2d2", 200},   {".5", 0.5},  {"5.", 5},  {",25", 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Scenario sc;
    ToPurchasePrice(sc).Type(c.typed).Key(scan::kDown);
    sc.Run();
    EXPECT_EQ(sc.program->sheet[1].purchasePrice(), c.stored);
    EXPECT_EQ(sc.program->state.currentLine, 2) << "Down went on to the next line";
    EXPECT_EQ(sc.platform.beeps, 0);
  }
}

// A text that is not a number as a whole is not stored: the alert, the refused text after the
// field, and the editor still open with the text (the script runs dry inside it).
TEST(NumberCells, RefuseAnythingElseAndKeepTheEditGoing) {
  const std::string refused[] = {"$12.50", "12abc", "1 234.5", "1,5,0", "1.5,0", "1,2.5",
                                 "-",      ".",     "1E",      "1E+",   "--1",   "0x10"};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed);
    Scenario sc;
    ToPurchasePrice(sc).Type(typed).Key(scan::kDown);
    sc.Run();
    EXPECT_EQ(sc.program->sheet[1].purchasePrice(), 0);
    EXPECT_EQ(sc.program->sheet.Changed(), false) << "nothing was stored";
    EXPECT_EQ(sc.program->state.currentLine, 1) << "no move after a refused text";
    EXPECT_EQ(sc.platform.beeps, 1);
    const std::string notice = "Not a number: " + typed;
    EXPECT_EQ(sc.Row(2, 22, 21 + static_cast<int>(notice.size())), notice);
    EXPECT_EQ(sc.Attr(2, 22), sc.program->screen.attrs.alertAttr);
    // The editor shows the text again, ready to be mended.
    EXPECT_EQ(sc.Row(2, 9, 8 + static_cast<int>(typed.size())), typed);
  }
}

TEST(NumberCells, ARefusedTextIsMendedInTheEditThatGoesOn) {
  Scenario sc;
  ToPurchasePrice(sc).Type("$12.50").Type(kEnter);
  // The editor starts at the text's first position: Delete takes the "$".
  sc.Key(scan::kDelete).Type(kEnter);
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].purchasePrice(), 12.5);
  EXPECT_EQ(sc.platform.beeps, 1);
  // The notice went with the next key; the cell line shows the stored value.
  EXPECT_EQ(sc.Row(2, 9, 48), "12.5" + std::string(36, ' '));
}

TEST(NumberCells, EscGivesARefusedEditUp) {
  Scenario sc;
  sc.platform.beforeKey = [&sc, done = false]() mutable {
    if (done) return;
    done = true;
    sc.program->sheet[1].setMarketValue(99);
  };
  sc.Raw("\t").Key(scan::kRight).Key(scan::kRight);  // market value
  sc.Type("12abc" + kEnter + kEsc);
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].marketValue(), 99) << "the old value stays";
  EXPECT_EQ(sc.Row(2, 9, 48), "99" + std::string(38, ' '));
}

// Every number column keeps to the rule, the 16-bit months and years and the face value too;
// text columns take any text as before.
TEST(NumberCells, EveryNumberColumnRefusesTextAndTextColumnsTakeIt) {
  struct Case {
    int rights;  // Right presses from column 1
    bool tab;    // Tab first (pane page 2)
    bool refused;
  };
  const Case cases[] = {{3, false, true},  {4, false, true},  {5, false, true}, {6, false, true},
                        {7, false, true},  {0, true, true},   {1, true, true},  {2, true, true},
                        {0, false, false}, {1, false, false}, {2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rights) + (c.tab ? " after Tab" : ""));
    Scenario sc;
    if (c.tab) sc.Raw("\t");
    for (int i = 0; i < c.rights; ++i) sc.Key(scan::kRight);
    sc.Type("4x" + kEnter);
    sc.Run();
    EXPECT_EQ(sc.platform.beeps, c.refused ? 1 : 0);
    EXPECT_EQ(sc.program->sheet.Changed(), !c.refused);
  }
}

// Typing past the end of a full cell keeps what fits; each character that has no place is
// refused with the alert.
TEST(FullFields, KeepWhatFitsAndRefuseTheRest) {
  struct Case {
    std::vector<int> keys;  // to the cell
    std::string typed;
    std::string stored;  // the field's bytes
    int refused;
  };
  const Case cases[] = {
      {{scan::kRight, scan::kRight}, "Great Britain", "Great B", 6},
      {{scan::kCtrlEnd}, "Four margins, signed on back", "Four margins, signed", 8},
      {{scan::kRight}, "Penny Black", "Penny Black         ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Scenario sc;
    for (int k : c.keys) sc.Key(k);
    sc.Type(c.typed + kEnter);
    sc.Run();
    const Column column = sc.program->state.currentColumn;
    const StampRecord& r = sc.program->sheet[1];
    const std::string_view field = column == Column::kCountry   ? r.country()
                                   : column == Column::kComment ? r.comment()
                                                                : r.description();
    EXPECT_EQ(field, c.stored);
    EXPECT_EQ(sc.platform.beeps, c.refused);
  }
}

// A key no cell takes, at the worksheet, sounds the alert and opens no edit, so the arrow key
// after it stores nothing. (Ctrl-S, Tab, Enter and Esc have their own meanings.)
TEST(WorksheetKeys, AKeyTheCellDoesNotTakeStartsNoEdit) {
  const char keys[] = {1, 3, 8, 10, 17, 22, 26, 31, 127, '"', '\\', '~'};
  for (const char key : keys) {
    SCOPED_TRACE(static_cast<int>(key));
    Scenario sc;
    sc.platform.beforeKey = [&sc, done = false]() mutable {
      if (done) return;
      done = true;
      sc.program->sheet[1].setCatalogNo("       5");
    };
    sc.Raw(std::string(1, key)).Key(scan::kDown);
    sc.Run();
    EXPECT_EQ(sc.program->sheet[1].catalogNo(), "       5");
    EXPECT_FALSE(sc.program->sheet.Changed());
    EXPECT_EQ(sc.platform.beeps, 1);
    EXPECT_EQ(sc.program->state.currentLine, 2);
  }
}

// The name prompts offer a name; the first character typed replaces it, while the cursor keys,
// Backspace and Delete keep it to be edited.
TEST(OfferedNames, TypingReplacesTheOfferedNameAndEditingKeysKeepIt) {
  auto ext = [](int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; };
  const std::string home = ext(scan::kHome), end = ext(scan::kEnd), right = ext(scan::kRight),
                    left = ext(scan::kLeft), del = ext(scan::kDelete), backspace = "\b";
  struct Case {
    std::vector<std::string> keys;
    std::string saved;
  };
  const Case cases[] = {
      {{"n", "e", "w"}, "NEW.Stm"},           {{end, "2"}, "COLLECT2.Stm"},
      {{home, "X"}, "XOLLECT.Stm"},           {{right, "Z"}, "CZLLECT.Stm"},
      {{end, left, "S"}, "COLLECS.Stm"},      {{del}, "OLLECT.Stm"},
      {{end, backspace, "S"}, "COLLECS.Stm"}, {{backspace, "B"}, "BOLLECT.Stm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Scenario sc;
    sc.Type("1" + kEnter).SaveAs("COLLECT");
    sc.Alt('F').Type("S\r");  // File / Save offers COLLECT
    for (const std::string& k : c.keys) sc.Raw(k);
    sc.Type(kEnter);
    sc.Run();
    EXPECT_TRUE(std::filesystem::exists(sc.dir.File(c.saved)));
    EXPECT_EQ(sc.program->state.currentFileName + ".Stm", c.saved);
  }
}

TEST(OfferedNames, LoadAndTheReportFileNameAreReplacedByTyping) {
  Scenario sc;
  sc.Type("1" + kEnter).Key(scan::kRight).Type("One" + kEnter).SaveAs("NEW");
  sc.Type("Uno" + kEnter).SaveAs("COLLECT");
  sc.Alt('F').Type("L\r").Type("new" + kEnter);  // COLLECT offered; NEW loaded
  sc.Run();
  EXPECT_EQ(sc.program->state.currentFileName, "NEW");
  EXPECT_EQ(sc.program->sheet[1].description(), "One                 ");

  Scenario report;
  report.Type("1" + kEnter).SaveAs("EDITED");
  // File / Print, All, to a file: EDITED.Prt offered, "range" typed; no totals.
  report.Alt('F').Key(scan::kDown).Key(scan::kDown).Raw(kEnter).Type("AF").Type("range" + kEnter);
  report.Type("N");
  report.Run();
  EXPECT_TRUE(std::filesystem::exists(report.dir.File("range")));
  EXPECT_FALSE(std::filesystem::exists(report.dir.File("rangeD.Prt")));
  EXPECT_NE(report.Row(3).find("Report written to range: 1 page"), std::string::npos)
      << report.Row(3);
}

}  // namespace
}  // namespace albumist
