#pragma once
#include <string>

#include "worksheet_image.h"

namespace albumist::exchange {

// The header row and one row for each line from 1 to the last used line.
std::string ExportCsv(const WorksheetImage& image);

}  // namespace albumist::exchange
