#include "ui/menu_table.h"

namespace albumist {
namespace {

// The built-in menus, row by row: row 0 the titles of menus 1-7, rows 1-11 their items.
constexpr const char* kBuiltInMenus[kMenuRows][kLastMenu] = {
    {"File", "Add", "Type", "Condition", "Sort", "Options", "Help (F1)"},
    {"Load File", "Not yet available", "Single Stamp", "Mint Fine", "Catalog Number",
     "Load Configuration", "General Instructions"},
    {"Save File", "", "Sheet", "Mint Avg.", "Country", "Edit Options",
     "Editing Lines; Type/Condition"},
    {"Print", "", "Souvenir Sht", "Used Fine", "Type", "", "Loading or Saving Files"},
    {"New / Clear", "", "Plate Block", "Used Avg.", "Condition", "", "Printing"},
    {"Exit to DOS", "", "Setenant", "Hinged F", "Number Owned", "",
     "Editing Configuration Options"},
    {"", "", "Coil Attached", "Hinged A", "Purch. Price", "", ""},
    {"", "", "Booklet Pane", "NH Fine", "Current Value", "", ""},
    {"", "", "Line Pair", "NH Avg.", "", "", ""},
    {"", "", "User Type #1", "Cond #1", "", "", ""},
    {"", "", "User Type #2", "Cond #2", "", "", ""},
    {"", "", "User Type #3", "Cond #3", "", "", ""},
};

}  // namespace

void BuildMenuTable(MenuTable& table, std::string_view versionText) {
  for (int row = 0; row < kMenuRows; ++row) {
    for (int menu = 1; menu <= kLastMenu; ++menu) {
      table.Item(menu, row) = kBuiltInMenus[row][menu - 1];
    }
  }
  // The tilde is part of the name as shown, and 179 is the bar that closes the title cell.
  table.Item(0, 0) = "Album~ist  (" + std::string(versionText) + ")\xB3 Alt:";
}

}  // namespace albumist
