#include "reports/missing_numbers.h"

#include <cmath>
#include <cstdlib>

#include "model/number_limits.h"
#include "ui/field_editor.h"

namespace albumist {
namespace {

// Beyond this a double no longer holds every integer; catalogue numbers of 8 characters stay far
// below it unless written with an exponent.
constexpr double kLargestExact = 9007199254740992.0;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Digits(std::int64_t n) {
  const std::uint64_t magnitude =
      n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  return std::to_string(magnitude);
}

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

std::int64_t LeadingNumber(std::string_view catalogNo) {
  std::string text;
  for (char c : catalogNo)
    if (c != ' ') text += c;
  // The longest prefix that reads as a number: sign, digits with one point, an exponent with its
  // own digits.
  std::size_t i = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool anyDigit = false;
  while (i < text.size() && IsDigit(text[i])) number += text[i++], anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) number += text[i++], anyDigit = true;
  }
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    const std::size_t digitsStart = j;
    while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
    if (j > digitsStart) number += exponent;
  }
  double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value)) value = std::signbit(value) ? -kLargestExact : kLargestExact;
  value = RoundHalfEven(value);
  if (value > kLargestExact) value = kLargestExact;
  if (value < -kLargestExact) value = -kLargestExact;
  return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> DigitValue(std::string_view catalogNo) {
  // From the point on, the characters a field accepts are the point, the letters and the
  // punctuation; before it come the blank and the digits.
  static constexpr std::string_view kNonNumeric = kFieldCharacters.substr(11);
  std::int64_t value = 0;
  for (char c : catalogNo) {
    if (kNonNumeric.find(c) != std::string_view::npos) return std::nullopt;
    if (IsDigit(c)) value = value * 10 + (c - '0');
  }
  return value;
}

std::string NumberField(std::int64_t n) {
  const std::string digits = Digits(n);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (n < 0) grouped.insert(0, "-");
  if (grouped.size() <= 7) return std::string(7 - grouped.size(), ' ') + grouped + ".";
  return "%" + grouped + ".";
}

std::string IntegerInLine(std::int64_t n) {
  return (n < 0 ? "-" : " ") + Digits(n) + " ";
}

std::string MissingSummaryText(const Worksheet& sheet, int lastUsed, std::string_view fileName,
                               std::string_view date) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kCrLf;
  };
  const std::string rule78(78, '=');
  line("");
  line(rule78);
  line("  Summary of catalog numbers missing from Albumist file " + std::string(fileName) + " on " +
       std::string(date));
  line(rule78);

  std::int64_t previous = 0;
  for (int n = 1; n <= lastUsed; ++n) {
    const std::int64_t v = LeadingNumber(sheet[n].catalogNo());
    if (v > 1) {
      line("");
      line("  Starting with #" + IntegerInLine(v) + "--- 1 to" + IntegerInLine(v - 1) +
           "are missing at top of worksheet.");
      line("");
    }
    if (v != 0) {
      previous = v;
      break;
    }
  }

  for (int n = 1; n <= lastUsed; ++n) {
    const std::string_view catalogNo = sheet[n].catalogNo();
    const std::optional<std::int64_t> d = DigitValue(catalogNo);
    if (!d) {
      line("");
      line("  " + std::string(catalogNo) + " -- Non-numeric catalog number.  Check a-z.");
      continue;
    }
    // A catalogue number without digits changes nothing, whatever came before it.
    if (*d <= 0) continue;
    if (previous + 1 < *d) {
      line("");
      line("  Found:" + NumberField(previous) + std::string(8, ' ') +
           "  Missing are: " + NumberField(previous + 1) + "    Through" + NumberField(*d - 1));
    }
    previous = *d;
  }

  line("");
  line(std::string(80, '='));
  return out;
}

}  // namespace albumist
