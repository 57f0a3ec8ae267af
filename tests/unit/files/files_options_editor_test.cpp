/*
 * Drives the options editor with scripted keys and checks its screen, its nine fields and what it
 * leaves behind. EditOptions reads keys until Alt-Q, so each test queues its whole script first
 * and ends it with that key. Edits go directly to the program's count, menu texts and printer
 * record; the file changes only on F2. Several tests use the beforeKey hook to record part of the
 * screen just before each key is read.
 */
#include <gtest/gtest.h>

#include "files/configuration.h"
#include "platform/keys.h"
#include "unit/files/files_fixture.h"

namespace albumist {
namespace {

using testing::FilesFixture;
using testing::ReadFileBytes;

constexpr int kCtrlHome = scan::kCtrlHome;

// Returns the fixture, as its own Type and Key do, so that calls can be chained.
FilesFixture& AltQ(FilesFixture& f) {
  f.platform.PushKey(AltKey('Q'));
  return f;
}

TEST(FilesOptionsEditor, DrawsItsScreenAndLeavesTheWorkAreaAsItWas) {
  FilesFixture f;
  Program& p = f.p();
  p.printer.setActivePrinter(2);
  p.printer.setLabel(2, "Epson");
  p.printer.setCodes(2, "\x1b@");
  PutText(p.screen, 12, 1, 7, std::string(80, '#'));
  std::vector<std::string> picture;
  f.platform.beforeKey = [&] {
    // Only the screen before the first key is kept, when the editor has drawn everything and
    // nothing has been edited.
    if (picture.empty())
      for (int r = 1; r <= 25; ++r) picture.push_back(RowText(p.screen, r));
  };
  AltQ(f);
  EditOptions(p);
  ASSERT_EQ(picture.size(), 25u);
  // Both indexes count from 0 while the screen counts from 1: picture[3] from position 8 is row 4
  // from column 9.
  EXPECT_EQ(picture[3].substr(8, 63), "\xDA" + std::string(61, '\xC4') + "\xBF");
  EXPECT_EQ(picture[4].substr(10, 59),
            "\x18/\x19 = change fields" + std::string(28, ' ') + "Alt-Q = Quit");
  EXPECT_EQ(picture[6].substr(14, 55), "# Stamps     100          Minimum:  100  Maximum:  3000");
  EXPECT_EQ(picture[8].substr(11, 38), "     Type 1     User Type #1          ");
  EXPECT_EQ(picture[14].substr(11, 33), "Condition 3     Cond #3          ");
  EXPECT_EQ(picture[16].substr(27, 18), "Active Printer:  2");
  EXPECT_EQ(picture[17].substr(12, 17), "Epson          \x1b@");
  EXPECT_EQ(picture[19].substr(10, 59),
            "F2 = Save config. to Albumist.Stm     F3 = Change Printer #");
  EXPECT_EQ(picture[21].substr(10, 55), "1-31, hold down the ALT key, enter # on numeric keypad.");
  // Row 12 lies inside the editor's box, so the marks can only be back if the work area was
  // restored on leaving.
  EXPECT_EQ(RowText(p.screen, 12), std::string(80, '#'));
}

struct CountCase {
  std::string typed;
  int expectedCount;
  int expectedBeeps;
};

// A refused count is replaced by 100, not by the nearer limit: 3001 gives 100, whereas loading a
// file turns 5000 into 3000. Rounding comes before the range test, so "99.6" becomes 100 and
// passes without a beep.
TEST(FilesOptionsEditor, StampCountIsReadRoundedAndRangeTested) {
  const CountCase cases[] = {
      {"abc", 100, 1},  {"50", 100, 1},   {"3001", 100, 1}, {"3000", 3000, 0},
      {" 250", 250, 0}, {"99.6", 100, 0}, {"1e3", 1000, 0}, {"", 100, 1},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE("typed '" + c.typed + "'");
    FilesFixture f;
    // A start value that is neither a limit nor an expected result, so an unchanged count would
    // show up.
    f.p().SetStampCount(700);
    // Ctrl-Home empties the field; without it the typed text would meet the old 700.
    f.Key(kCtrlHome).Type(c.typed);
    AltQ(f);
    if (c.expectedBeeps > 0) AltQ(f);  // the refused count keeps field 1; the second Alt-Q leaves
    EditOptions(f.p());
    EXPECT_EQ(f.p().StampCount(), c.expectedCount);
    EXPECT_EQ(f.platform.beeps, c.expectedBeeps);
    EXPECT_EQ(f.platform.PendingScript(), 0u);
  }
}

TEST(FilesOptionsEditor, MemoryTestComesBeforeTheRangeTest) {
  FilesFixture f;
  // This is 28599, one less than 200 * 128 + 3000. The count 199 is accepted with it, while 9999
  // brings up the memory notice. That 9999 is also above 3000 but causes no beep shows which test
  // comes first.
  f.platform.freeMemory = 200 * 128 + 3000 - 1;
  std::vector<std::string> box;
  f.platform.beforeKey = [&] { box.push_back(RowText(f.p().screen, 9, 22, 18)); };
  f.Key(kCtrlHome).Type("9999");
  AltQ(f);
  f.Type(" ");  // the notice
  f.Key(kCtrlHome).Type("199");
  AltQ(f);
  EditOptions(f.p());
  EXPECT_EQ(f.p().StampCount(), 199);
  EXPECT_EQ(f.platform.beeps, 0);
  ASSERT_GE(box.size(), 7u);
  // Keys 0 to 5 are Ctrl-Home, four digits and Alt-Q. Entry 6 is therefore recorded while the
  // notice waits for its blank.
  EXPECT_EQ(box[6], "Not enough memory!");
}

// Field 1 is the count, 2 to 4 are the type names, 5 to 7 the condition names, 8 the active
// printer's label and 9 its codes. The script depends on this order, since each step starts in the
// field where the last one ended.
TEST(FilesOptionsEditor, FieldsEditNamesAndPrinterEntries) {
  FilesFixture f;
  Program& p = f.p();
  p.printer.setActivePrinter(1);
  f.Key(scan::kUp).Key(kCtrlHome).Type("Z");          // Up from field 1 wraps to field 9
  f.Key(scan::kDown);                                 // and Down from 9 back to field 1
  f.Key(scan::kDown).Key(kCtrlHome).Type("Airmail");  // field 2
  // Enter moves on like Down, so these three keys lead from field 2 to field 5.
  f.Type("\r").Key(scan::kDown).Key(scan::kDown).Key(kCtrlHome).Type("Superb!!!");  // field 5
  // Esc and Ctrl-A are typed as codes in field 9.
  f.Key(scan::kDown).Key(scan::kDown).Key(scan::kDown).Key(scan::kDown);
  f.Key(kCtrlHome).Type(
      "\x1b\x01"
      "x");
  f.Key(scan::kUp).Key(kCtrlHome).Type("HP");  // field 8
  // F3 changes the printer but not the field, so "Star" goes into field 8 of printer 2.
  f.Key(scan::kF3);                            // printer 2 becomes active
  f.Key(kCtrlHome).Type("Star");
  f.Key(scan::kDown).Key(kCtrlHome).Type("Tab\tX");  // printer 2's codes
  AltQ(f);
  EditOptions(p);
  EXPECT_EQ(f.platform.PendingScript(), 0u);
  // Edited names reach the menu without filling blanks, unlike names loaded from the file.
  EXPECT_EQ(p.menus.Item(3, 9), "Airmail");
  EXPECT_EQ(p.menus.Item(4, 9), "Superb!!!");
  EXPECT_EQ(p.printer.codes(1), std::string("\x1b\x01x") + std::string(27, ' '));
  EXPECT_EQ(p.printer.label(1), "HP      ");
  EXPECT_EQ(p.printer.activePrinter(), 2);
  EXPECT_EQ(p.printer.label(2), "Star    ");
  // The tab is stored as blanks up to the next multiple of eight: three letters, five blanks, then
  // X. With 21 more blanks the codes fill their 30 characters.
  EXPECT_EQ(p.printer.codes(2), "Tab     X" + std::string(21, ' '));
  // Alt-Q writes nothing.
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "Albumist.Stm"), "");
}

