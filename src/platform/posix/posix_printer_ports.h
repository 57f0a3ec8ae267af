#pragma once
// LPT1-LPT3 on Linux. Each port is a setting (ALBUMIST_LPT1 .. ALBUMIST_LPT3): a device path written
// raw, or "|" followed by a spool command that receives the bytes on its standard input. Unset,
// port n uses /dev/usb/lp(n-1) or /dev/lp(n-1) when one exists, else the system's lp command.
#include <memory>
#include <string>

#include "platform/printer_ports.h"

namespace albumist {

class PosixPrinterPorts : public PrinterPorts {
 public:
  PosixPrinterPorts();
  ~PosixPrinterPorts() override;
  int Status(int port) override;
  void Write(int port, std::string_view bytes) override;
  void Finish(int port) override;

 private:
  struct Port;
  std::unique_ptr<Port> ports_[4];
};

}  // namespace albumist
