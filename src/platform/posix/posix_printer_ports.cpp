#include "platform/posix/posix_printer_ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

extern char** environ;

namespace albumist {
namespace {

constexpr int kReadyStatus = kPrinterNotBusy | kPrinterSelected;
// What a port without any printer behind it reports: busy, so the user is told and can cancel.
constexpr int kNoPrinterStatus = kPrinterIoError;

struct PortSetting {
  enum class Kind { kNone, kDevice, kCommand } kind = Kind::kNone;
  std::string target;  // device path, or the command line for /bin/sh -c
};

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// An executable named `name` in one of the PATH directories.
bool CommandInstalled(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(name);
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

// The setting of port n, read afresh for each job so that a printer plugged in while the program
// runs is found.
PortSetting SettingFor(int port) {
  const std::string variable = "ALBUMIST_LPT" + std::to_string(port);
  const char* value = std::getenv(variable.c_str());
  if (value && *value) {
    if (value[0] == '|') return {PortSetting::Kind::kCommand, value + 1};
    return {PortSetting::Kind::kDevice, value};
  }
  const std::string index = std::to_string(port - 1);
  for (const std::string& device : {"/dev/usb/lp" + index, "/dev/lp" + index})
    if (PathExists(device)) return {PortSetting::Kind::kDevice, device};
  if (CommandInstalled("lp")) return {PortSetting::Kind::kCommand, "lp -o raw"};
  return {};
}

int ErrorNumberForWrite(int e) {
  switch (e) {
    case ENOSPC:  // the parallel-port driver's answer when the paper has run out
      return err::kOutOfPaper;
    case EIO:
      return err::kDeviceIo;
    case EAGAIN:
    case ETIMEDOUT:
      return err::kDeviceTimeout;
    case ENODEV:
    case ENXIO:
    case ENOENT:
      return err::kDeviceUnavailable;
    default:
      return err::kDeviceFault;
  }
}

int ErrorNumberForOpen(int e) {
  switch (e) {
    case EIO:
      return err::kDeviceIo;
    case ETIMEDOUT:
      return err::kDeviceTimeout;
    default:
      // Missing device, no permission for it, device in use: the printer cannot be reached.
      return err::kDeviceUnavailable;
  }
}

// The parallel-port status register in the layout the program reads: bit 7 not busy, bit 5 out
// of paper, bit 4 selected, bit 3 error (the register has that one inverted).
int StatusFromRegister(int reg) {
  int status = reg & (kPrinterNotBusy | 0x40 | kPrinterOutOfPaper | kPrinterSelected);
  if ((reg & LP_PERRORP) == 0) status |= kPrinterIoError;
  return status;
}

int DeviceStatus(const std::string& path, int openFd) {
  int fd = openFd;
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kNoPrinterStatus;
  int reg = 0;
  int status = kReadyStatus;  // a device without the status request (a file, a pipe) is ready
  if (::ioctl(fd, LPGETSTATUS, &reg) == 0) status = StatusFromRegister(reg);
  if (fd != openFd) ::close(fd);
  return status;
}

// Writing to a spool command that has ended must give EPIPE, not end the program: SIGPIPE is
// held back while writing and a pending one is taken away again.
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

// Runs `command` through /bin/sh -c with its standard input reading from a new pipe; its output
// goes to /dev/null so that it cannot disturb the screen. Returns the pipe's write end.
int StartSpoolCommand(const std::string& command, pid_t& child) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw DosError(err::kDeviceUnavailable, "pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  std::string commandCopy = command;
  char* argv[] = {sh, dashC, commandCopy.data(), nullptr};
  const int rc = ::posix_spawn(&child, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    child = -1;
    throw DosError(err::kDeviceUnavailable, "spawn");
  }
  return fds[1];
}

// Waits for the spool command; true when it ended with exit status 0.
bool WaitForChild(pid_t child) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(child, &status, 0);
  } while (r < 0 && errno == EINTR);
  return r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// One report's worth of output on a port: the device or the pipe to the spool command, open from
// the first byte to Finish.
struct PosixPrinterPorts::Port {
  PortSetting setting;
  int fd = -1;
  pid_t child = -1;

  bool Open() const { return fd >= 0; }

  void Start(int port) {
    setting = SettingFor(port);
    switch (setting.kind) {
      case PortSetting::Kind::kNone:
        throw DosError(err::kDeviceUnavailable, "no printer for LPT" + std::to_string(port));
      case PortSetting::Kind::kDevice:
        fd = ::open(setting.target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) throw DosError(ErrorNumberForOpen(errno), setting.target);
        break;
      case PortSetting::Kind::kCommand:
        fd = StartSpoolCommand(setting.target, child);
        break;
    }
  }

  // Closes the device or the pipe and collects the spool command; true when all went well.
  bool End() {
    bool ok = true;
    if (fd >= 0) {
      ok = ::close(fd) == 0 || errno == EINTR;
      fd = -1;
    }
    if (child > 0) {
      ok = WaitForChild(child) && ok;
      child = -1;
    }
    return ok;
  }
};

PosixPrinterPorts::PosixPrinterPorts() {
  for (auto& port : ports_) port = std::make_unique<Port>();
}

PosixPrinterPorts::~PosixPrinterPorts() {
  for (auto& port : ports_) port->End();
}

int PosixPrinterPorts::Status(int port) {
  if (port < 1 || port > 3) return kNoPrinterStatus;
  Port& p = *ports_[port];
  const PortSetting setting = p.Open() ? p.setting : SettingFor(port);
  switch (setting.kind) {
    case PortSetting::Kind::kNone:
      return kNoPrinterStatus;
    case PortSetting::Kind::kCommand:
      return kReadyStatus;
    case PortSetting::Kind::kDevice:
      return DeviceStatus(setting.target, p.Open() ? p.fd : -1);
  }
  return kNoPrinterStatus;
}

void PosixPrinterPorts::Write(int port, std::string_view bytes) {
  if (port < 1 || port > 3) throw DosError(err::kDeviceUnavailable, "no such port");
  Port& p = *ports_[port];
  if (!p.Open()) p.Start(port);
  PipeSignalBlock block;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t r = ::write(p.fd, bytes.data() + done, bytes.size() - done);
    if (r < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      // The job is over; a retry starts a new one on a freshly opened device or command.
      p.End();
      throw DosError(ErrorNumberForWrite(e), "printer write");
    }
    done += static_cast<std::size_t>(r);
  }
}

void PosixPrinterPorts::Finish(int port) {
  if (port < 1 || port > 3) return;
  Port& p = *ports_[port];
  const bool command = p.child > 0;
  if (!p.End()) throw DosError(command ? err::kDeviceFault : err::kDeviceIo, "printer finish");
}

}  // namespace albumist
