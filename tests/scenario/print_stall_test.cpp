// A printer port that stands still, a job that does not end, Esc at any point, a job that fails
// at its end, and a port that is not set up: on the headless ports, whose stalls and clock the
// test holds in its hands.
#include <string>
#include <vector>

#include "files/error_recovery.h"
#include "unit/reports/print_fixture.h"
#include "worksheet/store.h"

namespace albumist::testing {
namespace {

constexpr long kTwoSeconds = 36;  // ticks of the 2-second limit these tests set

class PrintStall : public PrintTest {
 protected:
  PrintStall() {
    FillSmallWorksheet(p());
    printers().stallLimitSeconds = 2;
    platform().beforeKey = [this] {
      KeyRead read;
      read.errorLine = RowText(p().screen, 25);
      read.beeps = platform().beeps;
      reads.push_back(read);
    };
    PutText(p().screen, 10, 5, 15, "worksheet picture");
    before = p().screen.cells;
    sheetBefore = p().sheet[4];
    sheetBefore.setTotalValue(150000);  // composing the line refreshes it; nothing else changes
  }
  HeadlessPrinters& printers() { return platform().printers; }
  // The questions of a report of all lines to LPT1 without totals.
  void AskForTheReport() { Keys({"A", "1", kEnter, "N"}); }
  void Wait(long ticks) { platform().PushTicks(ticks); }
  bool ErrorLineShown(std::string_view text) const {
    for (const KeyRead& read : reads)
      if (read.errorLine.find(text) != std::string::npos) return true;
    return false;
  }
  int TimeoutErrorsShown() const {
    int shown = 0;
    for (const KeyRead& read : reads)
      if (read.errorLine.find(kTimeoutLine) != std::string::npos) ++shown;
    return shown;
  }
  void ExpectWorksheetAsBefore() {
    EXPECT_EQ(p().sheet[4], sheetBefore);
    EXPECT_EQ(FindLastUsedLine(p().sheet), 6);
    EXPECT_EQ(p().state.firstPaneColumn, Column::kCatalogNumber);
  }

