// F2 and then Enter, with nothing typed, stores the text F2 offered. Where that text fits the cell
// it reads back to the very value it came from, so the record stays as it was, byte for byte; a
// longer one keeps only the first characters that fit, and stores what those say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

using Setter = std::function<void(StampRecord&)>;

std::string Bytes(const StampRecord& r) {
  return std::string(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
}

// Stores each setter's value into a line of its own (line 1, 2, ...) once the program runs, then
// goes to `column` and does F2, Enter, Down on every one of those lines. Returns the records as
// they were stored and as they are after the edits.
struct Edited {
  std::vector<std::string> before;
  std::vector<std::string> after;
};
Edited EditEachLineUnchanged(int column, const std::vector<Setter>& values) {
  Scenario sc;
  Edited result;
  bool stored = false;
  sc.platform.beforeKey = [&] {
    if (stored) return;
    stored = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
      StampRecord& r = sc.program->sheet[static_cast<int>(i) + 1];
      values[i](r);
      result.before.push_back(Bytes(r));
    }
  };
  for (int i = 1; i < column; ++i) sc.Key(scan::kRight);
  for (std::size_t i = 0; i < values.size(); ++i) sc.Key(scan::kF2).Type("\r").Key(scan::kDown);
  sc.Run();
  for (std::size_t i = 0; i < values.size(); ++i)
    result.after.push_back(Bytes(sc.program->sheet[static_cast<int>(i) + 1]));
  return result;
}

void ExpectUnchanged(int column, const std::vector<Setter>& values) {
  const Edited e = EditEachLineUnchanged(column, values);
  ASSERT_EQ(e.before.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(e.after[i], e.before[i]) << "column " << column << ", value " << i + 1;
}

std::mt19937& Random() {
  static std::mt19937 random(20261221);
  return random;
}

int Uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(Random());
}

// A text of up to `length` characters such as a user types: no blank at either end.
std::string RandomText(int length) {
  static const std::string kCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-/'()&#";
  std::string text;
  const int n = Uniform(1, length);
  for (int i = 0; i < n; ++i)
    text +=
        kCharacters[static_cast<std::size_t>(Uniform(0, static_cast<int>(kCharacters.size()) - 1))];
  if (text.front() == ' ') text.front() = 'X';
  if (text.back() == ' ') text.back() = 'Y';
  return text;
}

// A decimal of at most `width` characters: digits, perhaps a point and a minus sign.
double RandomDecimal(int width) {
  const bool negative = Uniform(0, 3) == 0;
  const int digits = Uniform(1, width - (negative ? 2 : 1));
  const int places = Uniform(0, digits);
  std::int64_t mantissa = 0;
  for (int i = 0; i < digits; ++i) mantissa = mantissa * 10 + Uniform(0, 9);
  const double value = static_cast<double>(mantissa) / std::pow(10.0, places);
  return negative && mantissa != 0 ? -value : value;
}

constexpr int kRandomValues = 60;

TEST(WorksheetEditUnchanged, TextColumnsKeepEveryStoredText) {
  struct Column {
    int column;
    int length;  // what the cell shows and F2 offers
    void (StampRecord::*set)(std::string_view);
  };
  const Column columns[] = {
      {2, 20, &StampRecord::setDescription}, {3, 7, &StampRecord::setCountry},
      {9, 12, &StampRecord::setStampType},   {10, 9, &StampRecord::setCondition},
      {16, 20, &StampRecord::setComment},
  };
  for (const Column& c : columns) {
    std::vector<Setter> values;
    for (int i = 0; i < kRandomValues; ++i) {
      const std::string text =
          i == 0 ? std::string(static_cast<std::size_t>(c.length), 'W') : RandomText(c.length);
      values.push_back([c, text](StampRecord& r) { (r.*c.set)(text); });
    }
    ExpectUnchanged(c.column, values);
  }
  // A catalogue number is stored right-justified.
  std::vector<Setter> numbers;
  for (int i = 0; i < kRandomValues; ++i) {
    std::string text = RandomText(8);
    text.insert(0, 8 - text.size(), ' ');
    numbers.push_back([text](StampRecord& r) { r.setCatalogNo(text); });
  }
  ExpectUnchanged(1, numbers);
}

