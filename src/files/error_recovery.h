#pragma once
// The general error handler and the retry wrapper around every fallible operation.
#include <string_view>
#include <utility>

#include "platform/dos_error.h"
#include "program/program.h"

namespace albumist {

// Unwinds to the restart point: the worksheet is re-created empty, the configuration reloaded.
struct RestartProgram {};
// Unwinds to the main loop with the worksheet as it was (used where a restart would lose the
// user's lines: errors while writing an output file).
struct AbandonCommand {};

enum class OnFailure {
  kRestart,  // the handler's own way: restart after anything but "C"
  kAbandon,  // keep the worksheet: abandon the command instead of restarting
};

// Shows the error line for `number` and waits for the user. Returns only when the user chose
// "C"ontinue (the caller then repeats the operation); otherwise throws RestartProgram or
// AbandonCommand after closing files and clearing up the screen as the mode requires. A device
// error of a printer port names the port (device "LPT1") instead of "Printer/Disk".
void RecoverFromError(Program& p, int number, OnFailure mode, std::string_view device = {});

// Runs op(); on DosError calls RecoverFromError and, after "C", runs op() again.
template <class Op>
auto WithRetry(Program& p, OnFailure mode, Op&& op) -> decltype(op()) {
  for (;;) {
    try {
      return op();
    } catch (const DosError& e) {
      RecoverFromError(p, e.number(), mode);
    }
  }
}

}  // namespace albumist
