#pragma once
// Whole files in and out. A replaced file is never seen half-written: the new bytes go to a
// temporary file beside it, which takes its place once complete and on disk; permissions, owner
// and links of the replaced file stay.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace albumist::exchange {

class FileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Far above the largest worksheet (3000 lines) and its CSV text, far below what memory holds.
inline constexpr std::size_t kLargestInput = std::size_t{64} << 20;

// The whole file, once a save of it that another program runs has ended (a save cut short is
// finished first); refused with a message when it is longer than `limit` bytes.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t limit = kLargestInput);

// Whether the two names lead to the same file (links resolved); false when either does not exist.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// keepBackup: the replaced version stays as NAME.bak beside the file. Returns false when a backup
// was asked for and could not be kept (the file is written all the same).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool keepBackup = false);

}  // namespace albumist::exchange
