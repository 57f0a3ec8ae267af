/*
 * Turns statistics rows into fixed-width text, so that title, heading and lines stand in matching
 * columns wherever they are shown. StatisticsLine builds a line from left to right and uses
 * ShareBar for the bar; FitText gives each result its final width.
 */
#include "reports/statistics_rows.h"

#include <algorithm>

#include "model/number_format.h"
#include "model/number_limits.h"
#include "model/text.h"
#include "reports/totals.h"

namespace albumist {
namespace {

constexpr char kFullBlock = '\xDB';
constexpr char kLeftHalfBlock = '\xDD';

std::string Count(long long n, int width) {
  return FormatNumber(IntegerText(n), std::string(static_cast<std::size_t>(width), '#'));
}

}  // namespace

std::string StatisticsTitle(const StatisticsTable& table) {
  std::string title = "Statistics by " + std::string(GroupingName(table.grouping));
  if (table.decades) title += " (by decade)";
  title += table.order == StatisticsOrder::kValue ? ", largest value first" : ", in name order";
  return title;
}

std::string StatisticsHeading(StatisticsGrouping by) {
  std::string line = FitText(GroupingName(by), kStatisticsNameWidth);
  // The spacing follows StatisticsLine: after the name come 5 columns for lines, 6 for stamps and
  // 12 for each sum, each after one blank.
  line += " Lines  Owned     Purchase Market value         Gain Share of value";
  return FitText(line, kStatisticsWidth);
}

std::string ShareBar(double share) {
  // Counted in half cells: a share of 0.37 gives 7.4, rounded to 7, which draws three full blocks
  // and one half block.
  const int halves =
      static_cast<int>(RoundHalfAwayFromZero(std::clamp(share, 0.0, 1.0) * 2 * kShareBarCells));
  std::string bar(static_cast<std::size_t>(halves / 2), kFullBlock);
  if (halves % 2 == 1) bar += kLeftHalfBlock;
  return FitText(bar, kShareBarCells);
}

std::string StatisticsLine(const StatisticsRow& row, const StatisticsRow& totals) {
  std::string line = FitText(row.name, kStatisticsNameWidth);
  line += " " + Count(row.lines, 5);
  line += " " + Count(row.stampsOwned, 6);
  line += " " + FormatTotal(row.purchaseTotal);
  line += " " + FormatTotal(row.valueTotal);
  line += " " + FormatTotal(row.Gain());
  line += " ";
  // Without a share the bar and the percentage stay blank.
  if (const std::optional<double> share = ValueShare(row, totals)) {
    line += ShareBar(*share) + " ";
    const auto percent = static_cast<long>(RoundHalfAwayFromZero(*share * 100));
    // A share that rounds to nothing is still more than none.
    const std::string digits = percent == 0 && *share > 0 ? "<1%" : std::to_string(percent) + "%";
    // Right-aligned in 4 columns. The min keeps the unsigned subtraction from wrapping when the
    // digits are longer than that.
    line += std::string(4 - std::min<std::size_t>(4, digits.size()), ' ') + digits;
  }
  return FitText(line, kStatisticsWidth);
}

}  // namespace albumist
