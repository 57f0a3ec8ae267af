// Arbitrary bytes read by albumist-csv, as a CSV file to import and as a worksheet file to export:
// nothing may crash, and a worksheet's CSV must import and export again to the same text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "export_csv.h"
#include "import_configuration.h"
#include "import_csv.h"
#include "worksheet_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace albumist::exchange;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ConfigurationRecords configuration = ConfigurationForWorksheet(std::nullopt);
  for (std::optional<char> delimiter : {std::optional<char>{}, std::optional<char>{';'}})
    for (bool guard : {true, false}) ImportCsv(bytes, configuration, {delimiter, guard});

  if (std::optional<WorksheetImage> image = ParseWorksheet(bytes)) {
    for (char delimiter : {',', '\t', ';'})
      for (bool decimalComma : {false, true}) {
        const ExportOptions options{delimiter, true, decimalComma};
        const std::string csv = ExportCsv(*image, options);
        // Where commas separate the cells a decimal comma is read on request only.
        const ImportOutcome back = ImportCsv(csv, configuration, {{}, true, false, decimalComma});
        // More rows than a worksheet holds is the one refusal a worksheet's own CSV may meet.
        if (!back.errors.empty()) {
          if (back.errors.front().find("a worksheet holds at most") == std::string::npos)
            __builtin_trap();
          continue;
        }
        if (ExportCsv(back.worksheet, options) != csv) __builtin_trap();
      }
  }
  return 0;
}
