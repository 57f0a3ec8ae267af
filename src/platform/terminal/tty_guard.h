#pragma once
// Gives the terminal back on every way out: a normal exit, exit() from anywhere, SIGINT and SIGQUIT
// sent with kill, and crashes (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL). The handlers only call
// async-signal-safe functions: write(2) of bytes prepared in advance and tcsetattr with the
// settings saved at start. SIGTERM and SIGHUP only note that the program is to end and wake its
// key wait, which ends the program from there (further ones are held until it has). Also turns
// SIGWINCH into a wake-up byte on a pipe, and suspends and resumes cleanly on SIGTSTP / SIGCONT.
#include <termios.h>

#include <string>

namespace albumist {

struct TtyGuardSetup {
  int fd = -1;               // the terminal
  termios original{};        // as the shell had it
  termios raw{};             // as the program wants it
  std::string enterBytes;    // sent again after a suspension
  std::string restoreBytes;  // sent before the original settings come back
};

// Installs the handlers; returns the read end of the wake-up pipe (readable after SIGWINCH or a
// resumption), or -1 on failure. Only one guard can be active in a process.
int InstallTtyGuard(const TtyGuardSetup& setup);
// The terminal is being handed back by the normal path: handlers and pipe go away.
void RemoveTtyGuard();
// Empties the wake-up pipe and reports what happened since the last call.
struct TtyEvents {
  bool resized = false;
  bool resumed = false;  // after a suspension: the picture must be sent again in full
};
TtyEvents TakeTtyEvents();
// SIGTERM or SIGHUP once it has come (the program is to end), otherwise 0.
int PendingEndSignal();
// Ends the process by the signal, with its default action (call once the terminal is given back).
[[noreturn]] void EndBySignal(int sig);

}  // namespace albumist
