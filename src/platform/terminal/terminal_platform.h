#pragma once
// The real terminal binding, on ncursesw.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace albumist {

// Takes over the terminal (raw mode, mouse, bracketed paste); restores it on destruction and on
// every way out (SIGTERM, SIGHUP, crashes). commandTail: the program's arguments joined by blanks.
std::unique_ptr<Platform> MakeTerminalPlatform(const std::string& commandTail);

}  // namespace albumist
