#pragma once
// The two configuration records an imported worksheet file starts with.
#include <filesystem>
#include <optional>
#include <string_view>

#include "model/config_records.h"

namespace albumist::exchange {

struct ConfigurationRecords {
  SettingsRecord settings;
  PrinterRecord printer;
};

// "Albumist.Stm" in the directory, found whatever the letter case of its name.
std::optional<std::filesystem::path> FindConfigurationFile(const std::filesystem::path& directory);

// The records as the program writes them into a worksheet file after loading this configuration
// file image (nothing: no configuration file, so those of a new one): counts limited to their
// range, version "1.8", never-assigned user names replaced by the built-in ones.
ConfigurationRecords ConfigurationForWorksheet(std::optional<std::string_view> configurationFile);

}  // namespace albumist::exchange