TEST(WorksheetEditUnchanged, NumberColumnsKeepEveryValueTheirCellShowsWhole) {
  // Months and years: two characters, so -9 .. 99.
  for (int column : {4, 5, 7, 8}) {
    std::vector<Setter> values;
    for (int i = -9; i <= 99; i += Uniform(1, 4)) {
      const auto v = static_cast<std::int16_t>(i);
      values.push_back([column, v](StampRecord& r) {
        if (column == 4) r.setIssueMonth(v);
        if (column == 5) r.setIssueYear(v);
        if (column == 7) r.setAcqMonth(v);
        if (column == 8) r.setAcqYear(v);
      });
    }
    ExpectUnchanged(column, values);
  }
  std::vector<Setter> face, owned, purchase, market;
  for (int i = 0; i < kRandomValues; ++i) {
    const auto f = static_cast<float>(RandomDecimal(5));
    face.push_back([f](StampRecord& r) { r.setFaceValue(f); });
    const auto n =
        static_cast<std::int32_t>(RandomDecimal(5) < 0 ? -Uniform(1, 9999) : Uniform(0, 99999));
    // The total as the program keeps it: Number Owned x Market Value (here 0, or -0).
    owned.push_back([n](StampRecord& r) {
      r.setNumberOwned(n);
      r.setTotalValue(n * r.marketValue());
    });
    const double p = RandomDecimal(12);
    purchase.push_back([p](StampRecord& r) { r.setPurchasePrice(p); });
    const double m = RandomDecimal(11);
    market.push_back([m](StampRecord& r) {
      r.setMarketValue(m);
      r.setTotalValue(r.numberOwned() * m);
    });
  }
  // Values whose shortest text has an exponent.
  // Prices whose 16-digit texts are longer than their cells (9.2 is 9.199999999999999...), and
  // values whose shortest text has an exponent.
  for (double v : {9.2, 0.1, 19.99, 1234.56, -5.1, 1e300, -2.5e-300, 1.5e-7, 4e17}) {
    purchase.push_back([v](StampRecord& r) { r.setPurchasePrice(v); });
    market.push_back([v](StampRecord& r) {
      r.setMarketValue(v);
      r.setTotalValue(r.numberOwned() * v);
    });
  }
  for (float v : {1e30f, 1e-9f, 1e+38f, 0.1f, 99.99f})
    face.push_back([v](StampRecord& r) { r.setFaceValue(v); });
  ExpectUnchanged(6, face);
  ExpectUnchanged(11, owned);
  ExpectUnchanged(12, purchase);
  ExpectUnchanged(13, market);
}

// Fields never filled in: all their bytes are 0.
TEST(WorksheetEditUnchanged, NeverFilledNumberFieldsStayEmpty) {
  for (int column : {4, 5, 6, 7, 8, 11, 12, 13}) ExpectUnchanged(column, {[](StampRecord&) {}});
}

// A face value with more digits than its five characters (from a file or an import) is offered
// as its 7 significant digits, cut to five: F2 and Enter store what those five say.
TEST(WorksheetEditUnchanged, LongerNumbersKeepTheCharactersThatFit) {
  struct Case {
    int column;
    Setter set;
    std::function<bool(const StampRecord&)> expected;
    const char* name;
  };
  const Case cases[] = {
      {6, [](StampRecord& r) { r.setFaceValue(1234567.0f); },
       [](const StampRecord& r) { return r.faceValue() == 12345.0f; }, "1234567 as 12345"},
      {6, [](StampRecord& r) { r.setFaceValue(9876543.0f); },
       [](const StampRecord& r) { return r.faceValue() == 98765.0f; }, "9876543 as 98765"},
      {6, [](StampRecord& r) { r.setFaceValue(-765432.1f); },
       [](const StampRecord& r) { return r.faceValue() == -7654.0f; }, "-765432.1 as -7654"},
      {6, [](StampRecord& r) { r.setFaceValue(0.1234567f); },
       [](const StampRecord& r) { return r.faceValue() == 0.1234f; }, ".1234567 as .1234"},
      {4, [](StampRecord& r) { r.setIssueMonth(-32768); },
       [](const StampRecord& r) { return r.issueMonth() == -3; }, "-32768 as -3"},
      {5, [](StampRecord& r) { r.setIssueYear(32767); },
       [](const StampRecord& r) { return r.issueYear() == 32; }, "32767 as 32"},
      {11, [](StampRecord& r) { r.setNumberOwned(std::numeric_limits<std::int32_t>::max()); },
       [](const StampRecord& r) { return r.numberOwned() == 21474; }, "2147483647 as 21474"},
      {12, [](StampRecord& r) { r.setPurchasePrice(123456789.0123); },
       [](const StampRecord& r) { return r.purchasePrice() == 123456789.01; },
       "123456789.0123 as 123456789.01"},
  };
  for (const Case& c : cases) {
    Scenario sc;
    bool stored = false;
    sc.platform.beforeKey = [&] {
      if (!stored) c.set(sc.program->sheet[1]);
      stored = true;
    };
    for (int i = 1; i < c.column; ++i) sc.Key(scan::kRight);
    sc.Key(scan::kF2).Type("\r");
    sc.Run();
    EXPECT_TRUE(c.expected(sc.program->sheet[1])) << c.name;
  }
}

}  // namespace
}  // namespace albumist
