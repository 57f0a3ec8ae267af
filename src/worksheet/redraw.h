#pragma once
#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

// Draws what a command left to be drawn again.
void DrawAgain(Program& p, Redraw what);

}  // namespace albumist
