#pragma once
#include "ui/menu_table.h"
#include "ui/screen.h"

namespace albumist {

// Writes the menu bar line (row 1) from row 0 of the table.
void DrawMenuLine(Screen& s, const MenuTable& table, int attr);

// Shows the pull-down of `menu` and lets the user choose. On return menu is the menu last shown and
// item the chosen item (0 after Esc); the screen is as before the call.
void MenuBar(Screen& s, const MenuTable& table, int& menu, int& item, int itemAttr);

}  // namespace albumist
