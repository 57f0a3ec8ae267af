/*
 * Sorts the program's arguments into a CommandLine and judges whether the start file can be a
 * worksheet. ParseCommandLine looks at no file and stops at the first mistake, leaving its message
 * in error. StartFileProblem does need the file system, and an empty result from it means no
 * objection.
 */
#include "core/command_line.h"

#include "platform/quiet_files.h"

namespace albumist {
namespace {

// "/M" and the like: a slash, then a word without further slashes or points. A path such as
// /home/stamps/MINT.Stm is a file, not a switch.
bool IsSwitch(const std::string& arg) {
  // The search starts at 1 to skip the leading slash. A lone "/" is too short and is taken as a
  // file name, while "/MINT" counts as a switch unless "--" comes before it.
  return arg.size() >= 2 && arg[0] == '/' && arg.find_first_of("/.", 1) == std::string::npos;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, const std::string& noColor) {
  CommandLine out;
  bool optionsEnded = false;
  auto addSwitch = [&](const std::string& word) {
    if (!out.tail.empty()) out.tail += ' ';
    out.tail += word;
  };
  for (const std::string& arg : args) {
    // After "--" the option tests are all skipped, so even a second "--" is taken as the file
    // name. A lone "-" is a file name too.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
      out.help = true;
    } else if (!optionsEnded && arg == "--version") {
      out.version = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      out.error = "unknown option '" + arg + "'";
      return out;
    } else if (!optionsEnded && IsSwitch(arg)) {
      addSwitch(arg);
    } else if (!out.startFile.empty()) {
      out.error = "only one FILE can be given ('" + out.startFile + "' and '" + arg + "')";
      return out;
    } else if (arg.empty()) {
      // An empty startFile stands for no file given yet, so an empty argument cannot be stored as
      // one.
      out.error = "the FILE name is empty";
      return out;
    } else {
      out.startFile = arg;
    }
  }
  if (!noColor.empty()) addSwitch("/M");
  return out;
}

// For "MINT", an existing MINT.Stm settles the matter even if a plain MINT exists as well. A name
// that matches nothing also returns empty, so the result does not prove that the file exists.
std::string StartFileProblem(FileSystem& fs, const std::string& file) {
  if (file.empty() || HasWorksheetExtension(file)) return {};
  if (FindWorksheetFile(fs, file + ".Stm")) return {};
  if (!FindWorksheetFile(fs, file)) return {};
  return file + " is not a worksheet (.Stm) file";
}

std::string UsageText() {
  return "Usage: albumist [options] [FILE]\n"
         "A stamp collection worksheet for the terminal.\n"
         "\n"
         "  FILE       a worksheet to load at start, as File / Load would (\".Stm\" may\n"
         "             be left out; letter case does not matter)\n"
         "  /M         keep the monochrome colours on a colour terminal\n"
         "  -h, --help show this text\n"
         "  --version  show the version\n"
         "  --         the next argument is the FILE, even if it starts with - or /\n"
         "\n"
         "Environment:\n"
         "  NO_COLOR       set and not empty: the monochrome colours, as /M\n"
         "  ALBUMIST_HOME  a folder that holds the screen library ALBUMIST.ALB\n"
         "  ALBUMIST_LPT1, ALBUMIST_LPT2, ALBUMIST_LPT3\n"
         "                 a printer device (/dev/usb/lp0) or |command (|lp -d office)\n"
         "  ALBUMIST_PRINT_TIMEOUT   seconds a printer may stand still (default 30)\n"
         "  ALBUMIST_REPORT_CHARSET  cp437 or utf-8 for report files (default: locale)\n"
         "\n"
         "Worksheets and the configuration file Albumist.Stm are kept in the current\n"
         "folder. The screen library is looked for in the current folder, in\n"
         "$ALBUMIST_HOME, in the installed data folder and next to the program.\n"
         "See albumist(1).\n";
}

}  // namespace albumist
