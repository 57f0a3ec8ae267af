#pragma once
// The two configuration records that head the configuration file and every worksheet file.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/little_endian.h"

namespace albumist {

class SettingsRecord {
 public:
  static constexpr int kSize = 128;
  static constexpr int kVersionText = 0, kVersionTextWidth = 3;
  static constexpr int kFiller1 = 3;
  static constexpr int kReservedWord = 5;
  static constexpr int kStampCount = 7;
  static constexpr int kFiller2 = 9;
  static constexpr int kUserTypeNames = 25, kUserTypeNameWidth = 13;
  static constexpr int kUserConditionNames = 64, kUserConditionNameWidth = 10;
  static constexpr int kFiller3 = 94;

  std::array<std::uint8_t, kSize> bytes{};

  std::string_view versionText() const { return Text(kVersionText, kVersionTextWidth); }
  void setVersionText(std::string_view v) { StoreText(&bytes[kVersionText], kVersionTextWidth, v); }
  std::int16_t reservedWord() const { return LoadI16(&bytes[kReservedWord]); }
  void setReservedWord(std::int16_t v) { StoreI16(&bytes[kReservedWord], v); }
  std::int16_t stampCount() const { return LoadI16(&bytes[kStampCount]); }
  void setStampCount(std::int16_t v) { StoreI16(&bytes[kStampCount], v); }
  // n = 0..2
  std::string_view userTypeName(int n) const {
    return Text(kUserTypeNames + n * kUserTypeNameWidth, kUserTypeNameWidth);
  }
  void setUserTypeName(int n, std::string_view v) {
    StoreText(&bytes[kUserTypeNames + n * kUserTypeNameWidth], kUserTypeNameWidth, v);
  }
  std::string_view userConditionName(int n) const {
    return Text(kUserConditionNames + n * kUserConditionNameWidth, kUserConditionNameWidth);
  }
  void setUserConditionName(int n, std::string_view v) {
    StoreText(&bytes[kUserConditionNames + n * kUserConditionNameWidth], kUserConditionNameWidth,
              v);
  }

  friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;

 private:
  std::string_view Text(int offset, int width) const {
    return {reinterpret_cast<const char*>(&bytes[offset]), static_cast<std::size_t>(width)};
  }
};

class PrinterRecord {
 public:
  static constexpr int kSize = 128;
  static constexpr int kActivePrinter = 0;
  static constexpr int kEntries = 2, kEntrySize = 38;
  static constexpr int kLabelWidth = 8, kCodesWidth = 30;
  static constexpr int kFiller4 = 116;

  std::array<std::uint8_t, kSize> bytes{};

  std::int16_t activePrinter() const { return LoadI16(&bytes[kActivePrinter]); }
  void setActivePrinter(std::int16_t v) { StoreI16(&bytes[kActivePrinter], v); }
  // printer = 1..3
  std::string_view label(int printer) const { return Text(EntryOffset(printer), kLabelWidth); }
  void setLabel(int printer, std::string_view v) {
    StoreText(&bytes[EntryOffset(printer)], kLabelWidth, v);
  }
  std::string_view codes(int printer) const {
    return Text(EntryOffset(printer) + kLabelWidth, kCodesWidth);
  }
  void setCodes(int printer, std::string_view v) {
    StoreText(&bytes[EntryOffset(printer) + kLabelWidth], kCodesWidth, v);
  }

  friend bool operator==(const PrinterRecord&, const PrinterRecord&) = default;

 private:
  static int EntryOffset(int printer) { return kEntries + (printer - 1) * kEntrySize; }
  std::string_view Text(int offset, int width) const {
    return {reinterpret_cast<const char*>(&bytes[offset]), static_cast<std::size_t>(width)};
  }
};

static_assert(sizeof(SettingsRecord) == SettingsRecord::kSize);
static_assert(sizeof(PrinterRecord) == PrinterRecord::kSize);
static_assert(SettingsRecord::kFiller3 + 34 == SettingsRecord::kSize);
static_assert(PrinterRecord::kEntries + 3 * PrinterRecord::kEntrySize == PrinterRecord::kFiller4);

}  // namespace albumist
