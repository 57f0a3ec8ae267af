#pragma once
// Small operations on the program's fixed-width code page 437 texts.
#include <cstddef>
#include <string>
#include <string_view>

namespace albumist {

// Cut to `width`, or padded on the right with blanks to it.
std::string FitText(std::string_view text, std::size_t width);
// Without leading and trailing blanks (only blanks: NUL and other bytes stay).
std::string TrimBlanks(std::string_view text);
// The letters a-z made capitals; every other byte unchanged.
std::string Capitals(std::string_view text);

}  // namespace albumist
