#pragma once
#include <functional>
#include <optional>
#include <string>

#include "program/program.h"
#include "reports/report_output.h"

namespace albumist {

void PrintCommand(Program& p);

// Where a report goes: a file, or printer port 1..3.
struct ReportDestination {
  int port = 0;          // 0: the file
  std::string fileName;  // as typed, relative to the current directory
};

// The questions every printout asks: a file (its name, and whether to replace it) or a port
// (whether the printer is ready). Nothing when the user cancelled one of them.
std::optional<ReportDestination> AskReportDestination(Program& p);
// Writes what `write` makes to the destination: into the file, or whole to the printer as one
// job (given up with Esc, or through the error handler).
void DeliverReport(Program& p, const ReportDestination& destination,
                   const std::function<void(ColumnWriter&)>& write);

// Asks whether the printer on port 1..3 is ready and watches its status until it is, or until the
// user cancels. Returns true when printing may start.
bool CheckPrinterReady(Program& p, int port);

// What keeps the printer on port 1..3 from taking a report, in a few words ("out of paper", "no
// such device"): the port's own account where the status byte cannot tell it, else the byte's.
std::string NotReadyCause(Program& p, int port, int status);

// The status byte of port 1..3: bit 7 set = not busy, bit 5 set = out of paper.
int PrinterStatus(Program& p, int port);

}  // namespace albumist
