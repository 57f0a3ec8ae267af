#pragma once
#include "core/program.h"

namespace albumist {

void PrintCommand(Program& p);

}  // namespace albumist
