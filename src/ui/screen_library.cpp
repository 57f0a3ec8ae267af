/*
 * Converts index entries to and from their fixed byte layout, and turns screen cells into run-mark
 * data whose shape can be checked. Packing and unpacking share one set of offsets, so a field
 * moved for one moves for the other. The encoder and the checker share the mark and the run limit:
 * what EncodeScreenCells returns for full rows passes EncodedCellsFillRectangle at the same width.
 */
#include "ui/screen_library.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

namespace albumist {

namespace {
constexpr int kNameOffset = 0;
constexpr int kDescriptionOffset = 8;
constexpr int kPositionOffset = 23;
constexpr int kTopOffset = 27, kLeftOffset = 28, kBottomOffset = 29, kRightOffset = 30;
constexpr int kReservedOffset = 31;
// A run costs three elements, so shorter runs are cheaper written out.
constexpr int kShortestWorthwhileRun = 4;
}  // namespace

LibraryRecord PackIndexEntry(const LibraryIndexEntry& entry) {
  // The braces zero the record, so bytes 33 to 36, which no field covers, are stored as 0.
  LibraryRecord r{};
  StoreText(&r[kNameOffset], kScreenNameWidth, entry.name);
  StoreText(&r[kDescriptionOffset], kScreenDescriptionWidth, entry.description);
  StoreI32(&r[kPositionOffset], entry.position);
  r[kTopOffset] = static_cast<std::uint8_t>(entry.top);
  r[kLeftOffset] = static_cast<std::uint8_t>(entry.left);
  r[kBottomOffset] = static_cast<std::uint8_t>(entry.bottom);
  r[kRightOffset] = static_cast<std::uint8_t>(entry.right);
  StoreU16(&r[kReservedOffset], entry.reserved);
  return r;
}

// Reads as far as byte 32 without a length check, so the caller must supply a whole record.
LibraryIndexEntry UnpackIndexEntry(const std::uint8_t* record) {
  LibraryIndexEntry e;
  e.name.assign(reinterpret_cast<const char*>(record + kNameOffset), kScreenNameWidth);
  e.description.assign(reinterpret_cast<const char*>(record + kDescriptionOffset),
                       kScreenDescriptionWidth);
  e.position = LoadI32(record + kPositionOffset);
  e.top = record[kTopOffset];
  e.left = record[kLeftOffset];
  e.bottom = record[kBottomOffset];
  e.right = record[kRightOffset];
  e.reserved = LoadU16(record + kReservedOffset);
  return e;
}

std::optional<std::vector<Cell>> EncodeScreenCells(const std::vector<Cell>& cells, int width) {
  std::vector<Cell> out;
  if (width < 1) return out;
  for (std::size_t rowStart = 0; rowStart < cells.size(); rowStart += width) {
    std::size_t rowEnd = std::min(cells.size(), rowStart + static_cast<std::size_t>(width));
    std::size_t i = rowStart;
    while (i < rowEnd) {
      std::size_t n = 1;
      while (i + n < rowEnd && cells[i + n] == cells[i] && n < kLongestRun) ++n;
      bool mark = cells[i] == kRunMark;
      // Three equal blanks are copied as they are, 80 become mark, 80, blank. Two marks already
      // need a run, since a bare mark would be read as the start of one.
      if (n >= kShortestWorthwhileRun || (mark && n >= 2)) {
        out.insert(out.end(), {kRunMark, static_cast<Cell>(n), cells[i]});
        i += n;
      } else if (mark) {
        return std::nullopt;
      } else {
        out.insert(out.end(), cells.begin() + static_cast<std::ptrdiff_t>(i),
                   cells.begin() + static_cast<std::ptrdiff_t>(i + n));
        i += n;
      }
    }
  }
  return out;
}

bool EncodedCellsFillRectangle(const Cell* data, std::size_t count, int rows, int width) {
  std::size_t e = 0;
  for (int r = 0; r < rows; ++r) {
    int remaining = width;
    while (remaining > 0) {
      if (e >= count) return false;
      Cell cell = data[e++];
      if (cell != kRunMark) {
        --remaining;
        continue;
      }
      if (e + 2 > count) return false;
      // Read as signed, a count of 65535 becomes -1 and fails the range test below.
      int n = static_cast<std::int16_t>(data[e]);
      e += 2;
      if (n < 1 || n > kLongestRun || n > remaining) return false;
      remaining -= n;
    }
  }
  // Elements left over after the last row are not looked at.
  return true;
}

}  // namespace albumist
