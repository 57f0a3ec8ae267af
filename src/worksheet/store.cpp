#include "worksheet/store.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void NewWorksheet(Program& p) { p.sheet = Worksheet(p.StampCount()); }
int FindLastUsedLine(const Worksheet&) { return 0; }
void ShiftRecordsUp(Worksheet&, int, int, int) {}
void ShiftRecordsDown(Worksheet&, int, int, int) {}
bool DeleteLine(Program&) { return false; }
bool InsertBlankLine(Program&) { return false; }
bool InsertCopyLine(Program&) { return false; }
}  // namespace albumist
