/*
 * Checks the grouping of stamp lines into a table of counts and sums, by country, type, condition
 * or year. Lines turns short descriptions into records, GatherStatistics sums them into groups and
 * a totals row, and Names and Group pick out the order of the groups or a single one. The cases
 * cover which lines fall together, how the groups are ordered, and what happens to blank fields,
 * empty records and sums that are no number. Shares of the total and the option names of the
 * groupings are tested on their own.
 */
#include "model/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace albumist {
namespace {

// Lines with just the fields a grouping reads and the amounts it sums.
struct Line {
  const char* country = nullptr;  // nullptr: never assigned (NUL bytes)
  double purchase = 0;
  int owned = 0;
  double market = 0;
  int issueYear = 0;
  int acqYear = 0;
  const char* type = nullptr;
  const char* condition = nullptr;
};

// A null text is not set at all, so the field keeps its NUL bytes; that differs from a field of
// blanks, and the tests use both.
std::vector<StampRecord> Lines(const std::vector<Line>& lines) {
  std::vector<StampRecord> out;
  for (const Line& l : lines) {
    StampRecord r;
    // These two texts are filled on each line because a record left wholly empty is not counted.
    r.setCatalogNo("       1");
    r.setDescription("stamp");
    if (l.country) r.setCountry(l.country);
    if (l.type) r.setStampType(l.type);
    if (l.condition) r.setCondition(l.condition);
    r.setPurchasePrice(l.purchase);
    r.setNumberOwned(l.owned);
    r.setMarketValue(l.market);
    r.setIssueYear(static_cast<std::int16_t>(l.issueYear));
    r.setAcqYear(static_cast<std::int16_t>(l.acqYear));
    out.push_back(r);
  }
  return out;
}

// Keeps the table's own order, so comparing the result tests the sorting as well as the names.
std::vector<std::string> Names(const StatisticsTable& t) {
  std::vector<std::string> names;
  for (const StatisticsRow& row : t.groups) names.push_back(row.name);
  return names;
}

// The reference points into the table, so the table must outlive it. A missing name fails the test
// but still returns a row, the totals, so that the caller can go on.
const StatisticsRow& Group(const StatisticsTable& t, const std::string& name) {
  for (const StatisticsRow& row : t.groups)
    if (row.name == name) return row;
  ADD_FAILURE() << "no group " << name;
  return t.totals;
}

// The market value is multiplied by the number owned, the purchase price is not: USA has 4 x 1 + 2
// x 5 = 14 in value but 10 + 2 = 12 in purchases, a gain of 2. A line with none owned therefore
// still adds its purchase price.
TEST(Statistics, CountriesFoldLettersAndSumEachGroup) {
  const std::vector<StampRecord> lines = Lines({
      {.country = "Austria", .purchase = 1.5, .owned = 2, .market = 3},
      {.country = "usa", .purchase = 10, .owned = 1, .market = 4},
      {.country = nullptr, .purchase = 0.25, .owned = 3, .market = 1},
      {.country = "USA", .purchase = 2, .owned = 5, .market = 2},
      {.country = "   ", .purchase = 1, .owned = 0, .market = 50},  // blank: no country
      {.country = "Austria", .purchase = 0, .owned = 1, .market = 0.5},
  });
  const StatisticsTable t = GatherStatistics(lines, StatisticsGrouping::kCountry);
  // Value order: USA 14, Austria 6.5, (none) 3 (50 at market, none owned).
  EXPECT_EQ(Names(t), (std::vector<std::string>{"usa", "Austria", "(none)"}));
  const StatisticsRow& usa = Group(t, "usa");  // the first line's spelling names the group
  EXPECT_EQ(usa.lines, 2);
  EXPECT_EQ(usa.stampsOwned, 6);
  EXPECT_DOUBLE_EQ(usa.purchaseTotal, 12);
  EXPECT_DOUBLE_EQ(usa.valueTotal, 14);
  EXPECT_DOUBLE_EQ(usa.Gain(), 2);
  const StatisticsRow& none = Group(t, "(none)");
  EXPECT_EQ(none.lines, 2);
  EXPECT_DOUBLE_EQ(none.purchaseTotal, 1.25);
  EXPECT_DOUBLE_EQ(none.valueTotal, 3);
  EXPECT_EQ(t.totals.lines, 6);
  EXPECT_EQ(t.totals.stampsOwned, 12);
  EXPECT_DOUBLE_EQ(t.totals.purchaseTotal, 14.75);
  EXPECT_DOUBLE_EQ(t.totals.valueTotal, 23.5);

  const StatisticsTable byName =
      GatherStatistics(lines, StatisticsGrouping::kCountry, StatisticsOrder::kName);
  // By name, "(none)" comes last, although its bracket would sort before the letters; by value it
  // takes the place its sum gives it.
  EXPECT_EQ(Names(byName), (std::vector<std::string>{"Austria", "usa", "(none)"}));
}

TEST(Statistics, NamesOrderAsTheSortComparesTexts) {
  // Signed bytes: 128-255 before every byte below 128; a blank before letters, so "AB" before
  // "ABC"; a-z folded, so "b" between "A" and "C".
  const std::vector<StampRecord> lines = Lines({
      {.country = "C"},
      {.country = "ABC"},
      {.country = "b"},
      {.country = "\x8E"
                  "sterr"},
      {.country = "AB"},
      {.country = "A"},
  });
  const StatisticsTable t =
      GatherStatistics(lines, StatisticsGrouping::kCountry, StatisticsOrder::kName);
  EXPECT_EQ(Names(t), (std::vector<std::string>{"\x8E"
                                                "sterr",
                                                "A", "AB", "ABC", "b", "C"}));
}

// Infinity times 1 plus infinity times -1 is NaN, which compares false with any number, so a sort
// by value needs a rule of its own for it: such a group goes last, even after Togo with 0. Benin
// and Zaire tie at 5 and go by name.
TEST(Statistics, EqualValuesGoInNameOrderAndUnknownSumsLast) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<StampRecord> lines = Lines({
      {.country = "Zaire", .owned = 1, .market = 5},
      {.country = "Nan", .owned = 1, .market = inf},  // inf + -inf: no number
      {.country = "Nan", .owned = -1, .market = inf},
      {.country = "Benin", .owned = 1, .market = 5},
      {.country = "Chad", .owned = 1, .market = 7},
      {.country = "Togo", .owned = 0, .market = 7},
  });
  const StatisticsTable t = GatherStatistics(lines, StatisticsGrouping::kCountry);
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Chad", "Benin", "Zaire", "Togo", "Nan"}));
}

