#pragma once
// Code page 437, the character set of every cell and every stored text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace albumist {

// The glyph of a byte: box drawing, blocks, arrows, and the pictures of codes 1-31 and 127.
// 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte of a character, when code page 437 has it (ASCII maps to itself; the control-code
// pictures map back to their codes only when `pictures` is set).
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch, bool pictures = false);

std::string Utf8Encode(char32_t ch);
std::string Cp437ToUtf8(std::string_view bytes);
// A UTF-8 text (a file name as Linux has it) in code page 437, for showing: each character code
// page 437 has as its byte, "?" for one it lacks and for each byte that is not UTF-8.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace albumist
