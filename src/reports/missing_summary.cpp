#include "reports/missing_summary.h"

#include <memory>

#include "reports/missing_numbers.h"
#include "reports/overwrite_question.h"
#include "reports/report_output.h"
#include "ui/message_box.h"

namespace albumist {

void MissingNumberSummary(Program& p) {
  Screen& s = p.screen;
  RestoreWorkArea(s);
  const std::string& name = p.state.currentFileName;
  if (name.empty()) {
    DrawMessageBox(s, {"Name's blank.  Save worksheet first.", {}, kPressAKey});
    GetKeyUpper(s);
    RestoreWorkArea(s);
    return;
  }
  const std::string fileName = name + ".Mis";
  if (!ConfirmOverwrite(p, fileName)) return;
  ShowWaitNow(s);
  const std::string text =
      MissingSummaryText(p.sheet, FindLastUsedLine(p.sheet), name, p.platform.TodayMmDdYyyy());
  std::unique_ptr<ReportSink> sink = OpenFileSink(p, fileName);
  sink->Put(text);
  sink->Close();
}

}  // namespace albumist
