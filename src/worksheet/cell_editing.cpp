#include "worksheet/cell_editing.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void TypeIntoCell(Program&, const std::string&) {}
void EditCell(Program&) {}
void FinishEdit(Program&, std::string, int) {}
std::string FetchCell(Program&) { return {}; }
void StoreCell(Program&, const std::string&) {}
}  // namespace albumist
