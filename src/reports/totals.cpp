#include "reports/totals.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void RecomputeTotals(Program&) {}
std::string FormatTotal(double) { return std::string(12, ' '); }
void ShowTotals(Program&) {}
}  // namespace albumist
