#pragma once
// The statistics table as lines of text, 80 characters each, the same on the screen and on
// paper: a group's name, lines, stamps owned, the three sums and a bar of its share of the
// market value drawn in code page 437's full and half blocks, with the percentage.
#include <string>

#include "model/statistics.h"

namespace albumist {

inline constexpr int kStatisticsWidth = 80;
inline constexpr int kStatisticsNameWidth = 12;
inline constexpr int kShareBarCells = 10;

// "Statistics by Country, largest value first" (or "in name order"; "by decade" for years
// joined into decades).
std::string StatisticsTitle(const StatisticsTable& table);
// The column headings, the first naming the grouping.
std::string StatisticsHeading(StatisticsGrouping by);
// One group, or the totals against themselves.
std::string StatisticsLine(const StatisticsRow& row, const StatisticsRow& totals);
// The bar of a share (0..1): a full block for each tenth, a half block for a remaining
// twentieth, padded with blanks to kShareBarCells.
std::string ShareBar(double share);

}  // namespace albumist
