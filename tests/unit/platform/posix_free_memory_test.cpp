// The free-memory figure read from the kernel's meminfo text.
#include "platform/posix/posix_free_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace albumist {
namespace {

TEST(FreeMemory, MemAvailableIsReadFromItsOwnLine) {
  const std::string usual =
      "MemTotal:       16318852 kB\nMemFree:         1022972 kB\n"
      "MemAvailable:   11536048 kB\nBuffers:          712992 kB\n";
  struct Case {
    std::string text;
    std::optional<long long> bytes;
  };
  const Case cases[] = {
      {usual, 11536048LL * 1024},
      {"MemAvailable: 7 kB", 7 * 1024},                      // the last line, no newline
      {"MemAvailable:0 kB\n", 0},                            // no blank before the number
      {"MemTotal: 5 kB\nMemFree: 3 kB\n", std::nullopt},     // an old kernel without the line
      {"MemTotal: 5 kB\nMemAvailable: kB\n", std::nullopt},  // no number
      {"XMemAvailable: 9 kB\n", std::nullopt},               // the label only at a line's start
      {"MemAvailable: 99999999999999999999 kB\n", std::nullopt},  // beyond any machine
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MemAvailableBytes(c.text), c.bytes);
  }
}

TEST(FreeMemory, TheRunningMachineReportsSome) {
  EXPECT_GT(AvailableMemory(), 0);
}

}  // namespace
}  // namespace albumist