// The label is recorded before each of the five keys. Three presses of F3 go from 1 through 2 and
// 3 back to 1, and the last entry shows that F2 saves without leaving the editor.
TEST(FilesOptionsEditor, F3CyclesPrintersAndF2Saves) {
  FilesFixture f;
  Program& p = f.p();
  p.printer.setActivePrinter(1);
  for (int i = 1; i <= 3; ++i) p.printer.setLabel(i, "P" + std::to_string(i));
  std::vector<std::string> lines;
  f.platform.beforeKey = [&] { lines.push_back(RowText(p.screen, 18, 13, 8)); };
  f.Key(scan::kF3).Key(scan::kF3).Key(scan::kF3).Key(scan::kF2);
  AltQ(f);
  EditOptions(p);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"P1      ", "P2      ", "P3      ", "P1      ", "P1      "}));
  EXPECT_EQ(p.printer.activePrinter(), 1);
  const std::string bytes = ReadFileBytes(f.dir.path() / "Albumist.Stm");
  ASSERT_EQ(bytes.size(), 256u);
  // The settings take 128 bytes, the active printer number 2, and printer 1 takes 38: a label of 8
  // and codes of 30. Printer 2's label therefore starts at 168.
  EXPECT_EQ(bytes.substr(128 + 2 + 38, 8), "P2      ");
}

}  // namespace
}  // namespace albumist
