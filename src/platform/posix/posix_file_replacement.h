#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/file_replacement.h"

namespace albumist {

// The replacement of a file on a POSIX file system: the new content goes to a temporary file
// created exclusively (never through a link) beside the file, is synced and renamed over it, and
// the folder is synced. A file with more than one name is rewritten in place instead, so that all
// of its names keep showing the same content (see posix_rewrite_journal.h). One save of a file
// runs at a time (see posix_save_lock.h).
// tags: where the temporary names' tags come from (kTemporaryTagLength letters and digits);
// unpredictable ones when empty. Tests choose them to plant files at the names that will be tried.
using TagSource = std::function<std::string()>;
std::unique_ptr<FileReplacement> ReplaceFileOnDisk(const std::string& path,
                                                   const ReplaceOptions& options,
                                                   TagSource tags = {});

// Before a file is read: waits for a save of it that is running (up to waitMs, then DosError
// kFileBusy), and puts back the old content of an in-place rewrite that was cut short.
void FinishInterruptedSaveOnDisk(const std::string& path, int waitMs = kDefaultSaveWaitMs);

}  // namespace albumist
