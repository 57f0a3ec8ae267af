#include "core/key_table.h"

#include <array>

#include "core/commands.h"
#include "files/worksheet_file.h"
#include "reports/search.h"
#include "reports/totals.h"
#include "worksheet/cell_editing.h"
#include "worksheet/navigation.h"
#include "worksheet/undo_commands.h"

namespace albumist {
namespace {

// A handler that draws what it changes itself.
template <void (*F)(Program&)>
Redraw Drawn(Program& p) {
  F(p);
  return Redraw::kNothing;
}

Redraw Nothing(Program&) {
  return Redraw::kNothing;
}

// Ctrl-S: straight into the worksheet's file, with every check a save makes; a worksheet
// without a name is asked for one as File / Save does.
Redraw SaveKey(Program& p) {
  SaveChanges(p);
  return Redraw::kNothing;
}

Redraw ExitKey(Program& p) {
  p.state.currentMenu = kFileMenu;
  return RunCommand(p, Command::kExit, 0);
}

constexpr KeyRow Ext(int scanCode, KeyHandler handler) {
  return {ExtendedKey(scanCode), handler, true};
}

constexpr KeyRow Chr(char ch, KeyHandler handler, bool whenPasted = true) {
  return {CharKey(ch), handler, whenPasted};
}

constexpr std::array kRows = {
    Ext(scan::kAltV, MenuThenDispatch),
    Chr('/', MenuThenDispatch, false),
    Chr(chr::kEsc, ExitKey),
    Chr(chr::kEnter, Nothing),
    Chr(chr::kCtrlS, SaveKey, false),

    Ext(scan::kAltD, Drawn<DeleteLineCommand>),
    Ext(scan::kAltI, Drawn<InsertBlankLineCommand>),
    Ext(scan::kAltK, Drawn<InsertCopyLineCommand>),
    Ext(scan::kAltL, SearchCommand),
    Ext(scan::kAltU, Drawn<UndoCommand>),
    Ext(scan::kAltY, Drawn<RedoCommand>),
    Ext(scan::kF2, Drawn<EditCell>),
    Ext(scan::kF9, Drawn<ShowTotals>),

    Ext(scan::kDown, Drawn<MoveDown>),
    Ext(scan::kUp, Drawn<MoveUp>),
    Ext(scan::kPgDn, Drawn<PageDown>),
    Ext(scan::kPgUp, Drawn<PageUp>),
    Ext(scan::kHome, Drawn<GoHome>),
    Ext(scan::kEnd, Drawn<GoEnd>),
    Ext(scan::kRight, Drawn<MoveRight>),
    Ext(scan::kLeft, Drawn<MoveLeft>),
    Ext(scan::kCtrlRight, Drawn<NextPanePage>),
    Chr(chr::kTab, Drawn<NextPanePage>, false),
    Ext(scan::kCtrlLeft, Drawn<PreviousPanePage>),
    Ext(scan::kShiftTab, Drawn<PreviousPanePage>),
    Ext(scan::kCtrlHome, Drawn<FirstColumn>),
    Ext(scan::kCtrlEnd, Drawn<LastColumn>),
};

// One row a key: a second row for the same key would never be reached.
constexpr bool EachKeyOnce() {
  for (std::size_t i = 0; i < kRows.size(); ++i)
    for (std::size_t j = i + 1; j < kRows.size(); ++j)
      if (kRows[i].key.SameKey(kRows[j].key)) return false;
  return true;
}
static_assert(EachKeyOnce());

}  // namespace

std::span<const KeyRow> WorksheetKeyRows() {
  return kRows;
}

const KeyRow* FindWorksheetKey(Key key) {
  for (const KeyRow& row : kRows) {
    if (!row.key.SameKey(key)) continue;
    if (key.Pasted() && !row.whenPasted) return nullptr;
    return &row;
  }
  return nullptr;
}

Redraw HandleWorksheetKey(Program& p, Key key) {
  if (const KeyRow* row = FindWorksheetKey(key)) return row->handler(p);
  if (key.IsExtended()) {
    if (const int menu = MenuForKey(key.ScanCode())) return OpenMenu(p, menu);
    return Redraw::kNothing;  // keys that mean nothing are ignored
  }
  TypeIntoCell(p, key);
  return Redraw::kNothing;
}

}  // namespace albumist
