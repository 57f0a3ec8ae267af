// The configuration records and line count an imported worksheet file gets.
#include <gtest/gtest.h>

#include <cstring>

#include "csv_test_support.h"
#include "files/configuration.h"
#include "model/default_configuration.h"

namespace albumist::csvtest {
namespace {

// Numbers the data rows from 1 to n, so Rows(0) is a header with no rows beneath it.
std::string Rows(int n) {
  std::string csv = "Catalog No,Description\n";
  for (int i = 1; i <= n; ++i) csv += std::to_string(i) + ",x\n";
  return csv;
}

struct Records {
  SettingsRecord settings;
  PrinterRecord printer;
};

// Splits off the two 128-byte configuration records at the front. The file must hold at least 256
// bytes, because both copies read fixed lengths.
Records RecordsOf(const std::string& file) {
  Records r;
  std::memcpy(r.settings.bytes.data(), file.data(), 128);
  std::memcpy(r.printer.bytes.data(), file.data() + 128, 128);
  return r;
}

// A failed run is reported but does not stop the caller, which then gets whatever OUT.Stm holds,
// or an empty string if there is none.
std::string ImportFile(ScratchDir& dir, const std::string& csv) {
  WriteBytes(dir / "in.csv", csv);
  RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm", "--force"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return ReadBytes(dir / "OUT.Stm");
}

TEST(CsvImportConfiguration, WithoutAConfigurationFileTheDefaultsHeadTheFile) {
  Records defaults;
  DefaultConfiguration(defaults.settings, defaults.printer);
  ScratchDir dir;
  std::string file = ImportFile(dir, Rows(3));
  // Two configuration records and three lines make 640 bytes; the worksheet's stamp count of 100
  // does not pad the file.
  ASSERT_EQ(file.size(), 5u * 128);
  Records r = RecordsOf(file);
  EXPECT_EQ(r.printer, defaults.printer);
  // Three rows need far fewer, but a stamp count below 100 is raised to 100.
  defaults.settings.setStampCount(std::max<std::int16_t>(defaults.settings.stampCount(), 100));
  EXPECT_EQ(r.settings, defaults.settings);
}

TEST(CsvImportConfiguration, TheConfigurationFileIsUsedAsTheProgramWouldSaveIt) {
  Records defaults;
  DefaultConfiguration(defaults.settings, defaults.printer);
  Records config;
  config.settings.setVersionText("0.9");
  config.settings.setReservedWord(7);
  config.settings.setStampCount(250);
  config.settings.bytes[SettingsRecord::kFiller2] = 0xAB;
  config.settings.setUserTypeName(0, "Airmail");
  // Type name 3 assigned blanks stays blank; type name 2 and condition name 3, never assigned,
  // get the built-in names as the program's menu would show and save them.
  config.settings.setUserTypeName(2, "");
  config.settings.setUserConditionName(0, "Superb");
  config.settings.setUserConditionName(1, "Faulty");
  config.printer.setActivePrinter(7);
  config.printer.setLabel(1, "Dot");
  config.printer.setCodes(1, "\x1b@");
  ScratchDir dir;
  // Found whatever the letter case of its name.
  WriteBytes(dir / "albumist.STM", WorksheetFile(config.settings, config.printer, {}));

  // Ten rows fit within the configured 250 lines, so the stamp count must come through unchanged.
  Records r = RecordsOf(ImportFile(dir, Rows(10)));
  // Starting from a copy of the configuration means everything not overridden below has to survive
  // the import, including the reserved word and the filler byte 0xAB.
  Records expected = config;
  expected.settings.setVersionText("1.8");
  expected.settings.setUserTypeName(1, defaults.settings.userTypeName(1));
  expected.settings.setUserConditionName(2, defaults.settings.userConditionName(2));
  expected.printer.setActivePrinter(1);
  EXPECT_EQ(r.settings, expected.settings);
  EXPECT_EQ(r.printer, expected.printer);
}

TEST(CsvImportConfiguration, LineCount) {
  struct Case {
    int configured;  // 0: no configuration file
    int rows;
    int stampCount;
  };
  // The configured count is first held between 100 and 3000: 50 gives 100 and 5000 gives 3000. If
  // the rows still fit, it stays, as 250 does for 250 rows. Otherwise the count becomes the rows
  // plus 5, at most 3000: 251 gives 256, and 2996 gives 3000 instead of 3001.
  const Case cases[] = {
      {0, 0, 100},     {0, 98, 100},     {0, 101, 106},      {0, 2996, 3000},
      {0, 3000, 3000}, {250, 10, 250},   {250, 250, 250},    {250, 251, 256},
      {50, 10, 100},   {5000, 10, 3000}, {3000, 3000, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.configured) + " " + std::to_string(c.rows));
    ScratchDir dir;
    if (c.configured) {
      Records config;
      DefaultConfiguration(config.settings, config.printer);
      config.settings.setStampCount(static_cast<std::int16_t>(c.configured));
      WriteBytes(dir / "Albumist.Stm", WorksheetFile(config.settings, config.printer, {}));
    }
    std::string file = ImportFile(dir, Rows(c.rows));
    // The size follows the rows and not the stamp count: 101 rows take 103 records, although the
    // settings say 106 lines.
    EXPECT_EQ(file.size(), (2u + c.rows) * 128);
    EXPECT_EQ(RecordsOf(file).settings.stampCount(), c.stampCount);
  }
}

}  // namespace
}  // namespace albumist::csvtest
