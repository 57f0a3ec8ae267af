#include "model/number_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace albumist {
namespace {

// The digits as the standard library's correctly rounded conversion gives them: "d.ddde+xx"
// with `significant` digits, trailing zeros dropped, the point as 0.ddd x 10^pointAt.
template <typename Real>
std::string StandardDigits(Real value, int significant) {
  if (value == 0) return "0";
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                               std::chars_format::scientific, significant - 1);
  const std::string text(buffer, r.ptr);
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return std::string(value < 0 ? "-" : "") + digits + "@" +
         std::to_string(std::stoi(text.substr(e + 1)) + 1);
}

std::string Shown(const NumberDigits& d) {
  if (d.count == 0) return "0";
  std::string digits(d.digits.data(), static_cast<std::size_t>(d.count));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return std::string(d.negative ? "-" : "") + digits + "@" + std::to_string(d.pointAt);
}

// The digits of a value, worked out from its bits, are those of the standard conversion, ties
// (the value exactly halfway between two 16-digit numbers) going to the even neighbour as it
// rounds them: across the whole exponent range, on typed prices, around powers of ten where the
// rounding carries into a new digit, and on subnormals.
TEST(NumberDigitsTest, DigitsOfValuesAreTheStandardConversions) {
  std::vector<double> doubles = {1.0000152587890625,
                                 1.0000457763671875,
                                 0.5,
                                 9999999999999999.0,
                                 9999999999999998.0,
                                 999999999999999.94,
                                 1e15,
                                 1e16,
                                 1e-7,
                                 9.9999999999999995e-8,
                                 123456789.125,
                                 std::numeric_limits<double>::denorm_min(),
                                 DBL_MIN,
                                 DBL_MAX,
                                 4503599627370497.5,
                                 0.1,
                                 0.3,
                                 2.675,
                                 1.005};
  for (int odd = 1; odd < 4096; odd += 2) {
    doubles.push_back(1 + odd / 65536.0);  // 17 digits ending in 5: ties at 16
    doubles.push_back(odd / 1024.0);
  }
  for (int k = -30; k <= 30; ++k) {
    const double p = std::pow(10.0, k);
    doubles.push_back(p);
    doubles.push_back(std::nextafter(p, 0.0));
    doubles.push_back(std::nextafter(p, 1e300));
  }
  std::mt19937_64 random(29);
  std::uniform_int_distribution<long long> cents(1, 99999999999999LL);
  for (int i = 0; i < 200000; ++i) {
    doubles.push_back(std::bit_cast<double>(random() & 0x7fefffffffffffffULL));  // any finite
    doubles.push_back(static_cast<double>(cents(random)) / 100);
  }
  for (const double v : doubles) {
    ASSERT_EQ(Shown(DoubleDigits(v)), StandardDigits(v, 16)) << std::hexfloat << v;
    ASSERT_EQ(Shown(DoubleDigits(-v)), StandardDigits(-v, 16)) << std::hexfloat << v;
  }

  std::vector<float> singles = {1.00048828125f,
                                0.5f,
                                9999999.0f,
                                9999999.5f,
                                1e-7f,
                                1e7f,
                                std::numeric_limits<float>::denorm_min(),
                                FLT_MIN,
                                FLT_MAX};
  for (int odd = 1; odd < 512; odd += 2) singles.push_back(1 + odd / 256.0f);
  std::uniform_int_distribution<int> faceCents(1, 9999999);
  for (int i = 0; i < 200000; ++i) {
    singles.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random()) & 0x7f7fffffU));
    singles.push_back(static_cast<float>(faceCents(random)) / 100);
  }
  for (const float v : singles)
    ASSERT_EQ(Shown(SingleDigits(v)), StandardDigits(v, 7)) << std::hexfloat << v;
}

}  // namespace
}  // namespace albumist
