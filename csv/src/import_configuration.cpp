/*
 * Locates a configuration file and turns its image into the two records for a worksheet. The
 * lookup and the conversion are independent: the caller reads the file in between and passes its
 * bytes, or nothing. The conversion starts from a full set of defaults, overlays the records the
 * bytes hold, then repairs values that are out of range or unassigned.
 */
#include "import_configuration.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/default_configuration.h"

namespace albumist::exchange {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace

std::optional<std::filesystem::path> FindConfigurationFile(const std::filesystem::path& directory) {
  std::error_code ec;
  // The exact spelling wins outright; the directory is scanned for other spellings when that is
  // not a regular file. A directory that cannot be opened yields no entries, and so no match.
  if (std::filesystem::is_regular_file(directory / kConfigurationFileName, ec))
    return directory / kConfigurationFileName;
  std::vector<std::filesystem::path> matches;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    if (SameNameIgnoringCase(entry.path().filename().string(), kConfigurationFileName) &&
        entry.is_regular_file(ec))
      matches.push_back(entry.path());
  }
  if (matches.empty()) return std::nullopt;
  // Several spellings: take a stable choice rather than the directory's order.
  return *std::min_element(matches.begin(), matches.end());
}

ConfigurationRecords ConfigurationForWorksheet(std::optional<std::string_view> configurationFile) {
  ConfigurationRecords defaults;
  DefaultConfiguration(defaults.settings, defaults.printer);
  if (!configurationFile) return defaults;

  ConfigurationRecords records = defaults;
  std::string_view bytes = *configurationFile;
  // A short file gives what it holds; the rest keeps the values of a new configuration.
  if (bytes.size() >= SettingsRecord::kSize)
    std::memcpy(records.settings.bytes.data(), bytes.data(), SettingsRecord::kSize);
  // Records are taken whole: a file that ends inside the printer record supplies its settings, but
  // the printer record stays entirely at its defaults.
  if (bytes.size() >= SettingsRecord::kSize + PrinterRecord::kSize)
    std::memcpy(records.printer.bytes.data(), bytes.data() + SettingsRecord::kSize,
                PrinterRecord::kSize);

  SettingsRecord& s = records.settings;
  // A stored count of 50 becomes 100, and 5000 becomes 3000.
  s.setStampCount(std::clamp<std::int16_t>(s.stampCount(), 100, 3000));
  s.setVersionText("1.8");
  for (int i = 0; i < 3; ++i) {
    // A NUL first byte marks a name as unassigned; a name of blanks counts as assigned and is
    // kept.
    if (s.userTypeName(i)[0] == '\0') s.setUserTypeName(i, defaults.settings.userTypeName(i));
    if (s.userConditionName(i)[0] == '\0')
      s.setUserConditionName(i, defaults.settings.userConditionName(i));
  }
  std::int16_t active = records.printer.activePrinter();
  if (active < 1 || active > 3) records.printer.setActivePrinter(1);
  return records;
}

}  // namespace albumist::exchange
