#pragma once
// The three parallel printer ports LPT1-LPT3 (port 1..3).
#include <cstddef>
#include <string>
#include <string_view>

namespace albumist {

// Status byte bits, as a parallel port reports them.
inline constexpr int kPrinterOutOfPaper = 0x20;  // bit 5
inline constexpr int kPrinterNotBusy = 0x80;     // bit 7 set = ready for data
inline constexpr int kPrinterSelected = 0x10;
inline constexpr int kPrinterIoError = 0x08;
inline constexpr int kPrinterTimeout = 0x01;

// How long output may stand still before it is a timeout, unless the machine says otherwise.
inline constexpr int kDefaultStallLimitSeconds = 30;

// A report goes to a port as one job. No call waits longer than the time it is given, so the
// program can keep reading keys while a printer or a spool command does not take its bytes.
class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  virtual int Status(int port) = 0;
  // The name of the setting that would put a printer behind the port when nothing is behind it;
  // empty when the port is set up.
  virtual std::string MissingSetting(int port) = 0;
  // Why the device the port names cannot be reached, in a few words ("no such device", "not
  // allowed"), when the status byte cannot tell it; empty otherwise.
  virtual std::string DeviceProblem(int port) {
    (void)port;
    return {};
  }
  // Seconds output may stand still before the program reports a timeout.
  virtual int StallLimitSeconds() { return kDefaultStallLimitSeconds; }

  // Opens the device or starts the spool command. Throws DosError.
  virtual void StartJob(int port) = 0;
  // Hands the port as much of `bytes` as it takes within waitMs and returns how many it took; 0
  // means it took nothing in that time. Throws DosError when the job failed; it is then over.
  virtual std::size_t Send(int port, std::string_view bytes, int waitMs) = 0;
  // Ends the job's input and waits up to waitMs for the job to be done. false: not done yet, ask
  // again. Throws DosError when the job failed; it is then over.
  virtual bool FinishJob(int port, int waitMs) = 0;
  // Gives the job up now: the device is closed, or the spool command's input closed and the
  // command stopped with everything it started, and collected. Nothing happens without a job.
  virtual void CancelJob(int port) = 0;
};

}  // namespace albumist
