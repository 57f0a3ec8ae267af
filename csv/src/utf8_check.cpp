#include "utf8_check.h"

#include "csv_place.h"
#include "exchange_text.h"

namespace albumist::exchange {
namespace {

std::optional<std::size_t> FirstBadByte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII is by far the most common byte; it needs no decoding.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t at = i;
    if (!DecodeUtf8(text, i)) return at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Utf8Fault> FindNonUtf8(std::string_view text, char delimiter) {
  std::optional<std::size_t> bad = FirstBadByte(text);
  if (!bad) return std::nullopt;
  const CsvPlace place = LocateInCsv(text, *bad, delimiter);
  return Utf8Fault{*bad, place.row, place.field};
}

}  // namespace albumist::exchange
