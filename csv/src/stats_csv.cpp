#include "stats_csv.h"

#include <cmath>
#include <span>
#include <vector>

#include "csv_table.h"
#include "exchange_numbers.h"
#include "exchange_text.h"
#include "formula_guard.h"

namespace albumist::exchange {
namespace {

OutField Plain(std::string text) {
  return {OutField::kPlain, std::move(text)};
}

// To the cent, as the screen shows sums: a sum of prices carries the binary fractions of every
// price in it. A sum is a number even when it is zero (an empty cell reads as nothing there).
OutField Amount(double value, const StatsOptions& options) {
  if (std::isfinite(value) && std::fabs(value) < 1e15) value = std::round(value * 100) / 100;
  std::string text = value == 0 ? "0" : DoubleCellText(value);
  const std::size_t point = text.find('.');
  if (!options.decimalComma || point == std::string::npos) return Plain(std::move(text));
  text[point] = ',';
  // Unquoted, the comma would split the number into two cells.
  return {options.delimiter == ',' ? OutField::kText : OutField::kPlain, std::move(text)};
}

std::vector<OutField> RowOf(const StatisticsRow& row, const StatisticsRow& totals,
                            const StatsOptions& options) {
  std::string name = FieldToCell(row.name);
  std::vector<OutField> out;
  out.push_back({OutField::kText, options.guardFormulas ? GuardFormula(std::move(name)) : name});
  out.push_back(Plain(IntegerCellText(row.lines)));
  out.push_back(Plain(IntegerCellText(row.stampsOwned)));
  out.push_back(Amount(row.purchaseTotal, options));
  out.push_back(Amount(row.valueTotal, options));
  out.push_back(Amount(row.Gain(), options));
  if (const std::optional<double> share = ValueShare(row, totals))
    out.push_back(Amount(*share * 100, options));
  else
    out.push_back({});
  return out;
}

}  // namespace

std::string StatisticsCsv(const WorksheetImage& image, const StatsOptions& options) {
  const std::span<const StampRecord> lines(image.lines.data(),
                                           static_cast<std::size_t>(LastUsedLine(image)));
  const StatisticsTable table = GatherStatistics(lines, options.by);
  std::string out;
  AppendCsvRow(
      out,
      {Plain(std::string(GroupingName(options.by))), Plain("Lines"), Plain("Stamps Owned"),
       Plain("Purchase Total"), Plain("Market Value Total"), Plain("Gain"), Plain("Share %")},
      options.delimiter);
  for (const StatisticsRow& row : table.groups)
    AppendCsvRow(out, RowOf(row, table.totals, options), options.delimiter);
  AppendCsvRow(out, RowOf(table.totals, table.totals, options), options.delimiter);
  return out;
}

}  // namespace albumist::exchange
