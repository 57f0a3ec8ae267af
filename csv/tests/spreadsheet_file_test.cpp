// A CSV file as a spreadsheet saves it: csv/tests/fixtures/spreadsheet-libreoffice.csv is what
// LibreOffice Calc wrote from spreadsheet.fods ("Text CSV", UTF-8, comma, quote), typographic
// dashes, quotes and the euro sign in its cells.
#include <gtest/gtest.h>

#include <filesystem>

#include "csv_test_support.h"
#include "support/shell.h"

namespace albumist::csvtest {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(ALBUMIST_SOURCE_DIR) / "csv/tests/fixtures";

// The import's warnings, one a line, without the program's name and the file's.
std::vector<std::string> Warnings(const std::string& err, const std::string& file) {
  std::vector<std::string> out;
  const std::string prefix = "albumist-csv: warning: " + file + ": ";
  std::size_t start = 0;
  for (std::size_t end; (end = err.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = err.substr(start, end - start);
    out.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
  }
  return out;
}

void ExpectImportedWithWarnings(const std::filesystem::path& dir, const std::string& csv) {
  RunResult run = RunCsvTool(dir, {"import", csv, "-o", "STAMPS.Stm", "--force"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      Warnings(run.err, csv),
      (std::vector<std::string>{
          "row 2, column \"Description\": \"Liberty 1900\xE2\x80\x93"
          "1910\" stored as "
          "\"Liberty 1900-1910\" (code page 437 has no \xE2\x80\x93)",
          "row 2, column \"Comment\": \"\xE2\x80\x9CInverted\xE2\x80\x9D centre\" stored as "
          "\"\"Inverted\" centre\" (code page 437 has no \xE2\x80\x9C \xE2\x80\x9D)",
          "row 3, column \"Description\": \"Europa \xE2\x80\x99"
          "92 \xE2\x80\x93 5 "
          "\xE2\x82\xAC\" stored as \"Europa '92 - 5 EUR\" (code page 437 has no "
          "\xE2\x80\x99 \xE2\x80\x93 \xE2\x82\xAC)",
          "row 3, column \"Country\": \"\xC3\x8Dsland\" stored as \"Island\" (code page 437 "
          "has no \xC3\x8D)",
          "row 3, column \"Comment\": \"Caf\xC3\xA9, \xE2\x80\x9Cmint\xE2\x80\x9D\" stored as "
          "\"Caf\xC3\xA9, \"mint\"\" (code page 437 has no \xE2\x80\x9C \xE2\x80\x9D)",
      }));
  std::vector<StampRecord> lines = LinesOf(ReadBytes(dir / "STAMPS.Stm"));
  ASSERT_EQ(lines.size(), 2u);
  StampRecord first = TypedLine("101", "Liberty 1900-1910");
  first.setCountry("USA");
  first.setFaceValue(0.5f);
  first.setNumberOwned(2);
  first.setMarketValue(12.25);
  first.setTotalValue(24.5);
  first.setComment("\"Inverted\" centre");
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[1].description(), "Europa '92 - 5 EUR  ");
  EXPECT_EQ(lines[1].comment(), "Caf\x82, \"mint\"        ");
}

TEST(CsvSpreadsheetFile, TypographicCharactersImportWithAWarningForEachCell) {
  ScratchDir dir;
  std::filesystem::copy_file(kFixtures / "spreadsheet-libreoffice.csv", dir / "stamps.csv");
  ExpectImportedWithWarnings(dir.path(), "stamps.csv");
  // And strictly, the first of them is refused.
  RunResult strict = RunCsvTool(dir.path(), {"import", "stamps.csv", "-o", "S.Stm", "--strict"});
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_NE(strict.err.find("row 2, column \"Description\""), std::string::npos) << strict.err;
}

// The committed file is what LibreOffice writes: where it is installed, it saves the spreadsheet
// again and the import says the same.
TEST(CsvSpreadsheetFile, LibreOfficeSavesTheSameFile) {
  if (testing::Shell("command -v soffice").empty()) GTEST_SKIP() << "LibreOffice is not installed";
  ScratchDir dir;
  std::filesystem::copy_file(kFixtures / "spreadsheet.fods", dir / "stamps.fods");
  testing::Shell("cd '" + dir.path().string() + "' && HOME='" + dir.path().string() +
                 "/home' timeout 120 soffice --headless --convert-to "
                 "'csv:Text - txt - csv (StarCalc):44,34,76,1' --outdir out stamps.fods");
  ASSERT_TRUE(std::filesystem::exists(dir / "out/stamps.csv"));
  std::filesystem::copy_file(dir / "out/stamps.csv", dir / "stamps.csv");
  ExpectImportedWithWarnings(dir.path(), "stamps.csv");
}

}  // namespace
}  // namespace albumist::csvtest
