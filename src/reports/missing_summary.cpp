#include "reports/missing_summary.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void MissingNumberSummary(Program&) {}
}  // namespace albumist
