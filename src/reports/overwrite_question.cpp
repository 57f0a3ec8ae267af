/*
 * Guards an existing output file by asking for one key before the caller may replace it.
 */
#include "reports/overwrite_question.h"

#include "platform/quiet_files.h"
#include "ui/message_box.h"

namespace albumist {

bool ConfirmOverwrite(Program& p, const std::string& fileName) {
  // A new name returns here with the screen untouched.
  if (!FileExists(p.platform.Files(), fileName)) return true;
  Screen& s = p.screen;
  DrawMessageBox(s, {fileName + " exists.  Overwrite it?", kYesNoLine, kEscCancel});
  const Key key = GetKeyUpper(s);
  RestoreWorkArea(s);
  return key.Is('Y');
}

}  // namespace albumist
