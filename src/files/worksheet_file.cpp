#include "files/worksheet_file.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void SaveWorksheetFile(Program&) {}
void LoadWorksheetFile(Program&) {}
}  // namespace albumist
