#pragma once
// New content for a file, made so that the file is never seen half-written and never loses what
// it was: the bytes go to a temporary file beside the target, which takes the target's place only
// once it is whole and on disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace albumist {

// How long a save waits for another program's save of the same file before it gives up.
inline constexpr int kDefaultSaveWaitMs = 3000;

struct ReplaceOptions {
  // Keep the replaced version as NAME.bak beside the file (one generation).
  bool keepBackup = false;
  int waitMs = kDefaultSaveWaitMs;
};

// One replacement in progress. Every step throws DosError on failure and may be called again
// after a failure (a retry goes on where the failure stopped). Destroyed before Commit finished,
// it removes what it created and leaves the target as it was. From its start to its end no other
// replacement of the same file runs, in this process or another.
class FileReplacement {
 public:
  virtual ~FileReplacement() = default;
  virtual void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) = 0;
  // Puts the new content in the target's place (and the old one in the backup).
  virtual void Commit() = 0;
  // After Commit: false when a backup was asked for and could not be kept (the file was saved).
  virtual bool BackupKept() const { return true; }
};

// False for a path that names no file: empty, ending in a separator, or ending in "." or "..".
bool HasNamePart(std::string_view path);

// The files a save keeps beside NAME are named "." + NAME + a suffix of their own. Where that is
// longer than a file name may be (255 bytes), NAME is cut and a hash of the whole name put after
// it, so that every legal name can be saved and two long names still get names of their own.
inline constexpr std::size_t kLongestFileName = 255;
std::string SideName(std::string_view name, std::string_view suffix);
// NAME.bak, or for a name too long for that, the name cut, its hash and ".bak".
std::string BackupName(std::string_view name);

// The temporary files of a replacement are named ".NAME.albumist-" followed by kTemporaryTagLength
// letters and digits, so that no user's file is taken for one and stale ones can be told apart.
inline constexpr std::size_t kTemporaryTagLength = 12;
std::string TemporaryName(std::string_view name, std::string_view tag);
// True when `entry` is a temporary file of a replacement of `name`.
bool IsTemporaryNameOf(std::string_view entry, std::string_view name);
// The lock file held while NAME is saved, and the record of an in-place rewrite in progress (the
// old content, put back if the rewrite never finished).
std::string LockName(std::string_view name);
std::string JournalName(std::string_view name);

}  // namespace albumist
