#pragma once
// What a configuration holds before any file was read: the program's own version text, the file's
// name and the two records a new configuration file starts with.
#include "model/config_records.h"

namespace albumist {

inline constexpr const char* kVersionText = "1.8";
inline constexpr const char* kConfigurationFileName = "Albumist.Stm";

// The two records of a new configuration file.
void DefaultConfiguration(SettingsRecord& settings, PrinterRecord& printer);

}  // namespace albumist
