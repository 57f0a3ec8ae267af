#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

void SaveWorksheetFile(Program& p);
void LoadWorksheetFile(Program& p);
// The reading part of the load, once the file is known to exist: the worksheet, the settings
// record and the user type and condition names become the file's. Draws nothing; failures go to
// the error handler as in the command.
void LoadWorksheetFrom(Program& p, const std::string& path);

}  // namespace albumist
