#pragma once
// LPT1-LPT3 on Linux. Each port is a setting (ALBUMIST_LPT1 .. ALBUMIST_LPT3): a device path
// written raw, or "|" followed by a spool command that receives the bytes on its standard input.
// Unset, port n uses /dev/usb/lp(n-1) or /dev/lp(n-1) when one exists, else the system's lp
// command. ALBUMIST_PRINT_TIMEOUT (seconds) sets how long output may stand still.
#include <memory>
#include <string>

#include "platform/printer_ports.h"

namespace albumist {

class PosixPrinterPorts : public PrinterPorts {
 public:
  PosixPrinterPorts();
  ~PosixPrinterPorts() override;
  int Status(int port) override;
  std::string MissingSetting(int port) override;
  std::string DeviceProblem(int port) override;
  int StallLimitSeconds() override;
  void StartJob(int port) override;
  std::size_t Send(int port, std::string_view bytes, int waitMs) override;
  bool FinishJob(int port, int waitMs) override;
  void CancelJob(int port) override;

 private:
  struct Port;
  Port& PortOf(int port);
  std::unique_ptr<Port> ports_[4];
};

}  // namespace albumist
