/*
 * Keeps the menus as one compile-time array of rows and answers lookups by scanning it from the
 * top. An item has no stored number: its place after its menu's title is its number, so moving a
 * row renumbers the items below it. Compile-time checks on the order of the rows let the lookups
 * and the menu filling count rows without testing for gaps. The array itself stays constant; names
 * the user gives live only in the menu table passed in, which has to be built before those names
 * are put into it.
 */
#include "program/command_table.h"

#include <array>
#include <string>

#include "platform/keys.h"

namespace albumist {
namespace {

using C = Command;

// The Alt key must not be 0, since a nonzero one is all that marks a row as a title.
constexpr CommandRow Title(int menu, std::string_view text, int altKey, int functionKey = 0) {
  return {menu, text, 0, altKey, functionKey, C::kNone, 0};
}

constexpr CommandRow Item(int menu, std::string_view text, C command, int argument = 0) {
  return {menu, text, text[0], 0, 0, command, argument};
}

// A line the user can rename in the options editor: picked by its name's own first letter.
constexpr CommandRow Named(int menu, std::string_view text, C command) {
  // The 0 hot letter is also how the checks below tell a line the user names from a fixed item.
  return {menu, text, 0, 0, 0, command, 0};
}

constexpr std::array kRows = {
    Title(1, "File", scan::kAltF),
    Item(1, "Load File", C::kLoadWorksheet),
    Item(1, "Save File", C::kSaveWorksheet),
    Item(1, "Print", C::kPrint),
    Item(1, "New / Clear", C::kNewWorksheet),
    Item(1, "Exit to DOS", C::kExit),

    Title(2, "Add", scan::kAltA),
    Item(2, "Statistics", C::kStatistics),

    Title(3, "Type", scan::kAltT),
    Item(3, "Single Stamp", C::kSetStampType),
    Item(3, "Sheet", C::kSetStampType),
    Item(3, "Souvenir Sht", C::kSetStampType),
    Item(3, "Plate Block", C::kSetStampType),
    Item(3, "Setenant", C::kSetStampType),
    Item(3, "Coil Attached", C::kSetStampType),
    Item(3, "Booklet Pane", C::kSetStampType),
    Item(3, "Line Pair", C::kSetStampType),
    Named(3, "User Type #1", C::kSetStampType),
    Named(3, "User Type #2", C::kSetStampType),
    Named(3, "User Type #3", C::kSetStampType),

    Title(4, "Condition", scan::kAltC),
    Item(4, "Mint Fine", C::kSetCondition),
    Item(4, "Mint Avg.", C::kSetCondition),
    Item(4, "Used Fine", C::kSetCondition),
    Item(4, "Used Avg.", C::kSetCondition),
    Item(4, "Hinged F", C::kSetCondition),
    Item(4, "Hinged A", C::kSetCondition),
    Item(4, "NH Fine", C::kSetCondition),
    Item(4, "NH Avg.", C::kSetCondition),
    Named(4, "Cond #1", C::kSetCondition),
    Named(4, "Cond #2", C::kSetCondition),
    Named(4, "Cond #3", C::kSetCondition),

    Title(5, "Sort", scan::kAltS),
    Item(5, "Catalog Number", C::kSort, 1),
    Item(5, "Country", C::kSort, 2),
    Item(5, "Type", C::kSort, 3),
    Item(5, "Condition", C::kSort, 4),
    Item(5, "Number Owned", C::kSort, 5),
    Item(5, "Purch. Price", C::kSort, 6),
    Item(5, "Current Value", C::kSort, 7),
    Item(5, "Country, Cat. No", C::kSort, 8),

    Title(6, "Options", scan::kAltO),
    Item(6, "Load Configuration", C::kLoadConfiguration),
    Item(6, "Edit Options", C::kEditOptions),

    Title(7, "Help (F1)", scan::kAltH, scan::kF1),
    Item(7, "General Instructions", C::kHelpTopic, 1),
    Item(7, "Editing Lines; Type/Condition", C::kHelpTopic, 2),
    Item(7, "Loading or Saving Files", C::kHelpTopic, 3),
    Item(7, "Printing", C::kHelpTopic, 4),
    Item(7, "Editing Configuration Options", C::kHelpTopic, 5),
};

// Each menu's rows stand together, title first, and fit the menu table.
constexpr bool RowsFitTheMenuTable() {
  // Starting from 0 makes the first row have to be the title of menu 1.
  int menu = 0;
  int items = 0;
  for (const CommandRow& row : kRows) {
    if (IsTitle(row)) {
      if (row.menu != menu + 1) return false;
      menu = row.menu;
      items = 0;
    } else {
      // The title takes row 0 of its menu, so at most kMenuRows - 1 items fit below it.
      if (row.menu != menu || ++items >= kMenuRows) return false;
    }
  }
  return menu == kLastMenu;
}
static_assert(RowsFitTheMenuTable());

// The item (from 1) of the first line the user names in `menu`, 0 when it has none.
constexpr int FirstNamedItem(int menu) {
  int item = 0;
  for (const CommandRow& row : kRows) {
    if (row.menu != menu || IsTitle(row)) continue;
    ++item;
    if (row.hotLetter == 0) return item;
  }
  return 0;
}

constexpr bool NamedItemsEndTheirMenu(int menu) {
  int items = 0;
  int named = 0;
  for (const CommandRow& row : kRows) {
    if (row.menu != menu || IsTitle(row)) continue;
    ++items;
    if (row.hotLetter == 0) ++named;
  }
  // With the right count and the first one that far from the end, the named items can only be the
  // last ones, without a gap: 11 items with 3 named need the first at 9.
  return named == kUserNameCount && FirstNamedItem(menu) == items - kUserNameCount + 1;
}
static_assert(NamedItemsEndTheirMenu(kTypeMenu) && NamedItemsEndTheirMenu(kConditionMenu));

// Worked out from the rows, so a fixed item added above the named ones moves this along: 8 fixed
// types now give 9.
constexpr int kFirstUserType = FirstNamedItem(kTypeMenu);
constexpr int kFirstUserCondition = FirstNamedItem(kConditionMenu);

}  // namespace

std::span<const CommandRow> CommandRows() {
  return kRows;
}

// The count reaches 1 at the first item, so 0 or a negative number also gives nullptr. The pointer
// is into the constant array and stays valid.
const CommandRow* FindMenuItem(int menu, int item) {
  int seen = 0;
  for (const CommandRow& row : kRows) {
    if (row.menu != menu || IsTitle(row)) continue;
    if (++seen == item) return &row;
  }
  return nullptr;
}

int MenuForKey(int scanCode) {
  // Items hold 0 for both keys, and titles without a second key hold 0 there, so a scan code of 0
  // would otherwise match the File title.
  if (scanCode == 0) return 0;
  for (const CommandRow& row : kRows) {
    if (row.altKey == scanCode || row.functionKey == scanCode) return row.menu;
  }
  return 0;
}

// The reference is to the menu's own text, so writing through it renames the item. `n` is not
// checked here; 2 gives item 11.
std::string& UserName(MenuTable& menus, UserNames list, int n) {
  if (list == UserNames::kTypes) return menus.Item(kTypeMenu, kFirstUserType + n);
  return menus.Item(kConditionMenu, kFirstUserCondition + n);
}

const std::string& UserName(const MenuTable& menus, UserNames list, int n) {
  if (list == UserNames::kTypes) return menus.Item(kTypeMenu, kFirstUserType + n);
  return menus.Item(kConditionMenu, kFirstUserCondition + n);
}

// Puts the names the user can change back to the texts of their rows.
void BuildMenuTable(MenuTable& table, std::string_view versionText) {
  table = MenuTable{};
  int menu = 0;
  int item = 0;
  for (const CommandRow& row : kRows) {
    // A new menu number can only come with a title, which goes to item 0; the rows after it count
    // up from 1.
    if (row.menu != menu) {
      menu = row.menu;
      item = 0;
    } else {
      ++item;
    }
    table.Item(menu, item) = std::string(row.text);
    // The hot letters are indexed by item first and menu second, the other way round from Item().
    table.hotLetters[item][menu] = row.hotLetter;
  }
  // The tilde is part of the name as shown, and 179 is the bar that closes the title cell.
  table.Item(0, 0) = "Album~ist  (" + std::string(versionText) + ")\xB3 Alt:";
}

}  // namespace albumist
