#include "reports/print.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void PrintCommand(Program&) {}
}  // namespace albumist
