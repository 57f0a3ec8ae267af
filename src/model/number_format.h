#pragma once
// Picture-driven number formatting, the number texts it reads, and the rounding of typed values
// into the record fields; shared by the program and albumist-csv.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace albumist {

// Lays a number text into a picture such as "######.##"; the result has the picture's length and
// starts with "%" when the number does not fit.
std::string FormatNumber(std::string_view numberText, std::string_view picture);

// Number texts: a sign position (blank or "-"), then the digits.
std::string NumberText(double value);       // 16 significant digits, "D" exponent
std::string NumberTextSingle(float value);  // 7 significant digits, "E" exponent
std::string IntegerText(long long value);   // " 12", "-3"

// Reads a number: leading blanks, sign, digits with one point, optional E or D exponent; stops at
// the first character that cannot continue it; no number reads as 0.
double ReadNumber(std::string_view text);

// Nearest integer, halves to the even neighbour, limited to the target's range (NaN gives 0).
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
// Finite values limited to the single-precision range; NaN gives 0.
float ToSingle(double value);
// Finite value or 0; infinities become the largest finite double of their sign.
double ToFiniteDouble(double value);
// Round half to even without range limits (for values known to fit).
double RoundHalfEven(double value);
// Nearest integer, halves to the even neighbour, or nothing when that lies outside [min, max] or
// the value is NaN: for readers that refuse a value rather than limit it as a cell does.
std::optional<long long> RoundToIntegerWithin(double value, long long min, long long max);

// The shortest decimal text that reads back to the same value ("0.1", "1e+20", "-3"): numbers as
// other programs exchange them, without the sign position or digit limits of number texts.
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace albumist
