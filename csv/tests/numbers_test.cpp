// Number cells: the texts export writes and what import reads from them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>

#include "exchange_numbers.h"

namespace albumist::exchange {
namespace {

// Checks the conversions between numbers and cell texts directly, without running the tool. Tables
// pin the exact text for chosen doubles, singles and integers, and random bit patterns go through
// writer and reader to show that no bit is lost. The last tests give the readers texts as people
// type them. A reader returns either the number or a NumberProblem, so each check first settles
// which of the two it holds.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CsvNumberText, DoublesArePlainFromOneTenMillionthToBelow1e17) {
  struct Case {
    double value;
    std::string text;
  };
  // Plain texts carry the shortest digits that identify the double, filled up with zeros:
  // 99999999999999984 is written 99999999999999980. A NaN other than the default one shows its
  // fraction bits in hexadecimal, with the sign in front, so 0xFFF800000000ABCD gives
  // -NaN(0x800000000abcd).
  const Case cases[] = {
      {500000, "500000"},
      {12.5, "12.5"},
      {-0.125, "-0.125"},
      {0.1, "0.1"},
      {1.5e-7, "0.00000015"},
      {1e16, "10000000000000000"},
      {12345678901234567.0, "12345678901234568"},
      {1e17, "1e+17"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.30000000000000004, "0.30000000000000004"},
      {1e-7, "0.0000001"},
      {-1.25e-7, "-0.000000125"},
      {9.5e-8, "9.5e-08"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {99999999999999984.0, "99999999999999980"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::quiet_NaN(), "-NaN"},
      {std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}), "NaN(0x1)"},
      {std::bit_cast<double>(std::uint64_t{0xFFF800000000ABCD}), "-NaN(0x800000000abcd)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DoubleCellText(c.value), c.text);
  }
}

TEST(CsvNumberText, SinglesUseTheirOwnShortestDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Widened to a double, 0.1f would need the digits 0.10000000149011612; as a single, 0.1 is
  // enough to find it again.
  const Case cases[] = {
      {0.1f, "0.1"},
      {500000.0f, "500000"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e16f, "10000000000000000"},
      {1e17f, "1e+17"},
      {1e-7f, "0.0000001"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::bit_cast<float>(std::uint32_t{0xFF800001}), "-NaN(0x1)"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SingleCellText(c.value), c.text);
  }
}

// A positive number gets no leading blank where a minus sign would stand.
TEST(CsvNumberText, IntegersHaveNoSignPosition) {
  EXPECT_EQ(IntegerCellText(12), "12");
  EXPECT_EQ(IntegerCellText(-32768), "-32768");
  EXPECT_EQ(IntegerCellText(2147483647), "2147483647");
}

// T is the floating type and U the unsigned integer of the same size. 200000 patterns are sampled
// from a fixed seed, so a failure repeats on the next run. The function has to return void because
// the ASSERT macros leave it with a plain return.
template <typename T, typename U>
void ExpectEveryBitPatternReadsBack(unsigned seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < 200000; ++i) {
    auto bits = static_cast<U>(random());
    // Exponents at the ends of the range, where the NaN, infinity and subnormal forms are.
    if (i % 4 == 0) bits |= static_cast<U>(~U{0} >> 1) & ~(static_cast<U>(~U{0}) >> 9);
    // Clears the exponent but keeps the sign: for singles the mask is 0x807FFFFF, which leaves
    // zero or a subnormal. For doubles the lowest three exponent bits survive, so exponents 0 to 7
    // occur.
    if (i % 4 == 1) bits &= static_cast<U>(~U{0}) >> 9 | ~(static_cast<U>(~U{0}) >> 1);
    T value = std::bit_cast<T>(bits);
    if (value == 0) continue;  // zero is an empty cell, whatever its sign
    std::string text;
    T back{};
    if constexpr (sizeof(T) == 8) {
      text = DoubleCellText(value);
      auto read = ReadDouble(text);
      ASSERT_TRUE(std::holds_alternative<T>(read)) << text;
      back = std::get<T>(read);
    } else {
      text = SingleCellText(value);
      auto read = ReadSingle(text);
      ASSERT_TRUE(std::holds_alternative<T>(read)) << text;
      back = std::get<T>(read);
    }
    // Bits are compared because a NaN never equals itself, and its sign and payload have to
    // survive too.
    ASSERT_EQ(std::bit_cast<U>(back), bits) << text;
    // Infinities and NaNs are left out: the hexadecimal payload of a NaN may contain the letter e
    // without having an exponent.
    if (std::isfinite(value)) {
      // The rule is on the number as written: a single just below 1e17 is written "1e+17".
      const double written = std::fabs(std::strtod(text.c_str(), nullptr));
      ASSERT_EQ(text.find('e') != std::string::npos, written < 1e-7 || written >= 1e17) << text;
    }
  }
}

