#include "platform/posix/posix_spool_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace albumist {
namespace {

constexpr int kStepMs = 10;        // how often an ending command is looked at
constexpr int kTermGraceMs = 300;  // time to go after TERM before KILL follows
constexpr int kKillWaitMs = 1000;  // time to go after KILL before it is left behind

long long NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

int RemainingMs(long long until) {
  const long long left = until - NowMs();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Writing to a command that has ended must give EPIPE, not end the program: SIGPIPE is held back
// while writing and a pending one is taken away again.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipeSet_);
    sigaddset(&pipeSet_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSet_, &previous_);
  }
  ~PipeSignalBlock() {
    sigset_t pending;
    sigemptyset(&pending);
    if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) &&
        !sigismember(&previous_, SIGPIPE)) {
      const timespec zero{0, 0};
      ::sigtimedwait(&pipeSet_, nullptr, &zero);
    }
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalBlock(const PipeSignalBlock&) = delete;
  PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

 private:
  sigset_t pipeSet_;
  sigset_t previous_;
};

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The child's side of the start: its own process group, gone when the program dies, the pipes as
// its standard input and error, default signal handling. Only async-signal-safe calls.
[[noreturn]] void RunInChild(pid_t parent, int input, int output, int errors, char** argv) {
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(127);
  ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  ::dup2(errors, STDERR_FILENO);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGTSTP, SIGTTIN, SIGTTOU})
    ::sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::execve("/bin/sh", argv, environ);
  ::_exit(127);
}

}  // namespace

bool SpoolCommand::Start(const std::string& command) {
  Stop();
  errorTail_.clear();
  int in[2];
  int err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  std::string commandCopy = command;
  char* argv[] = {sh, dashC, commandCopy.data(), nullptr};
  const pid_t parent = ::getpid();
  const pid_t pid = devNull >= 0 ? ::fork() : -1;
  if (pid == 0) RunInChild(parent, in[0], devNull, err[1], argv);
  ::close(in[0]);
  ::close(err[1]);
  if (devNull >= 0) ::close(devNull);
  if (pid < 0) {
    ::close(in[1]);
    ::close(err[0]);
    return false;
  }
  // Set here too, so that the group exists before the first signal to it, whoever runs first.
  ::setpgid(pid, pid);
  child_ = pid;
  input_ = in[1];
  errors_ = err[0];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  ::fcntl(errors_, F_SETFL, ::fcntl(errors_, F_GETFL) | O_NONBLOCK);
  return true;
}

long SpoolCommand::Write(std::string_view bytes) {
  ReadErrors();
  if (input_ < 0) {
    errno = EPIPE;
    return -1;
  }
  PipeSignalBlock block;
  for (;;) {
    const ssize_t r = ::write(input_, bytes.data(), bytes.size());
    if (r >= 0) return static_cast<long>(r);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

void SpoolCommand::WaitForRoom(int waitMs) {
  const long long until = NowMs() + waitMs;
  while (input_ >= 0) {
    pollfd fds[2] = {{input_, POLLOUT, 0}, {errors_, POLLIN, 0}};
    const int ready = ::poll(fds, errors_ >= 0 ? 2 : 1, RemainingMs(until));
    if (ready > 0 && fds[1].revents != 0) ReadErrors();
    if (ready > 0 && fds[0].revents != 0) return;
    if (ready == 0 || RemainingMs(until) == 0) return;
  }
}

void SpoolCommand::CloseInput() {
  CloseFd(input_);
}

bool SpoolCommand::WaitForEnd(int waitMs, bool& ok) {
  const long long until = NowMs() + waitMs;
  for (;;) {
    ReadErrors();
    siginfo_t info{};
    if (child_ <= 0) {
      ok = false;
      return true;
    }
    if (::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid != 0) {
      ok = info.si_pid != 0 && info.si_code == CLD_EXITED && info.si_status == 0;
      // What a failed command left running in its group would only hold up the next try.
      if (!ok) ::kill(-child_, SIGKILL);
      ReadErrors();
      Collect();
      CloseFds();
      return true;
    }
    const int left = RemainingMs(until);
    if (left == 0) return false;
    pollfd fd{errors_, POLLIN, 0};
    ::poll(&fd, errors_ >= 0 ? 1 : 0, left < kStepMs ? left : kStepMs);
  }
}

void SpoolCommand::Stop() {
  CloseFd(input_);
  if (child_ > 0) {
    ::kill(-child_, SIGTERM);
    ::kill(-child_, SIGCONT);  // a stopped process only sees TERM once it runs
    long long until = NowMs() + kTermGraceMs;
    while (!Exited() && RemainingMs(until) > 0) {
      ReadErrors();
      ::poll(nullptr, 0, kStepMs);
    }
    // Whatever is left in the group goes now; the leader, even ended, keeps the group's number
    // from being given to anyone else until it is collected.
    ::kill(-child_, SIGKILL);
    until = NowMs() + kKillWaitMs;
    while (!Exited() && RemainingMs(until) > 0) ::poll(nullptr, 0, kStepMs);
    ReadErrors();
    if (Exited()) Collect();
    child_ = -1;
  }
  CloseFds();
}

void SpoolCommand::ReadErrors() {
  char buffer[4096];
  while (errors_ >= 0) {
    const ssize_t n = ::read(errors_, buffer, sizeof buffer);
    if (n > 0) {
      KeepErrors(std::string_view(buffer, static_cast<std::size_t>(n)));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    CloseFd(errors_);  // end of the command's error output
  }
}

void SpoolCommand::KeepErrors(std::string_view bytes) {
  errorTail_.append(bytes);
  if (errorTail_.size() > kErrorTailBytes) errorTail_.erase(0, errorTail_.size() - kErrorTailBytes);
}

bool SpoolCommand::Exited() const {
  if (child_ <= 0) return true;
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    return true;  // not a child of ours any more: nothing to wait for
  return info.si_pid != 0;
}

void SpoolCommand::Collect() {
  if (child_ <= 0) return;
  int status = 0;
  while (::waitpid(child_, &status, WNOHANG) < 0 && errno == EINTR) {
  }
  child_ = -1;
}

void SpoolCommand::CloseFds() {
  CloseFd(input_);
  CloseFd(errors_);
}

}  // namespace albumist
