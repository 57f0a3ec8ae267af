/*
 * Checks how numbers become text, how text becomes numbers, and how values are rounded and limited
 * to a narrower type. Values run through NumberText, NumberTextSingle or IntegerText into
 * FormatNumber, which lays the text into a picture such as "###.##"; ReadNumber takes the way
 * back, and FormatDigits reaches the same layout straight from the digits. Tables give exact
 * results, and loops over random values compare these paths with each other, with printf or with
 * the maths library. The tests share no state, and their generators start from constant seeds.
 */
#include "model/number_format.h"
#include "model/number_limits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace albumist {
namespace {

struct FormatCase {
  double value;
  const char* picture;
  const char* expected;
};

// A result is as wide as its picture. When the number needs more room, "%" takes the first place
// and the rightmost characters fill the rest: 1234.5 in "###.##" would be "1234.50", 7 characters
// for 6 places, so "%" goes before the last five, "34.50". A minus sign uses up a place too, which
// is why -123.5 overflows the same picture. Halves round away from zero here (12.5 to 13, -0.5 to
// -1), unlike RoundHalfEven further down.
TEST(NumberFormatTest, ResultTableHoldsExactly) {
  const FormatCase cases[] = {
      {12.5, "###.##", " 12.50"},
      {1234.5, "###.##", "%34.50"},
      {99.996, "###.##", "100.00"},
      {0.005, "###.##", "  0.01"},
      {0.0049, "###.##", "  0.00"},
      {123456, "#####", "%3456"},
      {0.5, "#####", "    1"},
      {100, "##", "%0"},
      {1234567.891, "########,.##", "1,234,567.89"},
      {12345678, "########,.##", "%,345,678.00"},
      {999.999, "########,.##", "    1,000.00"},
      {0, "######.##", "     0.00"},
      {-12.5, "###.##", "-12.50"},
      {-123.5, "###.##", "%23.50"},
      {12.5, "+##.##", "+12.50"},
      {-1234.5, "**$#,###.##", "*-$1,234.50"},
      {0.5, ".##", ".50"},
      // A rounding carry that lengthens the text past the picture overflows.
      {0.999, ".##", "%00"},
      {0.995, "#.##", "1.00"},
      // Two or more "," switch grouping off.
      {1234567, "#,###,###", "  1234567"},
      {42, "$$###", "  $42"},
      {42, "**###", "***42"},
      {7, "+##", " +7"},
      {0, ".##", ".00"},
      {12.5, "####", "  13"},
      {-0.5, "###", " -1"},
  };
  // The value passes through its number text first, so the rounding to the picture works on
  // decimal digits and not on the binary value.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(NumberText(c.value), c.picture), c.expected)
        << c.value << " in \"" << c.picture << "\" (text \"" << NumberText(c.value) << "\")";
  }
}

// E and D both mark an exponent, and the text may start with a blank for the sign or directly with
// a digit.
TEST(NumberFormatTest, ExponentTextFormatsLikePlainText) {
  EXPECT_EQ(FormatNumber("1.5E-03", "#.####"), "0.0015");
  EXPECT_EQ(FormatNumber(" .0015", "#.####"), "0.0015");
  EXPECT_EQ(FormatNumber(" 1.5D+10", "############.##"),
            FormatNumber(" 15000000000", "############.##"));
  // The literal is checked as well, since the comparison above would also hold if both texts were
  // laid out wrongly in the same way.
  EXPECT_EQ(FormatNumber(" 1.5D+10", "############.##"), " 15000000000.00");
  // -0.25 is a half at one decimal and goes away from zero, to -0.3.
  EXPECT_EQ(FormatNumber("-2.5E-01", "##.#"), "-0.3");
  // Far beyond every picture in use: overflow, and below: zero.
  EXPECT_EQ(FormatNumber(" 1D+300", "#######.##"), "%000000.00");
  // A value too small for the picture is no overflow; it leaves a plain zero.
  EXPECT_EQ(FormatNumber(" 1D-300", "#######.##"), "      0.00");
}

