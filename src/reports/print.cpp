#include "reports/print.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "model/text.h"
#include "reports/missing_summary.h"
#include "reports/overwrite_question.h"
#include "reports/print_job.h"
#include "reports/report_output.h"
#include "reports/report_writer.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"
#include "ui/question.h"

namespace albumist {
namespace {

const std::string kArrowTail = "\xC4\xC4\x10";
// What fits after "Printer error [LPT1]: " on the message box's line.
constexpr std::size_t kLongestCause = 16;

// The digits of a range field as a number (the field allows digits only; an empty field is 0).
int FieldNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Runs one text field at the cursor with the settings every field of this command shares.
// Returns false when it was left with Esc.
constexpr int kReportNameLength = 30;

bool EditReportField(Program& p, std::string& text, std::string_view allowed, int length,
                     bool offered = false) {
  FieldSetup setup;
  setup.replaceOffered = offered;
  setup.allowed = allowed;
  setup.length = length;
  setup.editAttr = 15;
  setup.exitAttr = 15;
  const FieldResult edit = EditField(p.screen, text, setup);
  text = edit.text;
  return !edit.Cancelled();
}

enum class What { kAll, kRange, kMissing, kCancel };

What AskWhatToPrint(Program& p) {
  const std::string line2 = "Press [A]ll, [R]ange, [M]issing " + kArrowTail;
  const Answer answer = Ask(p.screen, {.box = {"Print All, a Range or Missing?", line2, kEscCancel},
                                       .answers = "ARM\x1b"});
  switch (answer.key()) {
    case 'A':
      return What::kAll;
    case 'R':
      return What::kRange;
    case 'M':
      return What::kMissing;
    default:
      return What::kCancel;
  }
}

// F, 1, 2 or 3, or Esc; the port in use is offered (Enter takes it).
Answer AskDestination(Program& p) {
  const std::string port = p.state.printerDevice.substr(3, 1);
  return Ask(p.screen, {.box = {"Print to a file, or LPT 1, 2 or 3?",
                                "Press <F>ile, <1>, <2> or <3> -> ", kEscCancel},
                        .answers = "F123\x1b",
                        .inField = true,
                        .shownAnswer = port,
                        .fieldRow = 12,
                        .fieldCol = 55});
}

// Asks for the report file; false when cancelled or when an existing file is to be kept.
bool AskReportFile(Program& p, std::string& name) {
  Screen& s = p.screen;
  MessageBox(s, {"Enter a file name below.", "File: ", kEscCancel});
  PlaceCursor(s, 12, 29);
  // As long as the worksheet's name field; a name longer still shows its end, and left as it was
  // it is the whole name.
  const std::string offered = p.state.currentFileName + ".Prt";
  name = std::string(TextEnd(offered, kReportNameLength));
  const std::string shown = name;
  const bool typed = EditReportField(p, name, kFieldCharacters, kReportNameLength, true);
  if (TrimBlanks(name) == TrimBlanks(shown)) name = offered;
  RestoreWorkArea(s);
  if (!typed) return false;
  return ConfirmOverwrite(p, name);
}

bool AskRange(Program& p, int lastUsed, ReportRange& range) {
  Screen& s = p.screen;
  int end = 0;
  do {
    DrawMessageBox(s, {"Enter Starting & Ending Lines", "Start:        End:",
                       std::string(kEscCancel) + " End must equal/exceed Start"});
    PlaceCursor(s, 12, 29);
    std::string rangeText = "1";
    if (!EditReportField(p, rangeText, "1234567890", 4)) return false;
    range.first = FieldNumber(rangeText);
    PlaceCursor(s, 12, 41);
    if (!EditReportField(p, rangeText, "1234567890", 4)) return false;
    end = FieldNumber(rangeText);
  } while (range.first < 1 || end < 1 || range.first > end);
  range.last = std::min(end, lastUsed);
  return true;
}

// Y, N or Esc. The box goes over the one before it; the screen under both comes back after.
Answer AskTotals(Program& p) {
  return Ask(p.screen, {.box = {"Print value of whole worksheet?", kYesNoLine, kEscCancel},
                        .answers = "YN\x1b",
                        .backdrop = Backdrop::kRestore});
}

// The report once "All" or "Range" was chosen.
void PrintReport(Program& p, What what) {
  const int lastUsed = FindLastUsedLine(p.sheet);
  ReportRange range{1, lastUsed, false};

  const std::optional<ReportDestination> destination = AskReportDestination(p);
  if (!destination) return;
  if (what == What::kRange && !AskRange(p, lastUsed, range)) return;
  const Answer totals = AskTotals(p);
  if (totals.Cancelled()) return;
  range.withTotals = totals == 'Y';
  int pages = 0;
  DeliverReport(p, *destination, [&](ColumnWriter& out) { pages = WriteReport(p, out, range); });
  if (destination->port == 0)
    p.state.notice = "Report written to " + destination->fileName + ": " + CountOf(pages, "page");
}

// W, C or Esc.
Answer AskMissingScope(Program& p) {
  const std::string line2 = "Press [W]hole or [C]ountry " + kArrowTail;
  return Ask(p.screen, {.box = {"Missing numbers of the whole worksheet, or of each country?",
                                line2, kEscCancel},
                        .answers = "WC\x1b"});
}

}  // namespace

void PrintCommand(Program& p) {
  const What what = AskWhatToPrint(p);
  if (what == What::kMissing) {
    const Answer scope = AskMissingScope(p);
    if (scope.Cancelled()) {
      RestoreWorkArea(p.screen);
      return;
    }
    // The summary ends the command; its busy indicator stays until the main loop's next pass.
    MissingNumberSummary(p, scope == 'C' ? MissingScope::kEachCountry : MissingScope::kWhole);
    return;
  }
  if (what != What::kCancel) PrintReport(p, what);
  RestoreWorkArea(p.screen);
}

std::optional<ReportDestination> AskReportDestination(Program& p) {
  const Answer answer = AskDestination(p);
  if (answer.Cancelled()) return std::nullopt;
  ReportDestination destination;
  if (answer == 'F') {
    if (!AskReportFile(p, destination.fileName)) return std::nullopt;
  } else {
    // The device is printerDevice with the chosen digit; printerDevice itself stays as it is.
    destination.port = answer.key() - '0';
    if (!CheckPrinterReady(p, destination.port)) return std::nullopt;
  }
  return destination;
}

void DeliverReport(Program& p, const ReportDestination& destination,
                   const std::function<void(ColumnWriter&)>& write) {
  if (destination.port == 0) {
    std::unique_ptr<ReportSink> sink = OpenFileSink(p, destination.fileName);
    ColumnWriter out(*sink);
    write(out);
    sink->Close();
    return;
  }
  TextSink report;
  ColumnWriter out(report);
  write(out);
  try {
    SendToPrinter(p, destination.port, report.text);
  } catch (const ReportCancelled&) {
    // Given up with Esc: the job is over, the screen comes back as it was.
  }
}

std::string NotReadyCause(Program& p, int port, int status) {
  std::string device = p.platform.Printers().DeviceProblem(port);
  if (!device.empty()) return device.substr(0, kLongestCause);
  // The first bit that tells what is wrong; the busy bit is set by each of the others as well.
  struct Cause {
    int bit;
    bool whenSet;
    const char* text;
  };
  static constexpr Cause kCauses[] = {
      {kPrinterOutOfPaper, true, "out of paper"}, {kPrinterIoError, true, "I/O error"},
      {kPrinterSelected, false, "offline"},       {kPrinterTimeout, true, "timed out"},
      {kPrinterNotBusy, false, "busy"},
  };
  for (const Cause& c : kCauses)
    if (((status & c.bit) != 0) == c.whenSet) return c.text;
  return "not ready";
}

bool CheckPrinterReady(Program& p, int port) {
  Screen& s = p.screen;
  const int attr = s.attrs.highlightAttr;
  DrawMessageBox(
      s, {"Is your printer ready?  Press:", "<cr> if ready, or [" + std::string(kEscCancel), {}});
  const FieldResult answer = AskChar(s, "", "D", attr, attr);
  bool ready = true;
  if (answer.Cancelled()) {
    ready = false;
  } else if (answer.text != "D") {
    for (;;) {
      const int status = PrinterStatus(p, port);
      if ((status & kPrinterOutOfPaper) == 0 && (status & kPrinterNotBusy) != 0) break;
      // A port with nothing behind it is not a busy printer: the box names what to set.
      const std::string setting = p.platform.Printers().MissingSetting(port);
      const std::string problem =
          setting.empty()
              ? "Printer error [" + PortName(port) + "]: " + NotReadyCause(p, port, status)
              : PortName(port) + " is not set up: see " + setting;
      DrawMessageBox(s, {problem, "Fix it and press <cr> ", kEscCancel});
      if (AskChar(s, "", "", attr, attr).Cancelled()) {
        ready = false;
        break;
      }
    }
  }
  RestoreWorkArea(s);
  return ready;
}

int PrinterStatus(Program& p, int port) {
  return p.platform.Printers().Status(port);
}

}  // namespace albumist
