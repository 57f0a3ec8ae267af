#pragma once
// Where the worksheet stands on the 80 x 25 screen: the cell line, the two heading rows, the
// window of lines with its two panes, and the totals line. Everything that draws, scrolls or
// recolours the worksheet reads these, so the layout is written down once.
namespace albumist {

// The top border of the box: notices stand at its left, the worksheet's name at its right, up to
// the status cell.
inline constexpr int kTopBorderRow = 3;
inline constexpr int kBorderNoticeCol = 3;

// The cell line: the current line's number, then the current cell's text, where cells are edited.
inline constexpr int kCellLineRow = 2;
inline constexpr int kLineNumberCol = 2;
inline constexpr int kLineNumberWidth = 5;
inline constexpr int kCellTextCol = 9;
inline constexpr int kCellTextWidth = 40;

inline constexpr int kHeadingRow1 = 4;
inline constexpr int kHeadingRow2 = 5;

// The window of worksheet lines; window row of a line = line - topLine + kWindowFirstRow.
inline constexpr int kWindowFirstRow = 6;
inline constexpr int kWindowLastRow = 24;
inline constexpr int kWindowLines = kWindowLastRow - kWindowFirstRow + 1;

// The left pane (catalogue number and description), the bar, and the right pane's pages.
inline constexpr int kLeftPaneFirstCol = 2;
inline constexpr int kLeftPaneLastCol = 30;
inline constexpr int kLeftPaneWidth = kLeftPaneLastCol - kLeftPaneFirstCol + 1;
inline constexpr int kPaneBarCol = 31;
inline constexpr int kRightPaneFirstCol = 32;
inline constexpr int kRightPaneLastCol = 79;
inline constexpr int kRightPaneWidth = kRightPaneLastCol - kRightPaneFirstCol + 1;
static_assert(kWindowLines == 19 && kLeftPaneWidth == 29 && kRightPaneWidth == 48);

// The totals line, with the places F9 writes the purchase and the value totals.
inline constexpr int kTotalsRow = 25;
inline constexpr int kPurchaseTotalCol = 42;
inline constexpr int kValueTotalCol = 66;

}  // namespace albumist
