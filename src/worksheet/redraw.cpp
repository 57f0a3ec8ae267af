#include "worksheet/redraw.h"

#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"

namespace albumist {

void DrawAgain(Program& p, Redraw what) {
  switch (what) {
    case Redraw::kNothing:
      return;
    case Redraw::kFrame: {
      DrawScreenFrame(p);
      const int page = p.state.firstPaneColumn >= 16 ? 3 : p.state.firstPaneColumn >= 11 ? 2 : 1;
      DrawHeadings(p, page);
      [[fallthrough]];
    }
    case Redraw::kWindow:
      RedrawWindow(p);
      [[fallthrough]];
    case Redraw::kCellLine:
      ShowCellLine(p);
      return;
  }
}

}  // namespace albumist
