#include "model/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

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

}  // namespace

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

}  // namespace albumist
