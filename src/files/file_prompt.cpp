#include "files/file_prompt.h"

#include <algorithm>

#include "files/file_picker.h"
#include "model/text.h"
#include "platform/quiet_files.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"

namespace albumist {

FileNameAnswer AskFileName(Program& p, std::string_view question) {
  Screen& s = p.screen;
  ProgramState& st = p.state;
  MessageBox(s, {question, {}, std::string(kF2Directory) + std::string(kEscCancel)});
  FieldSpec spec;
  spec.allowed = kFieldCharacters.substr(1);
  spec.exitKeys = {scan::kF2};  // opens the picker
  spec.length = 8;
  spec.capitals = true;
  spec.editAttr = 15;
  spec.exitAttr = 15;
  for (;;) {
    PutText(s, 11, 22, 112, FitText(st.currentFilePath, 37));
    PutText(s, 12, 30, 112, ".Stm");
    PlaceCursor(s, 12, 22);
    const FieldResult typed = EditField(s, FitText(st.currentFileName, 8), spec);
    st.currentFileName = Capitals(TrimBlanks(typed.text));
    if (typed.Cancelled()) {
      RestoreWorkArea(s);
      return {true, false};
    }
    if (typed.end == FieldEnd::kExitKey) {
      s.overlayBuffer.assign(1701, 0);
      SaveArea(s, 15, 1, 25, 80, s.overlayBuffer, 1);
      const PickedFile picked = PickFile(p, PickerWindow{15, 22, 15}, "", "*.Stm");
      st.currentFilePath = picked.path;
      RestoreArea(s, 15, 1, 25, 80, s.overlayBuffer, 1);
      // Linux reports names in any case; the name part is kept in capitals like a typed one.
      st.currentFileName = Capitals(TrimBlanks(picked.name));
    }
    if (st.currentFileName.empty()) continue;
    const std::size_t extension = st.currentFileName.find(".STM", 1);
    if (extension != std::string::npos) st.currentFileName.resize(extension);
    const bool exists =
        FileExists(p.platform.Files(), st.currentFilePath + st.currentFileName + ".Stm");
    RestoreWorkArea(s);
    return {false, exists};
  }
}

std::string WorksheetPath(Program& p, const std::string& extension) {
  return ResolveForCreate(p.platform.Files(),
                          p.state.currentFilePath + p.state.currentFileName + extension);
}

}  // namespace albumist
