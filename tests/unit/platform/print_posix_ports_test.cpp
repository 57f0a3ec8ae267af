// LPT1-LPT3 on Linux with real devices, FIFOs and child processes: device paths, spool commands,
// the fall-back when nothing is set, stalls that never block, jobs given up with nothing left
// running, the kept error output, and the error numbers failures turn into.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/dos_error.h"
#include "platform/posix/posix_printer_log.h"
#include "platform/posix/posix_printer_ports.h"
#include "support/scenario.h"

namespace albumist::testing {
namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvSetting {
 public:
  EnvSetting(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value)
      ::setenv(name_.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ~EnvSetting() {
    if (old_)
      ::setenv(name_.c_str(), old_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

int ErrorOf(const std::function<void()>& op) {
  try {
    op();
  } catch (const DosError& e) {
    return e.number();
  }
  return 0;
}

bool Ready(int status) {
  return (status & 0x80) != 0 && (status & 0x20) == 0;
}

// Every byte value, NUL and form feed included: the port passes bytes unchanged.
std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + "\r\n\f";
}

// Hands over all of `bytes`, for at most about 10 s; returns how many the port took.
std::size_t SendAll(PrinterPorts& ports, int port, std::string_view bytes) {
  std::size_t sent = 0;
  for (int tries = 0; tries < 200 && sent < bytes.size(); ++tries)
    sent += ports.Send(port, bytes.substr(sent), 50);
  return sent;
}

// Hands over `bytes` until the port has taken nothing for three waits in a row (a reader that
// stopped taking, a full pipe), for at most about 10 s; returns how many the port took.
std::size_t SendUntilStalled(PrinterPorts& ports, int port, std::string_view bytes) {
  std::size_t sent = 0;
  int idle = 0;
  for (int tries = 0; tries < 200 && sent < bytes.size() && idle < 3; ++tries) {
    const std::size_t taken = ports.Send(port, bytes.substr(sent), 50);
    sent += taken;
    idle = taken == 0 ? idle + 1 : 0;
  }
  return sent;
}

// Sends one whole job and waits, at most about 10 s, for it to be done.
bool PrintJob(PrinterPorts& ports, int port, std::string_view bytes) {
  ports.StartJob(port);
  if (SendAll(ports, port, bytes) != bytes.size()) return false;
  for (int tries = 0; tries < 200; ++tries)
    if (ports.FinishJob(port, 50)) return true;
  return false;
}

// Whether process `pid` still exists (a zombie counts), looked at for at most about 2 s.
bool ProcessGoneSoon(pid_t pid) {
  for (int tries = 0; tries < 100; ++tries) {
    if (::kill(pid, 0) != 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The number a command wrote into `path`, waited for at most about 5 s.
pid_t PidFrom(const std::string& path) {
  for (int tries = 0; tries < 250; ++tries) {
    if (std::filesystem::exists(path)) {
      const std::string text = ReadFileBytes(path);
      if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

class PrintPosixPorts : public ::testing::Test {
 protected:
  TempDir dir;
  // The error logs go to the test's own folder.
  EnvSetting state{"XDG_STATE_HOME", dir.File("state")};
};

TEST_F(PrintPosixPorts, DevicePathIsWrittenRawAndReadyWithoutAStatusRequest) {
  const std::string device = dir.File("printer-device");
  WriteFileBytes(device, "");  // a device is opened, never created
  EnvSetting lpt1("ALBUMIST_LPT1", device);
  PosixPrinterPorts ports;
  EXPECT_TRUE(Ready(ports.Status(1)));
  EXPECT_EQ(ports.MissingSetting(1), "");
  EXPECT_TRUE(PrintJob(ports, 1, AllBytes() + "second piece"));
  EXPECT_EQ(ReadFileBytes(device), AllBytes() + "second piece");
}

TEST_F(PrintPosixPorts, MissingDeviceIsBusyAndUnavailable) {
  EnvSetting lpt3("ALBUMIST_LPT3", dir.File("no-such-device"));
  PosixPrinterPorts ports;
  EXPECT_FALSE(Ready(ports.Status(3)));
  // It is set up, only not there.
  EXPECT_EQ(ports.MissingSetting(3), "");
  EXPECT_EQ(ErrorOf([&] { ports.StartJob(3); }), err::kDeviceUnavailable);
  EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-device")));
  // What the printer box says about it.
  EXPECT_EQ(ports.DeviceProblem(3), "no such device");
}

TEST_F(PrintPosixPorts, ADeviceThatIsThereHasNoProblemToTell) {
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string file = dir.File("printer-file");
  WriteFileBytes(file, "");
  for (const std::string& target : {fifo, file, std::string("/dev/null")}) {
    SCOPED_TRACE(target);
    EnvSetting lpt2("ALBUMIST_LPT2", target);
    PosixPrinterPorts ports;
    EXPECT_EQ(ports.DeviceProblem(2), "");
  }
  EnvSetting lpt2("ALBUMIST_LPT2", "|lp");
  EXPECT_EQ(PosixPrinterPorts().DeviceProblem(2), "");
}

TEST_F(PrintPosixPorts, DeviceWithoutRoomReportsOutOfPaper) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EnvSetting lpt1("ALBUMIST_LPT1", "/dev/full");
  PosixPrinterPorts ports;
  ports.StartJob(1);
  EXPECT_EQ(ErrorOf([&] { ports.Send(1, "page", 50); }), err::kOutOfPaper);
  // The failed job is over.
  EXPECT_TRUE(ports.FinishJob(1, 0));
}

TEST_F(PrintPosixPorts, FifoWithoutAReaderFailsAtOnceAndIsNotOpenedForItsStatus) {
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EnvSetting lpt1("ALBUMIST_LPT1", fifo);
  PosixPrinterPorts ports;
  EXPECT_TRUE(Ready(ports.Status(1)));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ErrorOf([&] { ports.StartJob(1); }), err::kDeviceUnavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(PrintPosixPorts, FifoHeldOpenButNeverReadStallsWithoutBlocking) {
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EnvSetting lpt2("ALBUMIST_LPT2", fifo);
  PosixPrinterPorts ports;
  // Reading its status leaves the reader's input open.
  EXPECT_TRUE(Ready(ports.Status(2)));
  ports.StartJob(2);
  const std::string report(1 << 20, 'x');
  const std::size_t taken = SendUntilStalled(ports, 2, report);
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, report.size());
  EXPECT_EQ(ports.Send(2, "more", 50), 0u);
  ports.CancelJob(2);
  // The reader sees the end of its input: nobody writes any more.
  char buffer[4096];
  std::size_t drained = 0;
  ssize_t n;
  while ((n = ::read(reader, buffer, sizeof buffer)) > 0) drained += static_cast<std::size_t>(n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(drained, taken);
  ::close(reader);
}

TEST_F(PrintPosixPorts, SpoolCommandReceivesTheBytesOnItsInput) {
  const std::string captured = dir.File("captured.bin");
  EnvSetting lpt2("ALBUMIST_LPT2", "|cat > '" + captured + "'");
  PosixPrinterPorts ports;
  EXPECT_TRUE(Ready(ports.Status(2)));
  const std::string report = AllBytes() + std::string(200000, 'x');  // more than a pipe holds
  EXPECT_TRUE(PrintJob(ports, 2, report));
  EXPECT_EQ(ReadFileBytes(captured), report);
  // Each report is a job of its own.
  EXPECT_TRUE(PrintJob(ports, 2, "next job"));
  EXPECT_EQ(ReadFileBytes(captured), "next job");
}

TEST_F(PrintPosixPorts, FailingSpoolCommandIsADeviceFaultAndItsErrorsAreKept) {
  EnvSetting lpt1("ALBUMIST_LPT1", "|cat > /dev/null; echo 'lp: printer on fire' >&2; exit 3");
  PosixPrinterPorts ports;
  ports.StartJob(1);
  EXPECT_EQ(SendAll(ports, 1, "report"), 6u);
  int error = 0;
  for (int tries = 0; tries < 200 && error == 0; ++tries)
    error = ErrorOf([&] { ports.FinishJob(1, 50); });
  EXPECT_EQ(error, err::kDeviceFault);
  // The failed job is over; finishing again has nothing left to report.
  EXPECT_TRUE(ports.FinishJob(1, 0));
  EXPECT_EQ(PrinterLogPath(1), dir.File("state") + "/albumist/lpt1.log");
  EXPECT_EQ(ReadFileBytes(PrinterLogPath(1)), "lp: printer on fire\n");
}

TEST_F(PrintPosixPorts, OnlyTheEndOfALongErrorOutputIsKept) {
  // 3000 numbered lines on standard error, far more than is kept.
  EnvSetting lpt1("ALBUMIST_LPT1",
                  "|cat > /dev/null; i=0; while [ $i -lt 3000 ]; do "
                  "echo \"line $i\" >&2; i=$((i+1)); done");
  PosixPrinterPorts ports;
  EXPECT_TRUE(PrintJob(ports, 1, "report"));
  const std::string log = ReadFileBytes(PrinterLogPath(1));
  EXPECT_EQ(log.size(), 4096u);
  EXPECT_EQ(log.substr(log.size() - 10), "line 2999\n");
  // A job without error output leaves no old log behind.
  EnvSetting quiet("ALBUMIST_LPT1", "|cat > /dev/null");
  EXPECT_TRUE(PrintJob(ports, 1, "report"));
  EXPECT_FALSE(std::filesystem::exists(PrinterLogPath(1)));
}

TEST_F(PrintPosixPorts, SpoolCommandThatStopsReadingGivesAnErrorNotASignal) {
  EnvSetting lpt1("ALBUMIST_LPT1", "|exit 0");
  PosixPrinterPorts ports;
  ports.StartJob(1);
  int error = 0;
  for (int i = 0; i < 200 && error == 0; ++i)
    error = ErrorOf([&] { ports.Send(1, std::string(65536, 'x'), 50); });
  EXPECT_EQ(error, err::kDeviceFault);
  EXPECT_TRUE(ports.FinishJob(1, 0));
}

TEST_F(PrintPosixPorts, CommandThatNeverReadsStallsAndCancelLeavesNothingRunning) {
  const std::string pids = dir.File("pids");
  // The shell, and a child of its own in the same group.
  EnvSetting lpt1("ALBUMIST_LPT1",
                  "|sleep 100000 & echo $! > '" + pids + ".child'; echo $$ > '" + pids + "'; wait");
  PosixPrinterPorts ports;
  ports.StartJob(1);
  const pid_t shell = PidFrom(pids);
  const pid_t child = PidFrom(pids + ".child");
  ASSERT_GT(shell, 0);
  ASSERT_GT(child, 0);
  const std::string report(1 << 20, 'x');
  const std::size_t taken = SendUntilStalled(ports, 1, report);
  EXPECT_LT(taken, report.size());
  EXPECT_EQ(ports.Send(1, "more", 50), 0u);
  const auto start = std::chrono::steady_clock::now();
  ports.CancelJob(1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(ProcessGoneSoon(shell));
  EXPECT_TRUE(ProcessGoneSoon(child));
}

// Cancel first asks the command to end (TERM, which a spooler can act on, say by withdrawing the
// half-sent job) and only then kills what is left.
TEST_F(PrintPosixPorts, CancelSendsTermBeforeKill) {
  const std::string pid = dir.File("pid");
  const std::string term = dir.File("term");
  EnvSetting lpt1("ALBUMIST_LPT1", "|trap 'echo term > \"" + term +
                                       "\"; exit 0' TERM; echo $$ > '" + pid +
                                       "'; while :; do sleep 0.05; done");
  PosixPrinterPorts ports;
  ports.StartJob(1);
  const pid_t shell = PidFrom(pid);  // written once the trap is set
  ASSERT_GT(shell, 0);
  ports.CancelJob(1);
  EXPECT_TRUE(ProcessGoneSoon(shell));
  EXPECT_EQ(ReadFileBytes(term), "term\n");
}

TEST_F(PrintPosixPorts, WaitForACommandThatDoesNotEndIsBounded) {
  const std::string pid = dir.File("pid");
  EnvSetting lpt1("ALBUMIST_LPT1", "|echo $$ > '" + pid + "'; exec sleep 100000");
  PosixPrinterPorts ports;
  ports.StartJob(1);
  EXPECT_EQ(SendAll(ports, 1, "small report"), 12u);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(ports.FinishJob(1, 100));
  EXPECT_FALSE(ports.FinishJob(1, 100));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  const pid_t sleeper = PidFrom(pid);
  ASSERT_GT(sleeper, 0);
  ports.CancelJob(1);
  EXPECT_TRUE(ProcessGoneSoon(sleeper));
}

TEST_F(PrintPosixPorts, CommandStillRunningWhenThePortsGoIsStopped) {
  const std::string pid = dir.File("pid");
  EnvSetting lpt3("ALBUMIST_LPT3", "|echo $$ > '" + pid + "'; exec sleep 100000");
  {
    PosixPrinterPorts ports;
    ports.StartJob(3);
    ASSERT_GT(PidFrom(pid), 0);
  }
  EXPECT_TRUE(ProcessGoneSoon(PidFrom(pid)));
}

TEST_F(PrintPosixPorts, StallLimitComesFromTheSettingWithinBounds) {
  const std::vector<std::pair<std::optional<std::string>, int>> cases = {
      {std::nullopt, 30}, {"", 30},   {"2", 2},   {"45", 45},       {"0", 30},
      {"-5", 30},         {"2s", 30}, {" 2", 30}, {"86400", 86400}, {"999999999999", 86400},
  };
  PosixPrinterPorts ports;
  for (const auto& [value, seconds] : cases) {
    EnvSetting limit("ALBUMIST_PRINT_TIMEOUT", value);
    EXPECT_EQ(ports.StallLimitSeconds(), seconds) << value.value_or("(unset)");
  }
}

class PrintPosixPortsUnset : public PrintPosixPorts {
 protected:
  void SetUp() override {
    for (const char* device : {"/dev/usb/lp0", "/dev/lp0"})
      if (std::filesystem::exists(device)) GTEST_SKIP() << device << " exists here";
  }
  EnvSetting lpt1{"ALBUMIST_LPT1", std::nullopt};
};

TEST_F(PrintPosixPortsUnset, UsesTheSystemsLpCommandInRawMode) {
  const std::string bin = dir.File("bin");
  std::filesystem::create_directory(bin);
  const std::string lp = bin + "/lp";
  WriteFileBytes(lp, "#!/bin/sh\necho \"$@\" > \"" + dir.File("args") + "\"\ncat > \"" +
                         dir.File("job") + "\"\n");
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  EnvSetting path("PATH", bin + ":/usr/bin:/bin");
  PosixPrinterPorts ports;
  EXPECT_TRUE(Ready(ports.Status(1)));
  EXPECT_EQ(ports.MissingSetting(1), "");
  EXPECT_TRUE(PrintJob(ports, 1,
                       "\x1b"
                       "Ereport\f"));
  EXPECT_EQ(ReadFileBytes(dir.File("args")), "-o raw\n");
  EXPECT_EQ(ReadFileBytes(dir.File("job")),
            "\x1b"
            "Ereport\f");
}

TEST_F(PrintPosixPortsUnset, WithoutDeviceOrLpThePortIsNotSetUp) {
  const std::string empty = dir.File("empty-bin");
  std::filesystem::create_directory(empty);
  EnvSetting path("PATH", empty);
  PosixPrinterPorts ports;
  EXPECT_EQ(ports.Status(1) & 0x80, 0);
  EXPECT_EQ(ports.MissingSetting(1), "ALBUMIST_LPT1");
  EXPECT_EQ(ErrorOf([&] { ports.StartJob(1); }), err::kDeviceUnavailable);
}

}  // namespace
}  // namespace albumist::testing
