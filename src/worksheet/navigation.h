/*
 * Moves the cursor through the worksheet by changing the current line, column and window position
 * in the program state, then redrawing what that affects.
 */
#pragma once
#include "program/program.h"

namespace albumist {

void HighlightCell(Program& p);
// Uses the position HighlightCell last recorded, so the cursor may already have moved.
void UnhighlightCell(Program& p);
void ShowCellLine(Program& p);

void MoveDown(Program& p);
void MoveUp(Program& p);
void PageDown(Program& p);
void PageUp(Program& p);
void GoHome(Program& p);
void GoEnd(Program& p);
void MoveRight(Program& p);
void MoveLeft(Program& p);
void NextPanePage(Program& p);
void PreviousPanePage(Program& p);
void FirstColumn(Program& p);
void LastColumn(Program& p);

// Alt-D, Alt-I, Alt-K: store change plus screen.
void DeleteLineCommand(Program& p);
void InsertBlankLineCommand(Program& p);
void InsertCopyLineCommand(Program& p);

}  // namespace albumist
