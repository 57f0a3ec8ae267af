#pragma once
// The three parallel printer ports LPT1-LPT3 (port 1..3).
#include <string_view>

namespace albumist {

// Status byte bits, as a parallel port reports them.
inline constexpr int kPrinterOutOfPaper = 0x20;  // bit 5
inline constexpr int kPrinterNotBusy = 0x80;     // bit 7 set = ready for data
inline constexpr int kPrinterSelected = 0x10;
inline constexpr int kPrinterIoError = 0x08;
inline constexpr int kPrinterTimeout = 0x01;

class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  virtual int Status(int port) = 0;
  // Raw bytes to the port; failures throw DosError with a device error number.
  virtual void Write(int port, std::string_view bytes) = 0;
  // Ends one report: flushes the device or waits for the spool command; may throw DosError.
  virtual void Finish(int port) = 0;
};

}  // namespace albumist
