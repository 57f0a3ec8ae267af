#pragma once
// Runs the commands of the command table.
#include <string_view>

#include "program/command_table.h"
#include "program/program.h"

namespace albumist {

// Thrown to end the program from the exit command.
struct ExitProgram {};

// Runs one command. `argument` is the row's argument; `itemText` the chosen line as the menu shows
// it (the type and condition commands write it into the current line).
void RunCommand(Program& p, Command command, int argument, std::string_view itemText = {});

// Runs the command of `menu`'s `item` (from 1); nothing for item 0 (the menu was left with Esc).
void DispatchMenu(Program& p, int menu, int item);

// Opens the menu bar on the menu last used and runs the chosen item.
void MenuThenDispatch(Program& p);
// Opens the menu bar on the menu that the key (a scan code) stands for, then runs the chosen item.
void OpenMenuForKey(Program& p, int scanCode);

}  // namespace albumist
