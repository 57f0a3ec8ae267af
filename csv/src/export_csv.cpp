#include "export_csv.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "columns.h"
#include "csv_table.h"
#include "exchange_numbers.h"
#include "exchange_text.h"
#include "platform/little_endian.h"

namespace albumist::exchange {
namespace {

OutField Number(std::string text) {
  return {OutField::kPlain, std::move(text)};
}

// All-zero bytes are what a field never typed into holds; such a cell is left empty, as the
// worksheet leaves it blank. A negative zero keeps its sign so that it reads back the same.
template <typename T>
OutField FloatingCell(T value) {
  if (std::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(value) == 0)
    return {};
  return Number(ShortestText(value));
}

OutField IntegerCell(long long value) {
  if (value == 0) return {};
  return Number(IntegerText(value));
}

OutField CellOf(const StampRecord& line, const Column& column) {
  const std::uint8_t* p = &line.bytes[column.offset];
  switch (column.kind) {
    case ColumnKind::kText: {
      // A first byte NUL marks a field that was never assigned.
      if (p[0] == 0) return {};
      std::string_view raw(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(column.width));
      return {OutField::kText, FieldToCell(raw)};
    }
    case ColumnKind::kMonth:
    case ColumnKind::kInt16:
      return IntegerCell(LoadI16(p));
    case ColumnKind::kInt32:
      return IntegerCell(LoadI32(p));
    case ColumnKind::kSingle:
      return FloatingCell(LoadF32(p));
    case ColumnKind::kDouble:
      return FloatingCell(LoadF64(p));
    case ColumnKind::kTotal:
      // The stored total can be stale; the worksheet recomputes it whenever it shows it.
      return FloatingCell(static_cast<double>(line.numberOwned()) * line.marketValue());
  }
  return {};
}

}  // namespace

std::string ExportCsv(const WorksheetImage& image) {
  std::string out;
  std::vector<OutField> row;
  for (const Column& column : kColumns) row.push_back({OutField::kPlain, std::string(column.name)});
  AppendCsvRow(out, row);
  int last = LastUsedLine(image);
  for (int k = 0; k < last; ++k) {
    row.clear();
    for (const Column& column : kColumns) row.push_back(CellOf(image.lines[k], column));
    AppendCsvRow(out, row);
  }
  return out;
}

}  // namespace albumist::exchange
