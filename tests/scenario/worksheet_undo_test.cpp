/*
 * Checks that Alt-U takes back worksheet changes and Alt-Y makes them again, for stored cells,
 * deleted lines and sorts; chosen types and insertions are checked for undo alone. Most tests
 * write their keys as a script with a stop level and play it in a new Scenario for each level,
 * because Run plays the queue to its end and only the final state can be compared. The last test
 * undoes a long random mixture and compares the saved file with the one that was loaded.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::ReadFileBytes;
using testing::Scenario;

const std::string kEnter = "\r";

std::string Description(const Scenario& sc, int line) {
  return std::string(sc.program->sheet[line].description());
}

// Lines "1".."n", described "stamp 1".."stamp n".
void TypeLines(Scenario& sc, int n) {
  for (int k = 1; k <= n; ++k) {
    sc.Type(std::to_string(k) + kEnter).Key(scan::kRight);
    sc.Type("stamp " + std::to_string(k) + kEnter).Key(scan::kLeft).Key(scan::kDown);
  }
  sc.Key(scan::kHome);
}

// Each script runs in a fresh program, once up to the undo and once with the redo after it.
template <typename Script>
void RunThrough(Scenario& sc, Script script, int upTo) {
  // Level 0 stops before the undo, 1 includes it, and 2 adds the redo.
  script(sc, upTo);
  sc.Run();
}

TEST(WorksheetUndo, AltUTakesBackAStoredCellAndAltYStoresItAgain) {
  auto script = [](Scenario& sc, int upTo) {
    TypeLines(sc, 3);
    sc.Key(scan::kDown).Key(scan::kRight).Type("Changed" + kEnter);  // line 2, column 2
    sc.Key(scan::kDown).Key(scan::kDown).Key(scan::kLeft);           // the cursor goes elsewhere
    if (upTo >= 1) sc.Alt('U');
    if (upTo >= 2) sc.Alt('Y');
  };
  Scenario undone;
  RunThrough(undone, script, 1);
  EXPECT_EQ(Description(undone, 2), "stamp 2             ");
  EXPECT_EQ(undone.RawRow(7, 11, 30), "stamp 2             ");  // redrawn
  EXPECT_EQ(undone.program->state.currentLine, 2);
  EXPECT_EQ(undone.program->state.currentColumn, Column::kDescription);
  EXPECT_EQ(undone.RawRow(2, 9, 15), "stamp 2");  // the cell line shows the cell
  Scenario redone;
  RunThrough(redone, script, 2);
  EXPECT_EQ(Description(redone, 2), "Changed             ");
  EXPECT_EQ(redone.RawRow(7, 11, 30), "Changed             ");
  EXPECT_EQ(redone.platform.beeps, 0);
}

TEST(WorksheetUndo, AltUBringsADeletedLineBackAndAltYDeletesItAgain) {
  auto script = [](Scenario& sc, int upTo) {
    TypeLines(sc, 4);
    sc.Key(scan::kDown).Alt('D');  // line 2 goes
    sc.Key(scan::kHome);
    if (upTo >= 1) sc.Alt('U');
    if (upTo >= 2) sc.Alt('Y');
  };
  Scenario deleted;
  RunThrough(deleted, script, 0);
  EXPECT_EQ(Description(deleted, 2), "stamp 3             ");
  Scenario undone;
  RunThrough(undone, script, 1);
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(Description(undone, k), "stamp " + std::to_string(k) + std::string(13, ' '));
  EXPECT_EQ(undone.program->state.currentLine, 2);
  EXPECT_EQ(undone.RawRow(7, 11, 30), "stamp 2             ");
  Scenario redone;
  RunThrough(redone, script, 2);
  EXPECT_EQ(Description(redone, 2), "stamp 3             ");
  EXPECT_EQ(Description(redone, 3), "stamp 4             ");
  EXPECT_EQ(redone.RawRow(7, 11, 30), "stamp 3             ");
}

TEST(WorksheetUndo, AltUPutsTheOrderBeforeASortBackAndAltYSortsAgain) {
  auto script = [](Scenario& sc, int upTo) {
    // Catalogue numbers typed in falling order: the sort turns them round.
    for (int k = 3; k >= 1; --k) {
      sc.Type(std::to_string(k) + kEnter).Key(scan::kRight);
      sc.Type("stamp " + std::to_string(k) + kEnter).Key(scan::kLeft).Key(scan::kDown);
    }
    sc.Alt('S').Type(kEnter);  // "Catalog Number"
    if (upTo >= 1) sc.Alt('U');
    if (upTo >= 2) sc.Alt('Y');
  };
  auto order = [](const Scenario& sc) {
    // "stamp " has six characters, so index 6 is the digit; three lines give a string such as
    // "321".
    return Description(sc, 1).substr(6, 1) + Description(sc, 2).substr(6, 1) +
           Description(sc, 3).substr(6, 1);
  };
  Scenario sorted;
  RunThrough(sorted, script, 0);
  EXPECT_EQ(order(sorted), "123");
  Scenario undone;
  RunThrough(undone, script, 1);
  EXPECT_EQ(order(undone), "321");
  EXPECT_EQ(undone.RawRow(6, 11, 17), "stamp 3");
  EXPECT_EQ(undone.program->state.currentLine, 1);
  Scenario redone;
  RunThrough(redone, script, 2);
  EXPECT_EQ(order(redone), "123");
  EXPECT_EQ(redone.RawRow(6, 11, 17), "stamp 1");
}

TEST(WorksheetUndo, TypeChoiceAndInsertionsAreUndoneToo) {
  Scenario sc;
  TypeLines(sc, 3);
  sc.Key(scan::kDown);
  sc.Alt('T').Type(kEnter);  // the first type onto line 2
  sc.Alt('I');               // a blank line above line 2
  sc.Alt('K');               // a copy of it
  // Undo runs backwards: the copy goes first, then the blank line, then the type.
  sc.Alt('U').Alt('U').Alt('U');
  sc.Run();
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(Description(sc, k), "stamp " + std::to_string(k) + std::string(13, ' '));
  EXPECT_EQ(sc.program->sheet[2].stampType(), std::string(15, '\0'));
  EXPECT_EQ(sc.program->sheet[4].catalogNo(), std::string(8, '\0'));
  EXPECT_EQ(sc.program->state.currentColumn, Column::kStampType);  // where the type was set
}

TEST(WorksheetUndo, NothingToUndoSoundsTheAlertAndAltUInTheEditorKeepsItsMeaning) {
  Scenario fresh;
  fresh.Alt('U').Alt('Y');
  fresh.Run();
  // One alert for the undo and one for the redo, as both have nothing to work on.
  EXPECT_EQ(fresh.platform.beeps, 2);

  auto script = [](Scenario& sc, int upTo) {
    sc.Key(scan::kRight).Type("Original" + kEnter);
    // Inside the editor Alt-U takes back its last keystroke, nothing of the worksheet.
    sc.Type("Changed").Alt('U').Type(kEnter);
    if (upTo >= 1) sc.Alt('U');
  };
  Scenario inEditor;
  RunThrough(inEditor, script, 0);
  EXPECT_EQ(Description(inEditor, 1), "Change              ");
  Scenario atWorksheet;
  RunThrough(atWorksheet, script, 1);
  EXPECT_EQ(Description(atWorksheet, 1), "Original            ");
  EXPECT_EQ(atWorksheet.platform.beeps, 0);
}

// Any mix of edits and line commands, undone step by step, gives back the file that was loaded.
TEST(WorksheetUndo, TwoHundredRandomChangesUndoneGiveBackTheLoadedFileByteForByte) {
  Scenario make;
  make.platform.beforeKey = [&] {
    if (make.program->sheet[1].IsUsed()) return;
    for (int k = 1; k <= 30; ++k) {
      StampRecord& r = make.program->sheet[k];
      // Seven or six blanks bring the number to the full eight characters, right-aligned as typed
      // numbers are stored.
      r.setCatalogNo(std::string(k < 10 ? 7 : 6, ' ') + std::to_string(k));
      r.setDescription("stamp " + std::to_string(k));
      r.setCountry(k % 2 ? "GB" : "USA");
      r.setNumberOwned(k % 4);
      r.setMarketValue(k * 1.25);
      r.setTotalValue((k % 4) * (k * 1.25));  // as the program computes it
      r.setPurchasePrice(k * 0.5);
    }
  };
  make.SaveAs("BASE");
  make.Run();
  const std::string base = ReadFileBytes(make.dir.path() / "BASE.Stm");
  ASSERT_EQ(base.size(), 128u * 32);

  Scenario sc;
  testing::WriteFileBytes(sc.dir.path() / "BASE.Stm", base);
  sc.LoadFrom("BASE");
  // The fixed seed, with the generator's output fixed by the C++ standard and reduced by plain
  // remainders, gives the same script on every run and platform.
  std::mt19937 random(2026);
  for (int op = 0; op < 360; ++op) {
    // Cases 0 to 3 only move the cursor. The other eight of twelve try to change something, about
    // 240 of the 360 operations, which leaves room above the 200 steps demanded below.
    switch (random() % 12) {
      case 0:
        sc.Key(scan::kUp);
        break;
      case 1:
        sc.Key(scan::kDown);
        break;
      case 2:
        sc.Key(scan::kRight);
        break;
      case 3:
        sc.Key(scan::kLeft);
        break;
      case 4:
        sc.Alt('D');
        break;
      case 5:
        sc.Alt('I');
        break;
      case 6:
        sc.Alt('K');
        break;
      case 7:
        sc.Alt('T').Type(kEnter);
        break;
      case 8:
        sc.Alt('S').Type(kEnter);
        break;
      case 9:
        sc.Key(scan::kF2).Type("9" + kEnter);
        break;
      default:
        sc.Type(std::to_string(random() % 1000) + kEnter);
        break;
    }
  }
  std::size_t mostSteps = 0;
  // The journal is sampled before each key, because the undos at the end of the same run empty it
  // again.
  sc.platform.beforeKey = [&] {
    mostSteps = std::max(mostSteps, sc.program->sheet.journal().StepCount());
  };
  // More undos than there were operations; with nothing left to take back, Alt-U only sounds the
  // alert.
  for (int k = 0; k < 500; ++k) sc.Alt('U');
  sc.SaveAs("OUT");
  sc.Run();
  // Guards against an empty success: if most commands had been refused, the final file would match
  // without proving much.
  EXPECT_GE(mostSteps, 200u);
  EXPECT_FALSE(sc.program->sheet.CanUndo());
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "OUT.Stm"), base) << sc.Picture();
}

}  // namespace
}  // namespace albumist
