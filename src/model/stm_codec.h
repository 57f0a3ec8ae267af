#pragma once
// The ".Stm" worksheet file as bytes. A file of 128-byte records with no header, count or
// trailer: record 1 is the settings record, record 2 the printer record, record k + 2 worksheet
// line k. Every record is its 128 bytes exactly as held in memory.
//
// Pure: no files, no screen. The program reads and writes through its own file calls (with their
// retries) and uses these functions for what goes where; albumist-csv decodes and encodes whole
// images.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/config_records.h"
#include "model/stamp_record.h"
#include "model/worksheet.h"

namespace albumist::stm {

inline constexpr std::size_t kRecordSize = StampRecord::kSize;
// The two configuration records that head every file.
inline constexpr std::size_t kHeadSize = SettingsRecord::kSize + PrinterRecord::kSize;
// The largest stampCount a file can state.
inline constexpr int kLargestStampCount = 32767;

// Byte offset of worksheet line `line`'s record.
constexpr std::uint64_t LineOffset(int line) {
  return kHeadSize + static_cast<std::uint64_t>(line - 1) * kRecordSize;
}

// --- Loading -------------------------------------------------------------------------------

// Whether a file of `size` bytes can be a worksheet: the two configuration records and whole
// line records.
constexpr bool IsWorksheetSize(std::uint64_t size) {
  return size >= kHeadSize && size % kRecordSize == 0;
}
// The line records a worksheet file of `size` bytes holds.
constexpr std::uint64_t LineRecordCount(std::uint64_t size) {
  return size < kHeadSize ? 0 : (size - kHeadSize) / kRecordSize;
}
// False for a settings record no worksheet file holds: a negative stampCount, or control
// characters in the version text (a text file, or random bytes, taken for a worksheet).
bool IsPossibleSettingsRecord(const SettingsRecord& settings);

// The stampCount of the worksheet a load makes: the file's, but never below the one in use
// (loading never makes the worksheet smaller). No upper limit; never negative.
int LoadedStampCount(int fileStampCount, int stampCountInUse);

// Where the line records are read to: lines 1 .. LastLine() of the array itself, contiguous as in
// the file from LineOffset(1) on. The spare records after the last line are not part of it, so a
// file holding more records than its stampCount leaves them zero (they are the template of
// inserted lines).
std::span<std::uint8_t> LineArea(Worksheet& sheet);

// After `received` bytes were read into LineArea of a fresh (all-zero) worksheet: only whole
// records count, so the bytes of a trailing partial record are cleared again. Returns the number
// of lines that received a record.
int KeepWholeLines(Worksheet& sheet, std::size_t received);

// --- Saving --------------------------------------------------------------------------------

// The stampCount a save stores with `lastUsedLine` lines: unchanged when it holds them, otherwise
// raised to lastUsedLine + 5 (at most kLargestStampCount), so a file never holds more line records
// than its own stampCount.
int SavedStampCount(int stampCount, int lastUsedLine);

// The records of lines 1 .. last as they lie in the array: the file's bytes from LineOffset(1) on,
// without a copy. Empty for last <= 0.
std::span<const std::uint8_t> LineBytes(const Worksheet& sheet, int last);

// --- Whole images (albumist-csv, tests) ----------------------------------------------------

struct Image {
  SettingsRecord settings;  // as a load leaves it: its stampCount is the LoadedStampCount
  PrinterRecord printer;    // as stored (the program's load keeps its own printer record)
  Worksheet sheet;          // LoadedStampCount lines, filled as the program's load fills them
};

// A file image decoded as the program loads it while `stampCountInUse` is the worksheet's size:
// the records, and lines 1 .. LoadedStampCount from record 3 on, whole records only. Nothing when
// the image is shorter than the two configuration records (the program keeps the missing bytes of
// its records in memory instead; a stand-alone reader has none).
std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int stampCountInUse);

// The image a save writes: the two records, then lines 1 .. FindLastUsedLine(sheet); the stored
// stampCount is SavedStampCount of the settings' own.
std::vector<std::uint8_t> Encode(const SettingsRecord& settings, const PrinterRecord& printer,
                                 const Worksheet& sheet);

// The image of the two records followed by `lines` as they are, each one worksheet line from line
// 1 on: for a writer that decides itself which lines belong to the file.
std::vector<std::uint8_t> EncodeLines(const SettingsRecord& settings, const PrinterRecord& printer,
                                      std::span<const StampRecord> lines);

}  // namespace albumist::stm
