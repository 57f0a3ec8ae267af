#pragma once
// New content for a file, made so that the file is never seen half-written and never loses what
// it was: the bytes go to a temporary file beside the target, which takes the target's place only
// once it is whole and on disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace albumist {

struct ReplaceOptions {
  // Keep the replaced version as NAME.bak beside the file (one generation).
  bool keepBackup = false;
};

// One replacement in progress. Every step throws DosError on failure and may be called again
// after a failure (a retry goes on where the failure stopped). Destroyed before Commit finished,
// it removes what it created and leaves the target as it was.
class FileReplacement {
 public:
  virtual ~FileReplacement() = default;
  virtual void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) = 0;
  // Puts the new content in the target's place (and the old one in the backup).
  virtual void Commit() = 0;
};

// False for a path that names no file: empty, ending in a separator, or ending in "." or "..".
bool HasNamePart(std::string_view path);

// The temporary files of a replacement are named ".NAME.albumist-" followed by kTemporaryTagLength
// letters and digits, so that no user's file is taken for one and stale ones can be told apart.
inline constexpr std::size_t kTemporaryTagLength = 12;
std::string TemporaryName(std::string_view name, std::string_view tag);
// True when `entry` is a temporary file of a replacement of `name`.
bool IsTemporaryNameOf(std::string_view entry, std::string_view name);

}  // namespace albumist
