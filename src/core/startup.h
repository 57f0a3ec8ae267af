#pragma once
#include "program/program.h"

namespace albumist {

// Runs the whole program on the platform; returns the process exit code.
int RunProgram(Platform& platform);
// Same, on a program object the caller owns (tests look at it afterwards).
int RunProgram(Program& p);

}  // namespace albumist
