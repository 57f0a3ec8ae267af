/*
 * Maps a command's Redraw value to drawing calls; the >= tests rely on the enumerators' order, and
 * ShowCellLine comes last for everything but kNothing.
 */
#include "worksheet/redraw.h"

#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"

namespace albumist {

void DrawAgain(Program& p, Redraw what) {
  if (what == Redraw::kNothing) return;
  if (what == Redraw::kFrame) DrawScreenFrame(p);
  if (what >= Redraw::kPage) DrawHeadings(p, PaneOf(p.state.firstPaneColumn));
  if (what >= Redraw::kWindow) RedrawWindow(p);
  if (what == Redraw::kPageAndTotals) DrawTotalsLine(p);
  ShowCellLine(p);
}

}  // namespace albumist
