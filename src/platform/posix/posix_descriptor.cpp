/*
 * Wraps descriptor calls so that failures surface as DosError and partial transfers are carried
 * on. Reads and writes take explicit offsets and leave the descriptor's file position alone.
 * CopyRange is built on ReadAll and WriteAll, and the path helpers work on text only, without
 * asking the file system.
 */
#include "platform/posix/posix_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/dos_error.h"

namespace albumist {
namespace {

constexpr std::size_t kCopyChunk = 1 << 16;

}  // namespace

void ThrowErrno(int e, const std::string& what) {
  // The message keeps the raw errno, which the mapped number may no longer tell apart.
  throw DosError(ErrorNumberFromErrno(e), what + ": " + std::to_string(e));
}

void Descriptor::Reset(int fd) {
  // Ignores a close error; use Close where a failure must be reported.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

void Descriptor::Close(const std::string& what) {
  const int fd = fd_;
  // Given up before closing, so a failed close is not tried again on a number that may since
  // belong to another file.
  fd_ = -1;
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, what);
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result is never empty for these forms.
std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  if (cut == std::string::npos) return ".";
  if (cut == 0) return "/";
  return path.substr(0, cut);
}

std::string NameOf(const std::string& path) {
  const std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  // The folder must not be empty, since back() needs a character.
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

void WriteAll(int fd, std::uint64_t offset, const void* buffer, std::size_t n) {
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < n) {
    // May write less than asked; the loop continues from `done`.
    const ssize_t r = ::pwrite(fd, in + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "write");
    }
    done += static_cast<std::size_t>(r);
  }
}

std::size_t ReadAll(int fd, std::uint64_t offset, void* buffer, std::size_t n) {
  std::size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < n) {
    const ssize_t r = ::pread(fd, out + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read");
    }
    // End of file: the only way to return fewer than n bytes.
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  return done;
}

std::uint64_t CopyRange(int from, std::uint64_t fromOffset, int to, std::uint64_t toOffset,
                        std::uint64_t length) {
  std::vector<char> buffer(kCopyChunk);
  std::uint64_t done = 0;
  while (done < length) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), length - done));
    const std::size_t got = ReadAll(from, fromOffset + done, buffer.data(), want);
    // The source ended early, so the result is less than `length`; callers that need the full
    // range must compare.
    if (got == 0) break;
    WriteAll(to, toOffset + done, buffer.data(), got);
    done += got;
  }
  return done;
}

void SyncDescriptor(int fd, const std::string& what) {
  // EINVAL means the descriptor does not support syncing, which is accepted here.
  if (::fsync(fd) != 0 && errno != EINVAL) ThrowErrno(errno, what);
}

void SyncFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be opened for reading cannot be synced either; the rename stands.
  if (fd.get() < 0) return;
  if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
    ThrowErrno(errno, "sync " + folder);
}

}  // namespace albumist