// Whole cents have texts with at most two decimals, so no rounding takes place and the layout
// must agree with printf's.
TEST(NumberFormatTest, WholeCentsLayLikePrintf) {
  std::mt19937_64 random(7);
  // Up to 999999999.99 either way, so that many values need more than the picture's 10 places and
  // the overflow form is met as well.
  std::uniform_int_distribution<long long> cents(-99999999999LL, 99999999999LL);
  for (int i = 0; i < 20000; ++i) {
    const long long c = cents(random);
    const double value = static_cast<double>(c) / 100;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%10.2f", value);
    std::string want = expected;
    // "%10.2f" sets only a least width, so printf writes longer numbers in full. Cutting them
    // gives the picture's overflow form: 12345678.90 has 11 characters and becomes "%" with the
    // last 9, "%345678.90".
    if (want.size() > 10) want = "%" + want.substr(want.size() - 9);
    ASSERT_EQ(FormatNumber(NumberText(value), "#######.##"), want) << value;
  }
}

struct TextCase {
  double value;
  const char* expected;
};

// The first character is the sign's place, a blank or "-", and no zero is written before the
// point. 1e15 has 16 digits and stays plain, while 1e16 would need 17 and takes the D form.
// Negative zero loses its sign. 2.0 / 3 ends in 6 because the stored double is 0.66666666666666663
// to 17 digits, which rounds down at 16.
TEST(NumberFormatTest, DoubleTextSwitchesToExponentBeyondSixteenDigits) {
  const TextCase cases[] = {
      {0, " 0"},
      {-0.0, " 0"},
      {0.5, " .5"},
      {-12.5, "-12.5"},
      {123.456, " 123.456"},
      {1.0 / 3, " .3333333333333333"},
      {2.0 / 3, " .6666666666666666"},
      {1e15, " 1000000000000000"},
      {1234567890123456, " 1234567890123456"},
      {1e16, " 1D+16"},
      {12345678901234567.0, " 1.234567890123457D+16"},
      {-2.5e20, "-2.5D+20"},
      {0.0015, " .0015"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {1.5e-16, " 1.5D-16"},
      // Digits after the point, leading zeros included, decide the form of small values.
      {0.012345678901234, " .012345678901234"},
      {0.0123456789012345, " .0123456789012345"},
      {0.01234567890123456, " 1.234567890123456D-02"},
      {1e300, " 1D+300"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

// The same rules with 7 digits and the letter E. 16777216 has 8 digits, so it is rounded to
// 1.677722E+07; 0.0123456 fills 7 places after the point and stays plain, while 0.01234567 needs 8
// and does not.
TEST(NumberFormatTest, SingleTextSwitchesToExponentBeyondSevenDigits) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {0.0f, " 0"},
      {0.1f, " .1"},
      {123.45f, " 123.45"},
      {-1.25f, "-1.25"},
      {1234567.0f, " 1234567"},
      {1e7f, " 1E+07"},
      {16777216.0f, " 1.677722E+07"},
      {1e-7f, " .0000001"},
      {1e-8f, " 1E-08"},
      {1.5e-7f, " 1.5E-07"},
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
      {0.0123456f, " .0123456"},
      {FLT_MAX, " 3.402823E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberTextSingle(c.value), c.expected) << c.value;
}

// The blank before a positive number keeps integer texts in the same shape as NumberText, so
// FormatNumber can take either.
TEST(NumberFormatTest, IntegerTextHasSignPosition) {
  EXPECT_EQ(IntegerText(0), " 0");
  EXPECT_EQ(IntegerText(12), " 12");
  EXPECT_EQ(IntegerText(-3), "-3");
  EXPECT_EQ(IntegerText(2147483647), " 2147483647");
}

// The longest leading part that forms a number counts, after any blanks; with no digits the result
// is 0. An exponent letter without digits behind it is dropped, so "7E+" gives 7. Results too
// large stop at DBL_MAX instead of becoming infinite. In "0.00001e310" the exponent alone is out
// of range but the value, 1e305, is not, so the limit has to be applied to the two together.
TEST(NumberFormatTest, ReadNumberStopsWhereTheNumberEnds) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"  12.5", 12.5},
      {"-3", -3},
      {"+4", 4},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"1.5E-03", 0.0015},
      {"1.5D+20", 1.5e20},
      {"2d3", 2000},
      {"12abc", 12},
      {"2.5.3", 2.5},
      {"1 2", 1},
      {"7E", 7},
      {"7E+", 7},
      {"7EX", 7},
      {"abc", 0},
      {"", 0},
      {"   ", 0},
      {".", 0},
      {"-", 0},
      {"E5", 0},
      {"0000012", 12},
      {"1e-400", 0},
      {"1e400", DBL_MAX},
      {"-1D999", -DBL_MAX},
      {"0.00001e310", 1e305},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.text), c.expected) << '"' << c.text << '"';
}

