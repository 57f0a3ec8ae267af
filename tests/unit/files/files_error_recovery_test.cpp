/*
 * Checks what the user sees and how control leaves RecoverFromError for each group of error
 * numbers. The function has three ways out: a normal return, which means try again,
 * RestartProgram, or AbandonCommand. The table test runs it directly with scripted keys and
 * records row 25 each time a key is about to be read, so both the messages and their order are
 * compared. The last test goes through WithRetry, which turns a normal return into another call of
 * the failed operation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "files/error_recovery.h"
#include "unit/files/files_fixture.h"

namespace albumist {
namespace {

using testing::FilesFixture;

enum class Outcome { kReturned, kRestart, kAbandon };

// There is one entry in lines for each key in keys, because a refused key leads to another read
// with the same message showing. For error 71, "x" is refused and "c" accepted, so the same line
// is expected twice.
struct RecoveryCase {
  int number;
  OnFailure mode;
  std::string keys;
  std::vector<std::string> lines;  // row 25 (code page 437) as each key was read
  Outcome outcome;
};

// Row 25 is compared over its full width, so each expected text is filled with blanks to 80
// columns.
std::string Line(std::string text) {
  text += std::string(40, ' ');
  text.resize(80, ' ');
  return text;
}

// The frame character stands in a literal of its own because the E after it is a hex digit and
// would be taken into the \xB3 escape. The D and F of the messages below would be too.
const std::string kDiskNotReady71 = Line(
    "\xB3"
    "Error: 71 (Disk not ready).  Check it out.  Press: [C]ontinue or [Q]uit");
const std::string kPrinter27 = Line(
    "\xB3"
    "Error: 27 (Printer/Disk).  Check it out.  Press: [C]ontinue or [Q]uit");
const std::string kDiskFull = Line(
    "\xB3"
    "Disk Error (Full or Too Many Files/Directory Entries). Press a key to continue.");
const std::string kFileGroup = Line(
    "\xB3"
    "FILE Error.  Path error or can't find file.  Press a key to continue.");
const std::string kNotAFile = Line(
    "\xB3"
    "FILE Error.  Not a file (folder, device or pipe).  Press a key to continue.");
const std::string kBeingSaved = Line(
    "\xB3"
    "FILE Error.  File is being saved by another program.  Press a key to continue.");
// The blank after \xB3 ends the escape, so no split is needed here.
std::string Fatal(int n) {
  return Line("\xB3 Error " + std::to_string(n) +
              ".  Can't continue.  Press a key; I'll try to restart.");
}

// With kRestart, giving up shows a second, fatal line and waits for one more key: "q " for error
// 27 uses Q on the first line and the blank on the second. With kAbandon the same Q ends at once,
// so one line is expected. Error 7 has no line of its own group and goes straight to the fatal one
// in both modes.
TEST(FilesErrorRecovery, ShowsEachGroupsLineAndEndsAsTheModeSays) {
  const RecoveryCase cases[] = {
      {71, OnFailure::kRestart, "xc", {kDiskNotReady71, kDiskNotReady71}, Outcome::kReturned},
      {70,
       OnFailure::kRestart,
       "C",
       {Line("\xB3"
             "Error: 70 (Disk not ready).  Check it out.  "
             "Press: [C]ontinue or [Q]uit")},
       Outcome::kReturned},
      {27, OnFailure::kRestart, "q ", {kPrinter27, Fatal(27)}, Outcome::kRestart},
      {61, OnFailure::kRestart, "  ", {kDiskFull, Fatal(61)}, Outcome::kRestart},
      {67, OnFailure::kRestart, "  ", {kDiskFull, Fatal(67)}, Outcome::kRestart},
      {76, OnFailure::kRestart, "  ", {kFileGroup, Fatal(76)}, Outcome::kRestart},
      {7, OnFailure::kRestart, " ", {Fatal(7)}, Outcome::kRestart},
      {51, OnFailure::kRestart, " ", {Fatal(51)}, Outcome::kRestart},
      // Output files: the command is given up instead of the restart.
      {27, OnFailure::kAbandon, "Q", {kPrinter27}, Outcome::kAbandon},
      {27, OnFailure::kAbandon, "c", {kPrinter27}, Outcome::kReturned},
      {61, OnFailure::kAbandon, " ", {kDiskFull}, Outcome::kAbandon},
      {53, OnFailure::kAbandon, " ", {kFileGroup}, Outcome::kAbandon},
      {54, OnFailure::kAbandon, " ", {kNotAFile}, Outcome::kAbandon},
      {55, OnFailure::kAbandon, " ", {kBeingSaved}, Outcome::kAbandon},
      {54, OnFailure::kRestart, "  ", {kNotAFile, Fatal(54)}, Outcome::kRestart},
      {7, OnFailure::kAbandon, " ", {Fatal(7)}, Outcome::kAbandon},
  };
  for (const RecoveryCase& c : cases) {
    SCOPED_TRACE("error " + std::to_string(c.number) + " keys '" + c.keys + "'");
    FilesFixture f;
    Screen& s = f.p().screen;
    // A recognizable row and attribute, so that a restored row 25 can be told from a cleared one
    // after the call.
    PutText(s, 25, 1, 15, std::string(80, '='));
    PlaceCursor(s, 12, 34);
    std::vector<std::string> seen;
    f.platform.beforeKey = [&] { seen.push_back(RowText(s, 25)); };
    f.Type(c.keys);
    Outcome outcome = Outcome::kReturned;
    try {
      RecoverFromError(f.p(), c.number, c.mode);
    } catch (const RestartProgram&) {
      outcome = Outcome::kRestart;
    } catch (const AbandonCommand&) {
      outcome = Outcome::kAbandon;
    }
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(seen, c.lines);
    // Leftover keys would mean that fewer were read than the case expects.
    EXPECT_EQ(f.platform.PendingScript(), 0u);
    EXPECT_GE(f.platform.beeps, 1);
    switch (outcome) {
      case Outcome::kReturned:
        EXPECT_EQ(RowText(s, 25), c.lines.back());  // kept until something redraws it
        // 112 is 0x70, black on light gray, across the whole row.
        EXPECT_EQ(AttrAt(s, 25, 1), 112);
        EXPECT_EQ(AttrAt(s, 25, 80), 112);
        EXPECT_EQ(s.cursor.row, 12);
        EXPECT_EQ(s.cursor.col, 34);
        break;
      case Outcome::kRestart:
        // A restart leaves a blank screen in attribute 7, so row 1 is looked at as well.
        EXPECT_EQ(RowText(s, 25), std::string(80, ' '));
        EXPECT_EQ(AttrAt(s, 25, 1), 7);
        EXPECT_EQ(AttrAt(s, 1, 1), 7);
        break;
      case Outcome::kAbandon:
        // Giving up a command puts back the row that the message covered.
        EXPECT_EQ(RowText(s, 25), std::string(80, '='));
        EXPECT_EQ(AttrAt(s, 25, 1), 15);
        break;
    }
  }
}

TEST(FilesErrorRecovery, ContinueRepeatsTheFailedOperationUntilItSucceeds) {
  FilesFixture f;
  int calls = 0;
  f.Type("cC");
  const int result = WithRetry(f.p(), OnFailure::kRestart, [&] {
    // Calls 1 and 2 fail, and each takes one key from "cC" and beeps once. Call 3 returns 42,
    // which WithRetry passes on.
    if (++calls < 3) throw DosError(err::kDeviceTimeout);
    return 42;
  });
  EXPECT_EQ(result, 42);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(f.platform.beeps, 2);
}

}  // namespace
}  // namespace albumist
