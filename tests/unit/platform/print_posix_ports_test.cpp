// LPT1-LPT3 on Linux: device paths, spool commands, the fall-back when nothing is set, and the
// error numbers failures turn into.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/dos_error.h"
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

TEST(PrintPosixPorts, DevicePathIsWrittenRawAndReadyWithoutAStatusRequest) {
  TempDir dir;
  const std::string device = dir.File("printer-device");
  WriteFileBytes(device, "");  // a device is opened, never created
  EnvSetting lpt1("ALBUMIST_LPT1", device);
  PosixPrinterPorts ports;
  EXPECT_TRUE(Ready(ports.Status(1)));
  ports.Write(1, AllBytes());
  ports.Write(1, "second piece");
  ports.Finish(1);
  EXPECT_EQ(ReadFileBytes(device), AllBytes() + "second piece");
}

TEST(PrintPosixPorts, MissingDeviceIsBusyAndUnavailable) {
  TempDir dir;
  EnvSetting lpt3("ALBUMIST_LPT3", dir.File("no-such-device"));
  PosixPrinterPorts ports;
  EXPECT_FALSE(Ready(ports.Status(3)));
  EXPECT_EQ(ErrorOf([&] { ports.Write(3, "x"); }), err::kDeviceUnavailable);
  EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-device")));
}

TEST(PrintPosixPorts, DeviceWithoutRoomReportsOutOfPaper) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EnvSetting lpt1("ALBUMIST_LPT1", "/dev/full");
  PosixPrinterPorts ports;
  EXPECT_EQ(ErrorOf([&] { ports.Write(1, "page"); }), err::kOutOfPaper);
}

TEST(PrintPosixPorts, SpoolCommandReceivesTheBytesOnItsInput) {
  TempDir dir;
  const std::string captured = dir.File("captured.bin");
  EnvSetting lpt2("ALBUMIST_LPT2", "|cat > '" + captured + "'");
  PosixPrinterPorts ports;
  EXPECT_TRUE(Ready(ports.Status(2)));
  ports.Write(2, AllBytes());
  ports.Write(2, std::string(200000, 'x'));  // more than a pipe holds at once
  ports.Finish(2);                           // waits for the command
  EXPECT_EQ(ReadFileBytes(captured), AllBytes() + std::string(200000, 'x'));
  // Each report is a job of its own.
  ports.Write(2, "next job");
  ports.Finish(2);
  EXPECT_EQ(ReadFileBytes(captured), "next job");
}

TEST(PrintPosixPorts, FailingSpoolCommandIsADeviceFault) {
  TempDir dir;
  EnvSetting lpt1("ALBUMIST_LPT1", "|cat > /dev/null; exit 3");
  PosixPrinterPorts ports;
  ports.Write(1, "report");
  EXPECT_EQ(ErrorOf([&] { ports.Finish(1); }), err::kDeviceFault);
  // The failed job is over; finishing again has nothing left to report.
  EXPECT_EQ(ErrorOf([&] { ports.Finish(1); }), 0);
}

TEST(PrintPosixPorts, SpoolCommandThatStopsReadingGivesAnErrorNotASignal) {
  EnvSetting lpt1("ALBUMIST_LPT1", "|exit 0");
  PosixPrinterPorts ports;
  int error = 0;
  for (int i = 0; i < 200 && error == 0; ++i)
    error = ErrorOf([&] { ports.Write(1, std::string(65536, 'x')); });
  EXPECT_EQ(error, err::kDeviceFault);
  // A new job starts afresh after the failure.
  EXPECT_EQ(ErrorOf([&] { ports.Finish(1); }), 0);
}

class PrintPosixPortsUnset : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* device : {"/dev/usb/lp0", "/dev/lp0"})
      if (std::filesystem::exists(device)) GTEST_SKIP() << device << " exists here";
  }
  TempDir dir;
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
  ports.Write(1,
              "\x1b"
              "Ereport\f");
  ports.Finish(1);
  EXPECT_EQ(ReadFileBytes(dir.File("args")), "-o raw\n");
  EXPECT_EQ(ReadFileBytes(dir.File("job")),
            "\x1b"
            "Ereport\f");
}

TEST_F(PrintPosixPortsUnset, WithoutDeviceOrLpThePortIsBusy) {
  const std::string empty = dir.File("empty-bin");
  std::filesystem::create_directory(empty);
  EnvSetting path("PATH", empty);
  PosixPrinterPorts ports;
  EXPECT_EQ(ports.Status(1) & 0x80, 0);
  EXPECT_EQ(ErrorOf([&] { ports.Write(1, "x"); }), err::kDeviceUnavailable);
}

}  // namespace
}  // namespace albumist::testing
