#pragma once
// Where the end of a spool command's error output is kept, one file per port:
// $XDG_STATE_HOME/albumist/lptN.log, or ~/.local/state/albumist/lptN.log.
#include <string>
#include <string_view>

namespace albumist {

// The log file of port 1..3; empty when neither XDG_STATE_HOME nor HOME gives a place.
std::string PrinterLogPath(int port);

// Keeps `text` as the log of the port's last job (the folder is made when missing); an empty
// text removes an older log, so that what is there always belongs to the last job. Failures are
// quiet: the log helps, it never stops a report.
void KeepPrinterLog(int port, std::string_view text);

}  // namespace albumist
