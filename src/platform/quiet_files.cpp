#include "platform/quiet_files.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
std::optional<std::string> ResolvePath(FileSystem&, std::string_view) { return std::nullopt; }
std::string ResolveForCreate(FileSystem&, std::string_view path) { return std::string(path); }
bool MatchesPattern(std::string_view, std::string_view) { return false; }
bool FileExists(FileSystem&, std::string_view) { return false; }
long ReadFileBytes(File&, std::uint64_t, void*, std::size_t) { return -1; }
}  // namespace albumist
