#pragma once
// The layout of the screen library shared by its reader (the help viewer) and its writer (the
// build-time compiler): 37-byte records from the file's first byte, record 1 a header that is
// never read, the index from record 2 (at most 100 entries, ending at the first blank name), and
// each screen's cells in run-mark encoding somewhere after the index.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace albumist {

inline constexpr int kLibraryRecordSize = 37;
inline constexpr int kLibraryIndexRecords = 100;  // records 2..101
inline constexpr int kScreenNameWidth = 8;
inline constexpr int kScreenDescriptionWidth = 15;
inline constexpr Cell kRunMark = 26;
inline constexpr int kLongestRun = 80;

// One index record as stored; the texts keep their blank padding.
struct LibraryIndexEntry {
  std::string name;
  std::string description;
  std::int32_t position = 0;  // 1-based byte position of the first data byte
  int top = 0, left = 0, bottom = 0, right = 0;
  std::uint16_t reserved = 0;
};

using LibraryRecord = std::array<std::uint8_t, kLibraryRecordSize>;

LibraryRecord PackIndexEntry(const LibraryIndexEntry& entry);
LibraryIndexEntry UnpackIndexEntry(const std::uint8_t* record);

// Encodes a rectangle's cells, given row after row with `width` cells a row. Runs that save space
// (and every cell equal to the run mark, which could not stand alone) become run mark, count, cell;
// no run crosses a row end. nullopt when a cell equal to the run mark has no equal neighbour.
std::optional<std::vector<Cell>> EncodeScreenCells(const std::vector<Cell>& cells, int width);

// True when `count` encoded elements fill a rectangle of rows x width exactly as RestoreArea
// reads them: each run 1-80 long and inside its row, and no row left short.
bool EncodedCellsFillRectangle(const Cell* data, std::size_t count, int rows, int width);

}  // namespace albumist
