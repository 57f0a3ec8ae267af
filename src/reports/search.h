#pragma once
#include "core/program.h"

namespace albumist {

void SearchCommand(Program& p);

}  // namespace albumist
