#pragma once
// Typed and read values brought into the fields that keep them: rounded half to even, limited to
// the field's range. Shared by the number texts, the column table and albumist-csv.
#include <cstdint>
#include <optional>

namespace albumist {

// Nearest integer, halves to the even neighbour, limited to the target's range (NaN gives 0).
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);
// Finite values limited to the single-precision range; NaN gives 0.
float ToSingle(double value);
// Finite value or 0; infinities become the largest finite double of their sign.
double ToFiniteDouble(double value);
// Round half to even without range limits (for values known to fit).
double RoundHalfEven(double value);
// Round halves away from zero, as a share in per cent is shown; no range limits either.
double RoundHalfAwayFromZero(double value);
// Nearest integer, halves to the even neighbour, or nothing when that lies outside [min, max] or
// the value is NaN: for readers that refuse a value rather than limit it as a cell does.
std::optional<long long> RoundToIntegerWithin(double value, long long min, long long max);

}  // namespace albumist
