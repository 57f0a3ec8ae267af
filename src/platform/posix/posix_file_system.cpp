/*
 * Carries out file requests as system calls and turns their failures into DosError by way of
 * errno. Open hands back an object that owns its descriptor and reads and writes at explicit
 * offsets, so no file position is shared between calls. Whole-file saves and their recovery are
 * passed on to ReplaceFileOnDisk and FinishInterruptedSaveOnDisk. Questions about a path
 * (Identify, IsDirectory, IsRegularFile, IsWritableDirectory) do not throw on a failed call: it
 * reads as no identity or as false.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/dos_error.h"
#include "platform/posix/posix_file_replacement.h"

namespace albumist {
namespace {

// Reads errno itself, so it has to run before another system call can overwrite it.
[[noreturn]] void ThrowErrno(const std::string& what) {
  int e = errno;
  throw DosError(ErrorNumberFromErrno(e), what);
}

class PosixFile : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  // Loops because pread may return fewer bytes than asked; the result is below n only when the
  // file ends first. With n 100 and 60 bytes left after offset, it returns 60.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t n) override {
    std::size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < n) {
      ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        ThrowErrno("read");
      }
      if (r == 0) break;
      done += static_cast<std::size_t>(r);
    }
    return done;
  }
  void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) override {
    std::size_t done = 0;
    const auto* in = static_cast<const char*>(buffer);
    while (done < n) {
      ssize_t r = ::pwrite(fd_, in + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        ThrowErrno("write");
      }
      done += static_cast<std::size_t>(r);
    }
  }
  std::uint64_t Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) ThrowErrno("stat");
    return static_cast<std::uint64_t>(st.st_size);
  }
  void Sync() override {
    // EINVAL means the descriptor is of a kind that cannot be synced, such as a pipe, and does not
    // count as a failure.
    if (::fsync(fd_) != 0 && errno != EINVAL) ThrowErrno("sync");
  }
  void Close() override {
    if (fd_ < 0) return;
    int fd = fd_;
    // Cleared before the close, so that neither a second Close nor the destructor closes a number
    // the system may have given to another file by then, even when this throws.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno("close");
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<File> PosixFileSystem::Open(const std::string& path, OpenMode mode) {
  if (path.empty()) throw DosError(err::kBadFileName, "empty file name");
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::kRead:
      flags |= O_RDONLY;
      break;
    case OpenMode::kReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::kCreateTruncate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) ThrowErrno("open " + path);
  struct stat st {};
  // A directory can be opened for reading without an error, so it is caught here; no PosixFile
  // owns fd yet, hence the close by hand.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw DosError(err::kPathFileAccess, path + " is a directory");
  }
  return std::make_unique<PosixFile>(fd);
}

std::unique_ptr<FileReplacement> PosixFileSystem::Replace(const std::string& path,
                                                          const ReplaceOptions& options) {
  return ReplaceFileOnDisk(path, options);
}

void PosixFileSystem::FinishInterruptedSave(const std::string& path) {
  FinishInterruptedSaveOnDisk(path);
}

// Follows links, so two paths to one file give the same device and inode.
std::optional<FileIdentity> PosixFileSystem::Identify(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileIdentity id;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::uint64_t>(st.st_size);
  // Seconds and nanoseconds joined in one count: 2 s and 5 ns become 2000000005.
  id.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return id;
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("rename " + from);
}

void PosixFileSystem::Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) ThrowErrno("remove " + path);
}

void PosixFileSystem::CreateDirectory(const std::string& path) {
  // A folder that is already there counts as made; a file of that name is still an error.
  if (::mkdir(path.c_str(), 0777) != 0 && !(errno == EEXIST && IsDirectory(path)))
    ThrowErrno("mkdir " + path);
}

std::vector<DirEntry> PosixFileSystem::ListDirectory(const std::string& directory) {
  std::string dir = directory.empty() ? "." : directory;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) ThrowErrno("list " + dir);
  std::vector<DirEntry> out;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.name = name;
    struct stat st {};
    std::string full = dir + (dir.back() == '/' ? "" : "/") + name;
    // stat follows links, so a link to a folder is listed as a folder. An entry it fails on, such
    // as a dangling link, is still listed, with neither flag set here.
    if (::stat(full.c_str(), &st) == 0) {
      entry.isDirectory = S_ISDIR(st.st_mode);
      entry.isRegular = S_ISREG(st.st_mode);
    }
    out.push_back(std::move(entry));
  }
  ::closedir(d);
  return out;
}

std::string PosixFileSystem::CurrentDirectory() {
  char buf[PATH_MAX];
  if (::getcwd(buf, sizeof buf) == nullptr) ThrowErrno("getcwd");
  return buf;
}

bool PosixFileSystem::IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFileSystem::IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileSystem::IsWritableDirectory(const std::string& path) {
  // access() answers for this process: its user, and a read-only mount.
  return IsDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace albumist
