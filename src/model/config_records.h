/*
 * Keeps each record as one 128-byte block and reads or writes its fields in place at the constant
 * byte offsets declared here. Getters decode from those bytes and setters encode into them through
 * FixedRecord, so no field has a second copy. Text getters return views into the record, which
 * must outlive them and whose later changes show through them.
 */
#pragma once
// The two configuration records that head the configuration file and every worksheet file.
#include <array>
#include <cstdint>
#include <string_view>

#include "model/fixed_record.h"

namespace albumist {

class SettingsRecord : public FixedRecord<128> {
 public:
  static constexpr int kVersionText = 0, kVersionTextWidth = 3;
  static constexpr int kFiller1 = 3;
  static constexpr int kReservedWord = 5;
  static constexpr int kStampCount = 7;
  static constexpr int kFiller2 = 9;
  // Three names of 13 bytes take bytes 25 to 63 and three of 10 bytes take 64 to 93. An index of 3
  // would run into the field that follows.
  static constexpr int kUserTypeNames = 25, kUserTypeNameWidth = 13;
  static constexpr int kUserConditionNames = 64, kUserConditionNameWidth = 10;
  static constexpr int kFiller3 = 94;

  std::string_view versionText() const { return Text(kVersionText, kVersionTextWidth); }
  void setVersionText(std::string_view v) { SetText(kVersionText, kVersionTextWidth, v); }
  std::int16_t reservedWord() const { return I16(kReservedWord); }
  void setReservedWord(std::int16_t v) { SetI16(kReservedWord, v); }
  std::int16_t stampCount() const { return I16(kStampCount); }
  void setStampCount(std::int16_t v) { SetI16(kStampCount, v); }
  // n = 0..2
  std::string_view userTypeName(int n) const {
    return Text(kUserTypeNames + n * kUserTypeNameWidth, kUserTypeNameWidth);
  }
  void setUserTypeName(int n, std::string_view v) {
    SetText(kUserTypeNames + n * kUserTypeNameWidth, kUserTypeNameWidth, v);
  }
  std::string_view userConditionName(int n) const {
    return Text(kUserConditionNames + n * kUserConditionNameWidth, kUserConditionNameWidth);
  }
  void setUserConditionName(int n, std::string_view v) {
    SetText(kUserConditionNames + n * kUserConditionNameWidth, kUserConditionNameWidth, v);
  }

  // Compares the raw bytes, fillers included: a name field of NULs and one of blanks are unequal.
  friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

class PrinterRecord : public FixedRecord<128> {
 public:
  static constexpr int kActivePrinter = 0;
  static constexpr int kEntries = 2, kEntrySize = 38;
  static constexpr int kLabelWidth = 8, kCodesWidth = 30;
  static constexpr int kFiller4 = 116;

  std::int16_t activePrinter() const { return I16(kActivePrinter); }
  void setActivePrinter(std::int16_t v) { SetI16(kActivePrinter, v); }
  // printer = 1..3
  std::string_view label(int printer) const { return Text(EntryOffset(printer), kLabelWidth); }
  void setLabel(int printer, std::string_view v) { SetText(EntryOffset(printer), kLabelWidth, v); }
  std::string_view codes(int printer) const {
    return Text(EntryOffset(printer) + kLabelWidth, kCodesWidth);
  }
  void setCodes(int printer, std::string_view v) {
    SetText(EntryOffset(printer) + kLabelWidth, kCodesWidth, v);
  }

  friend bool operator==(const PrinterRecord&, const PrinterRecord&) = default;

 private:
  // Printers count from 1: printer 2 starts at 2 + 1 * 38 = 40, and its codes at 48.
  static int EntryOffset(int printer) { return kEntries + (printer - 1) * kEntrySize; }
};

// A data member added beside the inherited bytes would make the object larger than its record and
// stop the build here.
static_assert(sizeof(SettingsRecord) == SettingsRecord::kSize);
static_assert(sizeof(PrinterRecord) == PrinterRecord::kSize);
static_assert(SettingsRecord::kFiller3 + 34 == SettingsRecord::kSize);
// The third entry must end where the filler starts: 2 + 3 * 38 = 116.
static_assert(PrinterRecord::kEntries + 3 * PrinterRecord::kEntrySize == PrinterRecord::kFiller4);

}  // namespace albumist
