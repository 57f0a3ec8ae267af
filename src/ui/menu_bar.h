#pragma once
#include "ui/menu_table.h"
#include "ui/screen.h"

namespace albumist {

// Writes the menu bar line (row 1) from row 0 of the table.
void DrawMenuLine(Screen& s, const MenuTable& table, int attr);

// What the menu bar was left with: the menu last shown and its chosen item (0 after Esc).
struct MenuChoice {
  int menu = 1;
  int item = 0;
};

// Shows the pull-down of `menu` and lets the user choose; the screen is as before the call.
MenuChoice MenuBar(Screen& s, const MenuTable& table, int menu, int itemAttr);

}  // namespace albumist
