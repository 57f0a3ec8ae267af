#pragma once
#include "program/program.h"

namespace albumist {

void PrintCommand(Program& p);

// Asks whether the printer on port 1..3 is ready and watches its status until it is, or until the
// user cancels. Returns true when printing may start.
bool CheckPrinterReady(Program& p, int port);

// The status byte of port 1..3: bit 7 set = not busy, bit 5 set = out of paper.
int PrinterStatus(Program& p, int port);

}  // namespace albumist
