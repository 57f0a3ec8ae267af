#pragma once
#include "program/program.h"

namespace albumist {

void MissingNumberSummary(Program& p);

}  // namespace albumist
