#pragma once
#include "core/program.h"

namespace albumist {

inline constexpr const char* kConfigurationFileName = "Albumist.Stm";

// The two records of a new configuration file.
void DefaultConfiguration(SettingsRecord& settings, PrinterRecord& printer);
void LoadConfiguration(Program& p);
void SaveConfiguration(Program& p);
void EditOptions(Program& p);

}  // namespace albumist
