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
#include "platform/posix/posix_descriptor.h"
#include "platform/posix/posix_rewrite_journal.h"
#include "platform/posix/posix_save_lock.h"

namespace albumist {
namespace {

// As many as the kernel itself follows before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;
constexpr int kMostNameAttempts = 100;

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
    lock_ = std::make_unique<SaveLock>(folder_, name_, options_.waitMs);
    if (exists_) FinishInterruptedRewrite(folder_, name_, real_);
    // A file that replaces a private one is private from its first byte on.
    fd_.Reset(CreateTemporary(tags_, folder_, name_, exists_ ? 0600 : 0666, temp_));
    // Held while this program writes, from the start: the stale-file clean-up of a save that
    // knows no save lock leaves it alone.
    (void)::flock(fd_.get(), LOCK_EX | LOCK_NB);
    if (exists_) TakeOwnerAndMode(fd_.get(), old_);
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
      SyncDescriptor(fd_.get(), "sync " + temp_);
      step_ = Step::kSynced;
    }
    if (step_ == Step::kSynced) {
      Recheck();
      if (options_.keepBackup && exists_) KeepBackup();
      step_ = Step::kBackedUp;
    }
    if (step_ == Step::kBackedUp) {
      if (exists_ && old_.st_nlink > 1) {
        Rewrite();
      } else if (::rename(temp_.c_str(), real_.c_str()) != 0) {
        ThrowErrno(errno, "rename over " + real_);
      }
      temp_.clear();
      step_ = Step::kPlaced;
    }
    if (step_ == Step::kPlaced) {
      SyncFolder(folder_);
      step_ = Step::kFolderSynced;
    }
    if (step_ == Step::kFolderSynced) {
      fd_.Reset();
      RemoveStaleTemporaries();
      lock_.reset();
      step_ = Step::kDone;
    }
  }

  bool BackupKept() const override { return backupKept_; }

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

  std::string BackupPath() const { return Join(folder_, BackupName(name_)); }

  // The backup is a courtesy: whatever stands in its way (a folder of its name, a full disk, a
  // read-only link) does not stop the save, which then only reports that it kept none.
  void KeepBackup() {
    try {
      MakeBackup();
    } catch (const DosError&) {
      RemoveQuietly(backupTemp_);
      backupKept_ = false;
    }
  }

  void MakeBackup() {
    const std::string backupName = BackupName(name_);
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
    (void)::flock(copy.get(), LOCK_EX | LOCK_NB);
    TakeOwnerAndMode(copy.get(), old_);
    Descriptor old(OpenSameFile(real_, O_RDONLY, old_));
    const std::uint64_t size = static_cast<std::uint64_t>(old_.st_size);
    if (CopyRange(old.get(), 0, copy.get(), 0, size) != size)
      throw DosError(err::kDeviceIo, real_ + " changed while it was kept");
    SyncDescriptor(copy.get(), "sync " + backupTemp_);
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

  void Rewrite() {
    Descriptor target(OpenSameFile(real_, O_RDWR, old_));
    struct stat written {};
    if (::fstat(fd_.get(), &written) != 0) ThrowErrno(errno, "look at " + temp_);
    RewriteInPlace(folder_, name_, target.get(), old_, fd_.get(),
                   static_cast<std::uint64_t>(written.st_size));
    target.Close("close " + real_);
    RemoveQuietly(temp_);
  }

  // Temporary files of this file left by a save that was killed: nobody holds their lock.
  void RemoveStaleTemporaries() {
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) return;
    const std::string backupName = BackupName(name_);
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
  bool backupKept_ = true;
  struct stat old_ {};
  std::unique_ptr<SaveLock> lock_;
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

void FinishInterruptedSaveOnDisk(const std::string& path, int waitMs) {
  if (path.empty() || !HasNamePart(path)) return;
  Target t;
  try {
    t = FindTarget(path);
  } catch (const DosError&) {
    return;  // no regular file: what reads it says what it is
  }
  if (!t.exists) return;
  const std::string folder = FolderOf(t.path);
  const std::string name = NameOf(t.path);
  if (::access(Join(folder, JournalName(name)).c_str(), F_OK) != 0 &&
      ::access(Join(folder, LockName(name)).c_str(), F_OK) != 0)
    return;  // no save of it running or cut short: nothing to wait for or to mend
  const SaveLock lock(folder, name, waitMs);
  FinishInterruptedRewrite(folder, name, t.path);
}

}  // namespace albumist
