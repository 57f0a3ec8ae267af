#pragma once
// The character between cells: a comma, or the semicolon or tab that spreadsheets use where the
// comma is the decimal mark.
#include <optional>
#include <string_view>

namespace albumist::exchange {

// The delimiter an option names: "comma", "semicolon", "tab" (any letter case) or the character
// itself.
std::optional<char> DelimiterNamed(std::string_view name);

// The delimiter of a CSV text, judged by its header row: the one that splits it into the most
// known column names; a comma when none does better.
char DetectDelimiter(std::string_view text);

}  // namespace albumist::exchange