// A NaN amount is skipped but its line still counts: the purchases are 3 from the second line
// alone, the value 2 x 1 from the first.
TEST(Statistics, NotANumberAddsNothingAndEmptyLinesAreLeftOut) {
  std::vector<StampRecord> lines = Lines({
      {.country = "Peru", .purchase = std::nan(""), .owned = 2, .market = 1},
      {.country = "Peru", .purchase = 3, .owned = 1, .market = std::nan("")},
  });
  // Placed between the filled lines, so the gathering must pass over it and not stop there.
  lines.insert(lines.begin() + 1, StampRecord{});  // a line never filled in
  const StatisticsTable t = GatherStatistics(lines, StatisticsGrouping::kCountry);
  ASSERT_EQ(t.groups.size(), 1u);
  EXPECT_EQ(t.groups[0].lines, 2);
  EXPECT_DOUBLE_EQ(t.groups[0].purchaseTotal, 3);
  EXPECT_DOUBLE_EQ(t.groups[0].valueTotal, 2);
  EXPECT_EQ(t.totals.lines, 2);
}

// Letters fold in these fields too: "Sheet" and "SHEET" sum to 2 + 1 = 3, "Mint Fine" and "mint
// fine" to 2 + 9 = 11.
TEST(Statistics, TypesAndConditionsGroupTheirOwnFields) {
  const std::vector<StampRecord> lines = Lines({
      {.owned = 1, .market = 2, .type = "Sheet", .condition = "Mint Fine"},
      {.owned = 1, .market = 9, .type = "Plate Block", .condition = "mint fine"},
      {.owned = 1, .market = 1, .type = "SHEET", .condition = nullptr},
      {.owned = 1, .market = 4, .type = nullptr, .condition = "Used Avg."},
  });
  const StatisticsTable types =
      GatherStatistics(lines, StatisticsGrouping::kType, StatisticsOrder::kName);
  EXPECT_EQ(Names(types), (std::vector<std::string>{"Plate Block", "Sheet", "(none)"}));
  EXPECT_DOUBLE_EQ(Group(types, "Sheet").valueTotal, 3);
  const StatisticsTable conditions = GatherStatistics(lines, StatisticsGrouping::kCondition);
  EXPECT_EQ(Names(conditions), (std::vector<std::string>{"Mint Fine", "Used Avg.", "(none)"}));
  EXPECT_DOUBLE_EQ(Group(conditions, "Mint Fine").valueTotal, 11);
}

