#pragma once
#include "core/program.h"

namespace albumist {

inline constexpr const char* kConfigurationFileName = "Albumist.Stm";

// The two records of a new configuration file.
void DefaultConfiguration(SettingsRecord& settings, PrinterRecord& printer);
void LoadConfiguration(Program& p);
void SaveConfiguration(Program& p);
void EditOptions(Program& p);
// The printer lines of the options editor: the active entry's label and codes, its number.
void ShowActivePrinter(Program& p);

}  // namespace albumist
