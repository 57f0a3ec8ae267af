#include "exchange_numbers.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace albumist::exchange {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The text rewritten for std::from_chars ("+" dropped, "D" exponent made "e"), or nothing when it
// is not a number text.
std::optional<std::string> Normalise(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string out;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') out += '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    out += c;
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size()) {
    char e = text[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return std::nullopt;
    out += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    int expDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++expDigits) out += text[i];
    if (expDigits == 0 || i != text.size()) return std::nullopt;
  }
  return out;
}

template <typename T>
std::variant<T, NumberProblem> ReadFloating(std::string_view text) {
  std::optional<std::string> normal = Normalise(text);
  if (!normal) return NumberProblem::kMalformed;
  T value{};
  const char* end = normal->data() + normal->size();
  auto [ptr, ec] = std::from_chars(normal->data(), end, value);
  if (ec == std::errc::result_out_of_range) return NumberProblem::kOutOfRange;
  if (ec != std::errc() || ptr != end) return NumberProblem::kMalformed;
  return value;
}

template <typename T>
std::string Shortest(T value) {
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

double RoundHalfToEven(double v) {
  double r = std::round(v);  // halves away from zero
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

}  // namespace

std::string ShortestText(double value) {
  return Shortest(value);
}
std::string ShortestText(float value) {
  return Shortest(value);
}
std::string IntegerText(long long value) {
  return Shortest(value);
}

std::variant<double, NumberProblem> ReadDouble(std::string_view text) {
  return ReadFloating<double>(text);
}

std::variant<float, NumberProblem> ReadSingle(std::string_view text) {
  return ReadFloating<float>(text);
}

std::variant<long long, NumberProblem> ReadInteger(std::string_view text, long long min,
                                                   long long max) {
  auto read = ReadDouble(text);
  if (auto* problem = std::get_if<NumberProblem>(&read)) return *problem;
  double rounded = RoundHalfToEven(std::get<double>(read));
  if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max))
    return NumberProblem::kOutOfRange;
  return static_cast<long long>(rounded);
}

}  // namespace albumist::exchange
