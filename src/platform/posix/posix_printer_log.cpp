/*
 * Picks the log file of a printer port and replaces its content with the text of the latest job.
 * KeepPrinterLog gets the name from PrinterLogPath, which builds on StateFolder; an empty string
 * passed up from there means there is no place to write, and nothing is kept.
 */
#include "platform/posix/posix_printer_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace albumist {
namespace {

std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // The base directory rules take only absolute paths.
  if (state && state[0] == '/') return std::string(state) + "/albumist";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/albumist";
  return {};
}

// Makes `path` and the folders above it, private to the user where they are new.
bool MakeFolders(const std::string& path) {
  // Starts at 1 to skip the leading slash. For /a/b it makes /a at 2 and /a/b at 4, where the end
  // of the string stands in for a last slash.
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

std::string PrinterLogPath(int port) {
  const std::string folder = StateFolder();
  if (folder.empty()) return {};
  return folder + "/lpt" + std::to_string(port) + ".log";
}

void KeepPrinterLog(int port, std::string_view text) {
  const std::string path = PrinterLogPath(port);
  if (path.empty()) return;
  if (text.empty()) {
    ::unlink(path.c_str());
    return;
  }
  if (!MakeFolders(path.substr(0, path.rfind('/')))) return;
  // O_NOFOLLOW makes the open fail when the log's name is a symbolic link, so the file it points
  // to is not truncated.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t r = ::write(fd, text.data() + done, text.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    done += static_cast<std::size_t>(r);
  }
  ::close(fd);
}

}  // namespace albumist
