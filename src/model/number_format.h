#pragma once
// Picture-driven number formatting and the number text it reads.
#include <cstdint>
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

}  // namespace albumist
