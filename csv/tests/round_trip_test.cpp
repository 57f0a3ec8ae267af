// Export then import gives back the worksheet file; import then export gives back the CSV.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "csv_test_support.h"
#include "exchange_text.h"
#include "files/configuration.h"
#include "model/default_configuration.h"

namespace albumist::csvtest {
namespace {

std::string MaskReserved(std::string file) {
  for (std::size_t r = 2 * 128; r + 128 <= file.size(); r += 128)
    std::memset(&file[r + StampRecord::kReserved], 0, StampRecord::kReservedWidth);
  return file;
}

// Lines as the program leaves them: texts typed (no blanks around them, the catalogue number
// right-justified) or never assigned, any number a field holds (NaN and infinities too, months and
// years anywhere in their range), the total refreshed, the reserved bytes whatever an older file
// carried.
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
                                  : AnyFrom<float, std::uint32_t>());
    line.setPurchasePrice(Chance(0.5) ? Pick(0, 9999999) / 100.0
                                      : AnyFrom<double, std::uint64_t>());
    line.setMarketValue(Chance(0.5) ? Pick(-999, 9999999) / 100.0
                                    : AnyFrom<double, std::uint64_t>());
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
  std::int16_t Month() {
    if (Chance(0.1)) return static_cast<std::int16_t>(Pick(-32768, 32767));
    return static_cast<std::int16_t>(Chance(0.3) ? 0 : Pick(1, 12));
  }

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
  // Any bit pattern but a negative zero (which comes back as zero); one in ten an infinity or a
  // NaN with a random payload.
  template <typename F, typename U>
  F AnyFrom() {
    for (;;) {
      U bits = static_cast<U>(std::uniform_int_distribution<std::uint64_t>()(random_));
      if (Chance(0.1)) bits |= std::bit_cast<U>(std::numeric_limits<F>::infinity());
      if (Chance(0.3)) bits &= std::bit_cast<U>(std::numeric_limits<F>::infinity()) | ~(~U{0} >> 1);
      F v = std::bit_cast<F>(bits);
      if (!(v == 0 && std::signbit(v))) return v;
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

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Standard error holds nothing but warnings (values the worksheet shows blank or as asterisks).
void ExpectOnlyWarnings(const std::string& err) {
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    std::string line = err.substr(start, end - start);
    ASSERT_EQ(line.rfind("albumist-csv: warning: sheet.csv: row ", 0), 0u) << line;
    start = end == std::string::npos ? err.size() : end + 1;
  }
}

struct RoundTrip {
  std::string csv;   // the first export
  std::string copy;  // the worksheet file imported from it
};

// Export, import with the worksheet's own configuration records as the configuration file, then
// export the import and compare the CSV texts.
RoundTrip ExportImportExport(const std::string& worksheet,
                             const std::vector<std::string>& exportOptions = {},
                             const std::vector<std::string>& importOptions = {}) {
  ScratchDir dir;
  WriteBytes(dir / "ORIGINAL.Stm", worksheet);
  WriteBytes(dir / "Albumist.Stm", worksheet.substr(0, 256));

  RunResult exported =
      RunCsvTool(dir.path(), With({"export", "ORIGINAL.Stm", "-o", "sheet.csv"}, exportOptions));
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  RunResult imported =
      RunCsvTool(dir.path(), With({"import", "sheet.csv", "-o", "COPY.Stm"}, importOptions));
  EXPECT_EQ(imported.exitCode, 0) << imported.err.substr(0, 2000);
  ExpectOnlyWarnings(imported.err);

  RoundTrip trip{ReadBytes(dir / "sheet.csv"), ReadBytes(dir / "COPY.Stm")};
  RunResult again = RunCsvTool(dir.path(), With({"export", "COPY.Stm"}, exportOptions));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(again.out == trip.csv) << "CSV texts differ";
  return trip;
}

// The round trip gives back the worksheet file (`expected`, when given, otherwise the original)
// apart from the reserved bytes, which import writes as zero.
void ExpectRoundTrip(const std::string& worksheet, const std::string& expected = {}) {
  std::string copy = ExportImportExport(worksheet).copy;
  const std::string& want = expected.empty() ? worksheet : expected;
  ASSERT_EQ(copy.size(), want.size());
  EXPECT_TRUE(MaskReserved(copy) == MaskReserved(want)) << "worksheet bytes differ";
  for (std::size_t r = 2 * 128; r < copy.size(); r += 128)
    ASSERT_EQ(copy.substr(r + StampRecord::kReserved, 8), std::string(8, '\0'));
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
  lines[3].setMarketValue(-0.0);  // exported as zero is, so it comes back as zero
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
  lines[5].setIssueMonth(-3);
  lines[5].setAcqMonth(32767);
  lines[5].setIssueYear(-32768);
  lines[5].setAcqYear(1840);
  lines[5].setFaceValue(-std::numeric_limits<float>::infinity());
  lines[5].setPurchasePrice(std::numeric_limits<double>::quiet_NaN());
  lines[5].setMarketValue(std::numeric_limits<double>::infinity());
  lines[5].setNumberOwned(0);
  lines[5].setTotalValue(0 * std::numeric_limits<double>::infinity());
  Configuration c = SavedConfiguration(150);
  std::vector<StampRecord> expected = lines;
  expected[3].setMarketValue(0.0);
  expected[3].setTotalValue(0.0);
  ExpectRoundTrip(WorksheetFile(c.settings, c.printer, lines),
                  WorksheetFile(c.settings, c.printer, expected));
}

// Every byte of every line random: texts of any bytes (NUL and blanks around and inside
// included), every number field any bit pattern, NaN and infinities among them. The CSV of the
// import is the CSV that was imported, byte for byte, and every number field holds the value it
// was exported from (a negative zero gives zero).
class LineBytes {
 public:
  explicit LineBytes(unsigned seed) : random_(seed) {}

  StampRecord Next() {
    StampRecord line;
    for (auto& b : line.bytes) b = static_cast<std::uint8_t>(random_());
    // Exponents at the ends of their range, where NaN, infinities and subnormals are.
    for (int offset : {StampRecord::kPurchasePrice, StampRecord::kMarketValue}) {
      if (random_() % 4 == 0) line.bytes[offset + 7] |= 0x7F, line.bytes[offset + 6] |= 0xF0;
      if (random_() % 4 == 0) line.bytes[offset + 7] &= 0x80, line.bytes[offset + 6] &= 0x0F;
    }
    if (random_() % 4 == 0)
      line.bytes[StampRecord::kFaceValue + 3] |= 0x7F,
          line.bytes[StampRecord::kFaceValue + 2] |= 0x80;
    // Some never-assigned texts, some unused lines.
    for (int offset : {StampRecord::kCatalogNo, StampRecord::kDescription, StampRecord::kCountry,
                       StampRecord::kStampType, StampRecord::kCondition, StampRecord::kComment})
      if (random_() % 5 == 0) line.bytes[offset] = 0;
    return line;
  }

 private:
  std::mt19937_64 random_;
};

std::vector<std::uint64_t> NumberFields(const StampRecord& line) {
  auto zeroed = [](auto v) { return v == 0 ? decltype(v){0} : v; };
  return {std::bit_cast<std::uint16_t>(line.issueMonth()),
          std::bit_cast<std::uint16_t>(line.issueYear()),
          std::bit_cast<std::uint32_t>(zeroed(line.faceValue())),
          std::bit_cast<std::uint16_t>(line.acqMonth()),
          std::bit_cast<std::uint16_t>(line.acqYear()),
          std::bit_cast<std::uint32_t>(line.numberOwned()),
          std::bit_cast<std::uint64_t>(zeroed(line.purchasePrice())),
          std::bit_cast<std::uint64_t>(zeroed(line.marketValue()))};
}

// The texts as a spreadsheet shows them: without the blanks and NUL bytes that fill a field.
std::vector<std::string> TextCells(const StampRecord& line) {
  std::vector<std::string> cells;
  for (std::string_view field : {line.catalogNo(), line.description(), line.country(),
                                 line.stampType(), line.condition(), line.comment()})
    cells.push_back(field[0] == '\0' ? "(never assigned)" : exchange::FieldToCell(field));
  return cells;
}

TEST(CsvRoundTrip, EveryFieldOverItsWholeStoredRange) {
  struct Variant {
    const char* name;
    std::vector<std::string> exportOptions, importOptions;
  };
  const Variant variants[] = {
      {"comma", {}, {}},
      {"semicolon, found by import", {"--delimiter", "semicolon"}, {}},
      {"tab, named on import", {"--delimiter", "tab"}, {"--delimiter", "tab"}},
      {"unguarded", {"--no-guard"}, {"--no-guard"}},
  };
  unsigned seed = 7;
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    LineBytes generate(seed++);
    std::vector<StampRecord> lines;
    for (int k = 0; k < 3000; ++k) lines.push_back(generate.Next());
    lines.back().bytes[StampRecord::kCatalogNo] = 'A';
    lines.back().bytes[StampRecord::kDescription] = 'B';
    Configuration c = SavedConfiguration(3000);
    RoundTrip trip = ExportImportExport(WorksheetFile(c.settings, c.printer, lines),
                                        v.exportOptions, v.importOptions);
    ASSERT_EQ(trip.copy.size(), 256u + 3000u * 128);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      StampRecord copy;
      std::memcpy(copy.bytes.data(), trip.copy.data() + 256 + k * 128, 128);
      ASSERT_EQ(NumberFields(copy), NumberFields(lines[k])) << "line " << k + 1;
      ASSERT_EQ(TextCells(copy), TextCells(lines[k])) << "line " << k + 1;
    }
  }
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
