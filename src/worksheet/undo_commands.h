#pragma once
// Alt-U and Alt-Y at the worksheet: the last change taken back, or made again.
#include "program/program.h"

namespace albumist {

void UndoCommand(Program& p);
void RedoCommand(Program& p);

}  // namespace albumist
