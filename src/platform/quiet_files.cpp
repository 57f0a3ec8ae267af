/*
 * Finds files by names that may use either slash and differ in letter case from what is on disk,
 * and answers existence, pattern and read requests. Path lookups go through Resolve, which walks a
 * path from left to right and lets FindComponent settle the spelling of one component at a time;
 * wildcards are matched only against the last component, over a folder listing. Exceptions thrown
 * during resolving, the existence test or a read are turned into an empty result, false, -1 or the
 * caller's own path with forward slashes. Nothing is cached, so an answer describes the disk only
 * at the moment of the call.
 */
#include "platform/quiet_files.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace albumist {
namespace {

// Linux accepts paths far longer than the 64 characters of an 8.3 disk system; refusing them
// here would make the existence test disagree with the open that follows it.
constexpr std::size_t kMaxPathLength = 4095;

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// Folds a to z only, whatever the locale; other bytes, such as those of UTF-8 letters, must match
// exactly.
char FoldLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldLetter(a[i]) != FoldLetter(b[i])) return false;
  return true;
}

bool HasWildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

std::string Join(const std::string& base, std::string_view component) {
  // An empty base stands for the current directory; adding a slash here would turn a relative name
  // into one under the root.
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last component is stored too. Leading, doubled
  // and trailing separators yield nothing: "a//b/" gives "a" and "b". The views point into `path`,
  // which must outlive them.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) out.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// The spelling of `component` inside `base` ("" = the current directory): the exact name when it
// exists, otherwise the first (in byte order) entry equal to it apart from letter case.
// wantDirectory: only directories qualify.
std::optional<std::string> FindComponent(FileSystem& fs, const std::string& base,
                                         std::string_view component, bool wantDirectory) {
  const std::string exact = Join(base, component);
  // An exact match wins and spares the listing. A directory is accepted even when wantDirectory is
  // false, so callers that need a file must check the kind themselves.
  if (fs.IsDirectory(exact) || (!wantDirectory && fs.IsRegularFile(exact))) return exact;
  std::vector<DirEntry> entries = fs.ListDirectory(base.empty() ? "." : base);
  std::optional<std::string> best;
  for (const DirEntry& e : entries) {
    if (!SameIgnoringCase(e.name, component)) continue;
    if (wantDirectory ? !e.isDirectory : !(e.isDirectory || e.isRegular)) continue;
    // Keeping the smallest name makes the choice independent of listing order: for "list", "LIST"
    // beats "List" because 'I' sorts before 'i'.
    if (!best || e.name < *best) best = e.name;
  }
  if (!best) return std::nullopt;
  return Join(base, *best);
}

std::optional<std::string> Resolve(FileSystem& fs, std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::string resolved = IsSeparator(path.front()) ? "/" : "";
  const std::vector<std::string_view> parts = Components(path);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    // These are appended as they stand, without a lookup in the listing.
    if (part == "." || part == "..") {
      resolved = Join(resolved, part);
      continue;
    }
    const bool last = i + 1 == parts.size();
    // Every component but the last must be a directory, and so must the last when a separator
    // follows it.
    const bool wantDirectory = !last || IsSeparator(path.back());
    auto next = FindComponent(fs, resolved, part, wantDirectory);
    if (!next) return std::nullopt;
    resolved = std::move(*next);
  }
  if (resolved.empty()) resolved = ".";
  // The trailing slash is kept because ResolveForCreate appends the file name straight to a
  // resolved folder.
  if (IsSeparator(path.back()) && resolved.back() != '/') resolved += '/';
  return resolved;
}

