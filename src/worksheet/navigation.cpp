#include "worksheet/navigation.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
void HighlightCell(Program&) {}
void UnhighlightCell(Program&) {}
void ShowCellLine(Program&) {}
void MoveDown(Program&) {}
void MoveUp(Program&) {}
void PageDown(Program&) {}
void PageUp(Program&) {}
void GoHome(Program&) {}
void GoEnd(Program&) {}
void MoveRight(Program&) {}
void MoveLeft(Program&) {}
void NextPanePage(Program&) {}
void PreviousPanePage(Program&) {}
void FirstColumn(Program&) {}
void LastColumn(Program&) {}
void DeleteLineCommand(Program&) {}
void InsertBlankLineCommand(Program&) {}
void InsertCopyLineCommand(Program&) {}
}  // namespace albumist
