// What an exported CSV holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "csv_test_support.h"
#include "files/configuration.h"
#include "model/default_configuration.h"

namespace albumist::csvtest {
namespace {

// Fifteen columns, so every data row needs fourteen separators, even when all its cells are empty.
const std::string kHeader =
    "Catalog No,Description,Country,Issue Month,Issue Year,Face Value,Acq Month,Acq Year,Type,"
    "Condition,Number Owned,Purchase Price,Market Value,Total Value,Comment\r\n";

TEST(CsvExport, RowsCellsAndHeader) {
  SettingsRecord settings;
  PrinterRecord printer;
  DefaultConfiguration(settings, printer);
  settings.setStampCount(100);
  std::vector<StampRecord> lines(5);
  // The comma and the quotes make the export quote the cell and double the quotes inside it.
  lines[0] = TypedLine("12a", "Penny, \"Black\"");
  lines[0].setCountry("GB");
  lines[0].setStampType(
      "D\x82"
      "finitive");  // cp437 e acute
  lines[0].setIssueMonth(5);
  lines[0].setIssueYear(40);
  // A float must be written with the fewest digits that give it back, as 0.1 and not as
  // 0.10000000149.
  lines[0].setFaceValue(0.1f);
  lines[0].setNumberOwned(2);
  lines[0].setPurchasePrice(0.3);
  lines[0].setMarketValue(12.5);
  lines[0].setTotalValue(999);     // stale: the export recomputes it
  lines[0].setComment("two\x0D");  // byte 13 is a note picture, not a line break
  // lines[1] is all zero: never assigned
  lines[2] = TypedLine("", "");  // assigned, but blank
  lines[2].setAcqYear(-3);
  lines[2].setMarketValue(1e300);
  lines[2].setNumberOwned(1);
  // The last used line ends the table, so the unused line before it still gets a row while the one
  // after it gets none.
  lines[3] = TypedLine("9", "Last used");
  lines[4].setCatalogNo("     999");  // not a used line, and after the last one
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));

  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Assigned text is quoted even when blank, so the third row starts with two pairs of quotes,
  // while text never assigned leaves the cell empty. Numbers that are zero are empty too. The
  // totals are number owned times market value: 2 times 12.5 gives 25 in place of the stored 999.
  EXPECT_EQ(run.out, kHeader +
                         "\"12a\",\"Penny, \"\"Black\"\"\",\"GB\",5,40,0.1,,,\"D\xC3\xA9"
                         "finitive\",,2,"
                         "0.3,12.5,25,\"two\xE2\x99\xAA\"\r\n"
                         ",,,,,,,,,,,,,,\r\n"
                         "\"\",\"\",,,,,,-3,,,1,,1e+300,1e+300,\r\n"
                         "\"9\",\"Last used\",,,,,,,,,,,,,\r\n");

  RunResult toFile = RunCsvTool(dir.path(), {"export", "W.Stm", "-o", "W.csv"});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  // A file gets the same bytes as standard output, with the line ends unchanged.
  EXPECT_EQ(ReadBytes(dir / "W.csv"), run.out);
}

TEST(CsvExport, WorksheetWithoutUsedLinesGivesTheHeaderOnly) {
  SettingsRecord settings;
  PrinterRecord printer;
  // Without a stamp count there would be no lines to look at, and the header alone would prove
  // nothing.
  settings.setStampCount(100);
  std::vector<StampRecord> lines(3);
  lines[1].setCatalogNo("       1");  // description never typed: not used
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));
  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kHeader);
}

TEST(CsvExport, NumbersArePlainDecimalsAndNegativeZeroIsZero) {
  SettingsRecord settings;
  PrinterRecord printer;
  settings.setStampCount(100);
  std::vector<StampRecord> lines(2);
  lines[0] = TypedLine("1", "x");
  lines[0].setPurchasePrice(500000);
  lines[0].setMarketValue(-2.5);  // none owned: the total is -0
  // Small numbers are written out as 0.00001 and not as 1e-05.
  lines[0].setFaceValue(1e-5f);
  lines[0].setIssueYear(-32768);
  lines[1] = TypedLine("2", "y");
  lines[1].setNumberOwned(3);
  lines[1].setMarketValue(-0.0);
  // Doubles of this size are two apart, so the odd value cannot be stored and the export shows
  // 12345678901234568.
  lines[1].setPurchasePrice(12345678901234567.0);
  lines[1].setFaceValue(std::numeric_limits<float>::quiet_NaN());
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));
  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kHeader +
                         "\"1\",\"x\",,,-32768,0.00001,,,,,,500000,-2.5,,\r\n"
                         "\"2\",\"y\",,,,NaN,,,,,3,12345678901234568,,,\r\n");
}

