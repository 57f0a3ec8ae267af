#include "worksheet/undo_commands.h"

#include <algorithm>
#include <optional>

#include "model/column_table.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

// The cursor on the line and column of a change, with the window and the pane page around it.
void ShowChangePlace(Program& p, ChangePlace place) {
  ProgramState& st = p.state;
  const int last = p.sheet.LastLine();
  st.currentLine = std::clamp(place.line, 1, last);
  if (st.currentLine < st.topLine) st.topLine = st.currentLine;
  if (st.currentLine > st.topLine + kWindowLines - 1)
    st.topLine = st.currentLine - kWindowLines + 1;
  st.topLine = std::clamp(st.topLine, 1, std::max(1, last - kWindowLines + 1));

  Column column = place.column;
  // The computed columns never hold the cursor: it goes on to the next page.
  if (IsComputedKind(RowOf(column).kind)) column = FirstColumnOfPage(PaneOf(column) + 1);
  st.currentColumn = column;
  const int page = PaneOf(column);
  if (page > 1) {
    st.firstPaneColumn = FirstColumnOfPage(page);
  } else if (st.firstPaneColumn > FirstColumnOfPage(1) || st.firstPaneColumn > column) {
    st.firstPaneColumn = std::min(column, FirstColumnOfPage(1));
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