// Every value a number text can give reads back to itself, and the text of any double is stable
// once read back (16 digits cannot single out every double, so an arbitrary value moves at most
// to the nearest 16-digit one).
TEST(NumberFormatTest, DoubleTextsReadBackToTheirValue) {
  std::mt19937_64 random(11);
  // Wider than the range of a double at both ends, so subnormals and zero occur, as do infinities,
  // which are skipped below.
  std::uniform_int_distribution<int> exponent(-330, 330);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::bernoulli_distribution negative(0.3);
  for (int i = 0; i < 200000; ++i) {
    double x = mantissa(random) * std::pow(10.0, exponent(random));
    if (!std::isfinite(x)) continue;
    if (negative(random)) x = -x;
    const std::string text = NumberText(x);
    const double v = ReadNumber(text);
    // Rounding to 16 digits moves a value by at most half a unit in the last digit, a relative
    // 5e-16 when the first digits are 1.000; 1e-15 leaves room for the rounding on reading back.
    ASSERT_LE(std::fabs(v - x), std::fabs(x) * 1e-15) << text;
    ASSERT_EQ(NumberText(v), text) << x;
    ASSERT_EQ(ReadNumber(NumberText(v)), v) << text;
  }
  // Values as typed: up to 16 digits with a point somewhere.
  std::uniform_int_distribution<long long> digits(1, 9999999999999999LL);
  std::uniform_int_distribution<int> scale(0, 16);
  for (int i = 0; i < 200000; ++i) {
    std::string typed = std::to_string(digits(random));
    const int point = scale(random);
    // The point is counted from the right: "1234" with 2 becomes "12.34", and with 0 it becomes
    // "1234.". When the count reaches the number of digits, the text stays a whole number.
    if (point < static_cast<int>(typed.size())) typed.insert(typed.size() - point, ".");
    const double v = ReadNumber(typed);
    // Values are compared, not texts, because the typed form is not kept: "12.30" comes back as "
    // 12.3".
    ASSERT_EQ(ReadNumber(NumberText(v)), v) << typed << " -> " << NumberText(v);
  }
}

TEST(NumberFormatTest, SingleTextsReadBackToTheirValue) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> exponent(-45, 38);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 200000; ++i) {
    // Near 10^38 the product can exceed the largest float. ToSingle limits it to FLT_MAX, so no
    // check for infinities is needed as in the double test.
    const float x = ToSingle(mantissa(random) * std::pow(10.0, exponent(random)));
    if (x == 0) continue;
    const std::string text = NumberTextSingle(x);
    const float v = ToSingle(ReadNumber(text));
    // Seven digits allow a relative error of 5e-7 at most, so 1e-6 leaves a margin.
    ASSERT_LE(std::fabs(v - x), std::fabs(x) * 1e-6f) << text;
    ASSERT_EQ(NumberTextSingle(v), text) << x;
    ASSERT_EQ(ToSingle(ReadNumber(NumberTextSingle(v))), v) << text;
  }
  // Face values as typed: up to 7 digits.
  std::uniform_int_distribution<int> digits(1, 9999999);
  std::uniform_int_distribution<int> scale(0, 7);
  for (int i = 0; i < 200000; ++i) {
    std::string typed = std::to_string(digits(random));
    const int point = scale(random);
    if (point < static_cast<int>(typed.size())) typed.insert(typed.size() - point, ".");
    const float v = ToSingle(ReadNumber(typed));
    ASSERT_EQ(ToSingle(ReadNumber(NumberTextSingle(v))), v) << typed;
  }
}

