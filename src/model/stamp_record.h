/*
 * Gives typed access to a stamp line kept as one flat run of bytes inherited from FixedRecord.
 * Each getter and its setter share an offset constant, so a value lives only in those bytes and
 * nothing has to be converted when a record is loaded, saved or compared. The offsets are the file
 * layout itself: moving or widening a field makes existing files read wrongly.
 */
#pragma once
// One worksheet line: 128 bytes, the same in memory, in ".Stm" files, in sorting and searching.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/fixed_record.h"

namespace albumist {

class StampRecord : public FixedRecord<128> {
 public:
  // Field offsets and widths.
  static constexpr int kCatalogNo = 0, kCatalogNoWidth = 8;
  static constexpr int kDescription = 8, kDescriptionWidth = 20;
  static constexpr int kCountry = 28, kCountryWidth = 7;
  // The fields are packed without gaps, so numbers fall on odd offsets (35, 37, 39). They must go
  // through the accessors, not through a cast pointer.
  static constexpr int kIssueMonth = 35;
  static constexpr int kIssueYear = 37;
  static constexpr int kFaceValue = 39;
  static constexpr int kAcqMonth = 43;
  static constexpr int kAcqYear = 45;
  static constexpr int kStampType = 47, kStampTypeWidth = 15;
  static constexpr int kCondition = 62, kConditionWidth = 10;
  static constexpr int kNumberOwned = 72;
  static constexpr int kPurchasePrice = 76;
  static constexpr int kMarketValue = 84;
  static constexpr int kTotalValue = 92;
  static constexpr int kComment = 100, kCommentWidth = 20;
  // No accessor here touches these bytes, yet they count: a nonzero one keeps the statistics from
  // treating the record as holding nothing.
  static constexpr int kReserved = 120, kReservedWidth = 8;

  // Text fields, raw (NUL bytes of a never-assigned field included).
  std::string_view catalogNo() const { return Text(kCatalogNo, kCatalogNoWidth); }
  std::string_view description() const { return Text(kDescription, kDescriptionWidth); }
  std::string_view country() const { return Text(kCountry, kCountryWidth); }
  std::string_view stampType() const { return Text(kStampType, kStampTypeWidth); }
  std::string_view condition() const { return Text(kCondition, kConditionWidth); }
  std::string_view comment() const { return Text(kComment, kCommentWidth); }
  // Assignments write the whole width: cut, or padded with blanks.
  void setCatalogNo(std::string_view v) { SetText(kCatalogNo, kCatalogNoWidth, v); }
  // An empty text still writes 20 blanks, so the first byte becomes nonzero and IsUsed takes the
  // description as assigned.
  void setDescription(std::string_view v) { SetText(kDescription, kDescriptionWidth, v); }
  void setCountry(std::string_view v) { SetText(kCountry, kCountryWidth, v); }
  void setStampType(std::string_view v) { SetText(kStampType, kStampTypeWidth, v); }
  void setCondition(std::string_view v) { SetText(kCondition, kConditionWidth, v); }
  void setComment(std::string_view v) { SetText(kComment, kCommentWidth, v); }

  std::int16_t issueMonth() const { return I16(kIssueMonth); }
  // Zero or less counts as not filled in; the statistics put such a line under "(none)".
  std::int16_t issueYear() const { return I16(kIssueYear); }
  float faceValue() const { return F32(kFaceValue); }
  std::int16_t acqMonth() const { return I16(kAcqMonth); }
  std::int16_t acqYear() const { return I16(kAcqYear); }
  std::int32_t numberOwned() const { return I32(kNumberOwned); }
  double purchasePrice() const { return F64(kPurchasePrice); }
  double marketValue() const { return F64(kMarketValue); }
  // Stored apart from its factors: setting the number owned or the market value leaves it as it
  // was. LineValue multiplies the two afresh.
  double totalValue() const { return F64(kTotalValue); }

  void setIssueMonth(std::int16_t v) { SetI16(kIssueMonth, v); }
  void setIssueYear(std::int16_t v) { SetI16(kIssueYear, v); }
  void setFaceValue(float v) { SetF32(kFaceValue, v); }
  void setAcqMonth(std::int16_t v) { SetI16(kAcqMonth, v); }
  void setAcqYear(std::int16_t v) { SetI16(kAcqYear, v); }
  void setNumberOwned(std::int32_t v) { SetI32(kNumberOwned, v); }
  void setPurchasePrice(double v) { SetF64(kPurchasePrice, v); }
  void setMarketValue(double v) { SetF64(kMarketValue, v); }
  void setTotalValue(double v) { SetF64(kTotalValue, v); }

  // A line is used when its catalogue number and its description have both been assigned.
  bool IsUsed() const { return bytes[kCatalogNo] != 0 && bytes[kDescription] != 0; }

  friend bool operator==(const StampRecord&, const StampRecord&) = default;
};

// The codec treats consecutive records as one byte run, so a data member added here would shift
// every later line.
static_assert(sizeof(StampRecord) == StampRecord::kSize);
static_assert(StampRecord::kReserved + StampRecord::kReservedWidth == StampRecord::kSize);

}  // namespace albumist
