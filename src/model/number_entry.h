#pragma once
// What a number cell takes: a text that reads as a number from its first character to its last.
#include <optional>
#include <string>
#include <string_view>

namespace albumist {

// A number as typed into a cell: blanks around it, an optional sign, digits with at most one
// point, an optional exponent ("E" or "D", an optional sign, digits). A comma typed where the
// point belongs (one comma and no point: "1,5") is read as the point. Returns the text as
// ReadNumber takes it, without the blanks around it; an empty text for an empty entry (the
// cell is cleared); nothing for a text that is not a number as a whole ("$12.50", "12abc",
// "1 234.5", ".").
std::optional<std::string> TypedNumber(std::string_view text);

}  // namespace albumist