// The digits straight from a value lay into a picture as its number text does.
TEST(NumberFormatTest, DigitsFormatAsTheirNumberText) {
  std::mt19937_64 random(31);
  // Values stay below about 1e15, within the range of both float and long long, so the plain casts
  // further down are defined.
  std::uniform_int_distribution<int> exponent(-12, 14);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  const char* pictures[] = {"######.##", "#######.##", "########,.##", "##", "#####", "###.##"};
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    for (const char* picture : pictures) {
      const NumberPicture layout = ReadPicture(picture);
      // FormatDigits gets a bare pointer, so the buffer must already have the picture's length.
      // The "?" filling shows up in the first comparison if a place is left unwritten.
      std::string direct(static_cast<std::size_t>(layout.length), '?');
      FormatDigits(DoubleDigits(v), layout, direct.data());
      ASSERT_EQ(direct, FormatNumber(NumberText(v), picture)) << v << " " << picture;
      const float f = static_cast<float>(v);
      FormatDigits(SingleDigits(f), layout, direct.data());
      ASSERT_EQ(direct, FormatNumber(NumberTextSingle(f), picture)) << f << " " << picture;
      // The cast cuts off the fraction, so values below 1 test the layout of zero.
      const auto n = static_cast<long long>(v);
      FormatDigits(IntegerDigits(n), layout, direct.data());
      ASSERT_EQ(direct, FormatNumber(IntegerText(n), picture)) << n << " " << picture;
    }
  }
}

// The rounding is done by hand; the maths library's own functions are the reference, on the
// values where a hand-made rounding goes wrong: next to the halves, at 2^52 and 2^53, signed
// zeros, the smallest numbers and the ones that are not numbers.
TEST(NumberFormatTest, RoundingAgreesWithTheMathsLibrary) {
  const double inf = std::numeric_limits<double>::infinity();
  // Adding 0.5 to this value gives exactly 1.0 in double arithmetic, so a rounding written as
  // floor(v + 0.5) would return 1 instead of 0.
  const double below = std::nextafter(0.5, 0.0);  // 0.49999999999999994
  const double values[] = {0.0,
                           -0.0,
                           0.3,
                           -0.3,
                           0.5,
                           -0.5,
                           below,
                           -below,
                           std::nextafter(0.5, 1.0),
                           1.5,
                           -1.5,
                           2.5,
                           -2.5,
                           std::nextafter(2.5, 0.0),
                           std::nextafter(2.5, 3.0),
                           4503599627370495.5,
                           -4503599627370495.5,
                           4503599627370496.0,
                           4503599627370497.0,
                           9007199254740993.0,
                           1e300,
                           -1e300,
                           std::numeric_limits<double>::denorm_min(),
                           DBL_MIN,
                           -DBL_MIN,
                           inf,
                           -inf,
                           12345.5,
                           12346.5,
                           -99999.49999999999,
                           32767.5,
                           -32768.5,
                           1e15 + 0.5};
  for (const double v : values) {
    SCOPED_TRACE(v);
    // Both roundings run on the same value, as they differ only at halves: 2.5 gives 2 to even and
    // 3 away from zero.
    const double even = RoundHalfEven(v), away = RoundHalfAwayFromZero(v);
    EXPECT_EQ(even, std::nearbyint(v));
    // The sign needs its own check because -0.0 == 0.0 holds: -0.3 must round to -0.0, and
    // EXPECT_EQ alone would accept 0.0. The reference, std::nearbyint, follows the current
    // rounding mode, which is half to even unless changed.
    EXPECT_EQ(std::signbit(even), std::signbit(std::nearbyint(v)));
    EXPECT_EQ(away, std::round(v));
    EXPECT_EQ(std::signbit(away), std::signbit(std::round(v)));
  }
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> spread(-1e6, 1e6);
  for (int i = 0; i < 20000; ++i) {
    // Whole numbers, halves and quarters as well as any value.
    const double v = i % 2 ? spread(random) : std::floor(spread(random) * 4) / 4;
    ASSERT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
    ASSERT_EQ(RoundHalfAwayFromZero(v), std::round(v)) << v;
  }
  // NaN is unequal even to itself, so it cannot stand in the table above and is tested with isnan.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
  EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::nan(""))));
}

