#include "worksheet/redraw.h"

#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"

namespace albumist {

void DrawAgain(Program& p, Redraw what) {
  switch (what) {
    case Redraw::kNothing:
      return;
    case Redraw::kFrame:
      DrawScreenFrame(p);
      DrawHeadings(p, PaneOf(p.state.firstPaneColumn));
      [[fallthrough]];
    case Redraw::kWindow:
      RedrawWindow(p);
      [[fallthrough]];
    case Redraw::kCellLine:
      ShowCellLine(p);
      return;
  }
}

}  // namespace albumist
