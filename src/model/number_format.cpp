#include "model/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace albumist {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The exponent part that may follow the digits at `at` ("E" or "D", either case, a sign and
// digits); 0 when there is none. Absurd exponents are held at a size that already overflows.
long ReadExponent(std::string_view text, std::size_t at) {
  if (at >= text.size() ||
      !(text[at] == 'E' || text[at] == 'D' || text[at] == 'e' || text[at] == 'd'))
    return 0;
  std::size_t e = at + 1;
  bool negative = false;
  if (e < text.size() && (text[e] == '-' || text[e] == '+')) {
    negative = text[e] == '-';
    ++e;
  }
  long exponent = 0;
  for (; e < text.size() && IsDigit(text[e]); ++e) {
    if (exponent < 100000) exponent = exponent * 10 + (text[e] - '0');
  }
  return negative ? -exponent : exponent;
}

// The digits of a non-zero magnitude as to_chars writes it in scientific form with
// `significant` digits: "d.ddddde[+-]xx", or "de[+-]xx" for one digit. Trailing zeros go.
NumberDigits ScientificDigits(std::string_view sci, bool negative) {
  NumberDigits result;
  result.negative = negative;
  std::size_t at = 0;
  int k = 0;
  for (; at < sci.size() && sci[at] != 'e'; ++at) {
    if (IsDigit(sci[at])) result.digits[static_cast<std::size_t>(k++)] = sci[at];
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
  SetDigits(result, static_cast<std::uint64_t>(whole), significant);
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

NumberDigits TextDigits(std::string_view text) {
  NumberDigits result;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    result.negative = text[at] == '-';
    ++at;
  }
  std::size_t count = 0;
  long pointAt = 0;
  bool seenPoint = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (!IsDigit(c)) break;
    if (count == 0 && c == '0') {
      // Leading zeros only move the point.
      if (seenPoint) --pointAt;
      continue;
    }
    if (count < result.digits.size()) {
      result.digits[count++] = c;
      if (!seenPoint) ++pointAt;
    } else if (!seenPoint) {
      ++pointAt;  // digits beyond what a number text holds only scale the value
    }
  }
  pointAt += ReadExponent(text, at);
  result.count = static_cast<int>(count);
  result.pointAt = count == 0 ? 0 : pointAt;
  return result;
}

void FormatDigits(const NumberDigits& number, const NumberPicture& layout, char* result) {
  std::fill(result, result + layout.length, layout.fill);
  // The full text is laid from the right; `out` is the next position to write. It ends at -1
  // when the text fills the picture exactly and below that when the text does not fit; once
  // that is known the remaining digits no longer matter.
  int out = layout.length - 1;
  auto put = [&](char c) {
    if (out >= 0) result[out] = c;
    --out;
  };

  // Half-up on the text: the first dropped digit decides the carry into the kept ones.
  int carry = number.At(number.pointAt + layout.decimals) >= 5 ? 1 : 0;
  for (int k = layout.decimals; k >= 1; --k) {
    int d = number.At(number.pointAt + k - 1) + carry;
    carry = d / 10;
    put(static_cast<char>('0' + d % 10));
  }
  if (layout.point) put('.');

  long integerDigits = 0;
  auto putDigit = [&](int d) {
    if (layout.grouping && integerDigits > 0 && integerDigits % 3 == 0) put(',');
    put(static_cast<char>('0' + d));
    ++integerDigits;
  };
  for (long m = 1; m <= number.pointAt && out >= -1; ++m) {
    int d = number.At(number.pointAt - m) + carry;
    carry = d / 10;
    putDigit(d % 10);
  }
  if (out >= -1) {
    if (carry != 0) {
      putDigit(1);
    } else if (integerDigits == 0 && layout.integerPlaces >= 1) {
      put('0');
    }
  }
  if (layout.currency) put('$');
  if (number.negative) {
    put('-');
  } else if (layout.plusSign) {
    put('+');
  }

  if (out < -1 && layout.length > 0) result[0] = '%';
}

std::string FormatNumber(std::string_view numberText, std::string_view picture) {
  const NumberPicture layout = ReadPicture(picture);
  std::string result(static_cast<std::size_t>(layout.length), ' ');
  FormatDigits(TextDigits(numberText), layout, result.data());
  return result;
}

