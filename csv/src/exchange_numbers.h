#pragma once
// Numbers as spreadsheet cells: the shortest decimal text that reads back to the same value, and a
// strict reading that refuses anything that is not a whole number text.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace albumist::exchange {

std::string ShortestText(double value);
std::string ShortestText(float value);
std::string IntegerText(long long value);

enum class NumberProblem { kMalformed, kOutOfRange };

// Optional sign, digits with at most one point, optional exponent (E or D, any letter case),
// surrounded by blanks at most.
std::variant<double, NumberProblem> ReadDouble(std::string_view text);
std::variant<float, NumberProblem> ReadSingle(std::string_view text);
// Read as a double, then rounded to the nearest integer with halves to the even neighbour, as a
// value typed into a worksheet cell is.
std::variant<long long, NumberProblem> ReadInteger(std::string_view text, long long min,
                                                   long long max);

}  // namespace albumist::exchange
