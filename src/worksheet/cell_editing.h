#pragma once
#include "program/program.h"
#include "ui/field_editor.h"

namespace albumist {

// Starts an edit of the current cell with the key as its first keystroke; a character the cell
// does not take sounds the alert and starts nothing.
void TypeIntoCell(Program& p, Key key);
void EditCell(Program& p);
// Stores what the cell edit gave (unless it was left with Esc) and follows its Up or Down. A
// number cell's text that is no number is refused, and the edit goes on with it.
void FinishEdit(Program& p, FieldResult edit);

}  // namespace albumist
