#include "files/error_recovery.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void RecoverFromError(Program&, int, OnFailure mode) { if (mode == OnFailure::kAbandon) throw AbandonCommand{}; throw RestartProgram{}; }
}  // namespace albumist
