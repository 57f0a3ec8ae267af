#include "platform/posix/posix_printer_ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/posix/posix_printer_log.h"
#include "platform/posix/posix_spool_command.h"

namespace albumist {
namespace {

constexpr int kReadyStatus = kPrinterNotBusy | kPrinterSelected;
// What a port without any printer behind it reports: busy, so the user is told and can cancel.
constexpr int kNoPrinterStatus = kPrinterIoError;
constexpr int kLongestStallLimitSeconds = 24 * 60 * 60;

struct PortSetting {
  enum class Kind { kNone, kDevice, kCommand } kind = Kind::kNone;
  std::string target;  // device path, or the command line for /bin/sh -c
};

std::string PortName(int port) {
  return "LPT" + std::to_string(port);
}

std::string SettingName(int port) {
  return "ALBUMIST_" + PortName(port);
}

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
  const char* value = std::getenv(SettingName(port).c_str());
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
      // Missing device, no permission for it, device in use, a FIFO nobody reads: the printer
      // cannot be reached.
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

// Only a character device can have a status register. Anything else (a file, a FIFO) is not
// opened just to look: closing a FIFO's only writer would end its reader's input.
int DeviceStatus(const std::string& path, int openFd) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return kNoPrinterStatus;
  if (!S_ISCHR(st.st_mode)) return kReadyStatus;
  int fd = openFd;
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return kNoPrinterStatus;
  int reg = 0;
  int status = kReadyStatus;  // a device without the status request is ready
  if (::ioctl(fd, LPGETSTATUS, &reg) == 0) status = StatusFromRegister(reg);
  if (fd != openFd) ::close(fd);
  return status;
}

long long NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

// A write that never blocks: the count, 0 when the device takes nothing now, -1 on failure.
long WriteNow(int fd, std::string_view bytes) {
  for (;;) {
    const ssize_t r = ::write(fd, bytes.data(), bytes.size());
    if (r >= 0) return static_cast<long>(r);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

}  // namespace

// The job on one port: the device opened without blocking, or the spool command.
struct PosixPrinterPorts::Port {
  int number = 0;
  PortSetting setting;
  int fd = -1;
  SpoolCommand command;
  bool active = false;

  // The job is over: the device is closed, the command stopped, its errors kept.
  void End() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (setting.kind == PortSetting::Kind::kCommand && active) {
      command.Stop();
      KeepPrinterLog(number, command.ErrorTail());
    }
    active = false;
  }

  [[noreturn]] void Fail(int errorNumber, const std::string& what) {
    End();
    throw DosError(errorNumber, PortName(number) + ": " + what);
  }
};

PosixPrinterPorts::PosixPrinterPorts() {
  for (int n = 0; n < 4; ++n) {
    ports_[n] = std::make_unique<Port>();
    ports_[n]->number = n;
  }
}

PosixPrinterPorts::~PosixPrinterPorts() {
  for (auto& port : ports_) port->End();
}

PosixPrinterPorts::Port& PosixPrinterPorts::PortOf(int port) {
  if (port < 1 || port > 3) throw DosError(err::kDeviceUnavailable, "no such port");
  return *ports_[port];
}

int PosixPrinterPorts::Status(int port) {
  if (port < 1 || port > 3) return kNoPrinterStatus;
  Port& p = *ports_[port];
  const PortSetting setting = p.active ? p.setting : SettingFor(port);
  switch (setting.kind) {
    case PortSetting::Kind::kNone:
      return kNoPrinterStatus;
    case PortSetting::Kind::kCommand:
      return kReadyStatus;
    case PortSetting::Kind::kDevice:
      return DeviceStatus(setting.target, p.fd);
  }
  return kNoPrinterStatus;
}

std::string PosixPrinterPorts::MissingSetting(int port) {
  if (port < 1 || port > 3) return {};
  return SettingFor(port).kind == PortSetting::Kind::kNone ? SettingName(port) : std::string();
}

std::string PosixPrinterPorts::DeviceProblem(int port) {
  if (port < 1 || port > 3) return {};
  const Port& p = *ports_[port];
  const PortSetting setting = p.active ? p.setting : SettingFor(port);
  if (setting.kind != PortSetting::Kind::kDevice || p.fd >= 0) return {};
  struct stat st {};
  if (::stat(setting.target.c_str(), &st) != 0) return "no such device";
  // Only a device is opened to ask: opening a FIFO would end the stream of whoever reads it.
  if (!S_ISCHR(st.st_mode)) return {};
  const int fd = ::open(setting.target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  const int error = errno;
  if (error == EACCES || error == EPERM) return "not allowed";
  if (error == ENXIO || error == ENODEV) return "no device there";
  return std::strerror(error);
}

int PosixPrinterPorts::StallLimitSeconds() {
  const char* value = std::getenv("ALBUMIST_PRINT_TIMEOUT");
  if (!value || !*value) return kDefaultStallLimitSeconds;
  long seconds = 0;
  for (const char* c = value; *c; ++c) {
    if (*c < '0' || *c > '9') return kDefaultStallLimitSeconds;
    seconds = seconds * 10 + (*c - '0');
    if (seconds > kLongestStallLimitSeconds) return kLongestStallLimitSeconds;
  }
  return seconds >= 1 ? static_cast<int>(seconds) : kDefaultStallLimitSeconds;
}

void PosixPrinterPorts::StartJob(int port) {
  Port& p = PortOf(port);
  p.End();
  p.setting = SettingFor(port);
  switch (p.setting.kind) {
    case PortSetting::Kind::kNone:
      throw DosError(err::kDeviceUnavailable, PortName(port) + " is not set up");
    case PortSetting::Kind::kDevice:
      p.fd = ::open(p.setting.target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      if (p.fd < 0) throw DosError(ErrorNumberForOpen(errno), p.setting.target);
      break;
    case PortSetting::Kind::kCommand:
      if (!p.command.Start(p.setting.target))
        throw DosError(err::kDeviceUnavailable, PortName(port) + ": the command cannot start");
      break;
  }
  p.active = true;
}

std::size_t PosixPrinterPorts::Send(int port, std::string_view bytes, int waitMs) {
  Port& p = PortOf(port);
  if (!p.active) throw DosError(err::kDeviceUnavailable, PortName(port) + ": no job");
  if (bytes.empty()) return 0;
  const long long until = NowMs() + waitMs;
  if (p.setting.kind == PortSetting::Kind::kCommand) {
    long n = p.command.Write(bytes);
    if (n == 0 && waitMs > 0) {
      p.command.WaitForRoom(waitMs);
      n = p.command.Write(bytes);
    }
    if (n < 0) p.Fail(ErrorNumberForWrite(errno), "the spool command stopped reading");
    return static_cast<std::size_t>(n);
  }
  long n = WriteNow(p.fd, bytes);
  if (n == 0 && waitMs > 0) {
    pollfd fd{p.fd, POLLOUT, 0};
    ::poll(&fd, 1, waitMs);
    n = WriteNow(p.fd, bytes);
    // A driver that cannot tell when it has room says it has: the rest of the time is waited out
    // so that asking again is not a busy loop.
    const long long left = until - NowMs();
    if (n == 0 && left > 0) ::poll(nullptr, 0, static_cast<int>(left));
  }
  if (n < 0) p.Fail(ErrorNumberForWrite(errno), "printer write");
  return static_cast<std::size_t>(n);
}

bool PosixPrinterPorts::FinishJob(int port, int waitMs) {
  Port& p = PortOf(port);
  if (!p.active) return true;
  if (p.setting.kind == PortSetting::Kind::kDevice) {
    const int fd = p.fd;
    p.fd = -1;
    p.active = false;
    if (::close(fd) != 0 && errno != EINTR) throw DosError(err::kDeviceIo, PortName(port));
    return true;
  }
  p.command.CloseInput();
  bool ok = false;
  if (!p.command.WaitForEnd(waitMs, ok)) return false;
  KeepPrinterLog(port, p.command.ErrorTail());
  p.active = false;
  if (!ok) throw DosError(err::kDeviceFault, PortName(port) + ": the spool command failed");
  return true;
}

void PosixPrinterPorts::CancelJob(int port) {
  if (port < 1 || port > 3) return;
  ports_[port]->End();
}

}  // namespace albumist
