#pragma once
// Worksheet files made from lines, for scenarios that start from a worksheet on disk.
#include <span>
#include <string>
#include <string_view>

#include "model/default_configuration.h"
#include "model/stm_codec.h"
#include "support/scenario.h"

namespace albumist::testing {

// A used line: catalogue number right-justified as typed, and a description.
inline StampRecord UsedLine(std::string_view catalogNo, std::string_view description = "stamp") {
  StampRecord r;
  r.setCatalogNo(std::string(8 - std::min<std::size_t>(8, catalogNo.size()), ' ') +
                 std::string(catalogNo));
  r.setDescription(description);
  return r;
}

// Writes NAME.Stm into the scenario's folder, with room for every line, and loads it as the
// script's first step.
inline void LoadLines(Scenario& sc, const std::string& name, std::span<const StampRecord> lines) {
  SettingsRecord settings;
  PrinterRecord printer;
  DefaultConfiguration(settings, printer);
  settings.setStampCount(static_cast<std::int16_t>(std::max<std::size_t>(100, lines.size() + 5)));
  const std::vector<std::uint8_t> bytes = stm::EncodeLines(settings, printer, lines);
  WriteFileBytes(sc.dir.path() / (name + ".Stm"),
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  sc.LoadFrom(name);
}

}  // namespace albumist::testing
