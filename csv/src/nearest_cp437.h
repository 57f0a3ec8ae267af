#pragma once
// What stands in for a character code page 437 lacks: spreadsheets put typographic dashes and
// quotes, the euro sign and letters of other alphabets into cells that a worksheet field cannot
// hold as they are.
#include <optional>
#include <string_view>

namespace albumist::exchange {

// The nearest text code page 437 has for a character it lacks: "-" for a dash, straight quotes for
// curly ones, "EUR" for the euro sign, the plain letter for a letter with an accent it lacks, ""
// for a combining accent (the letter before it stays). Nothing when there is no near one.
std::optional<std::string_view> NearestCp437(char32_t ch);

}  // namespace albumist::exchange
