#pragma once
// The real terminal binding, on ncursesw.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace albumist {

// Takes over the terminal (raw mode, mouse, bracketed paste); restores it on destruction and on
// every way out (SIGTERM, SIGHUP, crashes). commandTail: the program's switches joined by blanks;
// startFile: the worksheet named on the command line (empty for none). Nothing when the terminal
// cannot be used; `problem` (when given) then says why, TERM's value included.
std::unique_ptr<Platform> MakeTerminalPlatform(const std::string& commandTail,
                                               const std::string& startFile = "",
                                               std::string* problem = nullptr);

}  // namespace albumist
