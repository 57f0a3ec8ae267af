#include "core/main_loop.h"

#include "core/commands.h"
#include "files/error_recovery.h"
#include "reports/search.h"
#include "reports/totals.h"
#include "worksheet/cell_editing.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/undo_commands.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

// The worksheet keys besides the ones that open a menu.
void HandleExtendedKey(Program& p, int code) {
  if (code == scan::kAltV) {
    MenuThenDispatch(p);
    return;
  }
  if (MenuForKey(code) != 0) {
    OpenMenuForKey(p, code);
    return;
  }
  switch (code) {
    case scan::kAltD:
      DeleteLineCommand(p);
      break;
    case scan::kAltI:
      InsertBlankLineCommand(p);
      break;
    case scan::kAltK:
      InsertCopyLineCommand(p);
      break;
    case scan::kAltL:
      SearchCommand(p);
      break;
    case scan::kAltU:
      UndoCommand(p);
      break;
    case scan::kAltY:
      RedoCommand(p);
      break;
    case scan::kDown:
      MoveDown(p);
      break;
    case scan::kUp:
      MoveUp(p);
      break;
    case scan::kPgDn:
      PageDown(p);
      break;
    case scan::kPgUp:
      PageUp(p);
      break;
    case scan::kHome:
      GoHome(p);
      break;
    case scan::kEnd:
      GoEnd(p);
      break;
    case scan::kRight:
      MoveRight(p);
      break;
    case scan::kLeft:
      MoveLeft(p);
      break;
    case scan::kCtrlRight:
      NextPanePage(p);
      break;
    case scan::kCtrlLeft:
    case scan::kShiftTab:
      PreviousPanePage(p);
      break;
    case scan::kCtrlHome:
      FirstColumn(p);
      break;
    case scan::kCtrlEnd:
      LastColumn(p);
      break;
    case scan::kF2:
      EditCell(p);
      break;
    case scan::kF9:
      ShowTotals(p);
      break;
    default:
      break;  // keys that mean nothing are ignored
  }
}

void HandleKey(Program& p, const std::string& key) {
  if (IsExtendedKey(key)) {
    HandleExtendedKey(p, ScanCodeOf(key));
    return;
  }
  if (key.size() != 1) return;
  const char c = key[0];
  // Tab and "/" mean Ctrl-Right and Alt-V; pasted, they are text for the cell.
  if (c == chr::kTab && !p.screen.lastKeyPasted) {
    HandleExtendedKey(p, scan::kCtrlRight);
  } else if (c == '/' && !p.screen.lastKeyPasted) {
    HandleExtendedKey(p, scan::kAltV);
  } else if (c == chr::kEsc) {
    p.state.currentMenu = kFileMenu;
    RunCommand(p, Command::kExit, 0);
  } else if (c != chr::kEnter) {
    TypeIntoCell(p, key);
  }
}

}  // namespace

void MainLoop(Program& p) {
  Screen& s = p.screen;
  for (;;) {
    PutText(s, 3, 74, s.attrs.frameAttr, "Ready");
    PlaceCursor(s, kCellLineRow, kCellTextCol);
    SetCursorVisible(s, true);
    HighlightCell(p);
    std::string key = GetKey(s);
    try {
      HandleKey(p, key);
    } catch (const AbandonCommand&) {
      // The command was given up after an output error; the worksheet is as it was, the screen
      // is drawn again around it.
      DrawScreenFrame(p);
      DrawHeadings(p, PaneOf(p.state.firstPaneColumn));
      RedrawWindow(p);
      ShowCellLine(p);
    }
  }
}

}  // namespace albumist
