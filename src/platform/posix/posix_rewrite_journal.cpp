#include "platform/posix/posix_rewrite_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/dos_error.h"
#include "platform/file_replacement.h"
#include "platform/posix/posix_descriptor.h"

namespace albumist {
namespace {

constexpr char kMagic[16] = "albumist-undo-1";
// The header sits at the front, the old content after it.
constexpr std::uint64_t kContentOffset = 4096;

struct Header {
  char magic[16];
  std::uint64_t device;
  std::uint64_t inode;
  std::uint64_t oldSize;
  std::uint64_t check;
};

std::uint64_t CheckOf(const Header& h) {
  return (h.device * 0x9E3779B97F4A7C15ull) ^ (h.inode * 0xC2B2AE3D27D4EB4Full) ^
         (h.oldSize + 0x165667B19E3779F9ull);
}

// Puts the old content kept in `journal` back into `target`.
void PutBack(int journal, int target, std::uint64_t oldSize) {
  if (CopyRange(journal, kContentOffset, target, 0, oldSize) != oldSize)
    throw DosError(err::kDeviceIo, "the kept content is short");
  if (::ftruncate(target, static_cast<off_t>(oldSize)) != 0) ThrowErrno(errno, "truncate");
  SyncDescriptor(target, "sync");
}

// The record of one rewrite: written and on disk before the file is touched.
class Journal {
 public:
  Journal(const std::string& folder, const std::string& name, int target, const struct stat& st)
      : folder_(folder), path_(Join(folder, JournalName(name))) {
    fd_.Reset(::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd_.get() < 0) ThrowErrno(errno, "create " + path_);
    try {
      Header h{};
      std::memcpy(h.magic, kMagic, sizeof kMagic);
      h.device = static_cast<std::uint64_t>(st.st_dev);
      h.inode = static_cast<std::uint64_t>(st.st_ino);
      h.oldSize = static_cast<std::uint64_t>(st.st_size);
      h.check = CheckOf(h);
      if (CopyRange(target, 0, fd_.get(), kContentOffset, h.oldSize) != h.oldSize)
        throw DosError(err::kDeviceIo, "the file changed while it was kept");
      SyncDescriptor(fd_.get(), "sync " + path_);
      // The header last: a record without a whole header was never acted on.
      WriteAll(fd_.get(), 0, &h, sizeof h);
      SyncDescriptor(fd_.get(), "sync " + path_);
      SyncFolder(folder_);
      oldSize_ = h.oldSize;
    } catch (...) {
      Drop();
      throw;
    }
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  void PutBackInto(int target) { PutBack(fd_.get(), target, oldSize_); }
  // The rewrite is over (done, or undone): the record goes.
  void Drop() {
    fd_.Reset();
    (void)::unlink(path_.c_str());
    try {
      SyncFolder(folder_);
    } catch (const DosError&) {
      // Should the removal not reach the disk before a crash, the next load puts the old content
      // back: the file is then the old one, still whole.
    }
  }

 private:
  std::string folder_;
  std::string path_;
  Descriptor fd_;
  std::uint64_t oldSize_ = 0;
};

// Makes sure the file can grow to `newSize` before any of its bytes change. Where the file system
// cannot reserve, the new bytes past the old end are written first, which proves the room the
// same way; either way a failure leaves the old content as it was.
void Reserve(int target, int content, std::uint64_t oldSize, std::uint64_t newSize) {
  if (newSize <= oldSize) return;
  if (::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
    ThrowErrno(errno, "reserve room");
  try {
    CopyRange(content, oldSize, target, oldSize, newSize - oldSize);
  } catch (...) {
    (void)::ftruncate(target, static_cast<off_t>(oldSize));
    throw;
  }
}

}  // namespace

void FinishInterruptedRewrite(const std::string& folder, const std::string& name,
                              const std::string& target) {
  const std::string path = Join(folder, JournalName(name));
  Descriptor journal(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (journal.get() < 0) return;
  Header h{};
  const bool whole = ReadAll(journal.get(), 0, &h, sizeof h) == sizeof h &&
                     std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.check == CheckOf(h);
  if (whole) {
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    // The record is of this very file; a file put in its place since is not touched.
    if (file.get() >= 0 && ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_dev) == h.device &&
        static_cast<std::uint64_t>(st.st_ino) == h.inode)
      PutBack(journal.get(), file.get(), h.oldSize);
  }
  journal.Reset();
  (void)::unlink(path.c_str());
  SyncFolder(folder);
}

void RewriteInPlace(const std::string& folder, const std::string& name, int target,
                    const struct stat& st, int content, std::uint64_t newSize) {
  Journal journal(folder, name, target, st);
  const std::uint64_t oldSize = static_cast<std::uint64_t>(st.st_size);
  try {
    Reserve(target, content, oldSize, newSize);
    CopyRange(content, 0, target, 0, std::min(oldSize, newSize));
    if (::ftruncate(target, static_cast<off_t>(newSize)) != 0) ThrowErrno(errno, "truncate");
    SyncDescriptor(target, "sync");
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    bool restored = false;
    try {
      journal.PutBackInto(target);
      restored = true;
    } catch (...) {
      // The record stays: the next save or load of the file puts the old content back.
    }
    if (restored) journal.Drop();
    std::rethrow_exception(failure);
  }
  journal.Drop();
}

}  // namespace albumist
