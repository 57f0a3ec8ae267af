#pragma once
// Runs the commands of the command table.
#include <string_view>

#include "program/command_table.h"
#include "program/program.h"
#include "program/redraw.h"

namespace albumist {

// Thrown to end the program from the exit command.
struct ExitProgram {};

// Runs one command and returns what is left to draw. `argument` is the row's argument; `itemText`
// the chosen line as the menu shows it (the type and condition commands write it into the current
// line).
Redraw RunCommand(Program& p, Command command, int argument, std::string_view itemText = {});

// Whether the command has its row in the handler table (every command of the command table must).
bool HasHandler(Command command);

// Runs the command of `menu`'s `item` (from 1); nothing for item 0 (the menu was left with Esc).
Redraw DispatchMenu(Program& p, int menu, int item);

// Opens the menu bar on the menu last used and runs the chosen item.
Redraw MenuThenDispatch(Program& p);
// Opens the menu bar on `menu` (from 1), then runs the chosen item.
Redraw OpenMenu(Program& p, int menu);

}  // namespace albumist
