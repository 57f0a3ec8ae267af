#pragma once
// Numbers as spreadsheet cells. Every stored value has a text that reads back to it: finite values
// as the shortest decimal text that does, plain (no exponent) from 1e-7 up to below 1e17 and with
// an exponent outside that; infinities and NaN (sign and payload included) as words.
#include <string>
#include <string_view>
#include <variant>

namespace albumist::exchange {

std::string DoubleCellText(double value);
std::string SingleCellText(float value);
// Plain digits with a "-" for negatives: a cell has no sign position.
std::string IntegerCellText(long long value);

enum class NumberProblem { kMalformed, kOutOfRange };

// What a number cell may hold: an optional sign, then digits with at most one decimal mark and an
// optional exponent (E or D, any letter case), or "Infinity", "Inf", "NaN" or "NaN(0x...)" in any
// letter case; blanks around it. The decimal mark is "." and, in files whose cells are not
// separated by commas, also ",".
struct NumberSyntax {
  bool decimalComma = false;
};

std::variant<double, NumberProblem> ReadDouble(std::string_view text, NumberSyntax syntax = {});
std::variant<float, NumberProblem> ReadSingle(std::string_view text, NumberSyntax syntax = {});
// Read as a double, then rounded to the nearest integer with halves to the even neighbour, as a
// value typed into a worksheet cell is; NaN, infinities and values outside min..max are refused.
std::variant<long long, NumberProblem> ReadInteger(std::string_view text, long long min,
                                                   long long max, NumberSyntax syntax = {});

}  // namespace albumist::exchange
