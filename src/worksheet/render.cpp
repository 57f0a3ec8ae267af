#include "worksheet/render.h"

#include <cmath>
#include <string>

#include "model/number_format.h"

namespace albumist {
namespace {

constexpr int kPaneTextLength = 50;
constexpr int kPaneScreenWidth = 48;

// The number text of a numeric column other than 15.
std::string NumericValue(StampRecord& r, int column, double& lastTotal) {
  switch (column) {
    case 4:
      return IntegerText(r.issueMonth());
    case 5:
      return IntegerText(r.issueYear());
    case 7:
      return IntegerText(r.acqMonth());
    case 8:
      return IntegerText(r.acqYear());
    case 6:
      return NumberTextSingle(r.faceValue());
    case 11:
      return IntegerText(r.numberOwned());
    case 12:
      return NumberText(r.purchasePrice());
    case 13:
      return NumberText(r.marketValue());
    default: {
      // 14: the total is refreshed whenever it is composed. A huge market value times the number
      // owned can exceed every double; the record keeps the largest finite value instead.
      const double t = ToFiniteDouble(static_cast<double>(r.numberOwned()) * r.marketValue());
      r.setTotalValue(t);
      lastTotal = t;
      return NumberText(t);
    }
  }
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
  if (column == 15)
    final = PercentIncrease(r, lastTotal, valueText, cell);
  else
    valueText = NumericValue(r, column, lastTotal);
  if (!final) {
    // Zero and negative values show as a blank cell.
    if (valueText.empty() || !(ReadNumber(valueText) > 0)) {
      cell.clear();
    } else {
      cell = FormatNumber(valueText, p.columns.columnPicture[column]);
      if (column == 6) cell.erase(0, cell.find_first_not_of(' '));
    }
  }
  if ((!cell.empty() && cell[0] == '%') || static_cast<int>(cell.size()) > width + 1) {
    cell.assign(static_cast<std::size_t>(width - 1), '*');
  }
  return cell;
}

std::string TextColumn(const StampRecord& r, int column, int width) {
  std::string_view field;
  switch (column) {
    case 3:
      field = r.country();
      break;
    case 9:
      field = r.stampType();
      break;
    case 10:
      field = r.condition();
      break;
    default:
      field = r.comment();
      break;
  }
  return std::string(field.substr(0, static_cast<std::size_t>(width)));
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
  for (int d = first; d <= 16; ++d) {
    // A page never runs into the next one.
    if ((first < 11 && d >= 11) || (first == 11 && d > 15)) break;
    if (d <= 2) continue;
    const int width = p.columns.columnWidth[d];
    const bool isText = d == 3 || d == 9 || d == 10 || d == 16;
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
