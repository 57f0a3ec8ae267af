#include "core/main_loop.h"

#include "files/configuration.h"
#include "files/error_recovery.h"
#include "files/worksheet_file.h"
#include "reports/print.h"
#include "reports/search.h"
#include "reports/sort.h"
#include "reports/totals.h"
#include "ui/help_viewer.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "worksheet/cell_editing.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/store.h"
#include "worksheet/undo_commands.h"

namespace albumist {
namespace {

// "Clear worksheet?" / "Exit to DOS?": asks until Y or N.
bool Confirm(Program& p, const std::string& question) {
  Screen& s = p.screen;
  SaveWorkArea(s);
  std::string key;
  do {
    s.messageLine1 = question + std::string(kAreYouSure);
    s.messageLine2 = kYesNoLine;
    s.keyHint.clear();
    DrawMessageBox(s);
    key = GetKeyUpper(s);
  } while (key != "Y" && key != "N");
  RestoreWorkArea(s);
  return key == "Y";
}

void SetLineText(Program& p, int menu, int item) {
  StampRecord r = p.sheet[p.state.currentLine];
  const std::string& text = p.menus.Item(menu, item);
  if (menu == 3)
    r.setStampType(text);
  else
    r.setCondition(text);
  p.sheet.ReplaceLine(p.state.currentLine, r, {p.state.currentLine, menu == 3 ? 9 : 10});
  DrawLine(p);
  // With the cursor on the type or condition column the cell line would still show the old text.
  ShowCellLine(p);
}

void MenuThenDispatch(Program& p) {
  MenuBar(p.screen, p.menus, p.state.currentMenu, p.state.menuChoice, p.screen.attrs.highlightAttr);
  DispatchMenu(p, p.state.currentMenu, p.state.menuChoice);
}

void HandleExtendedKey(Program& p, int code) {
  switch (code) {
    case 47:
      MenuThenDispatch(p);
      break;
    case 33:
    case 30:
    case 20:
    case 46:
    case 31:
    case 24:
    case 35:
    case scan::kF1:
      OpenMenuForKey(p, code);
      break;
    case 32:
      DeleteLineCommand(p);
      break;
    case 23:
      InsertBlankLineCommand(p);
      break;
    case 37:
      InsertCopyLineCommand(p);
      break;
    case 38:
      SearchCommand(p);
      break;
    case 22:  // Alt-U
      UndoCommand(p);
      break;
    case 21:  // Alt-Y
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
    case 9:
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
  if (key.size() >= 2 && key[0] == '\0') {
    HandleExtendedKey(p, static_cast<unsigned char>(key[1]));
    return;
  }
  if (key.size() != 1) return;
  const char c = key[0];
  // Tab and "/" mean Ctrl-Right and Alt-V; pasted, they are text for the cell.
  if ((c == '\t' || c == '/') && !p.screen.lastKeyPasted) {
    HandleExtendedKey(p, static_cast<unsigned char>(c));
  } else if (c == 27) {
    p.state.currentMenu = 1;
    DispatchMenu(p, 1, 5);
  } else if (c != 13) {
    TypeIntoCell(p, key);
  }
}

}  // namespace

void OpenMenuForKey(Program& p, int scanCode) {
  switch (scanCode) {
    case 33:
      p.state.currentMenu = 1;
      break;
    case 30:
      p.state.currentMenu = 2;
      break;
    case 20:
      p.state.currentMenu = 3;
      break;
    case 46:
      p.state.currentMenu = 4;
      break;
    case 31:
      p.state.currentMenu = 5;
      break;
    case 24:
      p.state.currentMenu = 6;
      break;
    case 35:
    case scan::kF1:
      p.state.currentMenu = 7;
      break;
    default:
      break;
  }
  MenuThenDispatch(p);
}

void DispatchMenu(Program& p, int menu, int item) {
  switch (menu) {
    case 1:
      switch (item) {
        case 1:
          LoadWorksheetFile(p);
          break;
        case 2:
          SaveWorksheetFile(p);
          break;
        case 3:
          SaveWorkArea(p.screen);
          PrintCommand(p);
          break;
        case 4:
          if (Confirm(p, "Clear worksheet?")) {
            NewWorksheet(p);
            p.state.currentFileName.clear();
            p.state.currentFilePath.clear();
            DrawHeadings(p, 1);
            RedrawWindow(p);
            ShowCellLine(p);
          }
          break;
        case 5:
          if (Confirm(p, "Exit to DOS?")) {
            ClearScreen(p.screen, p.screen.attrs.backColour << 4 | 15);
            Flush(p.screen);
            throw ExitProgram{};
          }
          break;
        default:
          break;
      }
      break;
    case 3:
    case 4:
      if (item >= 1 && item <= 11) SetLineText(p, menu, item);
      break;
    case 5:
      SortWorksheet(p, item);
      break;
    case 6:
      if (item == 1) LoadConfiguration(p);
      if (item == 2) EditOptions(p);
      break;
    case 7:
      if (item >= 1 && item <= 5) ShowHelpTopic(p.screen, item);
      break;
    default:
      break;
  }
}

void MainLoop(Program& p) {
  Screen& s = p.screen;
  for (;;) {
    PutText(s, 3, 74, s.attrs.frameAttr, "Ready");
    PlaceCursor(s, 2, 9);
    SetCursorVisible(s, true);
    HighlightCell(p);
    std::string key = GetKey(s);
    try {
      HandleKey(p, key);
    } catch (const AbandonCommand&) {
      // The command was given up after an output error; the worksheet is as it was, the screen
      // is drawn again around it.
      DrawScreenFrame(p);
      int page = p.state.firstPaneColumn >= 16 ? 3 : p.state.firstPaneColumn >= 11 ? 2 : 1;
      DrawHeadings(p, page);
      RedrawWindow(p);
      ShowCellLine(p);
    }
  }
}

}  // namespace albumist
