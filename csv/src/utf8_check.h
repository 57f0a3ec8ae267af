#pragma once
// Where a CSV text stops being UTF-8, as a spreadsheet user would look for it.
#include <cstddef>
#include <optional>
#include <string_view>

namespace albumist::exchange {

struct Utf8Fault {
  std::size_t byteOffset;  // from the start of the file
  int row;                 // the header is row 1; blank lines are not rows
  int field;               // 0 for the first cell of the row
};

// The first byte that does not begin or continue a UTF-8 character, or nothing for a UTF-8 text.
std::optional<Utf8Fault> FindNonUtf8(std::string_view text, char delimiter);

}  // namespace albumist::exchange
