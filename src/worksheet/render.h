#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

// Catalogue number + blank + description: 29 characters (NUL bytes kept).
std::string LeftPaneText(const Program& p, int line);
// The 50-character right-pane text of the pane page given by firstPaneColumn; composing the total
// refreshes the line's totalValue.
std::string BuildRightPane(Program& p, int line);
void DrawLine(Program& p);
void RedrawWindow(Program& p);
// Writes line `line` on window row `row` (both panes, normalAttr).
void DrawLineAt(Program& p, int line, int row);

}  // namespace albumist
