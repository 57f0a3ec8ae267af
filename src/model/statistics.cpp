#include "model/statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "model/column_table.h"
#include "model/text.h"
#include "platform/little_endian.h"

namespace albumist {
namespace {

// Each grouping in one row: the column whose field it reads, its name, and the option
// albumist-csv's --by takes for it.
struct GroupingRow {
  StatisticsGrouping by;
  Column column;
  std::string_view name;
  std::string_view option;
};

constexpr GroupingRow kGroupings[] = {
    {StatisticsGrouping::kCountry, Column::kCountry, "Country", "country"},
    {StatisticsGrouping::kType, Column::kStampType, "Type", "type"},
    {StatisticsGrouping::kCondition, Column::kCondition, "Condition", "condition"},
    {StatisticsGrouping::kIssueYear, Column::kIssueYear, "Issue year", "issue-year"},
    {StatisticsGrouping::kAcquisitionYear, Column::kAcqYear, "Acquisition year",
     "acquisition-year"},
};

constexpr const GroupingRow& RowFor(StatisticsGrouping by) {
  for (const GroupingRow& g : kGroupings)
    if (g.by == by) return g;
  return kGroupings[0];
}

bool IsYearGrouping(StatisticsGrouping by) {
  return RowOf(RowFor(by).column).kind == ColumnKind::kInt16;
}
static_assert(RowOf(Column::kIssueYear).kind == ColumnKind::kInt16 &&
              RowOf(Column::kAcqYear).kind == ColumnKind::kInt16 &&
              RowOf(Column::kCountry).kind == ColumnKind::kText);

// The bytes of the field a grouping reads, as stored.
std::string_view RawField(const StampRecord& r, StatisticsGrouping by) {
  const ColumnRow& c = RowOf(RowFor(by).column);
  const std::size_t width = IsYearGrouping(by) ? 2 : static_cast<std::size_t>(c.fieldWidth);
  return {reinterpret_cast<const char*>(r.bytes.data()) + c.offset, width};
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
  return LoadI16(r.bytes.data() + RowOf(RowFor(by).column).offset);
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
  const std::string_view raw = RawField(r, by);
  const std::string_view text = Filled(raw);
  if (text.empty()) {
    g.none = true;
    return g;
  }
  g.key = TextKey(text, static_cast<int>(raw.size()));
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

namespace {

// The groups of the lines, in the order their first lines come, each with its lines in line order.
struct Collected {
  std::string key;
  bool none = false;
  std::string name;
  std::vector<int> members;
};

std::vector<Collected> Collect(std::span<const StampRecord> lines, StatisticsGrouping by,
                               bool decades) {
  std::vector<Collected> groups;
  std::map<std::string, std::size_t> byKey;
  std::optional<std::size_t> noneGroup;
  // Most lines repeat a field's bytes exactly: those find their group by the bytes alone.
  std::unordered_map<std::string_view, std::size_t> bySameBytes;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const StampRecord& r = lines[n];
    if (HoldsNothing(r)) continue;
    const std::string_view bytes = RawField(r, by);
    if (const auto seen = bySameBytes.find(bytes); seen != bySameBytes.end()) {
      groups[seen->second].members.push_back(static_cast<int>(n));
      continue;
    }
    LineGroup g = GroupOf(r, by, decades);
    std::size_t index;
    if (g.none) {
      if (!noneGroup) {
        noneGroup = groups.size();
        groups.push_back({{}, true, std::string(kNoGroupName), {}});
      }
      index = *noneGroup;
    } else {
      auto [it, added] = byKey.try_emplace(g.key, groups.size());
      // The first line's spelling names the group.
      if (added) groups.push_back({std::move(g.key), false, std::move(g.name), {}});
      index = it->second;
    }
    groups[index].members.push_back(static_cast<int>(n));
    bySameBytes.emplace(bytes, index);
  }
  return groups;
}

bool NameBefore(const Collected& a, const Collected& b) {
  if (a.none != b.none) return b.none;
  return a.key < b.key;
}

}  // namespace

StatisticsTable GatherStatistics(std::span<const StampRecord> lines, StatisticsGrouping by,
                                 StatisticsOrder order, std::size_t mostYearGroups) {
  StatisticsTable table;
  table.grouping = by;
  table.order = order;
  table.decades = IsYearGrouping(by) && DistinctYears(lines, by) > mostYearGroups;
  table.totals.name = "Total";
  for (const StampRecord& r : lines)
    if (!HoldsNothing(r)) AddLine(table.totals, r);

  std::vector<Collected> groups = Collect(lines, by, table.decades);
  std::vector<StatisticsRow> rows(groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    rows[g].name = groups[g].name;
    for (int n : groups[g].members) AddLine(rows[g], lines[static_cast<std::size_t>(n)]);
  }
  std::vector<std::size_t> place(groups.size());
  for (std::size_t g = 0; g < place.size(); ++g) place[g] = g;
  std::sort(place.begin(), place.end(), [&](std::size_t a, std::size_t b) {
    if (order == StatisticsOrder::kValue) {
      if (ValueBefore(rows[a].valueTotal, rows[b].valueTotal)) return true;
      if (ValueBefore(rows[b].valueTotal, rows[a].valueTotal)) return false;
    }
    return NameBefore(groups[a], groups[b]);
  });
  table.groups.reserve(rows.size());
  for (std::size_t g : place) table.groups.push_back(std::move(rows[g]));
  return table;
}

std::vector<GroupOfLines> LinesByGroup(std::span<const StampRecord> lines, StatisticsGrouping by) {
  std::vector<Collected> groups = Collect(lines, by, false);
  std::sort(groups.begin(), groups.end(), NameBefore);
  std::vector<GroupOfLines> out;
  out.reserve(groups.size());
  for (Collected& g : groups) out.push_back({std::move(g.name), std::move(g.members)});
  return out;
}

std::optional<double> ValueShare(const StatisticsRow& group, const StatisticsRow& totals) {
  if (!(totals.valueTotal > 0) || !std::isfinite(totals.valueTotal) ||
      !std::isfinite(group.valueTotal))
    return std::nullopt;
  return std::clamp(group.valueTotal / totals.valueTotal, 0.0, 1.0);
}

std::string_view GroupingName(StatisticsGrouping by) {
  return RowFor(by).name;
}

std::string_view GroupingOption(StatisticsGrouping by) {
  return RowFor(by).option;
}

std::optional<StatisticsGrouping> GroupingForOption(std::string_view option) {
  for (const GroupingRow& g : kGroupings)
    if (g.option == option) return g.by;
  return std::nullopt;
}

}  // namespace albumist
