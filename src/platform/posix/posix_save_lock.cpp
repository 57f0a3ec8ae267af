#include "platform/posix/posix_save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/file_replacement.h"

namespace albumist {
namespace {

constexpr long kPollNs = 5'000'000;

long long MonotonicMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

void Pause() {
  timespec t{0, kPollNs};
  ::nanosleep(&t, nullptr);
}

}  // namespace

SaveLock::SaveLock(const std::string& folder, const std::string& name, int waitMs)
    : path_(Join(folder, LockName(name))) {
  const long long deadline = MonotonicMs() + (waitMs > 0 ? waitMs : 0);
  for (;;) {
    // Readable by all, so that another user's save in a shared folder can take it too.
    fd_.Reset(::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd_.get() < 0) ThrowErrno(errno, "lock " + path_);
    if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
      // The holder before removes the file as it lets go: only a lock on the file that still has
      // the name counts.
      struct stat held {};
      struct stat named {};
      if (::fstat(fd_.get(), &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return;
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) ThrowErrno(errno, "lock " + path_);
    if (MonotonicMs() >= deadline) {
      fd_.Reset();
      throw DosError(err::kFileBusy, name + " is being saved by another program");
    }
    Pause();
  }
}

SaveLock::~SaveLock() {
  (void)::unlink(path_.c_str());
  fd_.Reset();
}

}  // namespace albumist