std::string NumberTextOf(const NumberDigits& number, int significant, char letter) {
  if (number.count == 0) return " 0";
  int k = number.count;
  while (k > 1 && number.digits[static_cast<std::size_t>(k - 1)] == '0') --k;
  const auto& digits = number.digits;
  const long e = number.pointAt;
  std::string text(1, number.negative ? '-' : ' ');
  if (e <= significant && (e >= 1 || k - e <= significant)) {
    if (e >= 1) {
      for (long i = 0; i < e; ++i) text += i < k ? digits[static_cast<std::size_t>(i)] : '0';
      if (k > e) {
        text += '.';
        text.append(digits.data() + e, static_cast<std::size_t>(k - e));
      }
    } else {
      text += '.';
      text.append(static_cast<std::size_t>(-e), '0');
      text.append(digits.data(), static_cast<std::size_t>(k));
    }
    return text;
  }
  text += digits[0];
  if (k > 1) {
    text += '.';
    text.append(digits.data() + 1, static_cast<std::size_t>(k - 1));
  }
  const long shown = e - 1;
  text += letter;
  text += shown < 0 ? '-' : '+';
  const long absolute = shown < 0 ? -shown : shown;
  // Two digits always; the extreme doubles need a third.
  if (absolute >= 100) text += static_cast<char>('0' + absolute / 100);
  text += static_cast<char>('0' + absolute / 10 % 10);
  text += static_cast<char>('0' + absolute % 10);
  return text;
}

std::string NumberText(double value) {
  return NumberTextOf(DoubleDigits(value), 16, 'D');
}

std::string NumberTextSingle(float value) {
  return NumberTextOf(SingleDigits(value), 7, 'E');
}

std::string IntegerText(long long value) {
  std::array<char, 24> buffer{};
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), r.ptr);
  if (value >= 0) text.insert(text.begin(), ' ');
  return text;
}

double ReadNumber(std::string_view text) {
  // The accepted characters are copied into a plain form for the standard conversion: sign,
  // digits, one ".", "e", sign, digits.
  std::string plain;
  plain.reserve(text.size() + 2);
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  bool anyDigit = false;
  bool seenPoint = false;
  long firstSignificant = 0;  // digits before the point, counted from the first non-zero one
  bool significant = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      plain += '.';
      continue;
    }
    if (!IsDigit(c)) break;
    anyDigit = true;
    if (c != '0') significant = true;
    if (!seenPoint && significant) ++firstSignificant;
    if (seenPoint && !significant) --firstSignificant;
    plain += c;
  }
  if (!anyDigit) return 0;
  const long exponent = ReadExponent(text, at);
  if (exponent != 0) {
    plain += 'e';
    plain += std::to_string(exponent);
  }
  double value = 0;
  const auto r =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large gives the largest double, too small gives 0.
    value =
        significant && firstSignificant + exponent > 0 ? std::numeric_limits<double>::max() : 0.0;
  } else if (r.ec != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double nearest = std::round(value);  // halves away from zero
  if (std::fabs(nearest - value) == 0.5 && std::fmod(nearest, 2.0) != 0) {
    return nearest - std::copysign(1.0, value);
  }
  return nearest;
}

namespace {

// The nearest integer of the type, halves to even, limited to the type's range; NaN gives 0.
template <typename Integer>
Integer LimitToInteger(double value) {
  if (std::isnan(value)) return 0;
  const double r = RoundHalfEven(value);
  if (r <= std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  if (r >= std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(r);
}

}  // namespace

std::optional<long long> RoundToIntegerWithin(double value, long long min, long long max) {
  if (std::isnan(value)) return std::nullopt;
  const double r = RoundHalfEven(value);
  // 2^63 and beyond have no long long; the bounds themselves may not be doubles exactly.
  constexpr double kBeyond = 9223372036854775808.0;
  if (r >= kBeyond || r < -kBeyond) return std::nullopt;
  const auto n = static_cast<long long>(r);
  if (n < min || n > max) return std::nullopt;
  return n;
}

namespace {

template <typename T>
std::string Shortest(T value) {
  std::array<char, 64> buffer{};
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), r.ptr);
}

}  // namespace

std::string ShortestText(double value) {
  return Shortest(value);
}
std::string ShortestText(float value) {
  return Shortest(value);
}

std::int16_t ToInt16(double value) {
  return LimitToInteger<std::int16_t>(value);
}
std::int32_t ToInt32(double value) {
  return LimitToInteger<std::int32_t>(value);
}

float ToSingle(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value >= kMax) return std::numeric_limits<float>::max();
  if (value <= -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

double ToFiniteDouble(double value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

}  // namespace albumist
