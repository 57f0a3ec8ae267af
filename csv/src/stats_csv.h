#pragma once
// The statistics of a worksheet as a CSV table, one row per group and the totals, for a
// spreadsheet to chart.
#include <string>

#include "model/statistics.h"
#include "worksheet_image.h"

namespace albumist::exchange {

struct StatsOptions {
  StatisticsGrouping by = StatisticsGrouping::kCountry;
  char delimiter = ',';
  bool guardFormulas = true;
  bool decimalComma = false;  // numbers with a decimal comma, for spreadsheets that read them so
};

// The header row (the grouping's name, Lines, Stamps Owned, Purchase Total, Market Value Total,
// Gain, Share %), the groups largest market value first, then the row "Total".
std::string StatisticsCsv(const WorksheetImage& image, const StatsOptions& options = {});

}  // namespace albumist::exchange
