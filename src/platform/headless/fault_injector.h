#pragma once
// Scripted failures for the headless binding: "the 3rd write fails with 61", "the printer reports
// out of paper twice".
#include <string>
#include <vector>

namespace albumist {

class FaultInjector {
 public:
  // Operation names: "open", "read", "write", "sync", "close", "rename", "remove", "list",
  // "printer-write", "printer-finish". pathPart, when not empty, limits the fault to paths that
  // contain it. The fault skips `skip` matching calls, then fails `times` calls.
  void Fail(const std::string& op, int errorNumber, int skip = 0, int times = 1,
            const std::string& pathPart = "");
  // Throws DosError when a planned fault matches this call.
  void Check(const std::string& op, const std::string& path = "");
  int Injected() const { return injected_; }
  void Clear() { faults_.clear(); }

 private:
  struct Fault {
    std::string op;
    std::string pathPart;
    int errorNumber;
    int skip;
    int times;
  };
  std::vector<Fault> faults_;
  int injected_ = 0;
};

}  // namespace albumist
