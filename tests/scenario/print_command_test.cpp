// The print command's questions: cancelling, the overwrite question, the range, the printer
// checks and failures during the report.
#include <vector>

#include "files/error_recovery.h"
#include "support/key_text.h"
#include "unit/reports/print_fixture.h"
#include "worksheet/store.h"

namespace albumist::testing {
namespace {

// Each test starts from the small worksheet, and the whole screen is recorded before each key the
// program reads. A box that is gone again when RunPrint returns can therefore still be checked
// through Showed.
class PrintCommandTest : public PrintTest {
 protected:
  PrintCommandTest() {
    FillSmallWorksheet(p());
    // What the screen showed each time the program asked for a key.
    platform().beforeKey = [this] {
      std::string picture;
      // Rows are joined with line ends, so Showed finds a text only when it stands within one row.
      for (int row = 1; row <= kScreenRows; ++row) picture += RowText(p().screen, row) + "\n";
      screensAtKeys.push_back(picture);
    };
  }
  // This searches the pictures of the whole test, not just those of the last RunPrint. After a
  // loop it cannot tell which run showed the text, and an EXPECT_FALSE covers all runs so far.
  bool Showed(std::string_view text) const {
    for (const std::string& screen : screensAtKeys)
      if (screen.find(text) != std::string::npos) return true;
    return false;
  }
  void FillNumberedLines(int count) {
    p().sheet = Worksheet(100);
    for (int n = 1; n <= count; ++n) {
      p().sheet[n].setCatalogNo("      " + std::to_string(10 + n));
      p().sheet[n].setDescription("Line " + std::to_string(n));
    }
  }
  // The catalogue numbers of the stamp lines in a report of FillNumberedLines.
  static std::vector<int> PrintedLines(const std::string& report) {
    std::vector<int> lines;
    for (std::size_t at = report.find(" Line "); at != std::string::npos;
         at = report.find(" Line ", at + 1))
      lines.push_back(std::stoi(report.substr(at + 6, 3)));
    return lines;
  }

