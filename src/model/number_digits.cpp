#include "model/number_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "model/number_limits.h"

namespace albumist {
namespace {

// The digits of a non-zero magnitude as to_chars writes it in scientific form with
// `significant` digits: "d.ddddde[+-]xx", or "de[+-]xx" for one digit. Trailing zeros go.
NumberDigits ScientificDigits(std::string_view sci, bool negative) {
  NumberDigits result;
  result.negative = negative;
  std::size_t at = 0;
  int k = 0;
  for (; at < sci.size() && sci[at] != 'e'; ++at) {
    if (sci[at] >= '0' && sci[at] <= '9') result.digits[static_cast<std::size_t>(k++)] = sci[at];
  }
  while (k > 1 && result.digits[static_cast<std::size_t>(k - 1)] == '0') --k;
  result.count = k;
  // The exponent is written as a sign and two or three digits.
  const bool below = sci[at + 1] == '-';
  long exponent = 0;
  for (std::size_t e = at + 2; e < sci.size(); ++e) exponent = exponent * 10 + (sci[e] - '0');
  result.pointAt = (below ? -exponent : exponent) + 1;
  return result;
}

// Sets the `length` digits of n > 0, two at a time from the right.
void SetDigits(NumberDigits& number, std::uint64_t n, int length) {
  static constexpr auto kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
      pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
      pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();
  int at = length;
  // Eight digits at a time go through 32-bit arithmetic, which divides faster.
  for (; at > 8; at -= 8, n /= 100000000) {
    auto low = static_cast<std::uint32_t>(n % 100000000);
    for (int k = at - 2; k >= at - 8; k -= 2, low /= 100) {
      const std::size_t pair = 2 * static_cast<std::size_t>(low % 100);
      number.digits[static_cast<std::size_t>(k)] = kPairs[pair];
      number.digits[static_cast<std::size_t>(k + 1)] = kPairs[pair + 1];
    }
  }
  auto rest = static_cast<std::uint32_t>(n);
  for (; at >= 2; at -= 2, rest /= 100) {
    const std::size_t pair = 2 * static_cast<std::size_t>(rest % 100);
    number.digits[static_cast<std::size_t>(at - 2)] = kPairs[pair];
    number.digits[static_cast<std::size_t>(at - 1)] = kPairs[pair + 1];
  }
  if (at == 1) number.digits[0] = static_cast<char>('0' + rest);
  number.count = length;
}

// The rounding of m x 2^q (m > 0) to `significant` decimal digits, ties to even as to_chars
// rounds, worked out exactly in 128-bit integers: m x 10^k x 2^q with k = significant - digits
// left of the point. That covers the values a worksheet holds (10^k up to 10^22 beside a 53-bit
// m); for others it gives false and the caller takes the general conversion.
bool ExactDigits(std::uint64_t m, int q, int significant, bool negative, NumberDigits& result) {
  using Wide = unsigned __int128;
  constexpr int kMaxScale = 22;
  static constexpr auto kPowers = [] {
    std::array<Wide, kMaxScale + 2> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();
  const int bits = 64 - __builtin_clzll(m) + q;  // the value lies in [2^(bits-1), 2^bits)
  // floor((bits - 1) log10 2), exact over the whole range of a double's exponent.
  int pointAt = (((bits - 1) * 78913) >> 18) + 1;
  const auto scaled = [&](int k, Wide& whole, Wide& rest, Wide& half) {
    const Wide product = static_cast<Wide>(m) * kPowers[static_cast<std::size_t>(k)];
    if (q >= 0) {
      whole = product << q;
      rest = half = 0;
    } else {
      whole = product >> -q;
      rest = product & ((static_cast<Wide>(1) << -q) - 1);
      half = static_cast<Wide>(1) << (-q - 1);
    }
  };
  const Wide limit = kPowers[static_cast<std::size_t>(significant)];
  Wide whole = 0, rest = 0, half = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int k = significant - pointAt;
    // Outside these bounds the product or the shift would not stay within 128 bits.
    if (k < 0 || k > kMaxScale || q < -120 || (q > 0 && (k != 0 || q > 60))) return false;
    scaled(k, whole, rest, half);
    if (whole < limit) break;
    ++pointAt;  // the estimate of the digits left of the point was one short
  }
  if (whole >= limit || whole < kPowers[static_cast<std::size_t>(significant - 1)]) return false;
  if (rest > half || (rest == half && half != 0 && (whole & 1) != 0)) ++whole;
  if (whole == limit) {
    whole /= 10;
    ++pointAt;
  }
  result.negative = negative;
  result.pointAt = pointAt;
  // Most values a worksheet holds have few digits (prices in cents): the zeros after them are
  // dropped in a few steps rather than written one by one.
  auto digits = static_cast<std::uint64_t>(whole);
  int length = significant;
  for (const auto& [power, zeros] :
       {std::pair<std::uint64_t, int>{100000000, 8}, {10000, 4}, {100, 2}, {10, 1}}) {
    if (digits % power == 0) {
      digits /= power;
      length -= zeros;
    }
  }
  SetDigits(result, digits, length);
  return true;
}

template <typename Real>
NumberDigits RealDigits(Real value, int significant) {
  NumberDigits result;  // one object for every return, so that it is built in place
  if (value == 0) return result;
  // A normal value is m x 2^q with the mantissa's hidden bit set in m; the rare subnormals take
  // the general conversion.
  constexpr int kFractionBits = std::numeric_limits<Real>::digits - 1;
  constexpr int kBias = std::numeric_limits<Real>::max_exponent - 1;
  using Bits = std::conditional_t<sizeof(Real) == 8, std::uint64_t, std::uint32_t>;
  const auto bits = std::bit_cast<Bits>(value);
  const auto biased = static_cast<int>((bits >> kFractionBits) &
                                       ((Bits{1} << (sizeof(Real) * 8 - 1 - kFractionBits)) - 1));
  if (biased != 0 &&
      ExactDigits((bits & ((Bits{1} << kFractionBits) - 1)) | (Bits{1} << kFractionBits),
                  biased - kBias - kFractionBits, significant, value < 0, result))
    return result;
  std::array<char, 64> buffer{};
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                               std::chars_format::scientific, significant - 1);
  result = ScientificDigits(std::string_view(buffer.data(), r.ptr), value < 0);
  return result;
}

}  // namespace

NumberDigits DoubleDigits(double value) {
  return RealDigits(ToFiniteDouble(value), 16);
}

NumberDigits SingleDigits(float value) {
  return RealDigits(ToSingle(value), 7);
}

NumberDigits IntegerDigits(long long value) {
  NumberDigits result;  // one object for every return, so that it is built in place
  if (value == 0) return result;
  result.negative = value < 0;
  // Unsigned, so that the most negative value has a magnitude too.
  const std::uint64_t magnitude = result.negative ? 0ULL - static_cast<std::uint64_t>(value)
                                                  : static_cast<std::uint64_t>(value);
  int length = 1;
  for (std::uint64_t t = magnitude; t >= 10; t /= 10) ++length;
  SetDigits(result, magnitude, length);
  result.pointAt = length;
  return result;
}

}  // namespace albumist
