#include "model/worksheet.h"

#include <algorithm>
#include <cstring>

namespace albumist {
namespace {

// A record range [first, first + count] is moved by one record; keep every touched record inside
// the array whatever the caller passes.
int ClampedCount(const Worksheet& sheet, int first, int count) {
  if (first < 0 || count <= 0) return 0;
  return std::max(0, std::min(count, sheet.UpperBound() - first));
}

}  // namespace

int FindLastUsedLine(const Worksheet& sheet) {
  for (int line = sheet.LastLine(); line >= 1; --line) {
    if (sheet[line].IsUsed()) return line;
  }
  return 0;
}

void ShiftRecordsUp(Worksheet& sheet, int first, int size, int count) {
  // The array holds 128-byte records only; any other record size names no records of it.
  count = ClampedCount(sheet, first, count);
  if (count == 0 || size != StampRecord::kSize) return;
  // Records are contiguous, so one overlapping move does what a piecewise copy would.
  auto* base = reinterpret_cast<unsigned char*>(sheet.data());
  std::memmove(base + static_cast<std::size_t>(first) * StampRecord::kSize,
               base + static_cast<std::size_t>(first + 1) * StampRecord::kSize,
               static_cast<std::size_t>(count) * StampRecord::kSize);
}

void ShiftRecordsDown(Worksheet& sheet, int first, int size, int count) {
  count = ClampedCount(sheet, first, count);
  if (count == 0 || size != StampRecord::kSize) return;
  auto* base = reinterpret_cast<unsigned char*>(sheet.data());
  std::memmove(base + static_cast<std::size_t>(first + 1) * StampRecord::kSize,
               base + static_cast<std::size_t>(first) * StampRecord::kSize,
               static_cast<std::size_t>(count) * StampRecord::kSize);
}

}  // namespace albumist
