#pragma once
#include "program/program.h"

namespace albumist {

void SaveWorksheetFile(Program& p);
void LoadWorksheetFile(Program& p);

}  // namespace albumist
