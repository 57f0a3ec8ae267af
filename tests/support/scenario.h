#pragma once
// A whole program on the headless binding, in a temporary folder of its own.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "program/program.h"

namespace albumist::testing {

// A fresh temporary folder that is the current directory while the object lives.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Bytes of a file, or empty when it does not exist.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The built screen library when the build has made one, otherwise a stand-in with an empty index.
void InstallScreenLibrary(const std::filesystem::path& folder);

class Scenario {
 public:
  // withLibrary: put a screen library into the folder so that the program starts.
  explicit Scenario(bool withLibrary = true);

  // Script helpers.
  Scenario& Type(std::string_view text);  // each character one key
  Scenario& Key(int scanCode);            // extended key
  Scenario& Alt(char letter);
  Scenario& Raw(std::string key);  // any key string
  Scenario& Mouse(int column, int row, int buttons);
  Scenario& Ticks(long ticks);
  // File / Save and File / Load by their hot letters, the offered name cleared and `name` typed.
  Scenario& SaveAs(const std::string& name);
  Scenario& LoadFrom(const std::string& name);

  // Runs the program until the script runs dry (or it exits); returns the exit code.
  int Run();

  // The screen as the program last drew it: a row as UTF-8 text, columns from..to.
  std::string Row(int row, int fromCol = 1, int toCol = 80) const;
  // The same in raw code page 437 bytes.
  std::string RawRow(int row, int fromCol = 1, int toCol = 80) const;
  int Attr(int row, int col) const;
  std::string Picture() const;  // all 25 rows, UTF-8, joined by newlines

  TempDir dir;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program;
  int exitCode = -1;
};

}  // namespace albumist::testing
