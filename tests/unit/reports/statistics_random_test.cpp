// The statistics of random worksheets against a second, plainly written computation, and their
// totals against F9's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/statistics.h"
#include "platform/headless/headless_platform.h"
#include "reports/totals.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// ---- The second computation: every rule spelled out again, with none of the first one's code.

struct ExpectedRow {
  std::string name;
  std::string orderKey;  // compared as the sort compares texts; years as numbers below
  int year = 0;
  // Set when the line has no usable key: a blank text, or a year of zero or below. Such rows are
  // one group whatever their year, and the flag, not the name, is what the comparisons look at
  // first.
  bool none = false;
  int lines = 0;
  long long owned = 0;
  double purchase = 0;
  double value = 0;
};

// NaN is the one value that differs from itself, which is what the test looks for. Added as it is,
// a single NaN would turn the whole sum into NaN.
double Counted(double x) {
  return x != x ? 0.0 : x;  // NaN adds nothing
}

// True when each byte of the record is zero. A line whose country holds just blanks is not empty
// in this sense and goes into the (none) group.
bool Empty(const StampRecord& r) {
  for (std::uint8_t b : r.bytes)
    if (b != 0) return false;
  return true;
}

// The text of a field without blanks and NULs around it.
std::string Trimmed(std::string_view field) {
  std::size_t from = 0, to = field.size();
  while (from < to && (field[from] == ' ' || field[from] == '\0')) ++from;
  while (to > from && (field[to - 1] == ' ' || field[to - 1] == '\0')) --to;
  return std::string(field.substr(from, to - from));
}

