#include "worksheet/render.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/column_table.h"
#include "model/number_format.h"

namespace albumist {
namespace {

constexpr int kPaneTextLength = 50;
constexpr int kPaneScreenWidth = 48;

// The number text of a numeric column other than the percentage.
std::string NumericValue(StampRecord& r, int column, double& lastTotal) {
  if (kWorksheetColumns[static_cast<std::size_t>(column)].kind != ColumnKind::kTotal)
    return StoredNumberText(r, column);
  // The total is refreshed whenever it is composed. A huge market value times the number owned
  // can exceed every double; the record keeps the largest finite value instead.
  const double t = ToFiniteDouble(static_cast<double>(r.numberOwned()) * r.marketValue());
  r.setTotalValue(t);
  lastTotal = t;
  return NumberText(t);
}

// Column 15: the increase of the last total over the purchase price, in per cent. Returns true
// when the cell text is already final (a loss, which bypasses the picture).
bool PercentIncrease(const StampRecord& r, double lastTotal, std::string& valueText,
                     std::string& cell) {
  const double price = r.purchasePrice();
  if (!(price > 0)) return false;
  const double ratio = lastTotal / price - 1;
  if (ratio < 0) {
    cell = "-" + IntegerText(ToInt32(std::fabs(ratio) * 100));
    return true;
  }
  valueText = ratio < 326 ? IntegerText(ToInt32(ratio * 100)) : " 999";
  return false;
}

std::string NumericCellText(Program& p, StampRecord& r, int column, double& lastTotal) {
  const int width = p.columns.columnWidth[column];
  std::string cell;
  bool final = false;
  std::string valueText;
  const ColumnRow& row = kWorksheetColumns[static_cast<std::size_t>(column)];
  if (row.kind == ColumnKind::kPercent)
    final = PercentIncrease(r, lastTotal, valueText, cell);
  else
    valueText = NumericValue(r, column, lastTotal);
  if (!final) {
    // Zero and negative values show as a blank cell.
    if (valueText.empty() || !(ReadNumber(valueText) > 0)) {
      cell.clear();
    } else {
      cell = FormatNumber(valueText, p.columns.columnPicture[column]);
      // A single-precision cell shows from its first digit.
      if (row.kind == ColumnKind::kSingle) cell.erase(0, cell.find_first_not_of(' '));
    }
  }
  if ((!cell.empty() && cell[0] == '%') || static_cast<int>(cell.size()) > width + 1) {
    cell.assign(static_cast<std::size_t>(width - 1), '*');
  }
  return cell;
}

std::string TextColumn(const StampRecord& r, int column, int width) {
  return std::string(ColumnField(r, column).substr(0, static_cast<std::size_t>(width)));
}

}  // namespace

std::string LeftPaneText(const Program& p, int line) {
  const StampRecord& r = p.sheet[line];
  std::string text(r.catalogNo());
  text += ' ';
  text.append(r.description());
  return text;
}

std::string BuildRightPane(Program& p, int line) {
  StampRecord& r = p.sheet[line];
  const int first = p.state.firstPaneColumn;
  std::string text(kPaneTextLength, ' ');
  double lastTotal = 0;
  int pos = 1;
  // The left pane's columns stand before page 1 of the right pane.
  const int page = std::max(1, kWorksheetColumns[static_cast<std::size_t>(first)].page);
  for (int d = first; d <= kColumnCount; ++d) {
    const int columnPage = kWorksheetColumns[static_cast<std::size_t>(d)].page;
    if (columnPage < page) continue;
    // A page never runs into the next one.
    if (columnPage > page) break;
    const int width = p.columns.columnWidth[d];
    const bool isText = IsTextKind(kWorksheetColumns[static_cast<std::size_t>(d)].kind);
    // A numeric cell may spill into the separator position after its column.
    const std::string cell = isText ? TextColumn(r, d, width) : NumericCellText(p, r, d, lastTotal);
    const std::size_t room = static_cast<std::size_t>(kPaneTextLength - pos + 1);
    text.replace(static_cast<std::size_t>(pos - 1), std::min(cell.size(), room),
                 cell.substr(0, std::min(cell.size(), room)));
    pos += width + 1;
    if (pos > kPaneTextLength) break;
  }
  return text;
}

void DrawLineAt(Program& p, int line, int row) {
  if (row < 6 || row > 24 || line < 0 || line > p.sheet.UpperBound()) return;
  const int attr = p.screen.attrs.normalAttr;
  PutText(p.screen, row, 2, attr, LeftPaneText(p, line));
  PutText(p.screen, row, 32, attr, BuildRightPane(p, line).substr(0, kPaneScreenWidth));
}

void DrawLine(Program& p) {
  DrawLineAt(p, p.state.currentLine, p.state.currentLine - p.state.topLine + 6);
}

void RedrawWindow(Program& p) {
  ShowWait(p.screen);
  for (int row = 6; row <= 24; ++row) {
    const int line = p.state.topLine + row - 6;
    if (line > p.sheet.UpperBound()) break;
    DrawLineAt(p, line, row);
  }
}

}  // namespace albumist
