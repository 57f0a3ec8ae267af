#pragma once
// The memory the kernel says a program can still have, read without the stream library: the
// first worksheet is made at start-up and asks for this, and a stream would set up the whole
// locale machinery before the first frame.
#include <optional>
#include <string_view>

namespace albumist {

// The MemAvailable figure of a /proc/meminfo text, in bytes; nothing when the line is missing or
// holds no number.
std::optional<long long> MemAvailableBytes(std::string_view meminfo);

// MemAvailable from /proc/meminfo, else the free memory sysinfo reports, else 0.
long long AvailableMemory();

}  // namespace albumist