TEST(CsvNumberText, EveryDoubleReadsBackBitForBit) {
  ExpectEveryBitPatternReadsBack<double, std::uint64_t>(1);
}

TEST(CsvNumberText, EverySingleReadsBackBitForBit) {
  ExpectEveryBitPatternReadsBack<float, std::uint32_t>(2);
}

TEST(CsvNumberRead, WhatSpreadsheetsAndPeopleWrite) {
  struct Case {
    const char* text;
    bool decimalComma;
    double value;  // NaN: refused
  };
  // This one NaN marks a refusal. The nan(0X1) case expects a real NaN with other bits, which is
  // why the loop compares bit patterns and not just isnan.
  const double refused = std::numeric_limits<double>::quiet_NaN();
  // A payload of 0 would be the pattern of infinity, and 0x10000000000000 is one more than the 52
  // fraction bits hold, so both are refused. With a decimal comma, a point as thousands mark is
  // refused as well.
  const Case cases[] = {
      {" +1.5 ", false, 1.5},
      {".5", false, 0.5},
      {"5.", false, 5},
      {"1.5D+02", false, 150},
      {"1e3", false, 1000},
      {"-0,25", true, -0.25},
      {"0,5", false, refused},
      {"1.234,5", true, refused},
      {"inf", false, kInf},
      {"-INFINITY", false, -kInf},
      {"12 pcs", false, refused},
      {"", false, refused},
      {"NaN(0x0)", false, refused},
      {"NaN(0x10000000000000)", false, refused},
      {"nan(0X1)", false, std::bit_cast<double>(std::uint64_t{0x7FF0000000000001})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = ReadDouble(c.text, {c.decimalComma});
    if (std::isnan(c.value) &&
        std::bit_cast<std::uint64_t>(c.value) == std::bit_cast<std::uint64_t>(refused)) {
      EXPECT_TRUE(std::holds_alternative<NumberProblem>(read));
    } else {
      ASSERT_TRUE(std::holds_alternative<double>(read));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(read)),
                std::bit_cast<std::uint64_t>(c.value));
    }
  }
  EXPECT_EQ(std::get<NumberProblem>(ReadDouble("1e400")), NumberProblem::kOutOfRange);
  // 1e39 fits a double but lies above the largest single, about 3.4e38.
  EXPECT_EQ(std::get<NumberProblem>(ReadSingle("1e39")), NumberProblem::kOutOfRange);
}

TEST(CsvNumberRead, IntegersRoundHalvesToEvenAndRefuseWhatCannotBeStored) {
  EXPECT_EQ(std::get<long long>(ReadInteger("2.5", -10, 10)), 2);
  EXPECT_EQ(std::get<long long>(ReadInteger("3.5", -10, 10)), 4);
  // Both limits belong to the range, so -32768 passes while 32768 below is refused.
  EXPECT_EQ(std::get<long long>(ReadInteger("-32768", -32768, 32767)), -32768);
  EXPECT_EQ(std::get<NumberProblem>(ReadInteger("32768", -32768, 32767)),
            NumberProblem::kOutOfRange);
  EXPECT_EQ(std::get<NumberProblem>(ReadInteger("Infinity", -32768, 32767)),
            NumberProblem::kOutOfRange);
  // Infinity counts as too large, but a NaN has no place in any range and is reported as
  // malformed.
  EXPECT_EQ(std::get<NumberProblem>(ReadInteger("NaN", -32768, 32767)), NumberProblem::kMalformed);
}

}  // namespace
}  // namespace albumist::exchange
