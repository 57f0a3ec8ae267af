#include "model/number_limits.h"

#include <cmath>
#include <limits>

namespace albumist {

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double nearest = std::round(value);  // halves away from zero
  if (std::fabs(nearest - value) == 0.5 && std::fmod(nearest, 2.0) != 0) {
    return nearest - std::copysign(1.0, value);
  }
  return nearest;
}

namespace {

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
