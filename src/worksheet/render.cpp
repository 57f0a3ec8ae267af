#include "worksheet/render.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
std::string LeftPaneText(const Program&, int) { return {}; }
std::string BuildRightPane(Program&, int) { return {}; }
void DrawLine(Program&) {}
void RedrawWindow(Program&) {}
void DrawLineAt(Program&, int, int) {}
}  // namespace albumist
