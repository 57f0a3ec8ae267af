#pragma once
#include <string>

#include "worksheet_image.h"

namespace albumist::exchange {

struct ExportOptions {
  char delimiter = ',';
  bool guardFormulas = true;  // texts that a spreadsheet would take for formulas get an apostrophe
  // Numbers with a decimal comma, as spreadsheets set to such a locale read them; where commas
  // also separate the cells, such a number is quoted.
  bool decimalComma = false;
};

// The header row and one row for each line from 1 to the last used line.
std::string ExportCsv(const WorksheetImage& image, const ExportOptions& options = {});

}  // namespace albumist::exchange
