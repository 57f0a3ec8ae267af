#pragma once
// The output of a shell command, for what the standard library cannot ask (owners, FIFOs,
// mounts), without its last line ends; empty when the command could not run.
#include <cstdio>
#include <string>

namespace albumist::testing {

inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace albumist::testing
