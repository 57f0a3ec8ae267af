#pragma once
// Running albumist-csv on files in a temporary directory, and worksheet files built byte by byte.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/config_records.h"
#include "model/stamp_record.h"

namespace albumist::csvtest {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  // Names of everything in the directory, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the program with the directory as its current directory.
RunResult RunCsvTool(const std::filesystem::path& dir, const std::vector<std::string>& args);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// A worksheet file: the two configuration records, then the lines.
std::string WorksheetFile(const SettingsRecord& settings, const PrinterRecord& printer,
                          const std::vector<StampRecord>& lines);

// The lines of a worksheet file (the records after the two configuration records).
std::vector<StampRecord> LinesOf(const std::string& file);

// A line with its catalogue number and description typed in (so a used line).
StampRecord TypedLine(std::string_view catalogNo, std::string_view description);

}  // namespace albumist::csvtest
