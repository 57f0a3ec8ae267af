#pragma once
#include "program/program.h"

namespace albumist {

void LoadConfiguration(Program& p);
void SaveConfiguration(Program& p);
// The settings record as a save writes it: version text and the user type and condition names.
void RefreshSettingsRecord(Program& p);
void EditOptions(Program& p);
// The printer lines of the options editor: the active entry's label and codes, its number.
void ShowActivePrinter(Program& p);

}  // namespace albumist
