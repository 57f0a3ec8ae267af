#include "reports/search.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void SearchCommand(Program&) {}
}  // namespace albumist
