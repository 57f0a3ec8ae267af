/*
 * Keeps planned faults in the order they were added and, on a checked call, throws for the first
 * one that is due.
 */
#include "platform/headless/fault_injector.h"

#include "platform/dos_error.h"

namespace albumist {

void FaultInjector::Fail(const std::string& op, int errorNumber, int skip, int times,
                         const std::string& pathPart) {
  faults_.push_back({op, pathPart, errorNumber, skip, times});
}

void FaultInjector::Check(const std::string& op, const std::string& path) {
  for (auto& f : faults_) {
    if (f.op != op || f.times <= 0) continue;
    if (!f.pathPart.empty() && path.find(f.pathPart) == std::string::npos) continue;
    // With skip 2 and times 1, two matching calls pass and the third throws.
    if (f.skip > 0) {
      --f.skip;
      continue;
    }
    --f.times;
    ++injected_;
    throw DosError(f.errorNumber, "injected " + op + " failure");
  }
}

}  // namespace albumist
