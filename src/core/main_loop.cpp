#include "core/main_loop.h"

#include "core/key_table.h"
#include "files/error_recovery.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/redraw.h"
#include "worksheet/window_geometry.h"

namespace albumist {

void MainLoop(Program& p) {
  Screen& s = p.screen;
  for (;;) {
    // Every command may have changed the worksheet, its name or both.
    DrawTopBorder(p);
    if (!p.state.notice.empty()) {
      ShowBorderNotice(p, p.state.notice);
      p.state.notice.clear();
    }
    PutText(s, 3, 74, s.attrs.frameAttr, "Ready");
    PlaceCursor(s, kCellLineRow, kCellTextCol);
    SetCursorVisible(s, true);
    HighlightCell(p);
    const Key key = GetKey(s);
    try {
      DrawAgain(p, HandleWorksheetKey(p, key));
    } catch (const AbandonCommand&) {
      // The command was given up after an output error; the worksheet is as it was, the screen
      // is drawn again around it.
      DrawAgain(p, Redraw::kFrame);
    }
  }
}

}  // namespace albumist
