#include "model/number_limits.h"

#include <cmath>
#include <limits>

namespace albumist {

namespace {

// From 2^52 on every double is a whole number; below it the whole part fits a long long exactly.
// Rounding here keeps the program off the maths library, which would otherwise be mapped at every
// start for these few lines.
constexpr double kAllWhole = 4503599627370496.0;

enum class Halves { kToEven, kAwayFromZero };

double RoundToWhole(double value, Halves halves) {
  if (!(std::fabs(value) < kAllWhole)) return value;  // NaN, infinities and whole numbers
  const auto whole = static_cast<long long>(value);   // toward zero
  const double rest = std::fabs(value - static_cast<double>(whole));  // exact
  long long nearest = whole;
  const bool up =
      rest > 0.5 || (rest == 0.5 && (halves == Halves::kAwayFromZero || whole % 2 != 0));
  if (up) nearest += value < 0 ? -1 : 1;
  // The sign of the value stays, -0.3 giving -0 as the library functions do.
  return std::copysign(static_cast<double>(nearest), value);
}

// The nearest integer of the type, halves to even, limited to the type's range; NaN gives 0.
template <typename Integer>
Integer LimitToInteger(double value) {
  if (std::isnan(value)) return 0;
  const double r = RoundHalfEven(value);
  if (r <= std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  if (r >= std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(r);
}

}  // namespace

double RoundHalfEven(double value) {
  return RoundToWhole(value, Halves::kToEven);
}

double RoundHalfAwayFromZero(double value) {
  return RoundToWhole(value, Halves::kAwayFromZero);
}

std::optional<long long> RoundToIntegerWithin(double value, long long min, long long max) {
  if (std::isnan(value)) return std::nullopt;
  const double r = RoundHalfEven(value);
  // 2^63 and beyond have no long long; the bounds themselves may not be doubles exactly.
  constexpr double kBeyond = 9223372036854775808.0;
  if (r >= kBeyond || r < -kBeyond) return std::nullopt;
  const auto n = static_cast<long long>(r);
  if (n < min || n > max) return std::nullopt;
  return n;
}

std::int16_t ToInt16(double value) {
  return LimitToInteger<std::int16_t>(value);
}
std::int32_t ToInt32(double value) {
  return LimitToInteger<std::int32_t>(value);
}

float ToSingle(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value >= kMax) return std::numeric_limits<float>::max();
  if (value <= -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

double ToFiniteDouble(double value) {
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

}  // namespace albumist
