// Albumist: starts the program on the real terminal.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/startup.h"
#include "platform/posix/posix_file_system.h"
#include "platform/terminal/terminal_platform.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const char* noColor = std::getenv("NO_COLOR");
  // getenv gives null for an unset variable, so "" stands in; the parser can't tell unset from
  // empty.
  const albumist::CommandLine line = albumist::ParseCommandLine(args, noColor ? noColor : "");
  // Tested before help and version, so a command line with an error ends with status 2 even if it
  // also asks for those.
  if (!line.error.empty()) {
    std::fprintf(stderr, "albumist: %s\n%s", line.error.c_str(), albumist::UsageText().c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(albumist::UsageText().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::puts("albumist 1.8");
    return 0;
  }
  albumist::PosixFileSystem files;
  // Runs before MakeTerminalPlatform, so a start file problem is reported while no terminal
  // platform exists yet.
  if (const std::string why = albumist::StartFileProblem(files, line.startFile); !why.empty()) {
    std::fprintf(stderr, "albumist: %s\n", why.c_str());
    return 2;
  }
  std::string problem;
  auto platform = albumist::MakeTerminalPlatform(line.tail, line.startFile, &problem);
  if (!platform) {
    std::fprintf(stderr, "albumist: cannot use this terminal: %s\n", problem.c_str());
    return 2;
  }
  // The platform is destroyed only after RunProgram has returned the exit status.
  return albumist::RunProgram(*platform);
}
