#pragma once
// Unsaved work kept when the session is lost (a hang-up, SIGTERM, a terminal gone), and offered
// again at the next start.
#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

// With unsaved changes, writes the worksheet (its lines, stampCount and name) to the rescue
// files. Asks nothing and never throws: the terminal may be gone. Returns whether it wrote them.
bool RescueUnsavedWork(Program& p);
// At start, with the worksheet screen drawn: offers rescued work. "Y" loads it as the current
// worksheet, still unsaved, under its own name; "N" keeps it for the next start.
Redraw OfferRescuedWork(Program& p);

}  // namespace albumist
