#include "reports/missing_summary.h"

#include <memory>

#include "platform/cp437.h"
#include "reports/missing_numbers.h"
#include "reports/overwrite_question.h"
#include "reports/report_output.h"
#include "ui/message_box.h"

namespace albumist {

void MissingNumberSummary(Program& p, MissingScope scope) {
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
  // The text is code page 437 like the worksheet's, the name in it too (as the report's header
  // has it); the file gets the character set the platform asks for.
  const auto write =
      scope == MissingScope::kEachCountry ? MissingByCountryText : MissingSummaryText;
  const std::string text =
      write(p.sheet, FindLastUsedLine(p.sheet), Utf8ToCp437(name), p.platform.TodayMmDdYyyy());
  std::unique_ptr<ReportSink> sink = OpenFileSink(p, fileName);
  sink->Put(text);
  sink->Close();
  p.state.notice = "Summary written to " + fileName;
}

}  // namespace albumist
