#pragma once
#include "program/program.h"

namespace albumist {

void DrawScreenFrame(Program& p);
void DrawHeadings(Program& p, int panePage);
void DrawTotalsLine(Program& p);

}  // namespace albumist
