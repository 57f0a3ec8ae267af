#include "worksheet/frame.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void DrawScreenFrame(Program&) {}
void DrawHeadings(Program&, int) {}
void DrawTotalsLine(Program&) {}
}  // namespace albumist
