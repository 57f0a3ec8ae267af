#pragma once
#include <string>
#include <string_view>

#include "program/program.h"

namespace albumist {

struct FileNameAnswer {
  bool cancelled = false;
  bool exists = false;
};

// Asks `question` for a worksheet name (F2 opens the picker); sets currentFileName and
// currentFilePath.
FileNameAnswer AskFileName(Program& p, std::string_view question);
// The full path of the current worksheet file with the given extension (".Stm", ".Prt", ".Mis"),
// resolved for the file system.
std::string WorksheetPath(Program& p, const std::string& extension);
// How a picked or given file name is kept: a DOS-sized ASCII name in capitals like a typed one,
// a longer one or one with letters beyond ASCII as the file system spells it.
std::string NameAsKept(const std::string& name);
// The same for a name given on the command line, but a worksheet `folder` + `name` + ".Stm" that
// exists under that very spelling keeps it, so that of two names differing only in letter case
// the one given is the one opened.
std::string NameAsKept(FileSystem& fs, const std::string& folder, const std::string& name);

}  // namespace albumist
