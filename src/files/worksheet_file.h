#pragma once
#include "core/program.h"

namespace albumist {

void SaveWorksheetFile(Program& p);
void LoadWorksheetFile(Program& p);

}  // namespace albumist
