// The missing-number summary reached through the print command.
#include "files/error_recovery.h"
#include "reports/missing_numbers.h"
#include "unit/reports/print_fixture.h"
#include "worksheet/store.h"

namespace albumist::testing {
namespace {

// Drives the print command with scripted keys: "M" asks for the missing numbers, then "W" for the
// whole worksheet or "C" for each country. Each test first calls FillGaps, then queues its keys
// before the command runs, since the answers are read from that queue. Results are checked in
// GAPS.Mis and, where it matters, in the worksheet and on the screen.
class PrintMissing : public PrintTest {
 protected:
  void FillGaps() {
    p().state.currentFileName = "GAPS";
    const std::vector<std::string> numbers = {"       5", "       6", "       6", "      10",
                                              "     12a", "       8", "      11", "        ",
                                              "   1 3  ", "   32766", "   32770", "   40000",
                                              "",  // never assigned
                                              "     1.5", "99999999", "     abc"};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      if (!numbers[i].empty()) p().sheet[n].setCatalogNo(numbers[i]);
      p().sheet[n].setDescription("stamp " + std::to_string(n));
    }
  }
};

TEST_F(PrintMissing, SummaryFileCoversGapsTopBlockAndNonNumericNumbers) {
  FillGaps();
  // A copy taken before the run, to show that making the summary changes no line.
  const Worksheet before = p().sheet;
  Keys({"M", "W"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("GAPS.Mis"), "gaps.Mis");
  for (int n = 0; n <= before.UpperBound(); ++n) EXPECT_EQ(p().sheet[n], before[n]) << n;
  EXPECT_EQ(RowText(p().screen, 3, 74, 4), "Wait");  // until the main loop's next pass
}

TEST_F(PrintMissing, CountryAnswerWritesABlockPerCountryAndEscWritesNothing) {
  FillGaps();
  // Even lines go to Chile and odd ones to Peru, eight each; 16 must match the count of numbers in
  // FillGaps.
  for (int n = 1; n <= 16; ++n) p().sheet[n].setCountry(n % 2 == 0 ? "Chile" : "Peru");
  const CellArray before = p().screen.cells;
  std::string asked;
  // The question is gone once the command returns, so its two rows are collected before each key
  // is read.
  platform().beforeKey = [&] { asked += RowText(p().screen, 8) + RowText(p().screen, 9); };
  Keys({"M", kEscKey});
  RunPrint();
  EXPECT_NE(asked.find("Missing numbers of the whole"), std::string::npos) << asked;
  EXPECT_NE(asked.find("worksheet, or of each country?"), std::string::npos) << asked;
  EXPECT_TRUE(p().screen.cells == before);
  EXPECT_FALSE(FileThere("GAPS.Mis"));

  Keys({"m", "x", "c"});  // other keys ask again
  RunPrint();
  // The expected text is built from the same sheet, so this proves the "c" answer's routing; the
  // Chile heading below checks layout independently.
  EXPECT_EQ(FileBytes("GAPS.Mis"), MissingByCountryText(p().sheet, FindLastUsedLine(p().sheet),
                                                        "GAPS", platform().TodayMmDdYyyy()));
  EXPECT_NE(FileBytes("GAPS.Mis").find("\r\n  Chile\r\n  -----\r\n"), std::string::npos);
  // The whole worksheet's summary stays as it was.
  Keys({"M", "W", "Y"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("GAPS.Mis"), "gaps.Mis");
}

TEST_F(PrintMissing, WorksheetWithoutANameIsRefused) {
  FillGaps();
  p().state.currentFileName.clear();
  const CellArray before = p().screen.cells;
  std::string shown;
  platform().beforeKey = [&] {
    for (int row = 2; row <= kScreenRows; ++row) shown += RowText(p().screen, row);
  };
  // "x" is the key for the message.
  Keys({"m", "w", "x"});
  RunPrint();
  EXPECT_NE(shown.find("Name's blank.  Save worksheet first."), std::string::npos);
  EXPECT_TRUE(p().screen.cells == before);
  EXPECT_TRUE(std::filesystem::is_empty(sc.dir.path()));
}

TEST_F(PrintMissing, ExistingSummaryIsReplacedOnlyAfterYes) {
  FillGaps();
  WriteFileBytes(sc.dir.path() / "GAPS.Mis", "old summary");
  Keys({"M", "W", "N"});
  RunPrint();
  EXPECT_EQ(FileBytes("GAPS.Mis"), "old summary");
  Keys({"M", "W", "Y"});
  RunPrint();
  ExpectMatchesGolden(FileBytes("GAPS.Mis"), "gaps.Mis");
}

TEST_F(PrintMissing, WriteErrorAbandonsTheSummaryButNotTheWorksheet) {
  FillGaps();
  platform().faults.Fail("write", 61, 0, 1, "GAPS.Mis");
  Keys({"M", "W", " "});
  // PrintCommand is called directly because the exception itself is checked.
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  EXPECT_EQ(p().sheet[12].catalogNo(), "   40000");
  EXPECT_EQ(p().state.currentFileName, "GAPS");
}

}  // namespace
}  // namespace albumist::testing
