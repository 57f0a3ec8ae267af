#include "worksheet_image.h"

#include <algorithm>
#include <cstring>

namespace albumist::exchange {
namespace {

constexpr int kMinimumStampCount = 100;

// The line count of the worksheet that loading this file makes: never below the program's
// smallest worksheet.
int WorksheetLineCount(const SettingsRecord& settings) {
  return std::max<int>(settings.stampCount(), kMinimumStampCount);
}

}  // namespace

std::optional<WorksheetImage> ParseWorksheet(std::string_view bytes) {
  constexpr std::size_t kRecord = StampRecord::kSize;
  if (bytes.size() < 2 * kRecord) return std::nullopt;
  WorksheetImage image;
  std::memcpy(image.settings.bytes.data(), bytes.data(), kRecord);
  std::memcpy(image.printer.bytes.data(), bytes.data() + kRecord, kRecord);
  std::size_t records = bytes.size() / kRecord - 2;
  // The worksheet array holds stampCount + 3 lines, the spare records included.
  std::size_t capacity = static_cast<std::size_t>(WorksheetLineCount(image.settings)) + 3;
  records = std::min(records, capacity);
  image.lines.resize(records);
  for (std::size_t k = 0; k < records; ++k)
    std::memcpy(image.lines[k].bytes.data(), bytes.data() + (k + 2) * kRecord, kRecord);
  return image;
}

int LastUsedLine(const WorksheetImage& image) {
  int last =
      std::min<int>(static_cast<int>(image.lines.size()), WorksheetLineCount(image.settings));
  while (last > 0 && !image.lines[last - 1].IsUsed()) --last;
  return last;
}

std::string SerialiseWorksheet(const WorksheetImage& image) {
  std::string out;
  out.reserve((image.lines.size() + 2) * StampRecord::kSize);
  auto append = [&](const auto& bytes) {
    out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  append(image.settings.bytes);
  append(image.printer.bytes);
  for (const StampRecord& line : image.lines) append(line.bytes);
  return out;
}

}  // namespace albumist::exchange
