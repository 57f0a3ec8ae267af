#pragma once
// What the program's fixed-layout records share: their bytes, and little-endian numbers and
// fixed-width texts at given offsets.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/little_endian.h"

namespace albumist {

template <int Size>
struct FixedRecord {
  static constexpr int kSize = Size;
  std::array<std::uint8_t, Size> bytes{};

  friend bool operator==(const FixedRecord&, const FixedRecord&) = default;

 protected:
  // Raw: NUL bytes of a never-assigned field included.
  std::string_view Text(int offset, int width) const {
    return {reinterpret_cast<const char*>(&bytes[offset]), static_cast<std::size_t>(width)};
  }
  // The whole width is written: cut, or padded with blanks.
  void SetText(int offset, int width, std::string_view v) {
    StoreText(&bytes[offset], static_cast<std::size_t>(width), v);
  }
  std::int16_t I16(int offset) const { return LoadI16(&bytes[offset]); }
  void SetI16(int offset, std::int16_t v) { StoreI16(&bytes[offset], v); }
  std::int32_t I32(int offset) const { return LoadI32(&bytes[offset]); }
  void SetI32(int offset, std::int32_t v) { StoreI32(&bytes[offset], v); }
  float F32(int offset) const { return LoadF32(&bytes[offset]); }
  void SetF32(int offset, float v) { StoreF32(&bytes[offset], v); }
  double F64(int offset) const { return LoadF64(&bytes[offset]); }
  void SetF64(int offset, double v) { StoreF64(&bytes[offset], v); }
};

}  // namespace albumist
