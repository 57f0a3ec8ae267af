/*
 * Writes a gathered statistics table as numbered pages through a ColumnWriter: printer codes, then
 * under each page header the group lines, and the totals between two rules at the end. A running
 * line count decides where pages break. WriteStatisticsReport has to open the first page itself,
 * since Line and Totals break a page only when that count is past their limit, and it starts at 0.
 */
#include "reports/statistics_report.h"

#include <string>

#include "model/default_configuration.h"
#include "platform/cp437.h"
#include "reports/report_writer.h"
#include "reports/statistics_rows.h"

namespace albumist {
namespace {

// As the report's pages: at most 58 lines before a page break.
constexpr int kLinesBeforeBreak = 58;
// The totals take three lines, so starting at 55 or less keeps them within 58 and on one page.
constexpr int kLinesBeforeTotals = 55;

const std::string kRule(kStatisticsWidth, '=');
const std::string kThinRule(kStatisticsWidth, '-');

// Paper needs no blanks at the ends of lines.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

class StatisticsPages {
 public:
  StatisticsPages(Program& p, ColumnWriter& out, const StatisticsTable& table)
      : p_(p), out_(out), table_(table) {}

  void PageBreak() {
    // The first call has no earlier page to end.
    if (pageNumber_ > 0) out_.PageEnd();
    ++pageNumber_;
    out_.StartAt(3);
    out_.Write(std::string("Albumist (") + kVersionText + ")");
    out_.StartAt(30);
    // Converted before the cut, so that 8 bytes are 8 characters; cutting UTF-8 could split a
    // letter.
    out_.Write("File: " + Utf8ToCp437(p_.state.currentFileName).substr(0, 8) + ".Stm");
    out_.StartAt(52);
    out_.Write("Date: " + p_.platform.TodayMmDdYyyy());
    out_.StartAt(72);
    out_.Write("Page: " + std::to_string(pageNumber_));
    out_.LineEnd();
    out_.Line(kRule);
    out_.Line(StatisticsTitle(table_));
    out_.Line(WithoutTrailingBlanks(StatisticsHeading(table_.grouping)));
    out_.Line(kThinRule);
    lineCount_ = pageNumber_ > 1 ? 7 : 5;
  }

  void Line(const std::string& text) {
    // Page 1 starts its count at 5 and so takes 54 groups; later pages start at 7 and take 52.
    if (lineCount_ > kLinesBeforeBreak) PageBreak();
    out_.Line(WithoutTrailingBlanks(text));
    ++lineCount_;
  }

  void Totals() {
    if (lineCount_ > kLinesBeforeTotals) PageBreak();
    out_.Line(kThinRule);
    out_.Line(WithoutTrailingBlanks(StatisticsLine(table_.totals, table_.totals)));
    out_.Line(kRule);
  }

 private:
  Program& p_;
  ColumnWriter& out_;
  const StatisticsTable& table_;
  int pageNumber_ = 0;
  int lineCount_ = 0;
};

}  // namespace

void WriteStatisticsReport(Program& p, ColumnWriter& out, const StatisticsTable& table) {
  out.Write(ActivePrinterCodes(p));
  StatisticsPages pages(p, out, table);
  pages.PageBreak();
  for (const StatisticsRow& row : table.groups) pages.Line(StatisticsLine(row, table.totals));
  pages.Totals();
  out.Flush();
}

}  // namespace albumist
