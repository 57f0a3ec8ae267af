#pragma once
// The statistics on paper: the printer's codes, then pages under a header like the report's,
// the groups and the totals.
#include "model/statistics.h"
#include "program/program.h"
#include "reports/report_output.h"

namespace albumist {

void WriteStatisticsReport(Program& p, ColumnWriter& out, const StatisticsTable& table);

}  // namespace albumist
