#pragma once
// Spreadsheets take a cell that starts with "=", "+", "-" or "@" (and, in some, a tab or CR) for a
// formula, even when it was quoted in the CSV file. Text cells that could be taken so are written
// with one more leading apostrophe, which spreadsheets show as text; reading removes it again.
// An apostrophe at the start is itself guarded, so every text comes back as it went out.
#include <string>
#include <string_view>

namespace albumist::exchange {

// The text as it is written into a cell.
std::string GuardFormula(std::string text);

// The text a guarded cell stood for: one leading apostrophe removed when a character that
// GuardFormula guards follows it; any other text as it is.
std::string_view UnguardFormula(std::string_view cell);

}  // namespace albumist::exchange
