#include "platform/posix/posix_file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <vector>

#include "platform/dos_error.h"

namespace albumist {
namespace {

// As many as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
constexpr int kMostNameAttempts = 100;
constexpr std::size_t kCopyChunk = 1 << 16;

[[noreturn]] void ThrowErrno(int e, const std::string& what) {
  throw DosError(ErrorNumberFromErrno(e), what + ": " + std::to_string(e));
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Reset(); }
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes and reports a late write error.
  void Close(const std::string& what) {
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, what);
  }

 private:
  int fd_;
};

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
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string RandomTag() {
  static constexpr char kAlphabet[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[kTemporaryTagLength];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string tag;
  for (unsigned char b : bytes) tag += kAlphabet[b % (sizeof kAlphabet - 1)];
  return tag;
}

// Creates a new temporary file for `name` in `folder`; never opens anything that was there.
int CreateTemporary(const TagSource& tags, const std::string& folder, const std::string& name,
                    mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
    path = Join(folder, TemporaryName(name, tags()));
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      const int e = errno;
      path.clear();
      ThrowErrno(e, "create a file in " + folder);
    }
  }
  path.clear();
  throw DosError(err::kPathFileAccess, "no free temporary name in " + folder);
}

// Gives a new file the permissions and, where allowed, the owner and group of `old`. The owner
// goes first: changing it may clear the set-id bits that the mode then puts back.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  (void)::fchmod(fd, old.st_mode & 07777);
}

void Sync(int fd, const std::string& what) {
  if (::fsync(fd) != 0 && errno != EINVAL) ThrowErrno(errno, what);
}

void WriteAll(int fd, std::uint64_t offset, const void* buffer, std::size_t n) {
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < n) {
    const ssize_t r = ::pwrite(fd, in + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "write");
    }
    done += static_cast<std::size_t>(r);
  }
}

// Copies everything `from` holds to the start of `to`, then cuts `to` to that length.
void CopyContent(int from, int to) {
  std::vector<char> buffer(kCopyChunk);
  std::uint64_t offset = 0;
  for (;;) {
    const ssize_t r = ::pread(from, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read");
    }
    if (r == 0) break;
    WriteAll(to, offset, buffer.data(), static_cast<std::size_t>(r));
    offset += static_cast<std::uint64_t>(r);
  }
  if (::ftruncate(to, static_cast<off_t>(offset)) != 0) ThrowErrno(errno, "truncate");
}

// Opens an existing regular file without following a link or waiting on a pipe, and checks that
// it is still the file that was looked at.
int OpenSameFile(const std::string& path, int flags, const struct stat& expected) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "open " + path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != expected.st_dev ||
      st.st_ino != expected.st_ino) {
    ::close(fd);
    throw DosError(err::kPathFileAccess, path + " changed while it was being saved");
  }
  return fd;
}

void RemoveQuietly(std::string& path) {
  if (!path.empty()) (void)::unlink(path.c_str());
  path.clear();
}

// The file a path finally names once symbolic links are followed, and what it is now.
struct Target {
  std::string path;
  bool exists = false;
  struct stat st {};
};

Target FindTarget(const std::string& path) {
  Target t;
  t.path = path;
  for (int hops = 0;; ++hops) {
    const std::string name = NameOf(t.path);
    if (name.empty() || name == "." || name == "..")
      throw DosError(hops == 0 ? err::kBadFileName : err::kNotRegularFile,
                     t.path + " names no file");
    if (::lstat(t.path.c_str(), &t.st) != 0) {
      if (errno == ENOENT) return t;  // a new file (perhaps at the end of a dangling link)
      ThrowErrno(errno, "look at " + t.path);
    }
    if (S_ISLNK(t.st.st_mode)) {
      if (hops == kMostLinksFollowed) ThrowErrno(ELOOP, "follow " + path);
      std::vector<char> text(static_cast<std::size_t>(t.st.st_size > 0 ? t.st.st_size : 255) + 1);
      const ssize_t n = ::readlink(t.path.c_str(), text.data(), text.size());
      if (n < 0) ThrowErrno(errno, "read link " + t.path);
      if (static_cast<std::size_t>(n) >= text.size() || n == 0) ThrowErrno(ELOOP, t.path);
      std::string next(text.data(), static_cast<std::size_t>(n));
      t.path = next.front() == '/' ? next : Join(FolderOf(t.path), next);
      continue;
    }
    if (!S_ISREG(t.st.st_mode)) throw DosError(err::kNotRegularFile, t.path + " is not a file");
    t.exists = true;
    return t;
  }
}

class PosixReplacement : public FileReplacement {
 public:
  PosixReplacement(const std::string& path, const ReplaceOptions& options, TagSource tags)
      : options_(options), tags_(tags ? std::move(tags) : TagSource(RandomTag)) {
    if (path.empty()) throw DosError(err::kBadFileName, "empty file name");
    Target t = FindTarget(path);
    real_ = t.path;
    exists_ = t.exists;
    old_ = t.st;
    folder_ = FolderOf(real_);
    name_ = NameOf(real_);
    // A file that replaces a private one is private from its first byte on.
    fd_.Reset(CreateTemporary(tags_, folder_, name_, exists_ ? 0600 : 0666, temp_));
    if (exists_) TakeOwnerAndMode(fd_.get(), old_);
    // Held while this program writes: the stale-file clean-up of another save leaves it alone.
    (void)::flock(fd_.get(), LOCK_EX | LOCK_NB);
  }
  ~PosixReplacement() override {
    fd_.Reset();
    RemoveQuietly(temp_);
    RemoveQuietly(backupTemp_);
  }

