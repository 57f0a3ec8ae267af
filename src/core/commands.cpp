#include "core/commands.h"

#include <array>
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
#include "ui/question.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// "Clear worksheet?" / "Exit to DOS?": asks until Y or N.
bool AreYouSure(Program& p, std::string_view question) {
  return AskYesNo(p.screen, std::string(question) + std::string(kAreYouSure));
}

Redraw SetLineText(Program& p, Command command, std::string_view text) {
  const bool type = command == Command::kSetStampType;
  StampRecord r = p.sheet[p.state.currentLine];
  if (type)
    r.setStampType(std::string(text));
  else
    r.setCondition(std::string(text));
  p.sheet.ReplaceLine(p.state.currentLine, r,
                      {p.state.currentLine, type ? Column::kStampType : Column::kCondition});
  DrawLine(p);
  // With the cursor on the type or condition column the cell line would still show the old text.
  return Redraw::kCellLine;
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

Redraw LoadAfterUnsavedChanges(Program& p, int, std::string_view) {
  if (SettleUnsavedChanges(p) == UnsavedChanges::kCancelled) return Redraw::kNothing;
  return LoadWorksheetFile(p);
}

// The new worksheet starts on the first pane page; the totals line is left as it was.
Redraw ClearWorksheet(Program& p, int, std::string_view) {
  if (!MayGoOn(p, "Clear worksheet?")) return Redraw::kNothing;
  NewWorksheet(p);
  p.state.currentFileName.clear();
  p.state.currentFilePath.clear();
  return Redraw::kPage;
}

void ExitToShell(Program& p) {
  if (!MayGoOn(p, "Exit to DOS?")) return;
  ClearScreen(p.screen, p.screen.attrs.backColour << 4 | 15);
  Flush(p.screen);
  throw ExitProgram{};
}

// What each command does, one row a command. The item's argument and text go to every handler;
// most need neither.
using CommandRun = Redraw (*)(Program& p, int argument, std::string_view itemText);

// A command that draws what it changes itself and needs neither argument nor text.
template <void (*F)(Program&)>
Redraw Plain(Program& p, int, std::string_view) {
  F(p);
  return Redraw::kNothing;
}

Redraw Ignore(Program&, int, std::string_view) {
  return Redraw::kNothing;
}

Redraw Save(Program& p, int, std::string_view) {
  SaveWorksheetFile(p);
  return Redraw::kNothing;
}

Redraw Print(Program& p, int, std::string_view) {
  SaveWorkArea(p.screen);
  PrintCommand(p);
  return Redraw::kNothing;
}

Redraw SetStampType(Program& p, int, std::string_view text) {
  return SetLineText(p, Command::kSetStampType, text);
}

Redraw SetCondition(Program& p, int, std::string_view text) {
  return SetLineText(p, Command::kSetCondition, text);
}

Redraw Sort(Program& p, int sortKey, std::string_view) {
  return SortWorksheet(p, sortKey);
}

Redraw HelpTopic(Program& p, int topic, std::string_view) {
  ShowHelpTopic(p.screen, topic);
  return Redraw::kNothing;
}

struct CommandHandler {
  Command command;
  CommandRun run;
};

constexpr std::array kHandlers = {
    CommandHandler{Command::kNone, Ignore},
    CommandHandler{Command::kLoadWorksheet, LoadAfterUnsavedChanges},
    CommandHandler{Command::kSaveWorksheet, Save},
    CommandHandler{Command::kPrint, Print},
    CommandHandler{Command::kNewWorksheet, ClearWorksheet},
    CommandHandler{Command::kExit, Plain<ExitToShell>},
    CommandHandler{Command::kSetStampType, SetStampType},
    CommandHandler{Command::kSetCondition, SetCondition},
    CommandHandler{Command::kSort, Sort},
    CommandHandler{Command::kLoadConfiguration, Plain<LoadConfiguration>},
    CommandHandler{Command::kEditOptions, Plain<EditOptions>},
    CommandHandler{Command::kHelpTopic, HelpTopic},
    CommandHandler{Command::kStatistics, Plain<ShowStatistics>},
};

// One row a command: a second row would never be reached.
constexpr bool EachCommandOnce() {
  for (std::size_t i = 0; i < kHandlers.size(); ++i)
    for (std::size_t j = i + 1; j < kHandlers.size(); ++j)
      if (kHandlers[i].command == kHandlers[j].command) return false;
  return true;
}
static_assert(EachCommandOnce());

const CommandHandler* FindCommandHandler(Command command) {
  for (const CommandHandler& h : kHandlers)
    if (h.command == command) return &h;
  return nullptr;
}

}  // namespace

bool HasHandler(Command command) {
  return FindCommandHandler(command) != nullptr;
}

Redraw RunCommand(Program& p, Command command, int argument, std::string_view itemText) {
  const CommandHandler* h = FindCommandHandler(command);
  return h == nullptr ? Redraw::kNothing : h->run(p, argument, itemText);
}

Redraw DispatchMenu(Program& p, int menu, int item) {
  const CommandRow* row = FindMenuItem(menu, item);
  if (row == nullptr) return Redraw::kNothing;
  return RunCommand(p, row->command, row->argument, p.menus.Item(menu, item));
}

Redraw MenuThenDispatch(Program& p) {
  const MenuChoice choice =
      MenuBar(p.screen, p.menus, p.state.currentMenu, p.screen.attrs.highlightAttr);
  p.state.currentMenu = choice.menu;
  p.state.menuChoice = choice.item;
  return DispatchMenu(p, choice.menu, choice.item);
}

Redraw OpenMenu(Program& p, int menu) {
  p.state.currentMenu = menu;
  return MenuThenDispatch(p);
}

}  // namespace albumist
