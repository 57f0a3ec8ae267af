// Albumist: starts the program on the real terminal.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/startup.h"
#include "platform/terminal/terminal_platform.h"

int main(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("Usage: albumist [/M]\n"
                "A stamp collection worksheet for the terminal.\n"
                "  /M         keep the monochrome colours on a colour terminal\n"
                "  --help     show this text\n"
                "  --version  show the version\n"
                "Run it in a folder that holds the screen library ALBUMIST.ALB.");
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::puts("albumist 1.8");
      return 0;
    }
    if (!tail.empty()) tail += ' ';
    tail += argv[i];
  }
  auto platform = albumist::MakeTerminalPlatform(tail);
  if (!platform) {
    std::fputs("albumist: cannot use this terminal\n", stderr);
    return 2;
  }
  return albumist::RunProgram(*platform);
}
