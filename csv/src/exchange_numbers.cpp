#include "exchange_numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "model/number_format.h"
#include "model/number_limits.h"

namespace albumist::exchange {
namespace {

// The bit layout of the two floating-point widths a record holds.
template <typename T>
struct Layout;
template <>
struct Layout<double> {
  using Bits = std::uint64_t;
  static constexpr int kMantissaBits = 52;
};
template <>
struct Layout<float> {
  using Bits = std::uint32_t;
  static constexpr int kMantissaBits = 23;
};

// The decimal exponents of the numbers written as plain decimals, 1e-7 up to below 1e17; outside
// them the exponent form is shorter and is what spreadsheets read without losing digits. From 1e17
// on a plain text would need more than the 17 significant digits a double has; below 1e-7 the
// leading zeros alone would outnumber them.
constexpr int kSmallestPlainExponent = -7;
constexpr int kLargestPlainExponent = 16;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool SameWord(std::string_view text, std::string_view lowerWord) {
  if (text.size() != lowerWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Lower(text[i]) != lowerWord[i]) return false;
  return true;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The shortest digits that read back to a finite value, laid out without an exponent inside the
// plain magnitudes. Zero's sign is the caller's business.
template <typename T>
std::string FiniteText(T value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific);
  if (ec != std::errc()) return "0";
  // The scientific form is d[.ddd]e(+|-)xx.
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (IsDigit(c)) digits += c;
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  std::string sign = std::signbit(value) ? "-" : "";
  if (exponent < kSmallestPlainExponent || exponent > kLargestPlainExponent)
    return sign + std::string(text);
  if (exponent < 0)
    return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  auto integerDigits = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= integerDigits)
    return sign + digits + std::string(integerDigits - digits.size(), '0');
  return sign + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

// NaN keeps its sign and payload: the usual quiet NaN is "NaN", any other shows its mantissa bits.
template <typename T>
std::string NanText(T value) {
  using Bits = typename Layout<T>::Bits;
  constexpr int kMantissa = Layout<T>::kMantissaBits;
  auto bits = std::bit_cast<Bits>(value);
  Bits mantissa = bits & ((Bits{1} << kMantissa) - 1);
  std::string text = (bits >> (sizeof(Bits) * 8 - 1)) != 0 ? "-NaN" : "NaN";
  if (mantissa == Bits{1} << (kMantissa - 1)) return text;
  char hex[24];
  auto [end, ec] = std::to_chars(hex, hex + sizeof hex, mantissa, 16);
  return text + "(0x" + std::string(hex, ec == std::errc() ? end : hex) + ")";
}

template <typename T>
std::string CellText(T value) {
  if (std::isnan(value)) return NanText(value);
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return FiniteText(value);
}

// "NaN" or "NaN(0x...)" after the sign; nothing when the text is neither or the payload does not
// make a NaN of this width.
template <typename T>
std::optional<T> ReadNan(std::string_view text, bool negative) {
  using Bits = typename Layout<T>::Bits;
  constexpr int kMantissa = Layout<T>::kMantissaBits;
  if (text.size() < 3 || !SameWord(text.substr(0, 3), "nan")) return std::nullopt;
  Bits mantissa = Bits{1} << (kMantissa - 1);
  text.remove_prefix(3);
  if (!text.empty()) {
    if (text.size() < 5 || !SameWord(text.substr(0, 3), "(0x") || text.back() != ')')
      return std::nullopt;
    std::string_view hex = text.substr(3, text.size() - 4);
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), mantissa, 16);
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (mantissa == 0 || mantissa >= (Bits{1} << kMantissa)) return std::nullopt;
  }
  Bits exponentBits = ((Bits{1} << (sizeof(Bits) * 8 - 1 - kMantissa)) - 1) << kMantissa;
  Bits signBit = negative ? Bits{1} << (sizeof(Bits) * 8 - 1) : 0;
  return std::bit_cast<T>(static_cast<Bits>(signBit | exponentBits | mantissa));
}

// The digits, mark and exponent rewritten for std::from_chars ("." as the mark, "D" made "e"), or
// nothing when they are not a number text.
std::optional<std::string> DecimalForm(std::string_view text, NumberSyntax syntax) {
  std::string out;
  std::size_t i = 0;
  int digits = 0;
  bool mark = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      ++digits;
      out += c;
    } else if (!mark && (c == '.' || (c == ',' && syntax.decimalComma))) {
      mark = true;
      out += '.';
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size()) {
    char e = Lower(text[i]);
    if (e != 'e' && e != 'd') return std::nullopt;
    out += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    int exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) out += text[i];
    if (exponentDigits == 0 || i != text.size()) return std::nullopt;
  }
  return out;
}

template <typename T>
std::variant<T, NumberProblem> ReadFloating(std::string_view text, NumberSyntax syntax) {
  text = TrimSpaces(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (SameWord(text, "infinity") || SameWord(text, "inf"))
    return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
  if (std::optional<T> nan = ReadNan<T>(text, negative)) return *nan;

  std::optional<std::string> decimal = DecimalForm(text, syntax);
  if (!decimal) return NumberProblem::kMalformed;
  T value{};
  const char* end = decimal->data() + decimal->size();
  auto [ptr, ec] = std::from_chars(decimal->data(), end, value);
  if (ec == std::errc::result_out_of_range) return NumberProblem::kOutOfRange;
  if (ec != std::errc() || ptr != end) return NumberProblem::kMalformed;
  return negative ? -value : value;
}

}  // namespace

std::string DoubleCellText(double value) {
  return CellText(value);
}
std::string SingleCellText(float value) {
  return CellText(value);
}
std::string IntegerCellText(long long value) {
  std::string text = IntegerText(value);
  // The number text's sign position is a blank for values that are not negative.
  if (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

std::variant<double, NumberProblem> ReadDouble(std::string_view text, NumberSyntax syntax) {
  return ReadFloating<double>(text, syntax);
}

std::variant<float, NumberProblem> ReadSingle(std::string_view text, NumberSyntax syntax) {
  return ReadFloating<float>(text, syntax);
}

std::variant<long long, NumberProblem> ReadInteger(std::string_view text, long long min,
                                                   long long max, NumberSyntax syntax) {
  auto read = ReadDouble(text, syntax);
  if (auto* problem = std::get_if<NumberProblem>(&read)) return *problem;
  double value = std::get<double>(read);
  if (std::isnan(value)) return NumberProblem::kMalformed;
  std::optional<long long> rounded = RoundToIntegerWithin(value, min, max);
  if (!rounded) return NumberProblem::kOutOfRange;
  return *rounded;
}

}  // namespace albumist::exchange
