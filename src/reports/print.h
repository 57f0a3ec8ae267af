#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

void PrintCommand(Program& p);

// The overwrite question for an output file: true when the file does not exist or the user
// answered Y; every other key means no.
bool ConfirmOverwrite(Program& p, const std::string& fileName);

// Asks whether the printer on port 1..3 is ready and watches its status until it is, or until the
// user cancels. Returns true when printing may start.
bool CheckPrinterReady(Program& p, int port);

// What keeps the printer on port 1..3 from taking a report, in a few words ("out of paper", "no
// such device"): the port's own account where the status byte cannot tell it, else the byte's.
std::string NotReadyCause(Program& p, int port, int status);

// The status byte of port 1..3: bit 7 set = not busy, bit 5 set = out of paper.
int PrinterStatus(Program& p, int port);

}  // namespace albumist
