#include "reports/report_writer.h"

#include "model/column_table.h"
#include "model/default_configuration.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "reports/totals.h"
#include "worksheet/render.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

constexpr int kLinesBeforeBreak = 58;  // a page holds at most 51 stamp lines under 8 header lines
constexpr int kLinesBeforeTotals = 51;

const std::string kRule(kReportWidth, '=');

// A text field never filled in holds NUL bytes; on paper, as on the screen, it is blank. A
// printer would drop the NULs and shift the columns after them.
std::string BlankUnfilled(std::string text) {
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

class Report {
 public:
  Report(Program& p, ColumnWriter& out) : p_(p), out_(out) {}

  void PageBreak() {
    if (pageNumber_ > 0) out_.PageEnd();
    ++pageNumber_;
    PageHeader();
    out_.Line(ReportHeadingLine(1));
    out_.Line(ReportHeadingLine(2));
    out_.Line(kRule);
    out_.LineEnd();
    lineCount_ = 8;
  }

  void StampLine(int n) {
    out_.Write(BlankUnfilled(LeftPaneText(p_, n)));
    out_.StartAt(31);
    p_.state.firstPaneColumn = FirstColumnOfPage(1);
    out_.Write(BlankUnfilled(BuildRightPane(p_, n).substr(0, kRightPaneWidth)));
    out_.StartAt(80);
    p_.state.firstPaneColumn = FirstColumnOfPage(2);
    out_.Write(BlankUnfilled(BuildRightPane(p_, n).substr(0, kRightPaneWidth)));
    out_.Write(" ");
    out_.Write(TrimBlanks(BlankUnfilled(std::string(p_.sheet[n].comment()))));
    out_.LineEnd();
  }

  int& lineCount() { return lineCount_; }
  int pages() const { return pageNumber_; }

 private:
  void PageHeader() {
    out_.StartAt(3);
    out_.Write(std::string("Albumist (") + kVersionText + ")");
    out_.StartAt(43);
    // As much of the name as the columns up to the date allow, in code page 437 like the paper.
    const std::string file = "File: " + Utf8ToCp437(p_.state.currentFileName);
    out_.Write(file.substr(0, 78 - 43 - 1 - 4) + ".Stm");
    out_.StartAt(78);
    out_.Write("Date: " + p_.platform.TodayMmDdYyyy());
    out_.StartAt(120);
    out_.Write("Page: " + std::to_string(pageNumber_) + " ");
    out_.LineEnd();
    out_.Line(kRule);
  }

  Program& p_;
  ColumnWriter& out_;
  int pageNumber_ = 0;
  int lineCount_ = 0;
};

// Gives firstPaneColumn back however the report ends (an abandoned write included), so the
// worksheet screen keeps showing the pane page it showed.
class PaneColumnKeeper {
 public:
  explicit PaneColumnKeeper(Program& p) : p_(p), saved_(p.state.firstPaneColumn) {}
  ~PaneColumnKeeper() { p_.state.firstPaneColumn = saved_; }
  PaneColumnKeeper(const PaneColumnKeeper&) = delete;
  PaneColumnKeeper& operator=(const PaneColumnKeeper&) = delete;

 private:
  Program& p_;
  Column saved_;
};

}  // namespace

std::string ReportHeadingLine(int which) {
  // The worksheet screen's heading rows: pane page 1 with the left pane, then pane page 2.
  std::string line(kReportWidth, ' ');
  const std::string left = PageHeading(1, which);
  const std::string right = PageHeading(2, which);
  line.replace(0, left.size(), left);
  line[78] = '|';
  line.replace(79, right.size(), right);
  line[127] = '|';
  for (char& c : line)
    if (c == '\xB3') c = '|';
  // The comments are printed from column 129, so the second line names them there.
  if (which == 2) line += TrimBlanks(RowOf(Column::kComment).heading2);
  return line;
}

std::string ActivePrinterCodes(const Program& p) {
  int active = p.printer.activePrinter();
  if (active < 1 || active > 3) active = 1;
  // NUL is no code the options take: those bytes were never set, and an entry never filled in
  // sends nothing at all. Every byte that was set goes out as it is stored.
  std::string codes;
  for (char c : p.printer.codes(active))
    if (c != '\0') codes += c;
  return codes;
}

int WriteReport(Program& p, ColumnWriter& out, const ReportRange& range) {
  PaneColumnKeeper keeper(p);
  out.WriteCodes(ActivePrinterCodes(p));
  ShowWaitNow(p.screen);
  Report report(p, out);
  report.PageBreak();
  for (int n = range.first; n <= range.last; ++n) {
    if (report.lineCount() > kLinesBeforeBreak) report.PageBreak();
    report.StampLine(n);
    ++report.lineCount();
  }
  out.LineEnd();
  out.Line(kRule);
  report.lineCount() += 2;
  if (range.withTotals) {
    if (report.lineCount() > kLinesBeforeTotals) {
      report.PageBreak();
      out.LineEnd();
    }
    out.Write("Grand Totals:");
    RecomputeTotals(p);
    out.StartAt(84);
    out.Write(FormatTotal(p.state.purchaseTotal));
    out.LineEnd();
    out.StartAt(96);
    out.Write(FormatTotal(p.state.valueTotal));
    out.LineEnd();
  }
  out.Line(kRule);
  out.Flush();
  return report.pages();
}

}  // namespace albumist
