#pragma once
// The printed report itself, once its questions are answered: control codes, pages of stamp
// lines under their headers, the grand totals.
#include <string>

#include "program/program.h"
#include "reports/report_output.h"

namespace albumist {

inline constexpr int kReportWidth = 128;
inline constexpr int kReportCodesWidth = 30;

struct ReportRange {
  int first = 1;  // first line printed
  int last = 0;   // last line printed (below first: no stamp line)
  bool withTotals = false;
};

// The two heading lines, 128 characters each, from the headings of pane pages 1 and 2; the second
// names the comment column beyond them.
std::string ReportHeadingLine(int which);
// The control codes of the active printer entry: its 30 bytes as stored, without the NUL bytes
// of positions never set.
std::string ActivePrinterCodes(const Program& p);

// Writes the whole report to `out`; firstPaneColumn is used to compose the lines and given back
// as it was, whatever way the report ends. Returns the number of pages.
int WriteReport(Program& p, ColumnWriter& out, const ReportRange& range);

}  // namespace albumist
