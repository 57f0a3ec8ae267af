#pragma once
#include "program/program.h"
#include "ui/field_editor.h"

namespace albumist {

void TypeIntoCell(Program& p, Key key);
void EditCell(Program& p);
// Stores what the cell edit gave (unless it was left with Esc) and follows its Up or Down. A
// number cell's text that is no number is refused, and the edit goes on with it.
void FinishEdit(Program& p, FieldResult edit);

}  // namespace albumist
