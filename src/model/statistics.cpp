#include "model/statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "model/text.h"

namespace albumist {
namespace {

struct TextField {
  int offset;
  int width;
};

TextField FieldOf(StatisticsGrouping by) {
  switch (by) {
    case StatisticsGrouping::kType:
      return {StampRecord::kStampType, StampRecord::kStampTypeWidth};
    case StatisticsGrouping::kCondition:
      return {StampRecord::kCondition, StampRecord::kConditionWidth};
    default:
      return {StampRecord::kCountry, StampRecord::kCountryWidth};
  }
}

bool IsYearGrouping(StatisticsGrouping by) {
  return by == StatisticsGrouping::kIssueYear || by == StatisticsGrouping::kAcquisitionYear;
}

bool HoldsNothing(const StampRecord& r) {
  return std::all_of(r.bytes.begin(), r.bytes.end(), [](std::uint8_t b) { return b == 0; });
}

// A field's text without the blank or NUL fill around it; empty for a field never filled in.
std::string_view Filled(std::string_view field) {
  const auto first = field.find_first_not_of(std::string_view("\0 ", 2));
  if (first == std::string_view::npos) return {};
  const auto last = field.find_last_not_of(std::string_view("\0 ", 2));
  return field.substr(first, last - first + 1);
}

// One line's group: its key orders groups by name with plain byte order, `none` for the group of
// the unfilled field.
struct LineGroup {
  bool none = false;
  std::string key;
  std::string name;
};

// The text as the sort compares it: blank-filled to the field's width, a-z folded, and each byte
// moved so that the sort's signed order becomes plain byte order.
std::string TextKey(std::string_view text, int width) {
  std::string key = Capitals(FitText(text, static_cast<std::size_t>(width)));
  for (char& c : key) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ 0x80);
  return key;
}

// A year as a key in plain byte order: offset to be unsigned, high byte first.
std::string YearKey(int year) {
  const auto u = static_cast<std::uint32_t>(year + 0x8000);
  return {static_cast<char>(u >> 8 & 0xFF), static_cast<char>(u & 0xFF)};
}

int YearOf(const StampRecord& r, StatisticsGrouping by) {
  return by == StatisticsGrouping::kIssueYear ? r.issueYear() : r.acqYear();
}

int DecadeOf(int year) {
  return year >= 0 ? year / 10 * 10 : -((-year + 9) / 10 * 10);
}

LineGroup GroupOf(const StampRecord& r, StatisticsGrouping by, bool decades) {
  LineGroup g;
  if (IsYearGrouping(by)) {
    // A year of zero or less shows as a blank cell.
    const int year = YearOf(r, by);
    if (year <= 0) {
      g.none = true;
      return g;
    }
    const int shown = decades ? DecadeOf(year) : year;
    g.key = YearKey(shown);
    g.name = std::to_string(shown);
    if (decades) g.name += "-" + std::to_string(shown + 9);
    return g;
  }
  const TextField field = FieldOf(by);
  const std::string_view raw(reinterpret_cast<const char*>(r.bytes.data()) + field.offset,
                             static_cast<std::size_t>(field.width));
  const std::string_view text = Filled(raw);
  if (text.empty()) {
    g.none = true;
    return g;
  }
  g.key = TextKey(text, field.width);
  g.name = std::string(text);
  return g;
}

void AddLine(StatisticsRow& row, const StampRecord& r) {
  ++row.lines;
  row.stampsOwned += r.numberOwned();
  row.purchaseTotal += CountedAmount(r.purchasePrice());
  row.valueTotal += CountedAmount(LineValue(r));
}

std::size_t DistinctYears(std::span<const StampRecord> lines, StatisticsGrouping by) {
  std::set<int> years;
  bool none = false;
  for (const StampRecord& r : lines) {
    if (HoldsNothing(r)) continue;
    const int year = YearOf(r, by);
    if (year <= 0)
      none = true;
    else
      years.insert(year);
  }
  return years.size() + (none ? 1 : 0);
}

// Larger values first; a sum that is not a number (infinities of both signs) last.
bool ValueBefore(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return !std::isnan(a) && std::isnan(b);
  return a > b;
}

}  // namespace

