#pragma once
#include "program/program.h"

namespace albumist {

void SaveWorksheetFile(Program& p);
// named: the name in currentFilePath and currentFileName is already chosen; it is loaded as if
// picked, and the prompt comes only when it cannot be.
void LoadWorksheetFile(Program& p, bool named = false);
// Loads the worksheet named on the command line, if any, as File / Load would.
void LoadStartFile(Program& p);

}  // namespace albumist
