#pragma once
// Whole files in and out. A replaced file is never seen half-written: the new bytes go to a
// temporary file beside it, which takes its place once complete and on disk; permissions, owner
// and links of the replaced file stay.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace albumist::exchange {

class FileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ReadWholeFile(const std::filesystem::path& path);
// keepBackup: the replaced version stays as NAME.bak beside the file.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool keepBackup = false);

}  // namespace albumist::exchange
