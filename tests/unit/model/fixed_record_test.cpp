/*
 * Pins the byte layout of the 128-byte records: numbers go in through the setters and are checked
 * both in the raw bytes and through the getters. Texts are written too short and too long, to show
 * the padding and the cutting. Equality is then tried with a single byte changed.
 */
#include "model/fixed_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "model/config_records.h"
#include "model/stamp_record.h"

namespace albumist {
namespace {

TEST(FixedRecords, FieldsLieLittleEndianAtTheirOffsets) {
  StampRecord r;
  // In two's complement -2 in 16 bits is 0xFFFE, so the low byte FE comes first and FF after it.
  r.setIssueYear(-2);
  r.setNumberOwned(0x01020304);
  r.setMarketValue(1.0);
  r.setFaceValue(1.0f);
  EXPECT_EQ(r.bytes[StampRecord::kIssueYear], 0xFE);
  EXPECT_EQ(r.bytes[StampRecord::kIssueYear + 1], 0xFF);
  EXPECT_EQ(r.bytes[StampRecord::kNumberOwned], 0x04);
  EXPECT_EQ(r.bytes[StampRecord::kNumberOwned + 3], 0x01);
  EXPECT_EQ(r.bytes[StampRecord::kMarketValue + 7], 0x3F);  // 1.0 = 3FF0 0000 0000 0000
  EXPECT_EQ(r.bytes[StampRecord::kMarketValue + 6], 0xF0);
  EXPECT_EQ(r.bytes[StampRecord::kFaceValue + 3], 0x3F);  // 1.0f = 3F80 0000
  EXPECT_EQ(r.bytes[StampRecord::kFaceValue + 2], 0x80);
  EXPECT_EQ(r.issueYear(), -2);
  EXPECT_EQ(r.numberOwned(), 0x01020304);
  EXPECT_EQ(r.marketValue(), 1.0);
  EXPECT_EQ(r.faceValue(), 1.0f);
}

TEST(FixedRecords, TextsAreRawAndAssignedTheirWholeWidth) {
  SettingsRecord s;
  // The length 13 is given because a string_view made from the literal alone would end at its
  // first NUL and be empty.
  EXPECT_EQ(s.userTypeName(1), std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0", 13));
  s.setUserTypeName(1, "Perfin");
  EXPECT_EQ(s.userTypeName(1), "Perfin       ");
  EXPECT_EQ(s.userTypeName(0)[0], '\0');  // the neighbours are untouched
  EXPECT_EQ(s.userTypeName(2)[0], '\0');
  PrinterRecord p;
  p.setCodes(3, std::string(40, 'x'));  // cut to 30
  EXPECT_EQ(p.codes(3), std::string(30, 'x'));
  EXPECT_EQ(p.bytes[PrinterRecord::kFiller4], 0);
  p.setLabel(2, "Laser");
  EXPECT_EQ(p.label(2), "Laser   ");
}

TEST(FixedRecords, EqualWhenEveryByteIs) {
  StampRecord a, b;
  EXPECT_EQ(a, b);
  b.bytes[StampRecord::kReserved + 7] = 1;  // reserved bytes count too
  EXPECT_NE(a, b);
  static_assert(sizeof(StampRecord) == 128 && sizeof(SettingsRecord) == 128 &&
                sizeof(PrinterRecord) == 128);
}

}  // namespace
}  // namespace albumist