  std::vector<std::string> screensAtKeys;
};

TEST_F(PrintCommandTest, EscapeAtAnyQuestionWritesNothingAndRestoresTheScreen) {
  // Each script is one run, ending in Esc at a different question. In the last one D takes the
  // place of Enter after the port, so the range questions follow without a printer check.
  const std::vector<std::vector<std::string>> scripts = {
      {kEscKey},
      {"A", kEscKey},
      {"A", "F", kEscKey},
      {"A", "F", kEnter, kEscKey},
      {"R", "F", kEnter, kEscKey},
      {"R", "F", kEnter, "2", kEnter, kEscKey},
      {"A", "1", kEscKey},
      {"A", "1", kEnter, kEscKey},
      {"R", "3", "D", "2", kEnter, "3", kEnter, kEscKey},
  };
  PutText(p().screen, 10, 5, 15, "worksheet picture");
  // Taken once and not put back between scripts, so a box left behind by one script also fails the
  // ones after it.
  const CellArray before = p().screen.cells;
  for (const auto& script : scripts) {
    for (const std::string& key : script) platform().PushKey(key);
    RunPrint();
    EXPECT_FALSE(FileThere("SMALL.Prt"));
    for (int port = 1; port <= 3; ++port) {
      EXPECT_EQ(platform().printers.output[port], "");
      EXPECT_EQ(platform().printers.finished[port], 0);
    }
    EXPECT_TRUE(p().screen.cells == before) << "after " << script.size() << " keys";
  }
}

// A question asked again after a key it does not take must still give back the screen it was
// asked over, not a picture of its own box.
TEST_F(PrintCommandTest, QuestionsAskedAgainStillRestoreTheScreen) {
  const std::vector<std::vector<std::string>> scripts = {
      {"X", kEnter, kEscKey},
      {"A", KeyText(ExtendedKey(scan::kDelete)), kEnter,
       kEscKey},  // an empty destination asks again
      {"A", "F", kEnter, "X", kEscKey},
  };
  PutText(p().screen, 10, 5, 15, "worksheet picture");
  const CellArray before = p().screen.cells;
  for (const auto& script : scripts) {
    // The picture is put back before each script, so a failure here belongs to that script alone.
    p().screen.cells = before;
    for (const std::string& key : script) platform().PushKey(key);
    RunPrint();
    EXPECT_TRUE(p().screen.cells == before) << "after " << script.size() << " keys";
  }
}

TEST_F(PrintCommandTest, AnExistingFileIsReplacedOnlyAfterYes) {
  WriteFileBytes(sc.dir.path() / "SMALL.Prt", "old report");
  // Anything but a yes counts as a refusal, including a key the question does not name and a bare
  // Enter. Each run leaves the old file in place, so the next one meets the question again.
  const std::vector<std::string> declines = {"N", "n", kEscKey, "X", kEnter};
  for (const std::string& answer : declines) {
    Keys({"A", "F", kEnter, answer});
    RunPrint();
    EXPECT_EQ(FileBytes("SMALL.Prt"), "old report") << "answer " << answer;
  }
  EXPECT_TRUE(Showed("SMALL.Prt exists.  Overwrite it?"));
  EXPECT_TRUE(Showed("Press [Y]es or [N]o \xC4\xC4\x10"));
  // The small y is accepted too. The N after it answers the grand totals question, which comes
  // once the overwrite question is settled.
  Keys({"A", "F", kEnter, "y", "N"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("SMALL.Prt"), "small_all.Prt");
}

TEST_F(PrintCommandTest, AnExistingFileSpelledInOtherLettersIsTheOneReplaced) {
  WriteFileBytes(sc.dir.path() / "small.prt", "old report");
  Keys({"A", "F", kEnter, "Y", "N"});
  RunPrint();
  // The report goes under the spelling already on disk; a second file in capitals must not appear
  // beside it.
  EXPECT_FALSE(FileThere("SMALL.Prt"));
  ExpectMatchesGolden(FileBytes("small.prt"), "small_all.Prt");
}

TEST_F(PrintCommandTest, RangeQuestionComesBackUntilTheEndEqualsOrExceedsTheStart) {
  // After a refusal both numbers are typed again. 0..4 runs upwards, so it is the start of 0 that
  // gets it refused, not the order of the two.
  FillNumberedLines(10);
  // 5..3 is refused, 0..4 is refused, then 2..3.
  Keys({"R", "F", kEnter, "5", kEnter, "3", kEnter, "0", kEnter, "4", kEnter, "2", kEnter, "3",
        kEnter, "N"});
  RunPrint();
  EXPECT_EQ(PrintedLines(FileBytes("SMALL.Prt")), (std::vector<int>{2, 3}));
  EXPECT_TRUE(Showed("Enter Starting & Ending Lines"));
}

TEST_F(PrintCommandTest, RangeEndStartsWithTheStartTyped) {
  FillNumberedLines(10);
  // The second Enter takes the end field as it stands. It already holds 7, and 7..7 is a valid
  // range of one line.
  Keys({"R", "F", kEnter, "7", kEnter, kEnter, "N"});
  RunPrint();
  EXPECT_EQ(PrintedLines(FileBytes("SMALL.Prt")), (std::vector<int>{7}));
}

TEST_F(PrintCommandTest, RangeStartingBeyondTheLastUsedLinePrintsHeadersOnly) {
  FillNumberedLines(10);
  Keys({"R", "F", kEnter, "2", "0", kEnter, "3", "0", kEnter, "N"});
  RunPrint();
  const std::string report = FileBytes("SMALL.Prt");
  EXPECT_EQ(PrintedLines(report), std::vector<int>{});
  EXPECT_NE(report.find("Page: 1 "), std::string::npos);
}

TEST_F(PrintCommandTest, PrinterOutOfPaperIsReportedUntilItIsReady) {
  platform().printers.status[2] = {0xB0, 0x10, 0x90};  // out of paper, busy, ready
  // The first Enter confirms the port. The next two each answer one box, out of paper and then
  // busy, and the third check finds the printer ready.
  Keys({"A", "2", kEnter, kEnter, kEnter, "N"});
  RunPrint();
  EXPECT_TRUE(Showed("Is your printer ready?  Press:"));
  // The port chosen, and each cause in turn.
  EXPECT_TRUE(Showed("Printer error [LPT2]: out of paper"));
  EXPECT_TRUE(Showed("Printer error [LPT2]: busy"));
  EXPECT_FALSE(Showed("[LPT1]"));
  EXPECT_TRUE(Showed("Fix it and press <cr>"));
  EXPECT_EQ(platform().printers.finished[2], 1);
  ExpectMatchesGolden(platform().printers.output[2], "small_all.Prt");
}

TEST_F(PrintCommandTest, PrinterBoxNamesThePortAndTheCause) {
  struct Case {
    int status;
    // A text here takes precedence over whatever the status says; when it is empty, the status
    // alone decides the cause.
    std::string deviceProblem;
    std::string cause;
  };
  // Several rows would fit more than one cause, so the order of the checks matters. 0x10 alone is
  // busy, but 0x30, which adds 0x20, is out of paper. 0x08 lacks the 0x10 that 0x80 also lacks,
  // yet it is an I/O error and not offline. 0x91 is the ready value 0x90 plus 0x01, and that one
  // bit makes it timed out.
  const Case cases[] = {
      {0x30, "", "out of paper"},
      {0x10, "", "busy"},
      {0x08, "", "I/O error"},
      {0x80, "", "offline"},
      {0x91, "", "timed out"},
      {0x08, "no such device", "no such device"},
      {0x10, "not allowed", "not allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    platform().printers.deviceProblem[3] = c.deviceProblem;
    EXPECT_EQ(NotReadyCause(p(), 3, c.status), c.cause);
  }
  // On the screen, for the port chosen.
  platform().printers.status[3] = {0x08};
  platform().printers.deviceProblem[3] = "no such device";
  Keys({"A", "3", kEnter, kEscKey});
  RunPrint();
  EXPECT_TRUE(Showed("Printer error [LPT3]: no such device"));
}

TEST_F(PrintCommandTest, PrinterErrorCanBeCancelled) {
  platform().printers.status[1] = {0x10};  // busy for good
  // After the Enter for the port, two more Enters try again and meet the same busy printer; Esc
  // then gives up before any job has printed.
  Keys({"A", "1", kEnter, kEnter, kEnter, kEscKey});
  RunPrint();
  EXPECT_TRUE(Showed("Printer error [LPT1]: busy"));
  EXPECT_EQ(platform().printers.output[1], "");
  EXPECT_EQ(platform().printers.finished[1], 0);
}

TEST_F(PrintCommandTest, AnswerDSkipsThePrinterCheck) {
  platform().printers.status[3] = {0x30};  // would be reported as out of paper
  // The d replaces the Enter that would confirm the port. With the check in place, the status set
  // above would bring up the error box and the N would not reach the totals question.
  Keys({"A", "3", "d", "N"});
  RunPrint();
  EXPECT_FALSE(Showed("Printer error"));
  ExpectMatchesGolden(platform().printers.output[3], "small_all.Prt");
}

TEST_F(PrintCommandTest, PrinterFaultDuringTheReportIsRetriedAfterContinue) {
  platform().faults.Fail("printer-write", 27);
  Keys({"A", "1", kEnter, "N", "c"});
  RunPrint();
  EXPECT_TRUE(Showed("Error: 27 (Printer LPT1).  Check it out.  Press: [C]ontinue or [Q]uit"));
  // The failed job is over; the report goes again, whole, as a new one.
  ExpectMatchesGolden(platform().printers.output[1], "small_all.Prt");
  // The job that failed counts as started but not as finished. The golden match above also shows
  // that none of its text stays in front of the second one.
  EXPECT_EQ(platform().printers.started[1], 2);
  EXPECT_EQ(platform().printers.finished[1], 1);
}

TEST_F(PrintCommandTest, QuitAfterAPrinterFaultKeepsTheWorksheet) {
  platform().faults.Fail("printer-write", 25, 0, 100);
  // The pane is set here so that the test can see it survive: a report given up halfway must leave
  // the user's view as it was.
  p().state.firstPaneColumn = Column::kNumberOwned;
  StampRecord line4 = p().sheet[4];
  line4.setTotalValue(150000);  // composing the line refreshes it; nothing else may change
  Keys({"A", "1", kEnter, "N", "Q"});
  // Quit leaves PrintCommand through the AbandonCommand exception, so the checks below look at the
  // state after unwinding, both of the worksheet and of the printer job.
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_EQ(p().sheet[4], line4);
  EXPECT_EQ(p().state.currentFileName, "SMALL");
  EXPECT_EQ(p().state.firstPaneColumn, Column::kNumberOwned);
  // The job on the port is over, so the next report does not run on behind this one, and it
  // never counts as printed.
  EXPECT_FALSE(platform().printers.active[1]);
  EXPECT_EQ(platform().printers.failed[1], 1);
  EXPECT_EQ(platform().printers.finished[1], 0);
}

TEST_F(PrintCommandTest, FileNameWithWildcardsIsRefusedAsABadFileName) {
  // The name is not refused when it is typed: the N still answers the totals question, and the
  // space dismisses the error message.
  Keys({"A", "F", "Z", "*", kEnter, "N", " "});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_TRUE(Showed("FILE Error.  Path error or can't find file.  Press a key to continue."));
  EXPECT_FALSE(FileThere("Z*"));
  EXPECT_EQ(FindLastUsedLine(p().sheet), 6);
}

TEST_F(PrintCommandTest, DiskFullWhileWritingAbandonsTheReportButNotTheWorksheet) {
  // The fault is tied to SMALL.Prt, the name the program proposes, so Enter is enough to run into
  // it.
  platform().faults.Fail("write", 61, 0, 1, "SMALL.Prt");
  Keys({"A", "F", kEnter, "N", " "});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_TRUE(Showed("Disk Error (Full or Too Many Files/Directory Entries)"));
  // Six used lines and the first description show that the worksheet in memory outlives the failed
  // write.
  EXPECT_EQ(FindLastUsedLine(p().sheet), 6);
  EXPECT_EQ(p().sheet[1].description().substr(0, 12), "Liberty Bell");
}

}  // namespace
}  // namespace albumist::testing