// Years of 0 or below count as no year. The order is by number, so 92 comes before 120, where a
// comparison of texts would turn them round.
TEST(Statistics, YearsGroupByYearAndByDecadeWhenThereAreTooMany) {
  const std::vector<StampRecord> lines = Lines({
      {.owned = 1, .market = 1, .issueYear = 87, .acqYear = 0},
      {.owned = 1, .market = 2, .issueYear = 81, .acqYear = 92},
      {.owned = 1, .market = 4, .issueYear = 5, .acqYear = 92},
      {.owned = 1, .market = 8, .issueYear = -3, .acqYear = 120},
      {.owned = 1, .market = 16, .issueYear = 0, .acqYear = 7},
  });
  struct Case {
    StatisticsGrouping by;
    // The "(none)" group counts towards this limit: the issue years 5, 81 and 87 with "(none)"
    // make 4 groups, which a limit of 4 keeps and a limit of 3 turns into decades.
    std::size_t mostYearGroups;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {StatisticsGrouping::kIssueYear, 10, {"5", "81", "87", "(none)"}},
      {StatisticsGrouping::kIssueYear, 4, {"5", "81", "87", "(none)"}},
      {StatisticsGrouping::kIssueYear, 3, {"0-9", "80-89", "(none)"}},
      {StatisticsGrouping::kAcquisitionYear, 10, {"7", "92", "120", "(none)"}},
      {StatisticsGrouping::kAcquisitionYear, 2, {"0-9", "90-99", "120-129", "(none)"}},
  };
  for (const Case& c : cases) {
    const StatisticsTable t =
        GatherStatistics(lines, c.by, StatisticsOrder::kName, c.mostYearGroups);
    EXPECT_EQ(Names(t), c.names) << GroupingName(c.by) << " " << c.mostYearGroups;
    // This works because the cases expected in decades have a year below 10, so their first name
    // is "0-9"; a new case without one needs another check.
    EXPECT_EQ(t.decades, c.names[0] == "0-9");
  }
  const StatisticsTable decades =
      GatherStatistics(lines, StatisticsGrouping::kIssueYear, StatisticsOrder::kValue, 3);
  // By value "(none)" leads with 8 + 16 = 24, before 4 for "0-9" and 1 + 2 = 3 for "80-89".
  EXPECT_EQ(Names(decades), (std::vector<std::string>{"(none)", "0-9", "80-89"}));
  EXPECT_DOUBLE_EQ(Group(decades, "80-89").valueTotal, 3);
  EXPECT_EQ(Group(decades, "(none)").lines, 2);
}

// The share is kept between 0 and 1, so -5 of 100 gives 0 and 150 of 100 gives 1. A total that is
// zero or infinite gives no share at all, and the result must be tested before it is read.
TEST(Statistics, ShareIsAFractionOfAPositiveTotalOnly) {
  StatisticsRow group;
  StatisticsRow total;
  group.valueTotal = 25;
  total.valueTotal = 100;
  EXPECT_DOUBLE_EQ(*ValueShare(group, total), 0.25);
  group.valueTotal = -5;
  EXPECT_DOUBLE_EQ(*ValueShare(group, total), 0);
  group.valueTotal = 150;  // others hold negative values
  EXPECT_DOUBLE_EQ(*ValueShare(group, total), 1);
  total.valueTotal = 0;
  EXPECT_FALSE(ValueShare(group, total));
  total.valueTotal = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(ValueShare(group, total));
}

TEST(Statistics, GroupingsHaveOptionNamesBothWays) {
  // The list is written by hand, so a new grouping is tested only once it is added here. Two
  // groupings with the same option name would fail, since the name can lead back to just one of
  // them.
  for (StatisticsGrouping by :
       {StatisticsGrouping::kCountry, StatisticsGrouping::kType, StatisticsGrouping::kCondition,
        StatisticsGrouping::kIssueYear, StatisticsGrouping::kAcquisitionYear}) {
    EXPECT_EQ(GroupingForOption(GroupingOption(by)), by);
    EXPECT_FALSE(GroupingName(by).empty());
  }
  EXPECT_EQ(GroupingOption(StatisticsGrouping::kAcquisitionYear), "acquisition-year");
  EXPECT_FALSE(GroupingForOption("Country"));
}

}  // namespace
}  // namespace albumist
