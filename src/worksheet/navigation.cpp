#include "worksheet/navigation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/column_table.h"
#include "model/number_format.h"
#include "worksheet/cell_editing.h"
#include "worksheet/frame.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

constexpr int kFirstRow = 6;
constexpr int kLastRow = 24;
constexpr int kWindowLines = kLastRow - kFirstRow + 1;

int RowOfCurrentLine(const Program& p) {
  return p.state.currentLine - p.state.topLine + kFirstRow;
}

// The window's two panes, rows from..24, moved by one line.
void ScrollPanesUp(Screen& s, int fromRow) {
  ScrollUp(s, fromRow, 2, kLastRow, 30, 1);
  ScrollUp(s, fromRow, 32, kLastRow, 79, 1);
}

void ScrollPanesDown(Screen& s, int fromRow) {
  ScrollDown(s, fromRow, 2, kLastRow, 30, 1);
  ScrollDown(s, fromRow, 32, kLastRow, 79, 1);
}

void BlankBottomRow(Screen& s) {
  PutText(s, kLastRow, 2, s.attrs.normalAttr, std::string(29, ' '));
  PutText(s, kLastRow, 32, s.attrs.normalAttr, std::string(48, ' '));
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
  if (row == kLastRow)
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
  if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
  PutText(s, 2, 2, 15, number.substr(number.size() - 5));
  std::string cell = FetchCell(p);
  cell.erase(0, std::min(cell.find_first_not_of(' '), cell.size()));
  cell.resize(40, ' ');
  PutText(s, 2, 9, 15, cell);
}

void MoveDown(Program& p) {
  ProgramState& st = p.state;
  if (st.currentLine >= p.sheet.LastLine()) return;
  UnhighlightCell(p);
  ++st.currentLine;
  ShowCellLine(p);
  if (st.currentLine - st.topLine == kWindowLines) {
    ++st.topLine;
    ScrollPanesUp(p.screen, kFirstRow);
    DrawLineAt(p, st.topLine + kWindowLines - 1, kLastRow);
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
    ScrollPanesDown(p.screen, kFirstRow);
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
  if (row == kLastRow)
    BlankBottomRow(p.screen);
  else
    ScrollPanesUp(p.screen, row);
  DeleteLine(p);
  const int bottomLine = p.state.currentLine - row + kLastRow;
  if (bottomLine >= 1 && bottomLine <= p.sheet.UpperBound()) DrawLineAt(p, bottomLine, kLastRow);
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
