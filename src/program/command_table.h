#pragma once
// The command table: every menu title and menu item in one row each, with its text, the letter
// that picks it, the keys that open its menu and the command it runs. The menu bar's texts, the
// Alt-key dispatch and the menu dispatch all read this one table, so a new menu entry is one row.
#include <span>
#include <string>
#include <string_view>

#include "ui/menu_table.h"

namespace albumist {

// What a chosen menu item does. The main loop runs each one; an item whose command needs a number
// (a sort key, a help topic) takes its row's argument.
enum class Command {
  kNone,  // a title, or an item that does nothing yet
  kLoadWorksheet,
  kSaveWorksheet,
  kPrint,
  kNewWorksheet,  // clears the worksheet after a question
  kExit,          // ends the program after a question
  kSetStampType,  // writes the item's text (as the menu shows it) into the line's type
  kSetCondition,  // writes the item's text into the line's condition
  kSort,          // argument: the sort key
  kLoadConfiguration,
  kEditOptions,
  kHelpTopic,  // argument: the help topic
  kStatistics,
};

inline constexpr int kFileMenu = 1;
inline constexpr int kTypeMenu = 3;
inline constexpr int kConditionMenu = 4;
inline constexpr int kHelpMenu = 7;

struct CommandRow {
  int menu;               // 1-7; a menu's first row is its title, the rows after it its items
  std::string_view text;  // as shown in the bar or the pull-down
  // The letter that picks the item in its pull-down; 0 for a title, and for the lines the user
  // names, which are picked by the first letter of the name they were given.
  char hotLetter;
  int altKey;       // titles: the scan code of the Alt key that opens the menu (every title has
                    // one); 0 for items
  int functionKey;  // titles: a second key that opens the menu, 0 when none
  Command command;
  int argument;
};

inline constexpr bool IsTitle(const CommandRow& row) {
  return row.altKey != 0;
}

// All rows, menu by menu, each title before its items.
std::span<const CommandRow> CommandRows();

// The item row of `menu`'s `item` (from 1), or nullptr when the menu has no such item.
const CommandRow* FindMenuItem(int menu, int item);
// The menu a key opens (its scan code), 0 when it opens none.
int MenuForKey(int scanCode);

// The lines the user names (in the options editor, kept in the configuration): the last items of
// the Type and the Condition menus.
inline constexpr int kUserNameCount = 3;
enum class UserNames { kTypes, kConditions };
// The user's name `n` (0 to kUserNameCount - 1) as its menu holds it.
std::string& UserName(MenuTable& menus, UserNames list, int n);
const std::string& UserName(const MenuTable& menus, UserNames list, int n);

// Fills the menu table from the command table and sets the title cell with the version text.
void BuildMenuTable(MenuTable& table, std::string_view versionText);

}  // namespace albumist
