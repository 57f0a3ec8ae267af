/*
 * Gives each test a temporary directory that lives as long as its ScratchDir object, and moves
 * whole files in and out of it as raw bytes. Worksheet files are joined from 128-byte records and
 * split again at the same boundaries, so tests can compare them exactly.
 */
#include "csv_test_support.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

namespace albumist::csvtest {

ScratchDir::ScratchDir() {
  std::random_device random;
  // Two random numbers in the name keep tests that run at the same time out of each other's
  // directories.
  path_ = std::filesystem::temp_directory_path() /
          ("albumist-csv-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The overload with an error code does not throw on a failed removal, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> ScratchDir::Names() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_))
    names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, and callers compare the result with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string WorksheetFile(const SettingsRecord& settings, const PrinterRecord& printer,
                          const std::vector<StampRecord>& lines) {
  std::string out(reinterpret_cast<const char*>(settings.bytes.data()), settings.bytes.size());
  out.append(reinterpret_cast<const char*>(printer.bytes.data()), printer.bytes.size());
  for (const StampRecord& line : lines)
    out.append(reinterpret_cast<const char*>(line.bytes.data()), line.bytes.size());
  return out;
}

StampRecord TypedLine(std::string_view catalogNo, std::string_view description) {
  StampRecord line;
  // Right-aligns the number in eight characters, so "12a" gets five leading spaces. It must not be
  // longer than eight, or the unsigned subtraction wraps.
  line.setCatalogNo(std::string(8 - catalogNo.size(), ' ') + std::string(catalogNo));
  line.setDescription(description);
  return line;
}

std::vector<StampRecord> LinesOf(const std::string& file) {
  std::vector<StampRecord> lines;
  // Starts behind the two configuration records; an incomplete record at the end is dropped.
  for (std::size_t r = 256; r + 128 <= file.size(); r += 128) {
    StampRecord line;
    std::memcpy(line.bytes.data(), file.data() + r, 128);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace albumist::csvtest
