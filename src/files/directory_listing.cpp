/*
 * Finds regular files by wildcard pattern. Counting and listing share one search, which splits the
 * pattern at its last slash, resolves the folder part and tests each entry's name against the
 * rest. Standard exceptions end here as partial, empty or default results.
 */
#include "files/directory_listing.h"

#include <exception>

#include "platform/quiet_files.h"

namespace albumist {
namespace {

constexpr std::size_t kMaxPatternLength = 4095;

// Every matching name, or nothing when the search cannot be made.
std::vector<std::string> MatchingNames(FileSystem& fs, std::string_view pattern,
                                       std::size_t capacity) {
  std::vector<std::string> names;
  if (pattern.empty() || pattern.size() > kMaxPatternLength || capacity == 0) return names;
  try {
    std::size_t cut = pattern.find_last_of("/\\");
    std::string_view dir = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
    std::string_view last = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    if (last.empty()) return names;
    std::string base = ".";
    if (!dir.empty()) {
      auto resolved = ResolvePath(fs, dir);
      if (!resolved) return names;
      base = *resolved;
    }
    for (const DirEntry& e : fs.ListDirectory(base)) {
      if (!e.isRegular || !MatchesPattern(last, e.name)) continue;
      names.push_back(e.name);
      // Tested after the push, so a capacity of 0 has to be turned away earlier.
      if (names.size() == capacity) break;
    }
  } catch (const std::exception&) {
    // A listing that failed part-way keeps what it found.
  }
  return names;
}

}  // namespace

int CountMatchingFiles(FileSystem& fs, std::string_view pattern) {
  // More than 32767 matches still count as 32767.
  return static_cast<int>(MatchingNames(fs, pattern, 32767).size());
}

std::vector<std::string> ListMatchingFiles(FileSystem& fs, std::string_view pattern, int capacity) {
  // A negative capacity would become a huge size_t in the cast below.
  if (capacity <= 0) return {};
  return MatchingNames(fs, pattern, static_cast<std::size_t>(capacity));
}

std::string CurrentDrive(FileSystem&) {
  return "";
}

std::string CurrentDirectory(FileSystem& fs, std::string_view) {
  try {
    std::string dir = fs.CurrentDirectory();
    return dir.empty() ? "/" : dir;
  } catch (const std::exception&) {
    return "/";
  }
}

}  // namespace albumist
