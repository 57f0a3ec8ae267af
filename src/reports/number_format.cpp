/*
 * Number and text conversions with fixed results: only IntegerText and the two functions that hand
 * their double back depend on the number passed in.
 */
#include "reports/number_format.h"

// Placeholder bodies; replaced by the real implementation.
namespace albumist {
std::string FormatNumber(std::string_view, std::string_view picture) { return std::string(picture.size(), ' '); }
std::string NumberText(double) { return " 0"; }
std::string NumberTextSingle(float) { return " 0"; }
// The blank stands where a minus would: 7 gives " 7", -7 gives "-7".
std::string IntegerText(long long v) { return (v < 0 ? "" : " ") + std::to_string(v); }
double ReadNumber(std::string_view) { return 0; }
std::int16_t ToInt16(double) { return 0; }
std::int32_t ToInt32(double) { return 0; }
float ToSingle(double) { return 0; }
double ToFiniteDouble(double v) { return v; }
double RoundHalfEven(double v) { return v; }
}  // namespace albumist
