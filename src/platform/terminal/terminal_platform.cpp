#include "platform/terminal/terminal_platform.h"

// Placeholder until the ncursesw binding lands.
namespace albumist {
std::unique_ptr<Platform> MakeTerminalPlatform(const std::string&) { return nullptr; }
}  // namespace albumist
