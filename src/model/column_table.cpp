#include "model/column_table.h"

#include "model/number_format.h"
#include "model/number_limits.h"
#include "platform/little_endian.h"

namespace albumist {
namespace {

const std::uint8_t* FieldAt(const StampRecord& r, const ColumnRow& c) {
  return &r.bytes[static_cast<std::size_t>(c.offset)];
}
std::uint8_t* FieldAt(StampRecord& r, const ColumnRow& c) {
  return &r.bytes[static_cast<std::size_t>(c.offset)];
}

// A number text without its sign position (a blank for values >= 0).
std::string WithoutLeadingBlank(std::string text) {
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// Each page of the right pane starts where the first page does, after the left pane.
constexpr PerColumn<int> kColumnStarts = [] {
  PerColumn<int> starts{};
  int p = 0;
  int rightPaneStart = 0;
  int page = 0;
  for (Column c : kAllColumns) {
    const ColumnRow& row = RowOf(c);
    if (row.page == 1 && rightPaneStart == 0) rightPaneStart = p;
    if (row.page > 1 && row.page != page) p = rightPaneStart;
    page = row.page;
    starts[c] = p + 1;
    p += row.width + 1;
  }
  return starts;
}();

// `d` rounded to at most `significant` digits, halves away from zero.
NumberDigits RoundedDigits(NumberDigits d, int significant) {
  if (d.count <= significant) return d;
  const bool up = d.At(significant) >= 5;
  d.count = significant;
  for (int i = significant - 1; up && i >= 0; --i) {
    char& digit = d.digits[static_cast<std::size_t>(i)];
    if (digit != '9') {
      ++digit;
      break;
    }
    digit = '0';
    if (i == 0) {  // 9.99 became 10.0
      d.digits[0] = '1';
      d.count = 1;
      ++d.pointAt;
    }
  }
  while (d.count > 0 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  return d;
}

// The number text of a double with the fewest of its 16 digits that still read back to the
// same value. Its 16-digit text can name a neighbour of a short decimal (9.2 is stored as
// 9.199999999999999...): so offered, a typed price survives F2 and Enter unchanged.
std::string ShortestDoubleText(double value, const NumberDigits& digits) {
  for (int significant = 1; significant < 16; ++significant) {
    const std::string text = NumberTextOf(RoundedDigits(digits, significant), 16, 'D');
    if (ReadNumber(text) == value) return text;
  }
  return NumberTextOf(digits, 16, 'D');
}

}  // namespace

ColumnTable MakeColumnTable() {
  ColumnTable t;
  for (Column c : kAllColumns) {
    t.columnWidth[c] = RowOf(c).width;
    t.columnStart[c] = kColumnStarts[c];
    t.columnPicture[c] = std::string(RowOf(c).picture);
  }
  t.totalsPicture = "########,.##";
  return t;
}

std::string PageHeading(int page, int line) {
  constexpr char kBar = '\xB3';  // "│"
  // Page 1 is written from the left pane's first column, the others from the right pane's.
  const int from = page == 1 ? kColumnStarts[kFirstColumn] : kColumnStarts[FirstColumnOfPage(1)];
  std::string text(page == 1 ? 78 : 48, ' ');
  for (Column c : kAllColumns) {
    if (PaneOf(c) != page) continue;
    const ColumnRow& row = RowOf(c);
    const auto at = static_cast<std::size_t>(kColumnStarts[c] - from);
    const std::string_view heading = line == 1 ? row.heading1 : row.heading2;
    text.replace(at, heading.size(), heading);
    // The bar stands between two columns of the same line of headings, never after the last.
    const auto after = at + static_cast<std::size_t>(row.width);
    const bool lastOfPage = c == kLastColumn || RowOf(NextColumn(c)).page > PaneOf(c);
    if (!row.headedWithNext && !lastOfPage && after < text.size()) text[after] = kBar;
  }
  return text;
}

std::string_view ColumnField(const StampRecord& r, Column column) {
  const ColumnRow& c = RowOf(column);
  return {reinterpret_cast<const char*>(FieldAt(r, c)), static_cast<std::size_t>(c.fieldWidth)};
}

NumberDigits StoredNumberDigits(const StampRecord& r, Column column) {
  const ColumnRow& c = RowOf(column);
  switch (c.kind) {
    case ColumnKind::kInt16:
      return IntegerDigits(LoadI16(FieldAt(r, c)));
    case ColumnKind::kInt32:
      return IntegerDigits(LoadI32(FieldAt(r, c)));
    case ColumnKind::kSingle:
      return SingleDigits(LoadF32(FieldAt(r, c)));
    case ColumnKind::kDouble:
    case ColumnKind::kTotal:
      return DoubleDigits(LoadF64(FieldAt(r, c)));
    default:
      return {};
  }
}

std::string StoredNumberText(const StampRecord& r, Column column) {
  const ColumnKind kind = RowOf(column).kind;
  if (IsTextKind(kind) || kind == ColumnKind::kPercent) return {};
  // An integer field's text never needs the exponent: 16 digits hold every 32-bit value.
  if (kind == ColumnKind::kSingle) return NumberTextOf(StoredNumberDigits(r, column), 7, 'E');
  if (kind == ColumnKind::kDouble) {
    const double value = LoadF64(FieldAt(r, RowOf(column)));
    return ShortestDoubleText(value, StoredNumberDigits(r, column));
  }
  return NumberTextOf(StoredNumberDigits(r, column), 16, 'D');
}

std::string FetchColumnText(const StampRecord& r, Column column) {
  const ColumnRow& c = RowOf(column);
  switch (c.kind) {
    case ColumnKind::kCatalogNo:
    case ColumnKind::kText:
      return std::string(ColumnField(r, column));
    case ColumnKind::kTotal:
    case ColumnKind::kPercent:
      return {};  // the computed columns are never edited
    default:
      return WithoutLeadingBlank(StoredNumberText(r, column));
  }
}

void StoreColumnText(StampRecord& r, Column column, std::string_view text) {
  const ColumnRow& c = RowOf(column);
  const auto width = static_cast<std::size_t>(c.fieldWidth);
  // Numbers are limited to their field's range: an exponent can type a value no field holds.
  switch (c.kind) {
    case ColumnKind::kCatalogNo:
      if (text.size() >= width)
        StoreText(FieldAt(r, c), width, text.substr(0, width));
      else
        StoreText(FieldAt(r, c), width, std::string(width - text.size(), ' ') + std::string(text));
      break;
    case ColumnKind::kText:
      StoreText(FieldAt(r, c), width, text);
      break;
    case ColumnKind::kInt16:
      StoreI16(FieldAt(r, c), ToInt16(ReadNumber(text)));
      break;
    case ColumnKind::kInt32:
      StoreI32(FieldAt(r, c), ToInt32(ReadNumber(text)));
      break;
    case ColumnKind::kSingle:
      StoreF32(FieldAt(r, c), ToSingle(ReadNumber(text)));
      break;
    case ColumnKind::kDouble:
      StoreF64(FieldAt(r, c), ToFiniteDouble(ReadNumber(text)));
      break;
    case ColumnKind::kTotal:
    case ColumnKind::kPercent:
      break;
  }
}

}  // namespace albumist
