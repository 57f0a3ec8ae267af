#include "platform/terminal/tty_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace albumist {
namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Asked to end (a shutdown, a lost connection): the program ends from its key wait, after it has
// rescued unsaved work. Further requests meanwhile are held, so that they cannot cut the rescue
// short.
constexpr int kEndSignals[] = {SIGTERM, SIGHUP};
constexpr int kHandledSignals =
    sizeof kFatalSignals / sizeof kFatalSignals[0] + sizeof kEndSignals / sizeof kEndSignals[0] + 2;
constexpr int kRestoreMax = 1024;

// A signal handler can reach nothing but process-wide state, so this is the one mutable static of
// the program (with the handlers' stack below); it is written only while no handler is installed.
struct GuardState {
  int fd = -1;
  termios original{};
  termios raw{};
  char restore[kRestoreMax] = {};
  int restoreLength = 0;
  char enter[kRestoreMax] = {};
  int enterLength = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t endSignal = 0;
  bool atexitRegistered = false;
  std::terminate_handler previousTerminate = nullptr;
  struct sigaction previous[kHandledSignals];
};

GuardState& State() {
  static GuardState state;
  return state;
}

// Kept apart from GuardState, whose making writes every byte of it: left alone, this stays
// untouched memory until a handler runs on it.
constexpr std::size_t kHandlerStackSize = 64 * 1024;
char* HandlerStack() {
  alignas(64) static char stack[kHandlerStackSize];
  return stack;
}

void WriteAll(int fd, const char* bytes, int length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, static_cast<size_t>(length));
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    length -= static_cast<int>(n);
  }
}

void RestoreTty() {
  GuardState& s = State();
  if (!s.active) return;
  s.active = 0;
  WriteAll(s.fd, s.restore, s.restoreLength);
  tcsetattr(s.fd, TCSANOW, &s.original);
}

void Wake() {
  GuardState& s = State();
  if (s.wakeWrite >= 0) {
    const char byte = 'w';
    [[maybe_unused]] ssize_t n = write(s.wakeWrite, &byte, 1);
  }
}

extern "C" void OnFatalSignal(int sig) {
  const int savedErrno = errno;
  RestoreTty();
  // SA_RESETHAND has put the default action back: once this handler returns, the signal (still
  // pending for kill; raised again by the faulting instruction for a crash) ends the process.
  raise(sig);
  errno = savedErrno;
}

extern "C" void OnEndRequest(int sig) {
  const int savedErrno = errno;
  GuardState& s = State();
  // Asked again (a hang-up often comes twice, from the kernel and from the shell): the program is
  // already on its way out, rescuing unsaved work; it ends as the first request asked once that
  // is on disk and the terminal given back.
  if (s.endSignal == 0) {
    s.endSignal = sig;
    Wake();
  }
  errno = savedErrno;
}

extern "C" void OnResize(int) {
  const int savedErrno = errno;
  State().resized = 1;
  Wake();
  errno = savedErrno;
}

extern "C" void OnSuspend(int) {
  const int savedErrno = errno;
  GuardState& s = State();
  const bool wasActive = s.active;
  RestoreTty();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &dfl, &mine);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &mine, nullptr);
  if (wasActive) {
    tcsetattr(s.fd, TCSANOW, &s.raw);
    WriteAll(s.fd, s.enter, s.enterLength);
    s.active = 1;
    s.resumed = 1;
    Wake();
  }
  errno = savedErrno;
}

extern "C" void RestoreAtExit() {
  RestoreTty();
}

// An exception nobody caught: the terminal first, so that the report of the exception lands on
// the shell's screen rather than on the picture about to vanish.
[[noreturn]] void OnTerminate() {
  RestoreTty();
  if (State().previousTerminate) State().previousTerminate();
  std::abort();
}

bool CopyBytes(const std::string& from, char* to, int& length) {
  if (from.size() > static_cast<std::size_t>(kRestoreMax)) return false;
  std::memcpy(to, from.data(), from.size());
  length = static_cast<int>(from.size());
  return true;
}

}  // namespace

int InstallTtyGuard(const TtyGuardSetup& setup) {
  GuardState& s = State();
  if (s.active) return -1;
  if (!CopyBytes(setup.restoreBytes, s.restore, s.restoreLength) ||
      !CopyBytes(setup.enterBytes, s.enter, s.enterLength))
    return -1;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  s.wakeRead = fds[0];
  s.wakeWrite = fds[1];
  s.fd = setup.fd;
  s.original = setup.original;
  s.raw = setup.raw;
  s.resized = 0;
  s.resumed = 0;
  s.endSignal = 0;
  s.active = 1;
  if (!s.atexitRegistered) {
    std::atexit(RestoreAtExit);
    s.previousTerminate = std::set_terminate(OnTerminate);
    s.atexitRegistered = true;
  }

  // A crash may come from a stack overflow: its handler needs a stack of its own.
  stack_t ss{};
  ss.ss_sp = HandlerStack();
  ss.ss_size = kHandlerStackSize;
  sigaltstack(&ss, nullptr);

  int i = 0;
  for (int sig : kFatalSignals) {
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(sig, &sa, &s.previous[i++]);
  }
  for (int sig : kEndSignals) {
    struct sigaction sa {};
    sa.sa_handler = OnEndRequest;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_ONSTACK;
    sigaction(sig, &sa, &s.previous[i++]);
  }
  struct sigaction winch {};
  winch.sa_handler = OnResize;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &winch, &s.previous[i++]);
  struct sigaction tstp {};
  tstp.sa_handler = OnSuspend;
  sigemptyset(&tstp.sa_mask);
  tstp.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &tstp, &s.previous[i++]);
  return s.wakeRead;
}

void RemoveTtyGuard() {
  GuardState& s = State();
  int i = 0;
  for (int sig : kFatalSignals) sigaction(sig, &s.previous[i++], nullptr);
  for (int sig : kEndSignals) sigaction(sig, &s.previous[i++], nullptr);
  sigaction(SIGWINCH, &s.previous[i++], nullptr);
  sigaction(SIGTSTP, &s.previous[i++], nullptr);
  s.active = 0;
  if (s.wakeRead >= 0) close(s.wakeRead);
  if (s.wakeWrite >= 0) close(s.wakeWrite);
  s.wakeRead = s.wakeWrite = -1;
}

int PendingEndSignal() {
  return State().endSignal;
}

void EndBySignal(int sig) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  std::_Exit(128 + sig);  // for a signal whose default action is not to end
}

TtyEvents TakeTtyEvents() {
  GuardState& s = State();
  char drain[64];
  while (s.wakeRead >= 0 && read(s.wakeRead, drain, sizeof drain) > 0) {
  }
  TtyEvents events;
  events.resized = s.resized != 0;
  events.resumed = s.resumed != 0;
  s.resized = 0;
  s.resumed = 0;
  return events;
}

}  // namespace albumist