// The converters return a value for any input: out of range gives the nearest end of the range,
// infinities included, and NaN gives 0.
TEST(NumberFormatTest, ConvertersRoundHalfEvenAndStayInRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    double expected;
  } halves[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0},
      {1.5, 2}, {2.4, 2}, {2.6, 3},   {-2.6, -3}, {4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : halves) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;

  EXPECT_EQ(ToInt16(2.5), 2);
  EXPECT_EQ(ToInt16(3.5), 4);
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(40000), 32767);
  EXPECT_EQ(ToInt16(-40000), -32768);
  EXPECT_EQ(ToInt16(1e300), 32767);
  EXPECT_EQ(ToInt16(-inf), -32768);
  EXPECT_EQ(ToInt16(nan), 0);

  EXPECT_EQ(ToInt32(-2.5), -2);
  // To even this rounds to 2147483648, one more than an int32 holds, and is then limited.
  EXPECT_EQ(ToInt32(2147483647.5), 2147483647);
  EXPECT_EQ(ToInt32(1e12), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so -2147483648 would have a
  // wider type.
  EXPECT_EQ(ToInt32(-1e12), -2147483647 - 1);
  EXPECT_EQ(ToInt32(inf), 2147483647);
  EXPECT_EQ(ToInt32(nan), 0);

  EXPECT_EQ(ToSingle(1.5), 1.5f);
  EXPECT_EQ(ToSingle(1e300), FLT_MAX);
  EXPECT_EQ(ToSingle(-inf), -FLT_MAX);
  EXPECT_EQ(ToSingle(nan), 0.0f);

  EXPECT_EQ(ToFiniteDouble(12.25), 12.25);
  EXPECT_EQ(ToFiniteDouble(inf), DBL_MAX);
  EXPECT_EQ(ToFiniteDouble(-inf), -DBL_MAX);
  EXPECT_EQ(ToFiniteDouble(nan), 0.0);
}

// The value is rounded first and the result is then held against the bounds, so 12.5 becomes 12
// and passes a maximum of 12, while 13.5 becomes 14 and is refused. Unlike the converters above,
// nothing is limited: out of range and NaN give nullopt. The largest long long turns into 2^63 as
// a double, so a plain comparison in double would let 9223372036854775808.0 through to an
// overflowing cast; -2^63 is exact and allowed.
TEST(NumberFormatTest, RoundToIntegerWithinRefusesWhatACellWouldLimit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    long long min, max;
    std::optional<long long> expected;
  } cases[] = {
      {2.5, 0, 12, 2},
      {3.5, 0, 12, 4},
      {-2.5, -5, 5, -2},
      {12.5, 0, 12, 12},  // halves to the even neighbour, inside
      {13.5, 0, 12, std::nullopt},
      {-0.6, 0, 12, std::nullopt},
      {-0.5, 0, 12, 0},  // -0 is 0
      {32767.4, -32768, 32767, 32767},
      {32767.5, -32768, 32767, std::nullopt},
      {nan, 0, 12, std::nullopt},
      {std::numeric_limits<double>::infinity(), 0, std::numeric_limits<long long>::max(),
       std::nullopt},
      {9223372036854775808.0, 0, std::numeric_limits<long long>::max(), std::nullopt},
      {-9223372036854775808.0, std::numeric_limits<long long>::min(), 0,
       std::numeric_limits<long long>::min()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundToIntegerWithin(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(NumberFormatTest, ShortestTextReadsBackToTheSameValue) {
  EXPECT_EQ(ShortestText(0.1), "0.1");
  EXPECT_EQ(ShortestText(-3.0), "-3");
  EXPECT_EQ(ShortestText(1e20), "1e+20");
  // The float must be handled as a float: widened to double it would need 0.10000000149011612.
  EXPECT_EQ(ShortestText(0.1f), "0.1");
  EXPECT_EQ(ShortestText(16777216.0f), "16777216");
  // Texts here may have up to 17 digits, enough to single out any double, so the value must come
  // back exactly, even for the smallest subnormal and DBL_MAX.
  for (double v : {1.0 / 3, 123456.789, 5e-324, DBL_MAX})
    EXPECT_EQ(ReadNumber(ShortestText(v)), v) << v;
}

}  // namespace
}  // namespace albumist
