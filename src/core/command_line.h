#pragma once
// What the command line asks for: `albumist [options] [FILE]`. Read before the terminal is
// touched, so that a mistake is reported on standard error.
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace albumist {

struct CommandLine {
  std::string tail;       // the DOS-style switches ("/M"), joined by blanks
  std::string startFile;  // the worksheet to load at start; empty for none
  bool help = false;
  bool version = false;
  std::string error;  // not empty: the command line cannot be used, this says why
};

// args: the arguments after the program's name. noColor: the NO_COLOR variable's value (empty
// when it is not set), which asks for the monochrome scheme as /M does.
CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& noColor);

// What is wrong with the FILE of the command line before the terminal is taken: a file that
// exists but is no worksheet ("notes.txt is not a worksheet (.Stm) file"); empty when it is one,
// or when there is no such file (the program's own loading reports that).
std::string StartFileProblem(FileSystem& fs, const std::string& file);

// The --help text, ending in a line end.
std::string UsageText();

}  // namespace albumist
