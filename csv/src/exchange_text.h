#pragma once
// Text between UTF-8 cells and code page 437 fields.
#include <optional>
#include <string>
#include <string_view>

namespace albumist::exchange {

// Decodes one UTF-8 character at text[i], advancing i; nothing for a malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i);

// A cell's text in code page 437.
struct Cp437Cell {
  // The bytes; nothing when the text is not UTF-8 or holds a character with no stand-in.
  std::optional<std::string> bytes;
  // The characters code page 437 lacks that were given their nearest stand-in, each once, as UTF-8.
  std::string replaced;
  // The first character with no stand-in, when bytes is nothing for that reason.
  char32_t lacking = 0;
};

// A cell's text as code page 437 bytes. Line breaks and tabs become blanks (a worksheet cell holds
// one line); a character code page 437 lacks becomes its nearest stand-in, unless `strict`.
Cp437Cell CellToCp437(std::string_view utf8, bool strict = false);

// A stored text field for a cell: blanks and NUL fill removed from both ends, then UTF-8.
std::string FieldToCell(std::string_view cp437);

// "U+20AC".
std::string CodePointName(char32_t ch);

// Blanks removed from both ends.
std::string_view TrimBlanks(std::string_view text);

// A value as it is quoted in a message: control characters, invisible marks (U+FEFF, zero-width
// spaces) and bytes that are not UTF-8 escaped.
std::string QuoteForMessage(std::string_view text);

}  // namespace albumist::exchange
