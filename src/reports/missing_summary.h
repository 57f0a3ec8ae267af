#pragma once
#include "core/program.h"

namespace albumist {

void MissingNumberSummary(Program& p);

}  // namespace albumist
