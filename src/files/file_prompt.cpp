#include "files/file_prompt.h"

#include <algorithm>

#include "files/file_picker.h"
#include "platform/quiet_files.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"
#include "model/text.h"

namespace albumist {
namespace {}  // namespace

FileNameAnswer AskFileName(Program& p) {
  Screen& s = p.screen;
  ProgramState& st = p.state;
  MessageBox(s);
  for (;;) {
    PutText(s, 11, 22, 112, FitText(st.currentFilePath, 37));
    PutText(s, 12, 30, 112, ".Stm");
    PlaceCursor(s, 12, 22);
    std::string text = FitText(st.currentFileName, 8);
    std::string exitKeys(1, '\x3C');  // F2
    int length = 8, code = -32, editAttr = 15, exitAttr = 15;
    EditField(s, text, kFieldCharacters.substr(1), exitKeys, length, code, editAttr, exitAttr);
    st.currentFileName = Capitals(TrimBlanks(text));
    if (code == -27) {
      RestoreWorkArea(s);
      return {true, false};
    }
    if (code == 1) {
      s.overlayBuffer.assign(1701, 0);
      SaveArea(s, 15, 1, 25, 80, s.overlayBuffer, 1);
      st.currentFileName = "*.Stm";
      st.currentFilePath.clear();
      PickFile(p, 15, 22, 15, st.currentFilePath, st.currentFileName);
      RestoreArea(s, 15, 1, 25, 80, s.overlayBuffer, 1);
      // Linux reports names in any case; the name part is kept in capitals like a typed one.
      st.currentFileName = Capitals(TrimBlanks(st.currentFileName));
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
