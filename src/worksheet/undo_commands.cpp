#include "worksheet/undo_commands.h"

#include <algorithm>
#include <optional>

#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"

namespace albumist {
namespace {

constexpr int kWindowLines = 19;

// The cursor on the line and column of a change, with the window and the pane page around it.
void ShowChangePlace(Program& p, ChangePlace place) {
  ProgramState& st = p.state;
  const int last = p.sheet.LastLine();
  st.currentLine = std::clamp(place.line, 1, last);
  if (st.currentLine < st.topLine) st.topLine = st.currentLine;
  if (st.currentLine > st.topLine + kWindowLines - 1)
    st.topLine = st.currentLine - kWindowLines + 1;
  st.topLine = std::clamp(st.topLine, 1, std::max(1, last - kWindowLines + 1));

  int column = place.column;
  if (column == 14 || column == 15) column = 16;  // the computed columns never hold the cursor
  column = std::clamp(column, 1, 16);
  st.currentColumn = column;
  int page = 1;
  if (column >= 16) {
    st.firstPaneColumn = 16;
    page = 3;
  } else if (column >= 11) {
    st.firstPaneColumn = 11;
    page = 2;
  } else if (st.firstPaneColumn > 3 || st.firstPaneColumn > column) {
    st.firstPaneColumn = std::min(column, 3);
  }
  DrawHeadings(p, page);
  RedrawWindow(p);
  ShowCellLine(p);
}

void Show(Program& p, std::optional<ChangePlace> place) {
  if (!place) {
    AlertTune(p.screen);
    return;
  }
  ShowChangePlace(p, *place);
}

}  // namespace

void UndoCommand(Program& p) {
  Show(p, p.sheet.Undo());
}

void RedoCommand(Program& p) {
  Show(p, p.sheet.Redo());
}

}  // namespace albumist
