#pragma once
// A file with several names cannot be replaced by a rename without parting its names, so it is
// rewritten in place. So that a kill or a failure in the middle never leaves it half old and half
// new, its old content is first kept in a record beside it (".NAME.albumist-undo"); the rewrite
// is done once the record is removed. A record still there at the next save or load of the file
// means the rewrite never finished: the old content is put back.
#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace albumist {

// Puts back what an unfinished rewrite of `target` (named `name` in `folder`) replaced, and
// removes its record. Call with the file's save lock held.
void FinishInterruptedRewrite(const std::string& folder, const std::string& name,
                              const std::string& target);

// Rewrites the open file `target` (what `st` describes) with the `newSize` bytes of `content`,
// keeping its old content until the new one is whole on disk: the room for the new content is
// reserved first, and on any failure the old content is put back before the error is thrown.
void RewriteInPlace(const std::string& folder, const std::string& name, int target,
                    const struct stat& st, int content, std::uint64_t newSize);

}  // namespace albumist
