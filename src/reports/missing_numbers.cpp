#include "reports/missing_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "model/number_limits.h"
#include "model/statistics.h"
#include "model/text.h"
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

namespace {

class SummaryText {
 public:
  void Line(std::string_view text) {
    out_ += text;
    out_ += kCrLf;
  }

  void Title(std::string_view fileName, std::string_view date) {
    const std::string rule78(78, '=');
    Line("");
    Line(rule78);
    Line("  Summary of catalog numbers missing from Albumist file " + std::string(fileName) +
         " on " + std::string(date));
    Line(rule78);
  }

  // The numbers missing at the top, then each gap and each non-numeric catalogue number, for
  // the lines as they are given.
  void MissingNumbers(const std::vector<const StampRecord*>& lines) {
    std::int64_t previous = 0;
    for (const StampRecord* r : lines) {
      const std::int64_t v = LeadingNumber(r->catalogNo());
      if (v > 1) {
        Line("");
        Line("  Starting with #" + IntegerInLine(v) + "--- 1 to" + IntegerInLine(v - 1) +
             "are missing at top of worksheet.");
        Line("");
      }
      if (v != 0) {
        previous = v;
        break;
      }
    }

    for (const StampRecord* r : lines) {
      const std::string_view catalogNo = r->catalogNo();
      const std::optional<std::int64_t> d = DigitValue(catalogNo);
      if (!d) {
        Line("");
        Line("  " + std::string(catalogNo) + " -- Non-numeric catalog number.  Check a-z.");
        continue;
      }
      // A catalogue number without digits changes nothing, whatever came before it.
      if (*d <= 0) continue;
      if (previous + 1 < *d) {
        Line("");
        Line("  Found:" + NumberField(previous) + std::string(8, ' ') +
             "  Missing are: " + NumberField(previous + 1) + "    Through" + NumberField(*d - 1));
      }
      previous = *d;
    }
  }

  std::string Closing() {
    Line("");
    Line(std::string(80, '='));
    return std::move(out_);
  }

 private:
  std::string out_;
};

// Number order: by the number a catalogue number spells (its leading number when it is not
// numeric, so that 12a comes after 12), then as the Catalog Number sort compares the text, then
// in line order.
struct CatalogueOrder {
  std::int64_t number;
  std::string text;  // a-z folded, bytes moved so that plain order is the sort's signed order
  int line;
  friend bool operator<(const CatalogueOrder& a, const CatalogueOrder& b) {
    if (a.number != b.number) return a.number < b.number;
    if (a.text != b.text) return a.text < b.text;
    return a.line < b.line;
  }
};

CatalogueOrder CatalogueOrderOf(const StampRecord& r, int line) {
  const std::string_view catalogNo = r.catalogNo();
  CatalogueOrder order{DigitValue(catalogNo).value_or(LeadingNumber(catalogNo)), {}, line};
  for (char c : catalogNo)
    order.text += static_cast<char>(static_cast<std::uint8_t>(CapitalLetter(c)) ^ 0x80);
  return order;
}

}  // namespace

std::string MissingSummaryText(const Worksheet& sheet, int lastUsed, std::string_view fileName,
                               std::string_view date) {
  SummaryText out;
  out.Title(fileName, date);
  std::vector<const StampRecord*> lines;
  for (int n = 1; n <= lastUsed; ++n) lines.push_back(&sheet[n]);
  out.MissingNumbers(lines);
  return out.Closing();
}

std::string MissingByCountryText(const Worksheet& sheet, int lastUsed, std::string_view fileName,
                                 std::string_view date) {
  SummaryText out;
  out.Title(fileName, date);
  const std::span<const StampRecord> lines(&sheet[1], static_cast<std::size_t>(lastUsed));
  for (const GroupOfLines& country : LinesByGroup(lines, StatisticsGrouping::kCountry)) {
    std::vector<CatalogueOrder> order;
    for (int n : country.lines)
      order.push_back(CatalogueOrderOf(lines[static_cast<std::size_t>(n)], n));
    std::sort(order.begin(), order.end());
    std::vector<const StampRecord*> inOrder;
    for (const CatalogueOrder& o : order)
      inOrder.push_back(&lines[static_cast<std::size_t>(o.line)]);
    out.Line("");
    out.Line("  " + country.name);
    out.Line("  " + std::string(country.name.size(), '-'));
    out.MissingNumbers(inOrder);
  }
  return out.Closing();
}

}  // namespace albumist
