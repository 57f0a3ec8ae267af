#include "worksheet/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "model/column_table.h"
#include "model/number_format.h"
#include "model/number_limits.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

constexpr int kPaneTextLength = 50;

// A cell as it goes into the pane: a numeric cell may be one wider than its column.
constexpr std::size_t kCellRoom = 24;
static_assert(
    [] {
      for (const NumberPicture& picture : kColumnPictures)
        if (static_cast<std::size_t>(picture.length) > kCellRoom) return false;
      return true;
    }(),
    "every column's picture fits a cell's room");
struct CellText {
  std::array<char, kCellRoom> text;  // the first `length` are set
  int length = 0;

  std::string_view View() const { return {text.data(), static_cast<std::size_t>(length)}; }
  void Fill(char c, int count) {
    std::fill_n(text.begin(), count, c);
    length = count;
  }
};

// The digits of a numeric column other than the percentage.
NumberDigits NumericValue(StampRecord& r, Column column, double& lastTotal) {
  if (RowOf(column).kind != ColumnKind::kTotal) return StoredNumberDigits(r, column);
  // The total is refreshed whenever it is composed. A huge market value times the number owned
  // can exceed every double; the record keeps the largest finite value instead.
  const double t = ToFiniteDouble(static_cast<double>(r.numberOwned()) * r.marketValue());
  r.setTotalValue(t);
  lastTotal = t;
  return DoubleDigits(t);
}

// A cell that fills its column and the separator after it at most; anything wider, and a number
// that did not fit its picture, shows as stars.
void Fit(CellText& cell, int width) {
  if ((cell.length > 0 && cell.text[0] == '%') || cell.length > width + 1)
    cell.Fill('*', width - 1);
}

// Zero and negative values show as a blank cell. Every positive number text reads back as a
// positive value, so the digits decide.
CellText PictureCell(const NumberDigits& value, Column column, int width) {
  CellText cell;
  if (value.count == 0 || value.negative) return cell;
  const NumberPicture& picture = kColumnPictures[column];
  FormatDigits(value, picture, cell.text.data());
  cell.length = picture.length;
  // A single-precision cell shows from its first digit.
  if (RowOf(column).kind == ColumnKind::kSingle) {
    const std::string_view shown = cell.View();
    const std::size_t first = std::min(shown.find_first_not_of(' '), shown.size());
    std::copy(cell.text.begin() + first, cell.text.begin() + cell.length, cell.text.begin());
    cell.length -= static_cast<int>(first);
  }
  Fit(cell, width);
  return cell;
}

// The percentage: the increase of the last total over the purchase price, in per cent; a loss
// bypasses the picture.
CellText PercentCell(const StampRecord& r, double lastTotal, Column column, int width) {
  const double price = r.purchasePrice();
  if (!(price > 0)) return {};
  const double ratio = lastTotal / price - 1;
  if (ratio < 0) {
    // A minus, then the integer text with its sign position.
    const std::string loss = IntegerText(ToInt32(std::fabs(ratio) * 100));
    CellText cell;
    cell.text[0] = '-';
    cell.length = 1 + static_cast<int>(std::min(loss.size(), cell.text.size() - 1));
    std::copy_n(loss.begin(), cell.length - 1, cell.text.begin() + 1);
    Fit(cell, width);
    return cell;
  }
  return PictureCell(IntegerDigits(ratio < 326 ? ToInt32(ratio * 100) : 999), column, width);
}

CellText NumericCellText(Program& p, StampRecord& r, Column column, double& lastTotal) {
  const int width = p.columns.columnWidth[column];
  if (RowOf(column).kind == ColumnKind::kPercent) return PercentCell(r, lastTotal, column, width);
  return PictureCell(NumericValue(r, column, lastTotal), column, width);
}

// A line's text in the two panes, composed in place: the window redraws 19 of them per page.
using LeftPaneCells =
    std::array<char, StampRecord::kCatalogNoWidth + 1 + StampRecord::kDescriptionWidth>;
using RightPaneCells = std::array<char, kPaneTextLength>;

LeftPaneCells ComposeLeftPane(const StampRecord& r) {
  LeftPaneCells cells;
  const std::string_view number = r.catalogNo();
  const std::string_view description = r.description();
  auto at = std::copy(number.begin(), number.end(), cells.begin());
  *at++ = ' ';
  std::copy(description.begin(), description.end(), at);
  return cells;
}

RightPaneCells ComposeRightPane(Program& p, int line) {
  StampRecord& r = p.sheet[line];
  const Column first = p.state.firstPaneColumn;
  RightPaneCells text;
  text.fill(' ');
  double lastTotal = 0;
  int pos = 1;
  // The left pane's columns stand before page 1 of the right pane.
  const int page = PaneOf(first);
  for (Column d : kAllColumns) {
    if (d < first) continue;
    const ColumnRow& row = RowOf(d);
    if (row.page < page) continue;
    // A page never runs into the next one.
    if (row.page > page) break;
    const int width = p.columns.columnWidth[d];
    const std::size_t room = static_cast<std::size_t>(kPaneTextLength - pos + 1);
    const auto place = [&](std::string_view cell) {
      std::copy_n(cell.begin(), std::min(cell.size(), room), text.begin() + (pos - 1));
    };
    if (IsTextKind(row.kind)) {
      place(ColumnField(r, d).substr(0, static_cast<std::size_t>(width)));
    } else {
      // A numeric cell may spill into the separator position after its column.
      place(NumericCellText(p, r, d, lastTotal).View());
    }
    pos += width + 1;
    if (pos > kPaneTextLength) break;
  }
  return text;
}

std::string_view View(const auto& cells, std::size_t length) {
  return {cells.data(), std::min(length, cells.size())};
}

}  // namespace

std::string LeftPaneText(const Program& p, int line) {
  return std::string(View(ComposeLeftPane(p.sheet[line]), kPaneTextLength));
}

std::string BuildRightPane(Program& p, int line) {
  return std::string(View(ComposeRightPane(p, line), kPaneTextLength));
}

void DrawLineAt(Program& p, int line, int row) {
  if (row < kWindowFirstRow || row > kWindowLastRow || line < 0 || line > p.sheet.UpperBound())
    return;
  const int attr = p.screen.attrs.normalAttr;
  const LeftPaneCells left = ComposeLeftPane(p.sheet[line]);
  const RightPaneCells right = ComposeRightPane(p, line);
  PutText(p.screen, row, kLeftPaneFirstCol, attr, View(left, left.size()));
  PutText(p.screen, row, kRightPaneFirstCol, attr, View(right, kRightPaneWidth));
}

void DrawLine(Program& p) {
  DrawLineAt(p, p.state.currentLine, p.state.currentLine - p.state.topLine + kWindowFirstRow);
}

void RedrawWindow(Program& p) {
  ShowWait(p.screen);
  for (int row = kWindowFirstRow; row <= kWindowLastRow; ++row) {
    const int line = p.state.topLine + row - kWindowFirstRow;
    if (line > p.sheet.UpperBound()) break;
    DrawLineAt(p, line, row);
  }
}

}  // namespace albumist
