#include "worksheet_image.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "model/stm_codec.h"

namespace albumist::exchange {
namespace {

// A stand-alone reader has no worksheet in use; the program's smallest one is what a load into a
// fresh program would never go below.
constexpr int kSmallestStampCount = 100;

}  // namespace

std::optional<WorksheetImage> ParseWorksheet(std::string_view bytes) {
  std::optional<stm::Image> decoded =
      stm::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  kSmallestStampCount);
  if (!decoded) return std::nullopt;
  WorksheetImage image{decoded->settings, decoded->printer, {}};
  const Worksheet& sheet = decoded->sheet;
  image.lines.assign(&sheet[1], &sheet[1] + sheet.LastLine());
  return image;
}

int LastUsedLine(const WorksheetImage& image) {
  int last = static_cast<int>(image.lines.size());
  while (last > 0 && !image.lines[static_cast<std::size_t>(last - 1)].IsUsed()) --last;
  return last;
}

std::string SerialiseWorksheet(const WorksheetImage& image) {
  const std::vector<std::uint8_t> bytes =
      stm::EncodeLines(image.settings, image.printer, image.lines);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace albumist::exchange
