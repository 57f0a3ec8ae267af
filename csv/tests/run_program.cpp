// Runs the program as a shell would: the one place in these tests that needs POSIX (the exit
// status of std::system).
#include <sys/wait.h>

#include <cstdlib>

#include "csv_test_support.h"

namespace albumist::csvtest {
namespace {

std::string ShellQuote(std::string_view s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

RunResult RunCsvTool(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  // The captured output lives outside the directory so that it never shows among its files.
  std::filesystem::path capture = dir.string() + ".capture";
  std::filesystem::create_directories(capture);
  std::string command =
      "cd " + ShellQuote(dir.string()) + " && " + ShellQuote(ALBUMIST_CSV_PROGRAM);
  for (const std::string& a : args) command += " " + ShellQuote(a);
  command += " >" + ShellQuote((capture / "out").string()) + " 2>" +
             ShellQuote((capture / "err").string()) + " </dev/null";
  int status = std::system(command.c_str());
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadBytes(capture / "out");
  result.err = ReadBytes(capture / "err");
  std::filesystem::remove_all(capture);
  return result;
}

}  // namespace albumist::csvtest
