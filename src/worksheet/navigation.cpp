#include "worksheet/navigation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/column_table.h"
#include "model/number_format.h"
#include "worksheet/cell_value.h"
#include "worksheet/frame.h"
#include "worksheet/render.h"
#include "worksheet/store.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

int RowOfCurrentLine(const Program& p) {
  return p.state.currentLine - p.state.topLine + kWindowFirstRow;
}

// The window's two panes, from row `fromRow` to the last, moved by one line.
void ScrollPanesUp(Screen& s, int fromRow) {
  ScrollUp(s, fromRow, kLeftPaneFirstCol, kWindowLastRow, kLeftPaneLastCol, 1);
  ScrollUp(s, fromRow, kRightPaneFirstCol, kWindowLastRow, kRightPaneLastCol, 1);
}

void ScrollPanesDown(Screen& s, int fromRow) {
  ScrollDown(s, fromRow, kLeftPaneFirstCol, kWindowLastRow, kLeftPaneLastCol, 1);
  ScrollDown(s, fromRow, kRightPaneFirstCol, kWindowLastRow, kRightPaneLastCol, 1);
}

void BlankBottomRow(Screen& s) {
  PutText(s, kWindowLastRow, kLeftPaneFirstCol, s.attrs.normalAttr,
          std::string(kLeftPaneWidth, ' '));
  PutText(s, kWindowLastRow, kRightPaneFirstCol, s.attrs.normalAttr,
          std::string(kRightPaneWidth, ' '));
}

void RecolourCell(Program& p, int row, int col, std::optional<Column> column, int attr) {
  if (!column) return;
  const int width = p.columns.columnWidth[*column];
  DrawBox(p.screen, "", 0, row, col, row, col + width - 1, 255, attr);
}

// Sets the column and the pane page together and shows the page's headings.
void ShowPage(Program& p, Column column, int page) {
  p.state.currentColumn = column;
  p.state.firstPaneColumn = column;
  DrawHeadings(p, page);
}

// Opens a blank row for the line about to be inserted on the cursor row.
void OpenRowForInsert(Program& p) {
  UnhighlightCell(p);
  const int row = RowOfCurrentLine(p);
  if (row == kWindowLastRow)
    BlankBottomRow(p.screen);
  else
    ScrollPanesDown(p.screen, row);
}

}  // namespace

void HighlightCell(Program& p) {
  ProgramState& st = p.state;
  const int row = RowOfCurrentLine(p);
  const int col = p.columns.columnStart[st.currentColumn] + 1;
  RecolourCell(p, row, col, st.currentColumn, p.screen.attrs.highlightAttr);
  st.highlightRow = row;
  st.highlightCol = col;
  st.highlightColumn = st.currentColumn;
}

void UnhighlightCell(Program& p) {
  const ProgramState& st = p.state;
  RecolourCell(p, st.highlightRow, st.highlightCol, st.highlightColumn, p.screen.attrs.normalAttr);
}

void ShowCellLine(Program& p) {
  Screen& s = p.screen;
  std::string number = IntegerText(p.state.currentLine);
  constexpr std::size_t kDigits = kLineNumberWidth;
  if (number.size() < kDigits) number.insert(0, kDigits - number.size(), ' ');
  PutText(s, kCellLineRow, kLineNumberCol, 15, number.substr(number.size() - kDigits));
  std::string cell = FetchCell(p);
  cell.erase(0, std::min(cell.find_first_not_of(' '), cell.size()));
  cell.resize(kCellTextWidth, ' ');
  PutText(s, kCellLineRow, kCellTextCol, 15, cell);
}

void MoveDown(Program& p) {
  ProgramState& st = p.state;
  // Going on down from the last line makes room: the worksheet grows at its end.
  if (st.currentLine >= p.sheet.LastLine() && !GrowWorksheet(p)) return;
  UnhighlightCell(p);
  ++st.currentLine;
  ShowCellLine(p);
  if (st.currentLine - st.topLine == kWindowLines) {
    ++st.topLine;
    ScrollPanesUp(p.screen, kWindowFirstRow);
    DrawLineAt(p, st.topLine + kWindowLines - 1, kWindowLastRow);
  }
}

void MoveUp(Program& p) {
  ProgramState& st = p.state;
  if (st.currentLine <= 1) return;
  UnhighlightCell(p);
  --st.currentLine;
  ShowCellLine(p);
  if (st.topLine > st.currentLine) {
    --st.topLine;
    ScrollPanesDown(p.screen, kWindowFirstRow);
    DrawLine(p);
  }
}

void PageDown(Program& p) {
  ProgramState& st = p.state;
  if (p.sheet.LastLine() < st.topLine + 2 * kWindowLines) {
    // The last full page: the cursor keeps its distance from the window's top.
    const int offset = st.currentLine - st.topLine;
    st.topLine = std::max(1, p.sheet.UpperBound() - 21);
    st.currentLine = st.topLine + offset;
  } else {
    st.topLine += kWindowLines;
    st.currentLine += kWindowLines;
  }
  ShowCellLine(p);
  RedrawWindow(p);
}

