#pragma once
// The worksheet's keys: one row a key, with what it does. The main loop looks a key up here;
// a key with no row opens the menu its Alt or function key stands for, a character with no row
// is typed into the cell, and any other key means nothing. A new worksheet key is one row.
#include <span>

#include "platform/keys.h"
#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

using KeyHandler = Redraw (*)(Program&);

struct KeyRow {
  Key key;
  KeyHandler handler;
  // false: the key is text for the cell when it comes in a paste (a paste is never a command).
  bool whenPasted = true;
};

std::span<const KeyRow> WorksheetKeyRows();
// The row of the key, nullptr when it has none (or is pasted and the row takes no pastes).
const KeyRow* FindWorksheetKey(Key key);

// Does what the key means at the worksheet and returns what is left to draw.
Redraw HandleWorksheetKey(Program& p, Key key);

}  // namespace albumist
