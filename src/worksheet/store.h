#pragma once
// The program-level store commands on the worksheet array.
#include "program/program.h"

namespace albumist {

// A fresh all-zero worksheet of StampCount() lines; cursor, top line, column and pane page to 1.
void NewWorksheet(Program& p);
// FindLastUsedLine and the record shifts are pure record operations: model/worksheet.h.
// Whether Alt-D / Alt-I and Alt-K would change the worksheet now (the screen side asks first).
bool CanDeleteLine(const Program& p);
bool CanInsertLine(const Program& p);
// The store side of Alt-D / Alt-I / Alt-K on currentLine; each returns whether it changed the
// worksheet. The insertions show the "Worksheet is full." box when they are refused.
bool DeleteLine(Program& p);
bool InsertBlankLine(Program& p);
bool InsertCopyLine(Program& p);

// Lines added at the worksheet's end in one step when the cursor goes on down from its last line.
inline constexpr int kGrowthStep = 100;
// The most lines a worksheet file can state.
inline constexpr int kMostLines = 32767;
// Adds up to kGrowthStep empty lines at the end, never beyond kMostLines; false when none could be
// added (the worksheet is that long already, or the memory is short).
bool GrowWorksheet(Program& p);

}  // namespace albumist