  struct KeyRead {
    std::string errorLine;
    int beeps = 0;
  };
  static constexpr const char* kTimeoutLine =
      "\xB3"
      "Error: 24 (Printer LPT1).  Check it out.  Press: [C]ontinue or [Q]uit";
  std::vector<KeyRead> reads;
  CellArray before{};
  StampRecord sheetBefore;
};

TEST_F(PrintStall, StallPastTheLimitIsTheTimeoutErrorAndQuitGivesTheReportUp) {
  printers().takes[1] = 500;
  AskForTheReport();
  Wait(kTwoSeconds - 1);  // not yet
  Wait(1);
  Keys({"Q"});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_EQ(TimeoutErrorsShown(), 1);
  EXPECT_EQ(printers().started[1], 1);
  EXPECT_EQ(printers().cancelled[1], 1);
  EXPECT_EQ(printers().finished[1], 0);
  EXPECT_EQ(printers().output[1].size(), 500u);
  ExpectWorksheetAsBefore();
}

TEST_F(PrintStall, ContinueWaitsAnotherFullLimitOnTheSameJob) {
  printers().takes[1] = 500;
  AskForTheReport();
  Wait(kTwoSeconds);
  Keys({"C"});
  Wait(kTwoSeconds - 1);
  Keys({"z"});  // read while the job waits again: the limit has not run out since "C"
  Wait(1);
  Keys({"Q"});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  ASSERT_EQ(reads.size(), 4u + 3u);
  // "C" and "Q" answered an error line each; "z" came between them, one alert after "C".
  EXPECT_EQ(TimeoutErrorsShown(), 3);  // the line stays up after "C" until the report ends
  EXPECT_EQ(reads[5].beeps, reads[4].beeps);
  EXPECT_EQ(reads[6].beeps, reads[5].beeps + 1);
  EXPECT_EQ(printers().started[1], 1);
  EXPECT_EQ(printers().cancelled[1], 1);
  ExpectWorksheetAsBefore();
}

TEST_F(PrintStall, AfterContinueThePortGoesOnWithWhatWasNotSent) {
  printers().stallSends[1] = 1000;  // more than the limit's worth of slices
  AskForTheReport();
  for (long t = 0; t < kTwoSeconds; ++t) Wait(1);
  // The printer comes back while the error line is up.
  platform().beforeKey = [this] {
    if (RowText(p().screen, 25).find("Error: 24") != std::string::npos)
      printers().stallSends[1] = 0;
  };
  Keys({"C"});
  RunPrint();
  EXPECT_EQ(printers().started[1], 1);
  EXPECT_EQ(printers().finished[1], 1);
  ExpectMatchesGolden(printers().output[1], "small_all.Prt");  // each byte once, in order
  EXPECT_TRUE(p().screen.cells == before);
}

TEST_F(PrintStall, WaitForTheJobToEndIsBoundedTheSameWay) {
  printers().finishHangs[1] = true;
  AskForTheReport();
  Wait(kTwoSeconds);
  Keys({"C"});
  Wait(kTwoSeconds);
  Keys({"Q"});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_EQ(TimeoutErrorsShown(), 2);
  EXPECT_EQ(printers().started[1], 1);
  EXPECT_EQ(printers().cancelled[1], 1);
  ExpectMatchesGolden(printers().output[1], "small_all.Prt");
  ExpectWorksheetAsBefore();
}

TEST_F(PrintStall, EscGivesTheReportUpAtAnyPointWithTheScreenAsItWas) {
  struct Case {
    const char* name;
    std::size_t takes;
    bool finishHangs;
  };
  const std::vector<Case> cases = {
      {"before the first byte", 0, false},
      {"half-way", 700, false},
      {"waiting for the end", HeadlessPrinters::kAll, true},
  };
  for (const Case& c : cases) {
    printers().cancelled[1] = printers().finished[1] = 0;
    printers().takes[1] = c.takes;
    printers().finishHangs[1] = c.finishHangs;
    reads.clear();
    p().screen.cells = before;
    AskForTheReport();
    Wait(kTwoSeconds - 1);
    Keys({kEscKey});
    RunPrint();
    EXPECT_EQ(printers().cancelled[1], 1) << c.name;
    EXPECT_EQ(printers().finished[1], 0) << c.name;
    EXPECT_EQ(TimeoutErrorsShown(), 0) << c.name;
    EXPECT_TRUE(p().screen.cells == before) << c.name;
    EXPECT_EQ(p().state.firstPaneColumn, Column::kCatalogNumber) << c.name;
  }
}

TEST_F(PrintStall, KeysTypedWhileThePortWaitsAreKeptForTheWorksheet) {
  printers().stallSends[1] = 2;
  AskForTheReport();
  Keys({"x", "y"});
  Wait(0);
  Wait(0);
  RunPrint();
  EXPECT_EQ(printers().finished[1], 1);
  ASSERT_EQ(p().screen.typeAhead.size(), 2u);
  EXPECT_EQ(p().screen.typeAhead[0], CharKey('x'));
  EXPECT_EQ(p().screen.typeAhead[1], CharKey('y'));
}

// A key kept back is the same key when the worksheet reads it: a pasted Tab stays text there.
TEST_F(PrintStall, KeysKeptWhileThePortWaitsStayPasted) {
  printers().stallSends[1] = 2;
  AskForTheReport();
  Keys({"x"});
  platform().PushPaste("\t");
  Wait(0);
  Wait(0);
  RunPrint();
  ASSERT_EQ(p().screen.typeAhead.size(), 2u);
  EXPECT_EQ(p().screen.typeAhead[0], CharKey('x'));
  EXPECT_EQ(p().screen.typeAhead[1], Key::Char(chr::kTab, true));
}

TEST_F(PrintStall, FailureAtTheEndSendsTheWholeReportAgainAfterContinue) {
  platform().faults.Fail("printer-finish", 25, 0, 2);
  AskForTheReport();
  Keys({"C", "c"});
  RunPrint();
  EXPECT_TRUE(
      ErrorLineShown("Error: 25 (Printer LPT1).  Check it out.  Press: [C]ontinue or [Q]uit"));
  EXPECT_EQ(printers().started[1], 3);
  EXPECT_EQ(printers().failed[1], 2);
  EXPECT_EQ(printers().finished[1], 1);
  const std::string report = ReadFileBytes(GoldenPath("small_all.Prt"));
  EXPECT_EQ(printers().output[1], report + report + report);
}

TEST_F(PrintStall, FailureAtTheEndAndQuitIsNeverReportedAsDone) {
  platform().faults.Fail("printer-finish", 25, 0, 1);
  AskForTheReport();
  Keys({"Q"});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_EQ(printers().started[1], 1);
  EXPECT_EQ(printers().finished[1], 0);
  ExpectWorksheetAsBefore();
}

TEST_F(PrintStall, PortThatIsNotSetUpSaysWhatToSet) {
  printers().status[2] = {0x08};
  printers().missingSetting[2] = "ALBUMIST_LPT2";
  Keys({"A", "2", kEnter, kEscKey});
  std::vector<std::string> boxes;
  platform().beforeKey = [&] { boxes.push_back(RowText(p().screen, 9, 22, 38)); };
  RunPrint();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[3], "LPT2 is not set up: see ALBUMIST_LPT2 ");
  EXPECT_EQ(printers().started[2], 0);
}

}  // namespace
}  // namespace albumist::testing