TEST(CsvExport, SemicolonsOrTabsBetweenCells) {
  SettingsRecord settings;
  PrinterRecord printer;
  settings.setStampCount(100);
  std::vector<StampRecord> lines(1);
  lines[0] = TypedLine("1", "a;b\tc");
  lines[0].setMarketValue(0.5);
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));
  struct Case {
    const char* name;
    char delimiter;
  };
  // Delimiters are accepted by name in either letter case, or as the character itself.
  for (Case c : {Case{"semicolon", ';'}, Case{"tab", '\t'}, Case{"TAB", '\t'}, Case{";", ';'},
                 Case{"comma", ','}}) {
    SCOPED_TRACE(c.name);
    RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm", "--delimiter", c.name});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string header = kHeader;
    // A plain replacement works because no column name contains a comma.
    std::replace(header.begin(), header.end(), ',', c.delimiter);
    std::string row =
        "\"1\",\"a;b\xE2\x97\x8B"
        "c\",,,,,,,,,,,0.5,,\r\n";
    // The description holds a semicolon but no comma, so just the separators change. Its tab was
    // exported as the code page 437 picture for byte 9, so it cannot be taken for a separator
    // either.
    std::replace(row.begin(), row.end(), ',', c.delimiter);
    // Where semicolons separate the cells, a spreadsheet reads a decimal comma.
    if (c.delimiter == ';') row.replace(row.find("0.5"), 3, "0,5");
    EXPECT_EQ(run.out, header + row);
  }
}

TEST(CsvExport, DecimalCommaOnRequestAndReadBackOnImport) {
  SettingsRecord settings;
  PrinterRecord printer;
  settings.setStampCount(100);
  std::vector<StampRecord> lines(1);
  lines[0] = TypedLine("1", "x");
  // 0.25, 1.5 and 4.5 are exact in binary, so the way through text and back can be compared byte
  // for byte.
  lines[0].setFaceValue(0.25f);
  lines[0].setNumberOwned(3);
  lines[0].setMarketValue(1.5);
  // Must equal 3 times 1.5, because the record read back is compared with this one as a whole,
  // total included.
  lines[0].setTotalValue(4.5);
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));
  struct Case {
    std::vector<std::string> options;
    std::string row;  // from the Face Value cell on
  };
  const Case cases[] = {
      // Between commas the number is quoted, or it would be two cells.
      {{"--decimal-comma"}, "\"0,25\",,,,,3,,\"1,5\",\"4,5\","},
      {{"--delimiter", "semicolon", "--decimal-point"}, "0.25;;;;;3;;1.5;4.5;"},
      {{"--delimiter", "tab", "--decimal-comma"}, "0,25\t\t\t\t\t3\t\t1,5\t4,5\t"},
      {{"--delimiter", "tab"}, "0.25\t\t\t\t\t3\t\t1.5\t4.5\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.back());
    // From the second case on w.csv already exists, so --force is needed.
    std::vector<std::string> args = {"export", "W.Stm", "-o", "w.csv", "--force"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    RunResult run = RunCsvTool(dir.path(), args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string csv = ReadBytes(dir / "w.csv");
    // Skips the header line and the 11 bytes in front of the Face Value cell. The separators are
    // one byte each, so the count also holds for semicolons and tabs.
    const std::size_t face = csv.find("\r\n") + 2 + std::string("\"1\",\"x\",,,,").size();
    EXPECT_EQ(csv.substr(face, c.row.size()), c.row) << csv;
    // Import reads it back, the comma-separated file with the same option.
    std::vector<std::string> back = {"import", "w.csv", "-o", "BACK.Stm", "--force"};
    // A comma-separated file does not show by itself that its numbers use a decimal comma. The
    // semicolon and tab files are read back without any hint, even the tab file with decimal
    // commas.
    if (c.options.front() == "--decimal-comma") back.push_back("--decimal-comma");
    RunResult imported = RunCsvTool(dir.path(), back);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Skips the two configuration records and compares the first line's 128 bytes.
    EXPECT_EQ(ReadBytes(dir / "BACK.Stm").substr(2 * 128, 128),
              std::string(lines[0].bytes.begin(), lines[0].bytes.end()));
  }
}

}  // namespace
}  // namespace albumist::csvtest
