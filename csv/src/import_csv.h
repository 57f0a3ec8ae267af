#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import_configuration.h"
#include "worksheet_image.h"

namespace albumist::exchange {

inline constexpr int kMaximumLines = 3000;

struct ImportOptions {
  std::optional<char> delimiter;  // nothing: judged from the header row
  bool guardFormulas = true;      // remove the apostrophe that export puts before formula starts
  // A character code page 437 lacks is an error instead of getting its nearest stand-in.
  bool strict = false;
  // Numbers may have a decimal comma even where commas separate the cells (in quoted cells); where
  // semicolons or tabs do, both marks are read anyway.
  bool decimalComma = false;
};

struct ImportOutcome {
  WorksheetImage worksheet;           // complete only when errors is empty
  std::vector<std::string> errors;    // any error: nothing may be written
  std::vector<std::string> warnings;  // texts cut or changed to fit their field, values the
                                      // worksheet cannot show as they are, short rows
};

// Builds the worksheet file image of a CSV text: columns found by their header names, each row
// one line stored as if typed, the configuration records heading it.
ImportOutcome ImportCsv(std::string_view csvText, const ConfigurationRecords& configuration,
                        const ImportOptions& options = {});

}  // namespace albumist::exchange
