/*
 * Gives the tests a program that runs on scripted input in a temporary folder of its own. The
 * input methods only append to the platform's queue and return the Scenario for chaining; nothing
 * happens until Run starts the program. Afterwards, or from a hook during the run, the reading
 * methods turn screen cells into text and attributes.
 */
#include "support/scenario.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "core/startup.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace albumist::testing {

// The current folder belongs to the whole process, and a later TempDir takes it over. A Scenario
// that uses files by bare name should therefore run before the next one is created.
TempDir::TempDir() {
  previous_ = std::filesystem::current_path();
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("albumist-test-" + std::to_string(rd()) + std::to_string(attempt));
    // create_directory returns false when the name already exists, so the loop tries another
    // instead of sharing a folder.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Leaves the folder before deleting it, since some systems refuse to remove a current folder.
  // The error codes keep a failure from throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void InstallScreenLibrary(const std::filesystem::path& folder) {
  std::filesystem::path built = std::filesystem::path(ALBUMIST_BINARY_DIR) / "ALBUMIST.ALB";
  std::error_code ec;
  if (std::filesystem::exists(built)) {
    std::filesystem::copy_file(built, folder / "ALBUMIST.ALB",
                               std::filesystem::copy_options::overwrite_existing, ec);
    // If the copy fails, control goes on to the blank library below.
    if (!ec) return;
  }
  // Record 1 (never read) and a blank index record: a library without screens.
  WriteFileBytes(folder / "ALBUMIST.ALB", std::string(37, ' ') + std::string(37, ' '));
}

Scenario::Scenario(bool withLibrary) {
  // The library has to be in the folder before the program object is constructed.
  if (withLibrary) InstallScreenLibrary(dir.path());
  program = std::make_unique<Program>(platform);
}

Scenario& Scenario::Type(std::string_view text) {
  platform.PushText(text);
  return *this;
}
Scenario& Scenario::Key(int scanCode) {
  platform.PushExtended(scanCode);
  return *this;
}
Scenario& Scenario::Alt(char letter) {
  platform.PushKey(AltKey(letter));
  return *this;
}
Scenario& Scenario::SaveAs(const std::string& name) {
  return Alt('F').Type("S\r").Key(scan::kCtrlHome).Type(name + "\r");
}
Scenario& Scenario::LoadFrom(const std::string& name) {
  return Alt('F').Type("L\r").Key(scan::kCtrlHome).Type(name + "\r");
}
Scenario& Scenario::Raw(std::string key) {
  platform.PushKey(std::move(key));
  return *this;
}
Scenario& Scenario::Mouse(int column, int row, int buttons) {
  platform.PushMouse(column, row, buttons);
  return *this;
}
Scenario& Scenario::Ticks(long ticks) {
  platform.PushTicks(ticks);
  return *this;
}

int Scenario::Run() {
  exitCode = RunProgram(*program);
  return exitCode;
}

// Both columns are included and count from 1. One byte stands for one screen column.
std::string Scenario::RawRow(int row, int fromCol, int toCol) const {
  std::string out;
  for (int c = fromCol; c <= toCol; ++c)
    out += static_cast<char>(CellChar(program->screen.At(row, c)));
  return out;
}

// In UTF-8 a frame character takes several bytes, so byte positions match screen columns only up
// to the first one; use RawRow to compare by position.
std::string Scenario::Row(int row, int fromCol, int toCol) const {
  return Cp437ToUtf8(RawRow(row, fromCol, toCol));
}

int Scenario::Attr(int row, int col) const {
  return CellAttr(program->screen.At(row, col));
}

std::string Scenario::Picture() const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    out += Row(r);
    if (r < kScreenRows) out += '\n';
  }
  return out;
}

}  // namespace albumist::testing
