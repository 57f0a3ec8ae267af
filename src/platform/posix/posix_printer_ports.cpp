#include "platform/posix/posix_printer_ports.h"

#include "platform/dos_error.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
struct PosixPrinterPorts::Port {};
PosixPrinterPorts::PosixPrinterPorts() = default;
PosixPrinterPorts::~PosixPrinterPorts() = default;
int PosixPrinterPorts::Status(int) { return kPrinterNotBusy | kPrinterSelected; }
void PosixPrinterPorts::Write(int, std::string_view) { throw DosError(err::kDeviceUnavailable); }
void PosixPrinterPorts::Finish(int) {}
}  // namespace albumist
