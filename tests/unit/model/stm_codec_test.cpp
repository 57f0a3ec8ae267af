/*
 * Checks the byte layout of a worksheet file in both directions: a settings record and a printer
 * record of 128 bytes each, then one 128-byte record for each line. FileOf joins Line's records
 * itself, so decoding is tested on bytes the encoder did not make. Encoding is checked against the
 * layout and once by a round trip. The last tests cover the helpers that work on a Worksheet's
 * line bytes in place, where index 0 and the spares must stay out of reach.
 */
#include "model/stm_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/default_configuration.h"

namespace albumist {
namespace {

// Each number gives a different record, so a line loaded at the wrong index cannot compare equal.
// The reserved byte takes the low eight bits of n and shows whether a byte set directly survives
// too.
StampRecord Line(int n) {
  StampRecord r;
  r.setCatalogNo(std::to_string(n));
  r.setDescription("line " + std::to_string(n));
  r.setNumberOwned(n);
  r.bytes[StampRecord::kReserved] = static_cast<std::uint8_t>(n);  // kept as read
  return r;
}

// Joins the raw records in file order, then adds filler bytes that act as a cut-off record: 3
// lines and 50 extra bytes give 256 + 384 + 50 = 690. storedCount is independent of lineRecords,
// so the two can disagree; it must fit in 16 bits.
std::vector<std::uint8_t> FileOf(int storedCount, int lineRecords, int extraBytes) {
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.setStampCount(static_cast<std::int16_t>(storedCount));
  s.setUserTypeName(0, "Perfin");
  std::vector<std::uint8_t> bytes(s.bytes.begin(), s.bytes.end());
  bytes.insert(bytes.end(), pr.bytes.begin(), pr.bytes.end());
  for (int n = 1; n <= lineRecords; ++n) {
    const StampRecord r = Line(n);
    bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  }
  bytes.insert(bytes.end(), static_cast<std::size_t>(extraBytes), std::uint8_t{'T'});
  return bytes;
}

TEST(StmCodec, LinesFollowTheTwoConfigurationRecords) {
  EXPECT_EQ(stm::kHeadSize, 256u);
  EXPECT_EQ(stm::LineOffset(1), 256u);
  EXPECT_EQ(stm::LineOffset(3000), 128u * 3001);
}

TEST(StmCodec, DecodeFillsTheLinesAsALoadDoes) {
  struct Case {
    const char* what;
    int storedCount, lineRecords, extraBytes, countInUse;
    int expectedCount, expectedLoaded;
  };
  // The sheet gets the larger of the stored count and the count in use: 150 with 300 in use gives
  // 300, and -5 with 100 gives 100. Records are loaded only when whole and only up to that count,
  // so 110 records with a count of 100 give 100 lines.
  const Case cases[] = {
      {"only the configuration records", 150, 0, 0, 100, 150, 0},
      {"smaller count than in use", 150, 3, 0, 300, 300, 3},
      {"truncated last record", 200, 3, 50, 100, 200, 3},
      {"half a first record", 200, 0, 127, 100, 200, 0},
      {"more records than its count: spares stay zero", 100, 110, 0, 100, 100, 100},
      {"negative count", -5, 2, 0, 100, 100, 2},
      {"largest count", 32767, 2, 0, 100, 32767, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> bytes = FileOf(c.storedCount, c.lineRecords, c.extraBytes);
    const std::optional<stm::Image> image = stm::Decode(bytes, c.countInUse);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->settings.stampCount(), c.expectedCount);
    EXPECT_EQ(image->settings.userTypeName(0), "Perfin       ");
    EXPECT_EQ(image->sheet.LastLine(), c.expectedCount);
    EXPECT_EQ(std::vector<std::uint8_t>(image->printer.bytes.begin(), image->printer.bytes.end()),
              std::vector<std::uint8_t>(bytes.begin() + 128, bytes.begin() + 256));
    EXPECT_EQ(image->sheet[0], StampRecord{});
    for (int n = 1; n <= c.expectedLoaded; ++n) ASSERT_EQ(image->sheet[n], Line(n)) << n;
    // Runs to UpperBound, not LastLine, so the spare records are checked as well.
    for (int n = c.expectedLoaded + 1; n <= image->sheet.UpperBound(); ++n)
      ASSERT_EQ(image->sheet[n], StampRecord{}) << n;
  }
}

TEST(StmCodec, DecodeNeedsBothConfigurationRecords) {
  for (std::size_t size : {0u, 1u, 128u, 255u}) {
    const std::vector<std::uint8_t> bytes(size, 1);
    EXPECT_FALSE(stm::Decode(bytes, 100).has_value()) << size;
  }
}

TEST(StmCodec, SavedStampCountCoversTheLastUsedLine) {
  struct Case {
    int count, last, expected;
  };
  // A last used line above the count raises it to that line plus 5: 120 gives 125. The sum is
  // capped at 32767, the largest signed 16-bit value, so 32765 does not give 32770.
  const Case cases[] = {{100, 0, 100},      {100, 100, 100},     {100, 120, 125},
                        {3000, 2999, 3000}, {100, 32765, 32767}, {100, 32767, 32767}};
  for (const Case& c : cases)
    EXPECT_EQ(stm::SavedStampCount(c.count, c.last), c.expected) << c.count << " " << c.last;
}

TEST(StmCodec, EncodeWritesTheRecordsUpToTheLastUsedLine) {
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.setStampCount(100);
  pr.bytes[127] = 0x5A;
  Worksheet sheet(100);
  EXPECT_EQ(stm::Encode(s, pr, sheet).size(), 256u);  // no used line: the two records only

  for (int n = 1; n <= 4; ++n) sheet[n] = Line(n);
  sheet[3].bytes[StampRecord::kDescription] = 0;  // not used, but below the last used line
  sheet[6].setCatalogNo("6");                     // not used, after it: not written
  const std::vector<std::uint8_t> bytes = stm::Encode(s, pr, sheet);
  ASSERT_EQ(bytes.size(), 128u * 6);
  EXPECT_TRUE(std::equal(s.bytes.begin(), s.bytes.end(), bytes.begin()));
  EXPECT_TRUE(std::equal(pr.bytes.begin(), pr.bytes.end(), bytes.begin() + 128));
  for (int n = 1; n <= 4; ++n)
    EXPECT_TRUE(std::equal(sheet[n].bytes.begin(), sheet[n].bytes.end(),
                           bytes.begin() + static_cast<long>(stm::LineOffset(n))))
        << n;

  const std::optional<stm::Image> back = stm::Decode(bytes, 100);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(stm::Encode(back->settings, back->printer, back->sheet), bytes);
}

// A writer that chose its lines itself (albumist-csv's import) gets every one of them, unused
// lines included, and the stored stampCount as it set it.
TEST(StmCodec, EncodeLinesWritesEveryLineGiven) {
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.setStampCount(100);
  std::vector<StampRecord> lines = {Line(1), StampRecord{}, Line(3)};
  lines[2].bytes[StampRecord::kDescription] = 0;  // not used either
  const std::vector<std::uint8_t> bytes = stm::EncodeLines(s, pr, lines);
  ASSERT_EQ(bytes.size(), 128u * 5);
  EXPECT_EQ(LoadI16(&bytes[SettingsRecord::kStampCount]), 100);
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(std::equal(lines[n - 1].bytes.begin(), lines[n - 1].bytes.end(),
                           bytes.begin() + static_cast<long>(stm::LineOffset(n))))
        << n;
  EXPECT_EQ(stm::EncodeLines(s, pr, {}).size(), 256u);
}

TEST(StmCodec, EncodeRaisesAStampCountBelowTheLastUsedLine) {
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.setStampCount(100);
  Worksheet sheet(150);
  sheet[120] = Line(120);
  const std::vector<std::uint8_t> bytes = stm::Encode(s, pr, sheet);
  ASSERT_EQ(bytes.size(), 128u * 122);
  EXPECT_EQ(LoadI16(&bytes[SettingsRecord::kStampCount]), 125);
  EXPECT_EQ(s.stampCount(), 100);  // the caller's record is left alone
}

TEST(StmCodec, LineAreaIsTheArrayWithoutIndexZeroAndTheSpares) {
  Worksheet sheet(100);
  const std::span<std::uint8_t> area = stm::LineArea(sheet);
  EXPECT_EQ(area.data(), sheet[1].bytes.data());
  EXPECT_EQ(area.size(), 100u * 128);
  EXPECT_EQ(stm::LineBytes(sheet, 0).size(), 0u);
  EXPECT_EQ(stm::LineBytes(sheet, 7).size(), 7u * 128);
  EXPECT_EQ(stm::LineBytes(sheet, 500).size(), 100u * 128);  // never past the last line
}

TEST(StmCodec, KeepWholeLinesClearsAPartialRecord) {
  Worksheet sheet(100);
  const std::span<std::uint8_t> area = stm::LineArea(sheet);
  std::fill(area.begin(), area.begin() + 128 * 2 + 60, std::uint8_t{7});
  EXPECT_EQ(stm::KeepWholeLines(sheet, 128 * 2 + 60), 2);
  EXPECT_EQ(sheet[2].bytes[127], 7);
  EXPECT_EQ(sheet[3], StampRecord{});
  EXPECT_EQ(stm::KeepWholeLines(sheet, 128 * 100), 100);
  EXPECT_EQ(stm::KeepWholeLines(sheet, 0), 0);
}

}  // namespace
}  // namespace albumist
