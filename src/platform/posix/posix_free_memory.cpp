/*
 * Finds how much memory a program can still get. AvailableMemory fills a fixed buffer from
 * /proc/meminfo and hands it to MemAvailableBytes, which only parses text; a file that cannot be
 * opened leaves the text empty, which leads to the sysinfo fallback just as a missing line does.
 */
#include "platform/posix/posix_free_memory.h"

#include <fcntl.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cerrno>

namespace albumist {

std::optional<long long> MemAvailableBytes(std::string_view meminfo) {
  constexpr std::string_view kLabel = "MemAvailable:";
  std::size_t at = 0;
  // The label counts only at the start of a line: `at` is 0 or just past a newline.
  while (meminfo.compare(at, kLabel.size(), kLabel) != 0) {
    at = meminfo.find('\n', at);
    if (at == std::string_view::npos) return std::nullopt;
    ++at;
  }
  at += kLabel.size();
  while (at < meminfo.size() && meminfo[at] == ' ') ++at;
  long long kb = 0;
  std::size_t digits = 0;
  for (; at < meminfo.size() && meminfo[at] >= '0' && meminfo[at] <= '9'; ++at, ++digits) {
    // Tested before the next digit goes in, so kb stays below about 1.1e13 and the product with
    // 1024 fits a long long.
    if (kb > (1LL << 40)) return std::nullopt;  // an exabyte and more: no real figure
    kb = kb * 10 + (meminfo[at] - '0');
  }
  if (digits == 0) return std::nullopt;
  return kb * 1024;
}

long long AvailableMemory() {
  // The figure sits in the first lines; the file is a few kilobytes at most.
  char text[8192];
  std::size_t filled = 0;
  const int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    while (filled < sizeof text) {
      const ssize_t n = read(fd, text + filled, sizeof text - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      filled += static_cast<std::size_t>(n);
    }
    close(fd);
  }
  if (const auto bytes = MemAvailableBytes(std::string_view(text, filled))) return *bytes;
  struct sysinfo info {};
  if (sysinfo(&info) == 0)
    return static_cast<long long>(info.freeram) * static_cast<long long>(info.mem_unit);
  return 0;
}

}  // namespace albumist
