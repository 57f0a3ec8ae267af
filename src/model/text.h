#pragma once
// Small operations on the program's fixed-width code page 437 texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace albumist {

// Cut to `width`, or padded on the right with blanks to it.
std::string FitText(std::string_view text, std::size_t width);
// The text when it is at most `width` bytes long, otherwise "..." and as much of its end as fits
// (a file name shown where it may not fit: its end tells it from others).
std::string TextEndWithin(std::string_view text, std::size_t width);
// The last `width` bytes of the text (all of it when it is no longer): what a field shows of an
// offered text too long for it, so that its end (an extension, a number) stays in sight.
std::string_view TextEnd(std::string_view text, std::size_t width);
// Without leading and trailing blanks (only blanks: NUL and other bytes stay).
std::string TrimBlanks(std::string_view text);
// The one letter-case rule of the program (answers, hot letters, sort and search, file names):
// only a-z become A-Z; every other byte, 128-255 included, stays as it is.
constexpr char CapitalLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr std::uint8_t CapitalLetter(std::uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}
// The letters a-z made capitals; every other byte unchanged.
std::string Capitals(std::string_view text);
// A count and what it counts: "1 line", "31 lines" (the plural made with an "s").
std::string CountOf(long long count, std::string_view singular);

}  // namespace albumist
