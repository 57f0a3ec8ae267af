#pragma once
#include <string>
#include <string_view>

#include "program/program.h"

namespace albumist {

void DrawScreenFrame(Program& p);
void DrawHeadings(Program& p, int panePage);
void DrawTotalsLine(Program& p);

// What the top border says of the worksheet: its file name ("(no name)" for none) and a "*" while
// it has unsaved changes.
std::string WorksheetTitle(const Program& p);
// The top border left of the status cell, the title at its right end; a notice showing there is
// shown again over it.
void DrawTopBorder(Program& p);
// A notice on the top border until the next key, cut to the room the title leaves.
void ShowBorderNotice(Program& p, std::string_view text);

}  // namespace albumist
