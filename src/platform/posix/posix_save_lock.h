#pragma once
#include <string>

#include "platform/posix/posix_descriptor.h"

namespace albumist {

// Held for the whole save of one file, by whichever program saves it: a lock file beside the
// file (".NAME.albumist-lock"), there only while a save runs. A save that finds it taken waits up
// to `waitMs`, then throws DosError kFileBusy. A lock file left by a killed save is taken over.
class SaveLock {
 public:
  SaveLock(const std::string& folder, const std::string& name, int waitMs);
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

 private:
  std::string path_;
  Descriptor fd_;
};

}  // namespace albumist
