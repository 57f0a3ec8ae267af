// Texts that a spreadsheet would take for formulas leave guarded and come back as they were.
#include <gtest/gtest.h>

#include <cstring>

#include "csv_test_support.h"
#include "model/default_configuration.h"

namespace albumist::csvtest {
namespace {

// Runs the CSV tool on texts that begin with =, +, -, @, a tab or an apostrophe, with and without
// --no-guard. Two tests build a worksheet in memory, export it, import the CSV again and compare
// the files byte for byte. The third feeds hand-written cells to import and checks the stored
// comment fields. Each test works in its own scratch folder, and the options of export and import
// have to match for the bytes to come back.
const std::string kHeader =
    "Catalog No,Description,Country,Issue Month,Issue Year,Face Value,Acq Month,Acq Year,Type,"
    "Condition,Number Owned,Purchase Price,Market Value,Total Value,Comment\r\n";

// DefaultConfiguration runs first because the setters after it replace two of the values it fills
// in.
std::string Worksheet(const std::vector<StampRecord>& lines) {
  SettingsRecord settings;
  PrinterRecord printer;
  DefaultConfiguration(settings, printer);
  settings.setVersionText("1.8");
  settings.setStampCount(100);
  return WorksheetFile(settings, printer, lines);
}

std::vector<StampRecord> FormulaLines() {
  std::vector<StampRecord> lines(2);
  lines[0] = TypedLine("'=x", "=1+1");
  lines[0].setCountry("+44");
  lines[0].setStampType("-used");
  lines[0].setCondition("'quoted");
  lines[0].setComment("@A1");
  lines[0].setAcqYear(-3);  // a number: never guarded
  // The inner quotes are there to be doubled in the CSV, on top of the guarding.
  lines[1] = TypedLine("2", "=HYPERLINK(\"x\")");
  lines[1].setComment("a=b");  // only the first character counts
  return lines;
}

TEST(CsvFormulaGuard, FormulaStartsExportGuardedAndImportAsTheyWere) {
  ScratchDir dir;
  std::string original = Worksheet(FormulaLines());
  WriteBytes(dir / "W.Stm", original);
  // The first 256 bytes hold the two configuration records. Import takes them from Albumist.Stm,
  // so the copy can match the original from its first byte.
  WriteBytes(dir / "Albumist.Stm", original.substr(0, 256));
  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm", "-o", "w.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // A leading apostrophe is guarded too: '=x leaves as ''=x, so taking one away on import gives
  // back '=x and not =x.
  EXPECT_EQ(ReadBytes(dir / "w.csv"),
            kHeader +
                "\"''=x\",\"'=1+1\",\"'+44\",,,,,-3,\"'-used\",\"''quoted\",,,,,\"'@A1\"\r\n"
                "\"2\",\"'=HYPERLINK(\"\"x\"\")\",,,,,,,,,,,,,\"a=b\"\r\n");

  RunResult back = RunCsvTool(dir.path(), {"import", "w.csv", "-o", "BACK.Stm"});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(back.err, "");
  EXPECT_TRUE(ReadBytes(dir / "BACK.Stm") == original) << "worksheet bytes differ";
}

TEST(CsvFormulaGuard, NoGuardWritesAndReadsTextsAsTheyAre) {
  ScratchDir dir;
  std::string original = Worksheet(FormulaLines());
  WriteBytes(dir / "W.Stm", original);
  WriteBytes(dir / "Albumist.Stm", original.substr(0, 256));
  RunResult run = RunCsvTool(dir.path(), {"export", "W.Stm", "--no-guard"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kHeader +
                         "\"'=x\",\"=1+1\",\"+44\",,,,,-3,\"-used\",\"'quoted\",,,,,\"@A1\"\r\n"
                         "\"2\",\"=HYPERLINK(\"\"x\"\")\",,,,,,,,,,,,,\"a=b\"\r\n");
  WriteBytes(dir / "raw.csv", run.out);
  // Import needs --no-guard as well, or the cell '=x would lose its own apostrophe and be stored
  // as =x.
  RunResult back = RunCsvTool(dir.path(), {"import", "raw.csv", "-o", "BACK.Stm", "--no-guard"});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_TRUE(ReadBytes(dir / "BACK.Stm") == original) << "worksheet bytes differ";
}

TEST(CsvFormulaGuard, ImportRemovesOneApostropheBeforeAFormulaStartOnly) {
  struct Case {
    const char* cell;
    const char* guarded;    // stored by default
    const char* unguarded;  // stored with --no-guard
  };
  // An apostrophe goes only when a formula start or another apostrophe follows, so 'abc and a lone
  // ' stay. Blanks around the cell do not hide it, and a tab counts as a formula start but is
  // stored as a blank.
  const Case cases[] = {
      {"'=x", "=x", "'=x"},     {"''=x", "'=x", "''=x"}, {"'''", "''", "'''"},
      {"'abc", "'abc", "'abc"}, {"'", "'", "'"},         {"  '@A1 ", "@A1", "'@A1"},
      {"'-5", "-5", "'-5"},     {"'+", "+", "'+"},       {"'\tx", "x", "' x"},
      {"= 1", "= 1", "= 1"},
  };
  std::string csv = "Catalog No,Comment\n";
  for (const Case& c : cases) csv += std::string("1,\"") + c.cell + "\"\n";
  ScratchDir dir;
  WriteBytes(dir / "in.csv", csv);
  for (bool guard : {true, false}) {
    // The second pass writes over the OUT.Stm of the first, hence --force.
    std::vector<std::string> args = {"import", "in.csv", "-o", "OUT.Stm", "--force"};
    if (!guard) args.push_back("--no-guard");
    RunResult run = RunCsvTool(dir.path(), args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string file = ReadBytes(dir / "OUT.Stm");
    // Ten cases give 256 + 10 * 128 = 1536 bytes; stopping on another size keeps the copies below
    // within the file.
    ASSERT_EQ(file.size(), 256 + std::size(cases) * 128);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].cell);
      StampRecord line;
      std::memcpy(line.bytes.data(), file.data() + 256 + i * 128, 128);
      StampRecord want;
      want.setComment(guard ? cases[i].guarded : cases[i].unguarded);
      EXPECT_EQ(line.comment(), want.comment()) << (guard ? "guarded" : "--no-guard");
    }
  }
}

}  // namespace
}  // namespace albumist::csvtest