std::string WithSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Splits at the last separator: the directory part keeps its separator.
std::pair<std::string_view, std::string_view> SplitLast(std::string_view path) {
  std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

// One part (name or extension) of an 8.3 pattern: "*" any run of characters, "?" one character,
// or none at the end of the part.
bool MatchPart(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // Remembers the star and first lets it match nothing. On a later mismatch the star takes one
      // more character and matching resumes behind it: "A*C" against "ABCC" ends with the star
      // holding "BC".
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || FoldLetter(pattern[p]) == FoldLetter(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

// Name and extension of a file name; a leading point (".profile") does not start an extension.
std::pair<std::string_view, std::string_view> NameAndExtension(std::string_view name) {
  // The last point counts, so "A.B.C" splits into "A.B" and "C".
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, std::string_view()};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::optional<std::string> ResolvePath(FileSystem& fs, std::string_view path) {
  try {
    return Resolve(fs, path);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string ResolveForCreate(FileSystem& fs, std::string_view path) {
  try {
    auto [dir, last] = SplitLast(path);
    std::string base;
    if (!dir.empty()) {
      auto resolved = Resolve(fs, dir);
      // A folder that cannot be resolved keeps the caller's spelling, with its separators turned
      // into forward slashes.
      base = resolved ? *resolved : WithSlashes(dir);
    }
    if (last.empty()) return base.empty() ? WithSlashes(path) : base;
    auto existing = FindComponent(fs, base, last, false);
    // Only something that is not a directory lends its spelling; otherwise the new name is used as
    // the caller wrote it.
    if (existing && !fs.IsDirectory(*existing)) return *existing;
    return base + std::string(last);
  } catch (const std::exception&) {
    return WithSlashes(path);
  }
}

bool HasWorksheetExtension(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  // Setting bit 0x20 makes an ASCII capital lower case: 'S' (0x53) becomes 's' (0x73). No other
  // byte than these two gives 0x73, so the test is exact.
  return tail[0] == '.' && (tail[1] | 0x20) == 's' && (tail[2] | 0x20) == 't' &&
         (tail[3] | 0x20) == 'm';
}

std::optional<std::string> FindWorksheetFile(FileSystem& fs, std::string_view name) {
  auto regular = [&](const std::string& path) -> std::optional<std::string> {
    std::optional<std::string> found = ResolvePath(fs, path);
    // ResolvePath may return a directory, hence the second check.
    if (found && fs.IsRegularFile(*found)) return found;
    return std::nullopt;
  };
  if (name.empty()) return std::nullopt;
  // The name with the extension added goes first, so "LIST" prefers LIST.STM to a file called just
  // LIST.
  if (!HasWorksheetExtension(name))
    if (std::optional<std::string> found = regular(std::string(name) + ".Stm")) return found;
  return regular(std::string(name));
}

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || name.empty()) return false;
  // A lone "*" must be caught here: split into parts it would have an empty extension and miss
  // "A.STM".
  if (pattern == "*.*" || pattern.find_first_not_of('*') == std::string_view::npos) return true;
  auto [patternName, patternExt] = NameAndExtension(pattern);
  auto [fileName, fileExt] = NameAndExtension(name);
  return MatchPart(patternName, fileName) && MatchPart(patternExt, fileExt);
}

bool FileExists(FileSystem& fs, std::string_view name) {
  if (name.empty() || name.size() > kMaxPathLength) return false;
  try {
    auto [dir, last] = SplitLast(name);
    if (last.empty()) return false;
    if (!HasWildcards(last)) {
      // The whole name is resolved here, so a trailing component that turns out to be a folder
      // still gives false.
      auto resolved = Resolve(fs, name);
      return resolved && fs.IsRegularFile(*resolved);
    }
    std::string base = ".";
    if (!dir.empty()) {
      auto resolved = Resolve(fs, dir);
      if (!resolved) return false;
      base = *resolved;
    }
    for (const DirEntry& e : fs.ListDirectory(base))
      if (e.isRegular && MatchesPattern(last, e.name)) return true;
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

long ReadFileBytes(File& file, std::uint64_t offset, void* buffer, std::size_t n) {
  // A request for no bytes is reported like a failed read, and the file is not touched.
  if (n == 0) return -1;
  try {
    return static_cast<long>(file.ReadAt(offset, buffer, n));
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace albumist
