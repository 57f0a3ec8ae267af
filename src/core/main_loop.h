#pragma once
#include "program/program.h"

namespace albumist {

// Thrown to end the program from the exit command.
struct ExitProgram {};

void MainLoop(Program& p);
void OpenMenuForKey(Program& p, int scanCode);
void DispatchMenu(Program& p, int menu, int item);

}  // namespace albumist
