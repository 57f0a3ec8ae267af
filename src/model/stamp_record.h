#pragma once
// One worksheet line: 128 bytes, the same in memory, in ".Stm" files, in sorting and searching.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/little_endian.h"

namespace albumist {

class StampRecord {
 public:
  static constexpr int kSize = 128;
  // Field offsets and widths.
  static constexpr int kCatalogNo = 0, kCatalogNoWidth = 8;
  static constexpr int kDescription = 8, kDescriptionWidth = 20;
  static constexpr int kCountry = 28, kCountryWidth = 7;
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
  static constexpr int kReserved = 120, kReservedWidth = 8;

  std::array<std::uint8_t, kSize> bytes{};

  // Text fields, raw (NUL bytes of a never-assigned field included).
  std::string_view catalogNo() const { return Text(kCatalogNo, kCatalogNoWidth); }
  std::string_view description() const { return Text(kDescription, kDescriptionWidth); }
  std::string_view country() const { return Text(kCountry, kCountryWidth); }
  std::string_view stampType() const { return Text(kStampType, kStampTypeWidth); }
  std::string_view condition() const { return Text(kCondition, kConditionWidth); }
  std::string_view comment() const { return Text(kComment, kCommentWidth); }
  // Assignments write the whole width: cut, or padded with blanks.
  void setCatalogNo(std::string_view v) { StoreText(&bytes[kCatalogNo], kCatalogNoWidth, v); }
  void setDescription(std::string_view v) { StoreText(&bytes[kDescription], kDescriptionWidth, v); }
  void setCountry(std::string_view v) { StoreText(&bytes[kCountry], kCountryWidth, v); }
  void setStampType(std::string_view v) { StoreText(&bytes[kStampType], kStampTypeWidth, v); }
  void setCondition(std::string_view v) { StoreText(&bytes[kCondition], kConditionWidth, v); }
  void setComment(std::string_view v) { StoreText(&bytes[kComment], kCommentWidth, v); }

  std::int16_t issueMonth() const { return LoadI16(&bytes[kIssueMonth]); }
  std::int16_t issueYear() const { return LoadI16(&bytes[kIssueYear]); }
  float faceValue() const { return LoadF32(&bytes[kFaceValue]); }
  std::int16_t acqMonth() const { return LoadI16(&bytes[kAcqMonth]); }
  std::int16_t acqYear() const { return LoadI16(&bytes[kAcqYear]); }
  std::int32_t numberOwned() const { return LoadI32(&bytes[kNumberOwned]); }
  double purchasePrice() const { return LoadF64(&bytes[kPurchasePrice]); }
  double marketValue() const { return LoadF64(&bytes[kMarketValue]); }
  double totalValue() const { return LoadF64(&bytes[kTotalValue]); }

  void setIssueMonth(std::int16_t v) { StoreI16(&bytes[kIssueMonth], v); }
  void setIssueYear(std::int16_t v) { StoreI16(&bytes[kIssueYear], v); }
  void setFaceValue(float v) { StoreF32(&bytes[kFaceValue], v); }
  void setAcqMonth(std::int16_t v) { StoreI16(&bytes[kAcqMonth], v); }
  void setAcqYear(std::int16_t v) { StoreI16(&bytes[kAcqYear], v); }
  void setNumberOwned(std::int32_t v) { StoreI32(&bytes[kNumberOwned], v); }
  void setPurchasePrice(double v) { StoreF64(&bytes[kPurchasePrice], v); }
  void setMarketValue(double v) { StoreF64(&bytes[kMarketValue], v); }
  void setTotalValue(double v) { StoreF64(&bytes[kTotalValue], v); }

  // A line is used when its catalogue number and its description have both been assigned.
  bool IsUsed() const { return bytes[kCatalogNo] != 0 && bytes[kDescription] != 0; }

  friend bool operator==(const StampRecord&, const StampRecord&) = default;

 private:
  std::string_view Text(int offset, int width) const {
    return {reinterpret_cast<const char*>(&bytes[offset]), static_cast<std::size_t>(width)};
  }
};

static_assert(sizeof(StampRecord) == StampRecord::kSize);
static_assert(StampRecord::kReserved + StampRecord::kReservedWidth == StampRecord::kSize);

}  // namespace albumist
