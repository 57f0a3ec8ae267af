#pragma once
#include <string>

#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

// File / Save: asks for the name; returns whether the file was written.
bool SaveWorksheetFile(Program& p);
// The save into the worksheet's own file, for Ctrl-S and before a command that would lose changes:
// straight into the file when the worksheet has a name (asking first when another program has
// changed the file since it was loaded or saved), otherwise as File / Save. Returns whether the
// file was written.
bool SaveChanges(Program& p);
// named: the name in currentFilePath and currentFileName is already chosen; it is loaded as if
// picked, and the prompt comes only when it cannot be. Returns what is left to draw.
Redraw LoadWorksheetFile(Program& p, bool named = false);
// Loads the worksheet named on the command line, if any, as File / Load would.
Redraw LoadStartFile(Program& p);
// Load without the prompt: the worksheet, the settings record and the user names from `path`;
// the worksheet is left to be drawn.
Redraw ReadWorksheetFile(Program& p, const std::string& path);
// Its reading part: the worksheet, the settings record and the user type and condition names
// become the file's. Draws nothing; failures go to the error handler as in the command.
void LoadWorksheetFrom(Program& p, const std::string& path);

}  // namespace albumist
