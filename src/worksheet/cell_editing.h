#pragma once
#include "program/program.h"
#include "ui/field_editor.h"

namespace albumist {

void TypeIntoCell(Program& p, Key key);
void EditCell(Program& p);
// Stores what the cell edit gave (unless it was left with Esc) and follows its Up or Down.
void FinishEdit(Program& p, const FieldResult& edit);

}  // namespace albumist
