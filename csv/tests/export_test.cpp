// What an exported CSV holds.
#include <gtest/gtest.h>

#include "csv_test_support.h"
#include "files/configuration.h"

namespace albumist::csvtest {
namespace {

const std::string kHeader =
    "Catalog No,Description,Country,Issue Month,Issue Year,Face Value,Acq Month,Acq Year,Type,"
    "Condition,Number Owned,Purchase Price,Market Value,Total Value,Comment\r\n";

TEST(CsvExport, RowsCellsAndHeader) {
  SettingsRecord settings;
  PrinterRecord printer;
  DefaultConfiguration(settings, printer);
  settings.setStampCount(100);
  std::vector<StampRecord> lines(5);
  lines[0] = TypedLine("12a", "Penny, \"Black\"");
  lines[0].setCountry("GB");
  lines[0].setStampType(
      "D\x82"
      "finitive");  // cp437 e acute
  lines[0].setIssueMonth(5);
  lines[0].setIssueYear(40);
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
  lines[3] = TypedLine("9", "Last used");
  lines[4].setCatalogNo("     999");  // not a used line, and after the last one
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));

  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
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
  EXPECT_EQ(ReadBytes(dir / "W.csv"), run.out);
}

TEST(CsvExport, WorksheetWithoutUsedLinesGivesTheHeaderOnly) {
  SettingsRecord settings;
  PrinterRecord printer;
  settings.setStampCount(100);
  std::vector<StampRecord> lines(3);
  lines[1].setCatalogNo("       1");  // description never typed: not used
  ScratchDir dir;
  WriteBytes(dir / "W.Stm", WorksheetFile(settings, printer, lines));
  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kHeader);
}

}  // namespace
}  // namespace albumist::csvtest
