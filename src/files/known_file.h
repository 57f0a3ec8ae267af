#pragma once
// What the worksheet's file was when this program last loaded or saved it, so that a save never
// replaces, unasked, what another program (a second Albumist, a sync tool, an editor) wrote there
// since.
#include <string>

#include "program/program.h"

namespace albumist {

// The file at `path` is the worksheet's file as it is now on disk.
void RememberWorksheetFile(Program& p, const std::string& path);
// True when `path` is the file last loaded or saved and it has changed since (another file put in
// its place, or written to).
bool ChangedSinceKnown(Program& p, const std::string& path);
// "NAME.Stm was changed by another program.  Replace it?": Y replaces, N or Esc saves nothing.
// The caller restores the screen.
bool ConfirmReplaceChanged(Program& p, const std::string& shownName);

}  // namespace albumist
