/*
 * Trims the typed text, turns a lone comma into a point and then checks the result by moving one
 * index through sign, digits and exponent. The comma must change before the check, which accepts
 * points only: "1,234" comes out as "1.234", while "1,234.5" keeps its comma and is refused.
 */
#include "model/number_entry.h"

#include <algorithm>

#include "model/text.h"

namespace albumist {
namespace {

bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// Digits from `at` on; returns how many.
std::size_t SkipDigits(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigitChar(text[at])) ++at;
  return at - start;
}

bool IsWholeNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += SkipDigits(text, at);
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass.
  if (digits == 0) return false;
  if (at < text.size() &&
      (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (SkipDigits(text, at) == 0) return false;
  }
  return at == text.size();
}

}  // namespace

std::optional<std::string> TypedNumber(std::string_view text) {
  std::string number = TrimBlanks(text);
  if (number.find('.') == std::string::npos && std::count(number.begin(), number.end(), ',') == 1)
    number[number.find(',')] = '.';
  if (number.empty() || IsWholeNumber(number)) return number;
  return std::nullopt;
}

}  // namespace albumist
