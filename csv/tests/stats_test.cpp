// What `albumist-csv stats` writes.
#include <gtest/gtest.h>

#include "csv_test_support.h"
#include "model/default_configuration.h"

namespace albumist::csvtest {
namespace {

// Writes the same five-line worksheet, W.Stm, for each test. The market total is number owned
// times market value, 2.5 + 10 + 0 + 6 + 1 = 19.5, while purchase prices are added once per line
// whatever the number owned: 0.1 + 0.2 + 3 + 1 + 0 = 4.3. A change to one of these lines changes
// the expected figures in the tests below.
class CsvStats : public ::testing::Test {
 protected:
  CsvStats() {
    DefaultConfiguration(settings, printer);
    settings.setStampCount(100);
    Add("Austria", "Sheet", 30, 2, 1.25, 0.1);
    Add("usa", "Sheet", 30, 1, 10, 0.2);
    Add("", "Plate Block", 88, 0, 4, 3);  // country never assigned
    Add("USA", "", 41, 3, 2, 1);
    Add("-5", "Sheet", 0, 1, 1, 0);  // a name a spreadsheet would take for a formula
    WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));
  }
  // The catalog number comes from the lines added so far, so the first call makes number 1. An
  // empty country or type leaves that field as TypedLine made it, which the statistics show as
  // (none).
  void Add(std::string_view country, std::string_view type, int issueYear, int owned, double market,
           double purchase) {
    StampRecord r = TypedLine(std::to_string(lines.size() + 1), "stamp");
    if (!country.empty()) r.setCountry(country);
    if (!type.empty()) r.setStampType(type);
    r.setIssueYear(static_cast<std::int16_t>(issueYear));
    r.setNumberOwned(owned);
    r.setMarketValue(market);
    r.setPurchasePrice(purchase);
    lines.push_back(r);
  }

  SettingsRecord settings;
  PrinterRecord printer;
  std::vector<StampRecord> lines;
  ScratchDir dir;
};

// "usa" and "USA" form one group under the spelling met first. Gain is market total less purchase
// total, 16 - 1.2 = 14.8, and share is 16 / 19.5 = 82.05 %. The apostrophe guards only the text
// "-5"; the gain of -3 stays a plain number.
TEST_F(CsvStats, CountriesByDefaultLargestValueFirstThenTheTotals) {
  const RunResult run = RunCsvTool(dir.path(), {"stats", "W.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // USA: 10 + 6 = 16 of 19.5; Austria 2.5; "-5" 1; (none) 0, its purchase still counted.
  EXPECT_EQ(run.out,
            "Country,Lines,Stamps Owned,Purchase Total,Market Value Total,Gain,Share %\r\n"
            "\"usa\",2,4,1.2,16,14.8,82.05\r\n"
            "\"Austria\",1,2,0.1,2.5,2.4,12.82\r\n"
            "\"'-5\",1,1,0,1,1,5.13\r\n"
            "\"(none)\",1,0,3,0,-3,0\r\n"
            "\"Total\",5,7,4.3,19.5,15.2,100\r\n");
  // The leading line end in the search proves that the name now starts its row without the
  // apostrophe.
  const RunResult unguarded = RunCsvTool(dir.path(), {"stats", "W.Stm", "--no-guard"});
  EXPECT_NE(unguarded.out.find("\r\n\"-5\",1,1,"), std::string::npos) << unguarded.out;
}

TEST_F(CsvStats, EveryGroupingByItsOptionNameIntoAFileOrStandardOutput) {
  const struct {
    const char* by;
    const char* firstLines;
  } cases[] = {
      {"type",
       "Type,Lines,Stamps Owned,Purchase Total,Market Value Total,Gain,Share %\r\n"
       "\"Sheet\",3,4,0.3,13.5,13.2,69.23\r\n"},
      {"condition",
       "Condition,Lines,Stamps Owned,Purchase Total,Market Value Total,Gain,Share %\r\n"
       "\"(none)\",5,7,4.3,19.5,15.2,100\r\n"},
      {"issue-year",
       "Issue year,Lines,Stamps Owned,Purchase Total,Market Value Total,Gain,Share %\r\n"
       "\"30\",2,3,0.3,12.5,12.2,64.1\r\n"},
      {"acquisition-year",
       "Acquisition year,Lines,Stamps Owned,Purchase Total,Market Value Total,Gain,Share %\r\n"
       "\"(none)\",5,7,4.3,19.5,15.2,100\r\n"},
  };
  for (const auto& c : cases) {
    const RunResult run = RunCsvTool(dir.path(), {"stats", "W.Stm", "--by", c.by});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, std::string(c.firstLines).size()), c.firstLines) << c.by;
    // The same statistics sent to a file must match standard output byte for byte and print
    // nothing. From the second case on S.csv already exists, hence --force.
    const RunResult toFile =
        RunCsvTool(dir.path(), {"stats", "W.Stm", "--by", c.by, "-o", "S.csv", "--force"});
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(ReadBytes(dir / "S.csv"), run.out);
  }
  // Semicolons bring the decimal comma along, as in an export.
  const RunResult semicolons =
      RunCsvTool(dir.path(), {"stats", "W.Stm", "--delimiter", "semicolon"});
  EXPECT_NE(semicolons.out.find("\"Austria\";1;2;0,1;2,5;2,4;12,82\r\n"), std::string::npos)
      << semicolons.out;
  const RunResult points =
      RunCsvTool(dir.path(), {"stats", "W.Stm", "--delimiter", "semicolon", "--decimal-point"});
  EXPECT_NE(points.out.find("\"Austria\";1;2;0.1;2.5;2.4;12.82\r\n"), std::string::npos);
  // With commas as delimiter too, a decimal number has to be quoted or it would fall into two
  // cells; the whole numbers 1 and 2 stay bare.
  const RunResult commas = RunCsvTool(dir.path(), {"stats", "W", "--decimal-comma"});
  EXPECT_NE(commas.out.find("\"Austria\",1,2,\"0,1\",\"2,5\",\"2,4\",\"12,82\"\r\n"),
            std::string::npos)
      << commas.out;
}

// Exit status 2 answers a command line that cannot be carried out, 1 a file that is no worksheet.
// Writing the statistics over their own input belongs to the first kind, and W.Stm must keep its
// bytes.
TEST_F(CsvStats, RefusesUnknownGroupingsAndFilesThatAreNoWorksheet) {
  const RunResult unknown = RunCsvTool(dir.path(), {"stats", "W.Stm", "--by", "Country"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("--by Country"), std::string::npos) << unknown.err;
  WriteBytes(dir / "SHORT.Stm", "too short");
  const RunResult shortFile = RunCsvTool(dir.path(), {"stats", "SHORT.Stm"});
  EXPECT_EQ(shortFile.exitCode, 1);
  EXPECT_EQ(shortFile.out, "");
  const RunResult kept = RunCsvTool(dir.path(), {"stats", "W.Stm", "-o", "W.Stm"});
  EXPECT_EQ(kept.exitCode, 2);
  EXPECT_EQ(ReadBytes(dir / "W.Stm"), WorksheetFile(settings, printer, lines));
}

}  // namespace
}  // namespace albumist::csvtest
