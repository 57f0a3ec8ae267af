/*
 * Converts between a worksheet file's bytes and the settings, printer and line records. Decode
 * settles the line count first, builds a worksheet of that size, copies the records in and clears
 * an incomplete last one. Encode finds the last used line, raises the stored count if needed and
 * leaves the writing to EncodeLines.
 */
#include "model/stm_codec.h"

#include <algorithm>
#include <cstring>

namespace albumist::stm {
namespace {

// The count is tested before the cast, since a negative one would become a huge size.
std::span<std::uint8_t> RecordBytes(StampRecord* first, int count) {
  if (count <= 0) return {};
  return {first->bytes.data(), static_cast<std::size_t>(count) * kRecordSize};
}

}  // namespace

bool IsPossibleSettingsRecord(const SettingsRecord& settings) {
  if (settings.stampCount() < 0) return false;
  for (char c : settings.versionText()) {
    // Through unsigned char, so that bytes from 0x80 up do not turn negative and pass for control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte != 0 && byte < 0x20) return false;
  }
  return true;
}

int LoadedStampCount(int fileStampCount, int stampCountInUse) {
  return std::max({fileStampCount, stampCountInUse, 0});
}

std::span<std::uint8_t> LineArea(Worksheet& sheet) {
  return RecordBytes(&sheet[1], sheet.LastLine());
}

int KeepWholeLines(Worksheet& sheet, std::size_t received) {
  const std::span<std::uint8_t> area = LineArea(sheet);
  received = std::min(received, area.size());
  const std::size_t whole = received / kRecordSize;
  // With 300 bytes received, two records are whole and bytes 256 to 299 are zeroed; what lies
  // beyond is left alone.
  std::fill(area.begin() + static_cast<std::ptrdiff_t>(whole * kRecordSize),
            area.begin() + static_cast<std::ptrdiff_t>(received), std::uint8_t{0});
  return static_cast<int>(whole);
}

int SavedStampCount(int stampCount, int lastUsedLine) {
  if (stampCount >= lastUsedLine) return stampCount;
  return std::min(lastUsedLine + 5, kLargestStampCount);
}

std::span<const std::uint8_t> LineBytes(const Worksheet& sheet, int last) {
  last = std::min(last, sheet.LastLine());
  if (last <= 0) return {};
  return {sheet[1].bytes.data(), static_cast<std::size_t>(last) * kRecordSize};
}

std::optional<Image> Decode(std::span<const std::uint8_t> bytes, int stampCountInUse) {
  // Also keeps the unsigned subtraction of kHeadSize below from wrapping round.
  if (bytes.size() < kHeadSize) return std::nullopt;
  SettingsRecord settings;
  PrinterRecord printer;
  std::memcpy(settings.bytes.data(), bytes.data(), SettingsRecord::kSize);
  std::memcpy(printer.bytes.data(), bytes.data() + SettingsRecord::kSize, PrinterRecord::kSize);
  const int count = LoadedStampCount(settings.stampCount(), stampCountInUse);
  // The settings must state the size the worksheet is built with, not the file's smaller count.
  settings.setStampCount(static_cast<std::int16_t>(count));
  Image image{settings, printer, Worksheet(count)};
  const std::span<std::uint8_t> area = LineArea(image.sheet);
  const std::size_t received = std::min(area.size(), bytes.size() - kHeadSize);
  std::memcpy(area.data(), bytes.data() + kHeadSize, received);
  KeepWholeLines(image.sheet, received);
  return image;
}

std::vector<std::uint8_t> Encode(const SettingsRecord& settings, const PrinterRecord& printer,
                                 const Worksheet& sheet) {
  const int last = FindLastUsedLine(sheet);
  // The raised count goes into a copy; the caller's settings stay unchanged.
  SettingsRecord stored = settings;
  stored.setStampCount(static_cast<std::int16_t>(SavedStampCount(settings.stampCount(), last)));
  return EncodeLines(stored, printer,
                     std::span<const StampRecord>(&sheet[1], static_cast<std::size_t>(last)));
}

// Writes the stampCount as given, so the caller must have made it large enough for the lines.
std::vector<std::uint8_t> EncodeLines(const SettingsRecord& settings, const PrinterRecord& printer,
                                      std::span<const StampRecord> lines) {
  std::vector<std::uint8_t> out;
  out.reserve(kHeadSize + lines.size() * kRecordSize);
  out.insert(out.end(), settings.bytes.begin(), settings.bytes.end());
  out.insert(out.end(), printer.bytes.begin(), printer.bytes.end());
  for (const StampRecord& line : lines) out.insert(out.end(), line.bytes.begin(), line.bytes.end());
  return out;
}

}  // namespace albumist::stm
