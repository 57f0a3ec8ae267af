#pragma once
// What each country, type, condition or year of a worksheet holds and is worth: the lines put in
// groups and summed. Pure functions of the lines, shared by the statistics screen, its printout
// and albumist-csv.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/stamp_record.h"

namespace albumist {

enum class StatisticsGrouping { kCountry, kType, kCondition, kIssueYear, kAcquisitionYear };
enum class StatisticsOrder { kValue, kName };

// The name of the group of lines whose field was never filled in or is blank.
inline constexpr std::string_view kNoGroupName = "(none)";

// Year groups are joined into decades when there are more of them than this: two pages of the
// statistics screen.
inline constexpr int kStatisticsPageRows = 17;
inline constexpr std::size_t kMostYearGroups = 2 * kStatisticsPageRows;

struct StatisticsRow {
  std::string name;  // code page 437, as the worksheet holds it; "(none)"; a year or a decade
  int lines = 0;
  std::int64_t stampsOwned = 0;
  double purchaseTotal = 0;
  double valueTotal = 0;  // number owned x market value of each line, summed
  double Gain() const { return valueTotal - purchaseTotal; }
};

struct StatisticsTable {
  StatisticsGrouping grouping = StatisticsGrouping::kCountry;
  StatisticsOrder order = StatisticsOrder::kValue;
  bool decades = false;
  std::vector<StatisticsRow> groups;
  // All counted lines, summed in line order as F9 sums them, so the two always agree.
  StatisticsRow totals;
};

// What a purchase price or a line's value adds to a sum: NaN (only in a file from elsewhere)
// shows as a blank cell and adds nothing, like a blank cell.
double CountedAmount(double amount);
// Number owned x market value, the line's value as F9 computes it.
double LineValue(const StampRecord& r);

// The groups of `lines` (worksheet lines 1 to the last used line; lines holding nothing at all
// are left out). Names compare as the sort compares texts: a-z folded, bytes signed. Value order
// puts the largest market value first (equal values in name order); "(none)" comes last in name
// order. Each group's sums run in line order.
StatisticsTable GatherStatistics(std::span<const StampRecord> lines, StatisticsGrouping by,
                                 StatisticsOrder order = StatisticsOrder::kValue,
                                 std::size_t mostYearGroups = kMostYearGroups);

// The lines of each group, for work done group by group: the groups named and in name order as
// GatherStatistics has them (years one by one), each with the indexes of its lines in `lines`,
// in line order.
struct GroupOfLines {
  std::string name;
  std::vector<int> lines;
};
std::vector<GroupOfLines> LinesByGroup(std::span<const StampRecord> lines, StatisticsGrouping by);

// A group's share of the total market value, 0..1; nothing when the total is not a positive
// finite amount, so that no share means anything.
std::optional<double> ValueShare(const StatisticsRow& group, const StatisticsRow& totals);

// "Country", "Type", "Condition", "Issue year", "Acquisition year".
std::string_view GroupingName(StatisticsGrouping by);
// The name albumist-csv's --by takes: "country", "type", "condition", "issue-year",
// "acquisition-year"; and back.
std::string_view GroupingOption(StatisticsGrouping by);
std::optional<StatisticsGrouping> GroupingForOption(std::string_view option);

}  // namespace albumist