void PageUp(Program& p) {
  ProgramState& st = p.state;
  if (st.topLine - 23 < 1) {
    st.currentLine = st.currentLine - st.topLine + 1;
    st.topLine = 1;
  } else {
    st.topLine -= kWindowLines;
    st.currentLine -= kWindowLines;
  }
  ShowCellLine(p);
  RedrawWindow(p);
}

void GoHome(Program& p) {
  UnhighlightCell(p);
  p.state.topLine = p.state.currentLine = 1;
  ShowCellLine(p);
  RedrawWindow(p);
}

void GoEnd(Program& p) {
  UnhighlightCell(p);
  // The last used line stands on the window's bottom row, the cursor on its top row.
  p.state.topLine = std::max(1, FindLastUsedLine(p.sheet) - (kWindowLines - 1));
  p.state.currentLine = p.state.topLine;
  ShowCellLine(p);
  RedrawWindow(p);
}

// The first columns of the right pane's three pages.
constexpr Column kPage1 = FirstColumnOfPage(1);
constexpr Column kPage2 = FirstColumnOfPage(2);
constexpr Column kPage3 = FirstColumnOfPage(3);

void MoveRight(Program& p) {
  ProgramState& st = p.state;
  if (st.currentColumn == kLastColumn) return;
  UnhighlightCell(p);
  st.currentColumn = NextColumn(st.currentColumn);
  if (st.currentColumn == kPage2) {
    ShowPage(p, kPage2, 2);
    RedrawWindow(p);
  } else if (IsComputedKind(RowOf(st.currentColumn).kind)) {
    // The computed columns never hold the cursor: on to the next page.
    ShowPage(p, kPage3, 3);
    RedrawWindow(p);
  }
  ShowCellLine(p);
}

void MoveLeft(Program& p) {
  ProgramState& st = p.state;
  if (st.currentColumn == kFirstColumn) return;
  UnhighlightCell(p);
  st.currentColumn = PreviousColumn(st.currentColumn);
  if (st.currentColumn < kPage2 && st.firstPaneColumn >= kPage2) {
    ShowPage(p, kPage1, 1);
    RedrawWindow(p);
  } else if (st.currentColumn < kPage3 && st.firstPaneColumn >= kPage3) {
    ShowPage(p, kPage2, 2);
    RedrawWindow(p);
  }
  ShowCellLine(p);
  // Only in the left pane; page 1 stays on screen.
  if (st.firstPaneColumn > st.currentColumn)
    st.firstPaneColumn = PreviousColumn(st.firstPaneColumn);
}

void NextPanePage(Program& p) {
  if (p.state.currentColumn < kPage2)
    ShowPage(p, kPage2, 2);
  else
    ShowPage(p, kPage3, 3);
  UnhighlightCell(p);
  ShowCellLine(p);
  RedrawWindow(p);
}

void PreviousPanePage(Program& p) {
  ProgramState& st = p.state;
  if (st.currentColumn >= kPage3) {
    ShowPage(p, kPage2, 2);
  } else if (st.currentColumn >= kPage2) {
    ShowPage(p, kPage1, 1);
  } else {
    st.currentColumn = st.firstPaneColumn = kFirstColumn;
  }
  UnhighlightCell(p);
  ShowCellLine(p);
  if (st.currentColumn != kFirstColumn) RedrawWindow(p);
}

void FirstColumn(Program& p) {
  p.state.currentColumn = p.state.firstPaneColumn = kFirstColumn;
  DrawHeadings(p, 1);
  RedrawWindow(p);
  ShowCellLine(p);
}

void LastColumn(Program& p) {
  ShowPage(p, kPage3, 3);
  RedrawWindow(p);
  ShowCellLine(p);
}

void DeleteLineCommand(Program& p) {
  if (!CanDeleteLine(p)) return;
  const int row = RowOfCurrentLine(p);
  if (row == kWindowLastRow)
    BlankBottomRow(p.screen);
  else
    ScrollPanesUp(p.screen, row);
  DeleteLine(p);
  const int bottomLine = p.state.currentLine - row + kWindowLastRow;
  if (bottomLine >= 1 && bottomLine <= p.sheet.UpperBound())
    DrawLineAt(p, bottomLine, kWindowLastRow);
  // The cursor now stands on another line's content; the cell line must not keep the old one.
  ShowCellLine(p);
}

void InsertBlankLineCommand(Program& p) {
  // A refused insertion leaves the window rows alone; the store shows why.
  if (CanInsertLine(p)) OpenRowForInsert(p);
  if (InsertBlankLine(p)) ShowCellLine(p);
}

void InsertCopyLineCommand(Program& p) {
  if (!CanInsertLine(p)) {
    InsertCopyLine(p);
    return;
  }
  OpenRowForInsert(p);
  InsertCopyLine(p);
  DrawLine(p);
}

}  // namespace albumist
