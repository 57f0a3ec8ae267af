#pragma once
// A ".Stm" file as bytes: the two configuration records, then one record per worksheet line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config_records.h"
#include "model/stamp_record.h"

namespace albumist::exchange {

struct WorksheetImage {
  SettingsRecord settings;
  PrinterRecord printer;
  std::vector<StampRecord> lines;  // lines[0] is worksheet line 1
};

// Reads a file image with the program's own codec, as a load into a fresh program does: whole
// records only, the worksheet's stampCount lines. Nothing when the file is shorter than the two
// configuration records.
std::optional<WorksheetImage> ParseWorksheet(std::string_view bytes);

// The lines that belong to the worksheet: 1 up to the last used line among its stampCount lines.
int LastUsedLine(const WorksheetImage& image);

std::string SerialiseWorksheet(const WorksheetImage& image);

}  // namespace albumist::exchange
