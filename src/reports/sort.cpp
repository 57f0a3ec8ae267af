#include "reports/sort.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void SortRecords(void*, int, int, int, int, bool) {}
void SortWorksheet(Program&, int) {}
}  // namespace albumist
