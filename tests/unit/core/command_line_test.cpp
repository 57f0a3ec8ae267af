/*
 * Checks how arguments and the value of NO_COLOR become a parsed command line, what the usage text
 * has to mention, and which start file names draw a complaint. The parsing cases pass both inputs
 * to ParseCommandLine as plain values, so the environment of the test run plays no part in them.
 * The start file cases depend on what is on disk, so they fill a temporary folder first and ask
 * through a PosixFileSystem.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "support/scenario.h"

namespace albumist {
namespace {

// A row with errorPart set is compared by its error text alone. Its other expected values are not
// looked at, such as the "A" in the row with two files.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string noColor;
  std::string tail, startFile;
  bool help, version;
  std::string errorPart;  // empty: no error
};

TEST(CommandLine, ReadsSwitchesOptionsAndOneFile) {
  const Case cases[] = {
      {"nothing", {}, "", "", "", false, false, ""},
      {"the switch", {"/M"}, "", "/M", "", false, false, ""},
      {"switch in small letters and a file",
       {"/m", "STAMPS"},
       "",
       "/m",
       "STAMPS",
       false,
       false,
       ""},
      {"an unknown switch is no error", {"/X"}, "", "/X", "", false, false, ""},
      {"an absolute path is a file",
       {"/home/me/MINT.Stm"},
       "",
       "",
       "/home/me/MINT.Stm",
       false,
       false,
       ""},
      {"help and version", {"--help", "--version"}, "", "", "", true, true, ""},
      {"NO_COLOR adds the switch", {"STAMPS"}, "1", "/M", "STAMPS", false, false, ""},
      {"an empty NO_COLOR does not", {}, "", "", "", false, false, ""},
      {"after -- a name that looks like an option",
       {"--", "-odd"},
       "",
       "",
       "-odd",
       false,
       false,
       ""},
      {"unknown option", {"--foo", "STAMPS"}, "", "", "", false, false, "unknown option '--foo'"},
      {"unknown short option", {"-x"}, "", "", "", false, false, "unknown option '-x'"},
      {"two files", {"A", "B"}, "", "", "A", false, false, "only one FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A NO_COLOR that is not empty acts like a typed /M: "STAMPS" with "1" gives the tail "/M" and
    // the start file "STAMPS".
    const CommandLine line = ParseCommandLine(c.args, c.noColor);
    if (c.errorPart.empty()) {
      EXPECT_EQ(line.error, "");
      EXPECT_EQ(line.tail, c.tail);
      EXPECT_EQ(line.startFile, c.startFile);
      EXPECT_EQ(line.help, c.help);
      EXPECT_EQ(line.version, c.version);
    } else {
      EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << line.error;
    }
  }
}

TEST(CommandLine, UsageNamesEveryOptionAndTheEnvironment) {
  const std::string usage = UsageText();
  for (const char* part : {"Usage: albumist [options] [FILE]", "/M", "--help", "--version",
                           "NO_COLOR", "ALBUMIST_HOME", "ALBUMIST_LPT3", "ALBUMIST_PRINT_TIMEOUT",
                           "ALBUMIST_REPORT_CHARSET", "albumist(1)"})
    EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(CommandLine, AFileThatIsThereButIsNoWorksheetIsNamed) {
  testing::TempDir dir;
  testing::WriteFileBytes(dir.File("notes.txt"), "hello");
  testing::WriteFileBytes(dir.File("BOTH.TXT"), "hello");
  // This file is why both.txt draws no complaint: with the ending added, and letter case aside,
  // the name leads to a worksheet. Without it, BOTH.TXT would be in the same position as
  // notes.txt.
  testing::WriteFileBytes(dir.File("BOTH.TXT.Stm"), "");
  testing::WriteFileBytes(dir.File("STAMPS.Stm"), "");
  std::filesystem::create_directory(dir.path() / "folder");
  PosixFileSystem fs;
  struct Case {
    const char* file;
    std::string problem;
  };
  const Case cases[] = {
      {"notes.txt", "notes.txt is not a worksheet (.Stm) file"},
      {"NOTES.TXT", "NOTES.TXT is not a worksheet (.Stm) file"},  // found as File / Load finds
      {"both.txt", ""},  // BOTH.TXT.Stm is the worksheet it names
      {"stamps", ""},
      {"STAMPS.STM", ""},
      {"missing.txt", ""},  // not there: loading says so
      {"folder", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The message repeats the name as typed, so NOTES.TXT is expected in capitals although the
    // file is notes.txt.
    EXPECT_EQ(StartFileProblem(fs, c.file), c.problem);
  }
}

}  // namespace
}  // namespace albumist
