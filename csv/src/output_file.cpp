/*
 * Reads and replaces whole files through the POSIX file system class and standard streams.
 * Numbered DosError failures are caught here and rethrown as FileFailure with the path and a
 * readable reason, so callers handle one exception type for both directions. SameFile reports by
 * its result alone and throws no FileFailure.
 */
#include "output_file.h"

#include <fstream>
#include <memory>

#include "platform/dos_error.h"
#include "platform/file_replacement.h"
#include "platform/posix/posix_file_system.h"

namespace albumist::exchange {
namespace {

std::string Reason(const DosError& e) {
  switch (e.number()) {
    case err::kFileNotFound:
      return "file not found";
    case err::kDiskFull:
      return "disk full";
    case err::kPermissionDenied:
    case err::kPathFileAccess:
      return "permission denied";
    case err::kPathNotFound:
      return "no such directory";
    case err::kBadFileName:
      return "bad file name";
    case err::kNotRegularFile:
      return "not a regular file";
    case err::kFileBusy:
      return "being saved by another program";
    default:
      // Keeps the number, so a failure without its own phrase can still be told apart.
      return std::string(e.what()) + " failed (error " + std::to_string(e.number()) + ")";
  }
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t limit) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw FileFailure(path.string() + ": file not found");
  try {
    // Has to run before the file is opened, or the stream could read the state from before the
    // save was finished.
    PosixFileSystem().FinishInterruptedSave(path.string());
  } catch (const DosError& e) {
    throw FileFailure(path.string() + ": cannot be read: " + Reason(e));
  }
  if (std::filesystem::is_directory(path, ec))
    throw FileFailure(path.string() + ": is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileFailure(path.string() + ": cannot be opened");
  // Read in pieces rather than by the reported size: devices and pipes report none, and a file
  // may grow while it is read.
  constexpr std::size_t kPiece = 1 << 20;
  std::string bytes;
  // The last piece normally comes up short, which ends the loop; gcount trims the string to what
  // arrived. A file of 2.5 MiB takes three passes, the third keeping 524288 bytes.
  while (in) {
    std::size_t have = bytes.size();
    bytes.resize(have + kPiece);
    in.read(bytes.data() + have, static_cast<std::streamsize>(kPiece));
    bytes.resize(have + static_cast<std::size_t>(in.gcount()));
    // Checked after each piece, so an endless device stops at most one piece past the limit;
    // exactly `limit` bytes still pass.
    if (bytes.size() > limit)
      throw FileFailure(path.string() + ": larger than " + std::to_string(limit >> 20) +
                        " MB, more than any file this program reads");
  }
  // Reaching the end sets the fail bit too, so only bad() tells a real read error.
  if (in.bad()) throw FileFailure(path.string() + ": read failed");
  return bytes;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // Compares device and inode, so hard links, symbolic links and other spellings all count.
  bool same = std::filesystem::equivalent(a, b, ec);
  return !ec && same;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool keepBackup) {
  PosixFileSystem files;
  try {
    auto file = files.Replace(path.string(), ReplaceOptions{.keepBackup = keepBackup});
    file->WriteAt(0, bytes.data(), bytes.size());
    file->Commit();
    // Asked only after Commit, once the replacement has gone through; a lost backup is a result,
    // not an exception.
    return file->BackupKept();
  } catch (const DosError& e) {
    throw FileFailure(path.string() + ": cannot be written: " + Reason(e));
  }
}

}  // namespace albumist::exchange
