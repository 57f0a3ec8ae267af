#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/file_replacement.h"

namespace albumist {

// The replacement of a file on a POSIX file system: the new content goes to a temporary file
// created exclusively (never through a link) beside the file, is synced and renamed over it, and
// the folder is synced. A file with more than one name is rewritten in place instead, so that all
// of its names keep showing the same content.
// tags: where the temporary names' tags come from (kTemporaryTagLength letters and digits);
// unpredictable ones when empty. Tests choose them to plant files at the names that will be tried.
using TagSource = std::function<std::string()>;
std::unique_ptr<FileReplacement> ReplaceFileOnDisk(const std::string& path,
                                                   const ReplaceOptions& options,
                                                   TagSource tags = {});

}  // namespace albumist
