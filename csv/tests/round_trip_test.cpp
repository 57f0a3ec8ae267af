// Export then import gives back the worksheet file; import then export gives back the CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "csv_test_support.h"
#include "files/configuration.h"

namespace albumist::csvtest {
namespace {

std::string MaskReserved(std::string file) {
  for (std::size_t r = 2 * 128; r + 128 <= file.size(); r += 128)
    std::memset(&file[r + StampRecord::kReserved], 0, StampRecord::kReservedWidth);
  return file;
}

// Lines as the program leaves them: texts typed (no blanks around them, the catalogue number
// right-justified) or never assigned, any finite number, the total refreshed, the reserved bytes
// whatever an older file carried.
class LineGenerator {
 public:
  explicit LineGenerator(unsigned seed) : random_(seed) {}

  StampRecord Next() {
    StampRecord line;
    if (Chance(0.9)) line.setCatalogNo(RightJustified(Text(8)));
    if (Chance(0.9)) line.setDescription(Text(20));
    if (Chance(0.7)) line.setCountry(Text(7));
    if (Chance(0.7)) line.setStampType(Text(15));
    if (Chance(0.7)) line.setCondition(Text(10));
    if (Chance(0.5)) line.setComment(Text(20));
    line.setIssueMonth(Month());
    line.setAcqMonth(Month());
    line.setIssueYear(static_cast<std::int16_t>(Pick(-32768, 32767)));
    line.setAcqYear(static_cast<std::int16_t>(Chance(0.5) ? Pick(0, 99) : Pick(-32768, 32767)));
    line.setNumberOwned(Chance(0.5) ? Pick(0, 50) : Pick(INT32_MIN, INT32_MAX));
    line.setFaceValue(Chance(0.5) ? static_cast<float>(Pick(0, 99999)) / 100.0f
                                  : FiniteFrom<float, std::uint32_t>());
    line.setPurchasePrice(Chance(0.5) ? Pick(0, 9999999) / 100.0
                                      : FiniteFrom<double, std::uint64_t>());
    line.setMarketValue(Chance(0.5) ? Pick(-999, 9999999) / 100.0
                                    : FiniteFrom<double, std::uint64_t>());
    line.setTotalValue(static_cast<double>(line.numberOwned()) * line.marketValue());
    for (int i = 0; i < StampRecord::kReservedWidth; ++i)
      line.bytes[StampRecord::kReserved + i] = static_cast<std::uint8_t>(Pick(0, 255));
    return line;
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  long long Pick(long long lo, long long hi) {
    return std::uniform_int_distribution<long long>(lo, hi)(random_);
  }
  std::int16_t Month() { return static_cast<std::int16_t>(Chance(0.3) ? 0 : Pick(1, 12)); }

  // Any byte a stored text can hold: printable ASCII, the pictures of codes 1-31 and 127, and
  // the upper half (accents, box drawing, Greek); blanks inside but not around.
  std::string Text(int width) {
    std::string s;
    int length = static_cast<int>(Pick(0, width));
    for (int i = 0; i < length; ++i) {
      int b = Chance(0.6) ? static_cast<int>(Pick(32, 126)) : static_cast<int>(Pick(1, 255));
      s += static_cast<char>(b);
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }
  static std::string RightJustified(const std::string& s) {
    return std::string(8 - s.size(), ' ') + s;
  }
  template <typename F, typename U>
  F FiniteFrom() {
    for (;;) {
      U bits = static_cast<U>(std::uniform_int_distribution<std::uint64_t>()(random_));
      F v;
      std::memcpy(&v, &bits, sizeof v);
      if (std::isfinite(v)) return v;
    }
  }

  std::mt19937_64 random_;
};

struct Configuration {
  SettingsRecord settings;
  PrinterRecord printer;
};

Configuration SavedConfiguration(int stampCount) {
  Configuration c;
  DefaultConfiguration(c.settings, c.printer);
  c.settings.setVersionText("1.8");
  c.settings.setReservedWord(1);
  c.settings.setStampCount(static_cast<std::int16_t>(stampCount));
  c.settings.setUserTypeName(0, "Airmail");
  c.settings.setUserTypeName(1, "Booklet");
  c.settings.setUserTypeName(2, "Coil");
  c.settings.setUserConditionName(0, "Superb");
  c.settings.setUserConditionName(1, "Faulty");
  c.settings.setUserConditionName(2, "Repaired");
  c.printer.setActivePrinter(2);
  c.printer.setLabel(2, "Laser");
  c.printer.setCodes(2,
                     "\x1b"
                     "E\x1b&l1O");
  return c;
}

// Export, import with the worksheet's own configuration records as the configuration file,
// compare; then export the import and compare the CSV texts.
void ExpectRoundTrip(const std::string& worksheet) {
  ScratchDir dir;
  WriteBytes(dir / "ORIGINAL.Stm", worksheet);
  WriteBytes(dir / "Albumist.Stm", worksheet.substr(0, 256));

  RunResult exported = RunCsvTool(dir.path(), {"export", "ORIGINAL.Stm", "-o", "sheet.csv"});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  RunResult imported = RunCsvTool(dir.path(), {"import", "sheet.csv", "-o", "COPY.Stm"});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.err, "");

  std::string copy = ReadBytes(dir / "COPY.Stm");
  ASSERT_EQ(copy.size(), worksheet.size());
  EXPECT_TRUE(MaskReserved(copy) == MaskReserved(worksheet)) << "worksheet bytes differ";
  for (std::size_t r = 2 * 128; r < copy.size(); r += 128)
    ASSERT_EQ(copy.substr(r + StampRecord::kReserved, 8), std::string(8, '\0'));

  RunResult again = RunCsvTool(dir.path(), {"export", "COPY.Stm"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(again.out == ReadBytes(dir / "sheet.csv")) << "CSV texts differ";
}

TEST(CsvRoundTrip, Random3000LineWorksheet) {
  LineGenerator generate(20261220);
  std::vector<StampRecord> lines;
  for (int k = 0; k < 3000; ++k) lines.push_back(generate.Next());
  // The last line has to be a used one: the file ends at the last used line.
  lines.back().setCatalogNo("      77");
  lines.back().setDescription("Last line");
  Configuration c = SavedConfiguration(3000);
  ExpectRoundTrip(WorksheetFile(c.settings, c.printer, lines));
}

TEST(CsvRoundTrip, UnusedLinesBetweenUsedOnesAndSpecialValues) {
  std::vector<StampRecord> lines(6);
  lines[0] = TypedLine("1", "");      // assigned empty description: still used
  lines[1].setCatalogNo("        ");  // an inserted line, description never typed
  // lines[2] never touched: all zero
  lines[3] = TypedLine("", "Blank catalogue");
  lines[3].setMarketValue(-0.0);
  lines[3].setNumberOwned(3);
  lines[3].setTotalValue(3 * -0.0);
  lines[4] = TypedLine("5", "Tiny values");
  lines[4].setFaceValue(std::numeric_limits<float>::denorm_min());
  lines[4].setPurchasePrice(std::numeric_limits<double>::denorm_min());
  lines[4].setMarketValue(std::numeric_limits<double>::max());
  lines[4].setNumberOwned(-1);
  lines[4].setTotalValue(-std::numeric_limits<double>::max());
  lines[5] = TypedLine("ABCDEFGH",
                       "\x01\x7f\xb0\xff \x84"
                       "end");
  Configuration c = SavedConfiguration(150);
  ExpectRoundTrip(WorksheetFile(c.settings, c.printer, lines));
}

TEST(CsvRoundTrip, EmptyWorksheet) {
  Configuration c = SavedConfiguration(100);
  ExpectRoundTrip(WorksheetFile(c.settings, c.printer, {}));
}

TEST(CsvRoundTrip, SampleWorksheet) {
  ScratchDir dir;
  std::filesystem::path sample = std::filesystem::path(ALBUMIST_BINARY_DIR) / "SAMPLE.Stm";
  std::filesystem::path maker = std::filesystem::path(ALBUMIST_BINARY_DIR) / "make-sample";
  if (!std::filesystem::exists(sample) && std::filesystem::exists(maker)) {
    sample = dir / "SAMPLE.Stm";
    ASSERT_EQ(std::system(("'" + maker.string() + "' '" + sample.string() + "'").c_str()), 0);
  }
  if (!std::filesystem::exists(sample)) GTEST_SKIP() << "no sample worksheet in this build";
  ExpectRoundTrip(ReadBytes(sample));
}

}  // namespace
}  // namespace albumist::csvtest
