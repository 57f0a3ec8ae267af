// An imported line is what typing the same cells into the worksheet stores, so it loads and
// shows as a typed one.
#include <gtest/gtest.h>

#include <utility>

#include "csv_test_support.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist::csvtest {
namespace {

TEST(CsvTypedLines, ImportStoresWhatTypingStores) {
  // Cells of lines 1 and 2 for columns 1-13 and 16 (an empty text is not typed).
  const std::vector<std::pair<std::string, std::string>> cells = {
      {"  12a ", "X1"}, {"Penny Black", "Zurich"},
      {"GB", ""},       {"5", ""},
      {"40", ""},       {"0.1", ""},
      {"3", ""},        {"89", ""},
      {"Single", ""},   {"Used", ""},
      {"2", "3"},       {"3.75", ""},
      {"12.5", "-1.5"}, {"Gift", ""}};
  albumist::testing::Scenario typed;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) typed.Key(scan::kRight);
    typed.Type(cells[c].first).Key(scan::kDown);
    if (!cells[c].second.empty()) typed.Type(cells[c].second + "\r");
    typed.Key(scan::kUp);
  }
  typed.Alt('F').Type("S\r").Type("TYPED\r");
  typed.Run();
  const std::filesystem::path dir = typed.dir.path();
  ASSERT_TRUE(std::filesystem::exists(dir / "TYPED.Stm"));

  std::string csv =
      "Catalog No,Description,Country,Issue Month,Issue Year,Face Value,Acq Month,Acq Year,Type,"
      "Condition,Number Owned,Purchase Price,Market Value,Comment\n";
  for (int line = 0; line < 2; ++line) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string& v = line == 0 ? cells[c].first : cells[c].second;
      csv += (c > 0 ? "," : "") + (v.empty() ? std::string() : "\"" + v + "\"");
    }
    csv += "\n";
  }
  WriteBytes(dir / "typed.csv", csv);
  // The program's own configuration file, made at its start, is in this directory.
  RunResult run = RunCsvTool(dir, {"import", "typed.csv", "-o", "IMPORTED.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string imported = ReadBytes(dir / "IMPORTED.Stm");
  std::string saved = ReadBytes(dir / "TYPED.Stm");
  ASSERT_EQ(saved.size(), 4u * 128);  // the two configuration records and the two lines
  EXPECT_EQ(saved.substr(256, 28), "     12aPenny Black         ");
  ASSERT_EQ(imported.size(), saved.size());
  for (std::size_t r = 0; r < saved.size(); r += 128)
    EXPECT_EQ(imported.substr(r, 128), saved.substr(r, 128)) << "record " << r / 128 + 1;
}

}  // namespace
}  // namespace albumist::csvtest