// Signed byte order of the capitalised text, blank-padded to the field's width.
int CompareAsTheSortDoes(const std::string& a, const std::string& b, std::size_t width) {
  for (std::size_t k = 0; k < width; ++k) {
    int x = k < a.size() ? static_cast<unsigned char>(a[k]) : ' ';
    int y = k < b.size() ? static_cast<unsigned char>(b[k]) : ' ';
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    // Capitalising comes first, while the codes are still unsigned. A code above 127 then turns
    // negative: 0x8E is 142 and becomes -114, so a text starting with it sorts before blanks and
    // plain letters.
    if (x > 127) x -= 256;
    if (y > 127) y -= 256;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Builds the groups in one pass over the lines, finding each line's row by a plain search, and
// sorts them at the end. Sums are added in the order of the lines, since the test compares doubles
// exactly and another order could change the last bits.
std::vector<ExpectedRow> ExpectedGroups(const std::vector<StampRecord>& lines,
                                        StatisticsGrouping by, StatisticsOrder order) {
  const bool years =
      by == StatisticsGrouping::kIssueYear || by == StatisticsGrouping::kAcquisitionYear;
  auto yearOf = [&](const StampRecord& r) {
    return by == StatisticsGrouping::kIssueYear ? r.issueYear() : r.acqYear();
  };
  std::size_t width = 7;
  if (by == StatisticsGrouping::kType) width = 15;
  if (by == StatisticsGrouping::kCondition) width = 10;
  auto textOf = [&](const StampRecord& r) {
    if (by == StatisticsGrouping::kType) return Trimmed(r.stampType());
    if (by == StatisticsGrouping::kCondition) return Trimmed(r.condition());
    return Trimmed(r.country());
  };

  bool decades = false;
  if (years) {
    // Years of zero and below go in as one value, -1, because they end up in one group and must
    // count once towards the limit.
    std::set<int> distinct;
    for (const StampRecord& r : lines)
      if (!Empty(r)) distinct.insert(yearOf(r) <= 0 ? -1 : yearOf(r));
    decades = distinct.size() > kMostYearGroups;
  }

  std::vector<ExpectedRow> rows;
  for (const StampRecord& r : lines) {
    if (Empty(r)) continue;
    ExpectedRow key;
    if (years) {
      const int y = yearOf(r);
      key.none = y <= 0;
      // With decades, 67 gives 60 and the name 60-69. For years below zero the remainder is
      // negative, so -7 gives 0, but none is already set and the year is not looked at again.
      key.year = decades ? y - y % 10 : y;
      key.name =
          key.none ? "(none)"
                   : std::to_string(key.year) + (decades ? "-" + std::to_string(key.year + 9) : "");
    } else {
      // The first line of a group gives it its name: if usa comes before USA, the row stays usa,
      // as later lines join through a comparison without regard to case.
      key.name = textOf(r);
      key.none = key.name.empty();
      if (key.none) key.name = "(none)";
    }
    auto same = [&](const ExpectedRow& row) {
      if (row.none || key.none) return row.none == key.none;
      if (years) return row.year == key.year;
      return CompareAsTheSortDoes(row.name, key.name, width) == 0;
    };
    auto found = std::find_if(rows.begin(), rows.end(), same);
    if (found == rows.end()) {
      rows.push_back(key);
      found = rows.end() - 1;
    }
    found->lines += 1;
    found->owned += r.numberOwned();
    found->purchase += Counted(r.purchasePrice());
    // The product is formed first and then tested, so a NaN price drops the line's value even
    // where none are owned, as 0 times NaN is NaN.
    found->value += Counted(double(r.numberOwned()) * r.marketValue());
  }
  auto nameBefore = [&](const ExpectedRow& a, const ExpectedRow& b) {
    // Missing keys go last. Two such rows give false both ways, which std::sort needs from its
    // comparison.
    if (a.none || b.none) return !a.none && b.none;
    if (years) return a.year < b.year;
    return CompareAsTheSortDoes(a.name, b.name, width) < 0;
  };
  std::sort(rows.begin(), rows.end(), [&](const ExpectedRow& a, const ExpectedRow& b) {
    // Equal values fall back to the name. No two rows share a key, so the order is fully settled
    // and std::sort's lack of stability cannot show.
    if (order == StatisticsOrder::kValue && a.value != b.value) return a.value > b.value;
    return nameBefore(a, b);
  });
  return rows;
}

// ---- Random worksheets.

std::vector<StampRecord> RandomLines(int count, std::mt19937& random) {
  static const char* const kCountries[] = {"Austria",
                                           "AUSTRIA",
                                           "usa",
                                           "USA",
                                           "   ",
                                           "Chile",
                                           "chile",
                                           "\x8E"
                                           "gypt",
                                           "Zaire",
                                           "  Peru",
                                           "Togo"};
  static const char* const kTypes[] = {"Sheet", "SHEET",         "Plate Block", "Souvenir Sht",
                                       "",      "Coil Attached", "Booklet Pane"};
  static const char* const kConditions[] = {"Mint Fine", "mint fine", "Used Avg.", "NH Fine", " "};
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto amount = [&]() {
    const int kind = pick(20);
    // On average one amount in twenty is NaN and one in twenty lies from 0 down to -9.99; the rest
    // run from 0.00 to 99,999.99.
    if (kind == 0) return std::nan("");
    if (kind == 1) return -static_cast<double>(pick(1000)) / 100;
    return static_cast<double>(pick(10'000'000)) / 100;
  };
  std::vector<StampRecord> lines(static_cast<std::size_t>(count));
  for (StampRecord& r : lines) {
    if (pick(40) == 0) continue;  // a line holding nothing at all
    r.setCatalogNo(std::to_string(pick(5000)));
    r.setDescription("stamp");
    if (pick(12) != 0) r.setCountry(kCountries[pick(std::size(kCountries))]);
    if (pick(9) != 0) r.setStampType(kTypes[pick(std::size(kTypes))]);
    if (pick(7) != 0) r.setCondition(kConditions[pick(std::size(kConditions))]);
    // From -10 to 129: the eleven values up to 0 land in (none).
    r.setIssueYear(static_cast<std::int16_t>(pick(140) - 10));
    r.setAcqYear(static_cast<std::int16_t>(pick(12) == 0 ? 0 : 60 + pick(30)));
    r.setNumberOwned(pick(10) == 0 ? -pick(3) : pick(60));
    r.setMarketValue(amount());
    r.setPurchasePrice(amount());
  }
  lines.back().setCatalogNo("       1");  // the last line is used, so every line counts
  lines.back().setDescription("last");
  return lines;
}

TEST(StatisticsRandom, EqualASecondComputationAndTheTotalsEqualF9s) {
  // The seed is fixed and the generator's sequence is laid down by the standard, so a failing
  // round comes back on the next run.
  std::mt19937 random(2027);
  const StatisticsGrouping groupings[] = {
      StatisticsGrouping::kCountry, StatisticsGrouping::kType, StatisticsGrouping::kCondition,
      StatisticsGrouping::kIssueYear, StatisticsGrouping::kAcquisitionYear};
  for (int round = 0; round < 4; ++round) {
    const std::vector<StampRecord> lines = RandomLines(3000, random);
    HeadlessPlatform platform;
    Program p{platform};
    p.sheet = Worksheet(3000);
    for (int n = 1; n <= 3000; ++n) p.sheet[n] = lines[static_cast<std::size_t>(n - 1)];
    // F9 adds up to the last used line while GatherStatistics gets the whole vector; the totals
    // can be compared only if both cover the same 3000 lines.
    ASSERT_EQ(FindLastUsedLine(p.sheet), 3000);
    RecomputeTotals(p);

    for (StatisticsGrouping by : groupings) {
      for (StatisticsOrder order : {StatisticsOrder::kValue, StatisticsOrder::kName}) {
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::string(GroupingName(by)) +
                     (order == StatisticsOrder::kValue ? ", value order" : ", name order"));
        const StatisticsTable t = GatherStatistics(lines, by, order);
        const std::vector<ExpectedRow> expected = ExpectedGroups(lines, by, order);
        ASSERT_EQ(t.groups.size(), expected.size());
        for (std::size_t g = 0; g < expected.size(); ++g) {
          SCOPED_TRACE(expected[g].name);
          EXPECT_EQ(t.groups[g].name, expected[g].name);
          EXPECT_EQ(t.groups[g].lines, expected[g].lines);
          EXPECT_EQ(t.groups[g].stampsOwned, expected[g].owned);
          EXPECT_EQ(t.groups[g].purchaseTotal, expected[g].purchase);
          EXPECT_EQ(t.groups[g].valueTotal, expected[g].value);
        }
        // The totals row is F9's, to the last bit and on the screen.
        EXPECT_EQ(t.totals.purchaseTotal, p.state.purchaseTotal);
        EXPECT_EQ(t.totals.valueTotal, p.state.valueTotal);
        EXPECT_EQ(FormatTotal(t.totals.valueTotal), FormatTotal(p.state.valueTotal));
      }
    }
  }
}

}  // namespace
}  // namespace albumist