double CountedAmount(double amount) {
  return std::isnan(amount) ? 0.0 : amount;
}

double LineValue(const StampRecord& r) {
  return static_cast<double>(r.numberOwned()) * r.marketValue();
}

StatisticsTable GatherStatistics(std::span<const StampRecord> lines, StatisticsGrouping by,
                                 StatisticsOrder order, std::size_t mostYearGroups) {
  StatisticsTable table;
  table.grouping = by;
  table.order = order;
  table.decades = IsYearGrouping(by) && DistinctYears(lines, by) > mostYearGroups;
  table.totals.name = "Total";

  struct Group {
    StatisticsRow row;
    std::string key;
    bool none;
  };
  std::vector<Group> groups;
  std::map<std::string, std::size_t> byKey;
  std::optional<std::size_t> noneGroup;
  for (const StampRecord& r : lines) {
    if (HoldsNothing(r)) continue;
    LineGroup g = GroupOf(r, by, table.decades);
    std::size_t index;
    if (g.none) {
      if (!noneGroup) {
        noneGroup = groups.size();
        groups.push_back({{std::string(kNoGroupName)}, {}, true});
      }
      index = *noneGroup;
    } else {
      auto [it, added] = byKey.try_emplace(g.key, groups.size());
      // The first line's spelling names the group.
      if (added) groups.push_back({{std::move(g.name)}, std::move(g.key), false});
      index = it->second;
    }
    AddLine(groups[index].row, r);
    AddLine(table.totals, r);
  }

  auto nameBefore = [](const Group& a, const Group& b) {
    if (a.none != b.none) return b.none;
    return a.key < b.key;
  };
  if (order == StatisticsOrder::kName) {
    std::sort(groups.begin(), groups.end(), nameBefore);
  } else {
    std::sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
      if (ValueBefore(a.row.valueTotal, b.row.valueTotal)) return true;
      if (ValueBefore(b.row.valueTotal, a.row.valueTotal)) return false;
      return nameBefore(a, b);
    });
  }
  table.groups.reserve(groups.size());
  for (Group& g : groups) table.groups.push_back(std::move(g.row));
  return table;
}

std::optional<double> ValueShare(const StatisticsRow& group, const StatisticsRow& totals) {
  if (!(totals.valueTotal > 0) || !std::isfinite(totals.valueTotal) ||
      !std::isfinite(group.valueTotal))
    return std::nullopt;
  return std::clamp(group.valueTotal / totals.valueTotal, 0.0, 1.0);
}

namespace {

struct GroupingNames {
  StatisticsGrouping by;
  std::string_view name;
  std::string_view option;
};

constexpr GroupingNames kGroupingNames[] = {
    {StatisticsGrouping::kCountry, "Country", "country"},
    {StatisticsGrouping::kType, "Type", "type"},
    {StatisticsGrouping::kCondition, "Condition", "condition"},
    {StatisticsGrouping::kIssueYear, "Issue year", "issue-year"},
    {StatisticsGrouping::kAcquisitionYear, "Acquisition year", "acquisition-year"},
};

}  // namespace

std::string_view GroupingName(StatisticsGrouping by) {
  for (const GroupingNames& g : kGroupingNames)
    if (g.by == by) return g.name;
  return {};
}

std::string_view GroupingOption(StatisticsGrouping by) {
  for (const GroupingNames& g : kGroupingNames)
    if (g.by == by) return g.option;
  return {};
}

std::optional<StatisticsGrouping> GroupingForOption(std::string_view option) {
  for (const GroupingNames& g : kGroupingNames)
    if (g.option == option) return g.by;
  return std::nullopt;
}

}  // namespace albumist
