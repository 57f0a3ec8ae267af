#include "core/commands.h"

#include <string>

#include "files/configuration.h"
#include "files/unsaved_changes.h"
#include "files/worksheet_file.h"
#include "reports/print.h"
#include "reports/sort.h"
#include "reports/statistics_screen.h"
#include "ui/help_viewer.h"
#include "ui/menu_bar.h"
#include "ui/message_box.h"
#include "worksheet/cell_editing.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// "Clear worksheet?" / "Exit to DOS?": asks until Y or N.
bool AreYouSure(Program& p, std::string_view question) {
  return AskYesNo(p.screen, std::string(question) + std::string(kAreYouSure));
}

void SetLineText(Program& p, Command command, std::string_view text) {
  const bool type = command == Command::kSetStampType;
  StampRecord r = p.sheet[p.state.currentLine];
  if (type)
    r.setStampType(std::string(text));
  else
    r.setCondition(std::string(text));
  p.sheet.ReplaceLine(p.state.currentLine, r, {p.state.currentLine, type ? 9 : 10});
  DrawLine(p);
  // With the cursor on the type or condition column the cell line would still show the old text.
  ShowCellLine(p);
}

// Unsaved changes are asked about first; that question takes the place of "Are you sure?".
bool MayGoOn(Program& p, std::string_view question) {
  switch (SettleUnsavedChanges(p)) {
    case UnsavedChanges::kNone:
      return AreYouSure(p, question);
    case UnsavedChanges::kSettled:
      return true;
    case UnsavedChanges::kCancelled:
      return false;
  }
  return false;
}

void LoadAfterUnsavedChanges(Program& p) {
  if (SettleUnsavedChanges(p) == UnsavedChanges::kCancelled) return;
  LoadWorksheetFile(p);
}

void ClearWorksheet(Program& p) {
  if (!MayGoOn(p, "Clear worksheet?")) return;
  NewWorksheet(p);
  p.state.currentFileName.clear();
  p.state.currentFilePath.clear();
  DrawHeadings(p, 1);
  RedrawWindow(p);
  ShowCellLine(p);
}

void ExitToShell(Program& p) {
  if (!MayGoOn(p, "Exit to DOS?")) return;
  ClearScreen(p.screen, p.screen.attrs.backColour << 4 | 15);
  Flush(p.screen);
  throw ExitProgram{};
}

}  // namespace

void RunCommand(Program& p, Command command, int argument, std::string_view itemText) {
  switch (command) {
    case Command::kNone:
      break;
    case Command::kLoadWorksheet:
      LoadAfterUnsavedChanges(p);
      break;
    case Command::kSaveWorksheet:
      SaveWorksheetFile(p);
      break;
    case Command::kPrint:
      SaveWorkArea(p.screen);
      PrintCommand(p);
      break;
    case Command::kNewWorksheet:
      ClearWorksheet(p);
      break;
    case Command::kExit:
      ExitToShell(p);
      break;
    case Command::kSetStampType:
    case Command::kSetCondition:
      SetLineText(p, command, itemText);
      break;
    case Command::kSort:
      SortWorksheet(p, argument);
      break;
    case Command::kLoadConfiguration:
      LoadConfiguration(p);
      break;
    case Command::kEditOptions:
      EditOptions(p);
      break;
    case Command::kHelpTopic:
      ShowHelpTopic(p.screen, argument);
      break;
    case Command::kStatistics:
      ShowStatistics(p);
      break;
  }
}

void DispatchMenu(Program& p, int menu, int item) {
  const CommandRow* row = FindMenuItem(menu, item);
  if (row == nullptr) return;
  RunCommand(p, row->command, row->argument, p.menus.Item(menu, item));
}

void MenuThenDispatch(Program& p) {
  const MenuChoice choice =
      MenuBar(p.screen, p.menus, p.state.currentMenu, p.screen.attrs.highlightAttr);
  p.state.currentMenu = choice.menu;
  p.state.menuChoice = choice.item;
  DispatchMenu(p, choice.menu, choice.item);
}

void OpenMenuForKey(Program& p, int scanCode) {
  if (const int menu = MenuForKey(scanCode)) p.state.currentMenu = menu;
  MenuThenDispatch(p);
}

}  // namespace albumist
