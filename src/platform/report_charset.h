#pragma once
// The character set of report and summary files. The screen's characters are code page 437; a
// file is read later in a terminal, by `less` or `lp`, which in a UTF-8 locale expect UTF-8.
// Printer ports always get code page 437: that is what a printer's own character set is.
#include <string_view>

namespace albumist {

// Whether files are written in UTF-8: "cp437" (also "437", "ibm437", any letter case) keeps code
// page 437, "utf-8" (or "utf8") asks for UTF-8; unset, empty or another value follows the locale.
// setting: the value of ALBUMIST_REPORT_CHARSET, empty when it is not set.
bool ReportFilesInUtf8(bool localeUtf8, std::string_view setting);

}  // namespace albumist
