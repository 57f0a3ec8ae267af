#pragma once
// File services that never fail loudly: they answer false, 0, -1 or nothing instead of throwing.
// Names typed in capitals are resolved against a case-sensitive file system component by
// component, an exact match first; "/" and "\" both separate components.
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace albumist {

// The path as it exists on disk, or nullopt when some component cannot be found.
std::optional<std::string> ResolvePath(FileSystem& fs, std::string_view path);
// The path with its directory part resolved and its last component spelled as the file system has
// it when such a file exists, otherwise as given (for creating new files).
std::string ResolveForCreate(FileSystem& fs, std::string_view path);
// Whether a name ends in ".Stm", in any letter case.
bool HasWorksheetExtension(std::string_view name);
// The worksheet file a name from a command line stands for, as the program finds it: ".Stm" may
// be left out and letter case does not matter; a name that only exists as given (a backup such
// as "STAMPS.Stm.bak") is taken as it is. Nothing when there is no such file.
std::optional<std::string> FindWorksheetFile(FileSystem& fs, std::string_view name);
// 8.3-style pattern match of one name: "*" and "?" as wildcards, letters in either case; "*.*"
// matches every name.
bool MatchesPattern(std::string_view pattern, std::string_view name);
// True when at least one ordinary file matches (wildcards allowed in the last component).
bool FileExists(FileSystem& fs, std::string_view name);
// Reads up to n bytes at offset; -1 when n is 0 or the read fails.
long ReadFileBytes(File& file, std::uint64_t offset, void* buffer, std::size_t n);

}  // namespace albumist
