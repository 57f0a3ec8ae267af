#pragma once
// The question before a command that would lose unsaved changes (Exit, File / Load, File / New /
// Clear): save them first, go on without them, or give the command up.
#include "program/program.h"

namespace albumist {

enum class UnsavedChanges {
  kNone,       // nothing was changed; nothing was asked
  kSettled,    // saved, or the user chose to go on without saving: the command goes on
  kCancelled,  // Esc, or the save did not happen: the command is given up
};

// "Save changes to NAME.Stm first?" when the worksheet differs from its file. "Y" saves (asking
// for a name when it has none), "N" goes on without saving, Esc cancels.
UnsavedChanges SettleUnsavedChanges(Program& p);

}  // namespace albumist
