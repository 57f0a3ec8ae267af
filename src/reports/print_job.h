#pragma once
// A finished report on its way to a printer port, as one job that never holds the program up:
// keys are read while the port does not take bytes, Esc gives the report up, and output that
// stands still longer than the port's limit is the timeout error, whose "C" waits again.
#include <string_view>

#include "program/program.h"

namespace albumist {

// Thrown when the user gave the report up with Esc; the job is over by then.
struct ReportCancelled {};

// "LPT1" .. "LPT3".
std::string PortName(int port);

// Sends `report` to port 1..3. A job that fails goes through the error handler: "C" sends the
// whole report again as a new job, "Q" gives it up (AbandonCommand, the worksheet kept). Keys
// typed meanwhile, other than Esc, are kept for the program once the report is through.
void SendToPrinter(Program& p, int port, std::string_view report);

}  // namespace albumist
