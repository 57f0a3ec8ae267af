#include "core/startup.h"

#include <algorithm>
#include <memory>

#include "core/commands.h"
#include "core/main_loop.h"
#include "files/configuration.h"
#include "files/error_recovery.h"
#include "files/rescue_file.h"
#include "files/worksheet_file.h"
#include "model/default_configuration.h"
#include "model/text.h"
#include "program/command_table.h"
#include "ui/help_viewer.h"
#include "ui/message_box.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/redraw.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// What is set once per run: the default line count and printer, the monochrome colours, the
// control characters the printer codes may hold and an empty worksheet.
void StartUpOnce(Program& p) {
  p.SetStampCount(100);
  p.state.printerDevice = "LPT1:BIN";
  p.screen.attrs = Attributes{};
  p.state.escapeKey = chr::kEsc;
  p.state.controlChars.clear();
  for (int c = 1; c <= 31; ++c)
    if (c != chr::kBackspace && c != chr::kEnter) p.state.controlChars += static_cast<char>(c);
  p.sheet = Worksheet(100);
  SetCursorVisible(p.screen, false);
}

// Where the program starts again after an error it cannot go on from: the colours for the
// display, the check for the screen library, an empty worksheet, the menus and the saved
// configuration, then the worksheet screen. Returns false when the screen library is missing.
bool RestartPoint(Program& p) {
  Attributes& a = p.screen.attrs;
  if (DisplayType(p.screen) <= 2) {
    a.alertAttr = 240;
  } else if (Capitals(p.platform.CommandTail()).find("/M") == std::string::npos) {
    a.normalAttr = 26;
    a.frameAttr = 19;
    a.backColour = 1;
  }
  if (FindScreenLibrary(p.screen).empty()) {
    MessageBox(p.screen,
               {"Albumist.Alb not on drive/directory.", "Can't continue.  Ending . .", {}});
    std::string folders;
    for (const std::string& folder : ScreenLibraryFolders(p.screen))
      folders += (folders.empty() ? "" : ", ") + folder;
    p.platform.TellUser("the screen library ALBUMIST.ALB is in none of " + folders +
                        "; set ALBUMIST_HOME to the folder that holds it");
    PlaceCursor(p.screen, 22, 1);
    Flush(p.screen);
    return false;
  }
  ClearScreen(p.screen, a.backColour << 4 | 7);
  NewWorksheet(p);
  BuildMenuTable(p.menus, kVersionText);
  p.state.currentMenu = 1;
  try {
    LoadConfiguration(p);
  } catch (const RestartProgram&) {
    // A configuration file that cannot be read would fail the same way at every restart: the
    // program goes on with the records it has in memory instead of asking for ever.
  }
  DrawScreenFrame(p);
  HighlightCell(p);
  return true;
}

}  // namespace

int RunProgram(Program& p) {
  try {
    StartUpOnce(p);
    bool firstStart = true;
    for (;;) {
      try {
        if (!RestartPoint(p)) {
          p.platform.Shutdown(true);
          return 1;
        }
        if (firstStart) {
          firstStart = false;
          // The worksheet named on the command line, then any rescued work: once, a restart
          // does neither again.
          try {
            DrawAgain(p, LoadStartFile(p));
          } catch (const AbandonCommand&) {
            // The file was not loaded (it said why): the program starts with the empty worksheet.
            DrawAgain(p, Redraw::kFrame);
          }
          DrawAgain(p, OfferRescuedWork(p));
        }
        MainLoop(p);
      } catch (const RestartProgram&) {
        // The error handler has closed the files and cleared the screen: start again.
      }
    }
  } catch (const ExitProgram&) {
    p.platform.Shutdown(false);
    return 0;
  } catch (const ScriptEnded&) {
    return 0;
  } catch (const SessionEnded& ended) {
    // Nobody is there to ask: unsaved work goes to the rescue file before the program ends.
    RescueUnsavedWork(p);
    p.platform.Shutdown(false);
    return ended.signal() != 0 ? 128 + ended.signal() : 1;
  }
}

int RunProgram(Platform& platform) {
  auto program = std::make_unique<Program>(platform);
  return RunProgram(*program);
}

}  // namespace albumist
