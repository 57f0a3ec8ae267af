#pragma once
// A number as its decimal digits and the place of its point, worked out from a value without a
// text in between: what the number texts show and the pictures lay out.
#include <array>
#include <cstddef>

namespace albumist {

// The magnitude of a number as its significant digits and the place of the decimal point: the
// value is 0.d1d2...dn x 10^pointAt. Number texts hold at most 16 digits; a typed text may hold
// more, which only cost precision beyond these.
struct NumberDigits {
  std::array<char, 64> digits;  // no leading zeros; only the first `count` are set, and
                                // trailing zeros among them change nothing
  int count = 0;                // 0 for zero
  long pointAt = 0;             // digits left of the point (may be negative or beyond the digits)
  bool negative = false;

  // Digit `index` counted from the first significant digit; outside the digits it is 0.
  int At(long index) const {
    if (index < 0 || index >= count) return 0;
    return digits[static_cast<std::size_t>(index)] - '0';
  }
};

// The digits a number text shows, without the text: NumberText's, NumberTextSingle's and
// IntegerText's.
NumberDigits DoubleDigits(double value);
NumberDigits SingleDigits(float value);
NumberDigits IntegerDigits(long long value);

}  // namespace albumist