  void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) override {
    if (step_ != Step::kWriting) throw DosError(err::kInternal, "write after commit");
    WriteAll(fd_.get(), offset, buffer, n);
  }

  void Commit() override {
    if (step_ == Step::kWriting) {
      Sync(fd_.get(), "sync " + temp_);
      step_ = Step::kSynced;
    }
    if (step_ == Step::kSynced) {
      Recheck();
      if (options_.keepBackup && exists_) MakeBackup();
      step_ = Step::kBackedUp;
    }
    if (step_ == Step::kBackedUp) {
      if (exists_ && old_.st_nlink > 1) {
        RewriteInPlace();
      } else if (::rename(temp_.c_str(), real_.c_str()) != 0) {
        ThrowErrno(errno, "rename over " + real_);
      }
      temp_.clear();
      step_ = Step::kPlaced;
    }
    if (step_ == Step::kPlaced) {
      SyncFolder();
      step_ = Step::kFolderSynced;
    }
    if (step_ == Step::kFolderSynced) {
      fd_.Reset();
      RemoveStaleTemporaries();
      step_ = Step::kDone;
    }
  }

 private:
  enum class Step { kWriting, kSynced, kBackedUp, kPlaced, kFolderSynced, kDone };

  // The target may have changed while the content was written: what is replaced now counts.
  void Recheck() {
    struct stat st {};
    if (::lstat(real_.c_str(), &st) != 0) {
      if (errno != ENOENT) ThrowErrno(errno, "look at " + real_);
      exists_ = false;
      return;
    }
    if (!S_ISREG(st.st_mode)) throw DosError(err::kNotRegularFile, real_ + " is not a file");
    exists_ = true;
    old_ = st;
  }

  std::string BackupPath() const { return Join(folder_, name_ + ".bak"); }

  void MakeBackup() {
    const std::string backupName = name_ + ".bak";
    // A file with one name becomes the backup by a second name, which the rename then leaves as
    // its only one; a file with several names is copied, as its content is about to change.
    if (old_.st_nlink == 1) {
      for (int attempt = 0; attempt < kMostNameAttempts; ++attempt) {
        backupTemp_ = Join(folder_, TemporaryName(backupName, tags_()));
        if (::link(real_.c_str(), backupTemp_.c_str()) == 0) {
          PlaceBackup();
          return;
        }
        const int e = errno;
        backupTemp_.clear();
        if (e != EEXIST) break;  // a file system without hard links: copy instead
      }
    }
    Descriptor copy(CreateTemporary(tags_, folder_, backupName, 0600, backupTemp_));
    TakeOwnerAndMode(copy.get(), old_);
    Descriptor old(OpenSameFile(real_, O_RDONLY, old_));
    CopyContent(old.get(), copy.get());
    Sync(copy.get(), "sync " + backupTemp_);
    copy.Close("close " + backupTemp_);
    PlaceBackup();
  }

  void PlaceBackup() {
    if (::rename(backupTemp_.c_str(), BackupPath().c_str()) != 0) {
      const int e = errno;
      RemoveQuietly(backupTemp_);
      ThrowErrno(e, "rename over " + BackupPath());
    }
    backupTemp_.clear();
  }

  void RewriteInPlace() {
    Descriptor target(OpenSameFile(real_, O_WRONLY, old_));
    CopyContent(fd_.get(), target.get());
    Sync(target.get(), "sync " + real_);
    target.Close("close " + real_);
    RemoveQuietly(temp_);
  }

  void SyncFolder() {
    Descriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened for reading cannot be synced either; the rename stands.
    if (folder.get() < 0) return;
    if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
      ThrowErrno(errno, "sync " + folder_);
  }

  // Temporary files of this file left by a save that was killed: nobody holds their lock.
  void RemoveStaleTemporaries() {
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) return;
    const std::string backupName = name_ + ".bak";
    while (const dirent* e = ::readdir(dir)) {
      const std::string entry = e->d_name;
      if (!IsTemporaryNameOf(entry, name_) && !IsTemporaryNameOf(entry, backupName)) continue;
      const Descriptor fd(
          ::openat(::dirfd(dir), entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat st {};
      if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
      (void)::unlinkat(::dirfd(dir), entry.c_str(), 0);
    }
    ::closedir(dir);
  }

  ReplaceOptions options_;
  TagSource tags_;
  std::string real_;
  std::string folder_;
  std::string name_;
  bool exists_ = false;
  struct stat old_ {};
  Descriptor fd_;
  std::string temp_;
  std::string backupTemp_;
  Step step_ = Step::kWriting;
};

}  // namespace

std::unique_ptr<FileReplacement> ReplaceFileOnDisk(const std::string& path,
                                                   const ReplaceOptions& options, TagSource tags) {
  return std::make_unique<PosixReplacement>(path, options, std::move(tags));
}

}  // namespace albumist
