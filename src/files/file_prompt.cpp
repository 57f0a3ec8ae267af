#include "files/file_prompt.h"

#include <algorithm>

#include "files/file_picker.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "platform/quiet_files.h"
#include "ui/field_editor.h"
#include "ui/message_box.h"

namespace albumist {
namespace {

// The name field: as wide as the message box allows, so that long names can be kept and typed.
constexpr int kNameFieldLength = 30;

}  // namespace

std::string NameAsKept(FileSystem& fs, const std::string& folder, const std::string& name) {
  if (fs.IsRegularFile(folder + name + ".Stm")) return name;
  return NameAsKept(name);
}

std::string NameAsKept(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t base = dot == std::string::npos || dot == 0 ? name.size() : dot;
  const bool ascii = std::all_of(name.begin(), name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return base <= 8 && ascii ? Capitals(name) : name;
}

FileNameAnswer AskFileName(Program& p, std::string_view question) {
  Screen& s = p.screen;
  ProgramState& st = p.state;
  MessageBox(s, {question, {}, std::string(kF2Directory) + std::string(kEscCancel)});
  FieldSetup setup;
  setup.allowed = kFieldCharacters.substr(1);
  setup.exitKeys = {scan::kF2};  // opens the picker
  setup.length = kNameFieldLength;
  setup.capitals = true;
  setup.editAttr = 15;
  setup.exitAttr = 15;
  setup.replaceOffered = true;
  for (;;) {
    // Names are shown in code page 437; an offered name left as it was keeps its real bytes.
    PutText(s, 11, 22, 112, FitText(Utf8ToCp437(st.currentFilePath), 37));
    PutText(s, 12, 22 + kNameFieldLength, 112, ".Stm");
    PlaceCursor(s, 12, 22);
    // A name longer than the field shows its end; left as it was, it is the whole name still.
    const std::string offered = Utf8ToCp437(st.currentFileName);
    const std::string shown(TextEnd(offered, kNameFieldLength));
    const FieldResult typed = EditField(s, shown, setup);
    const std::string typedName = TrimBlanks(typed.text);
    if (typedName != TrimBlanks(shown)) st.currentFileName = Capitals(Cp437ToUtf8(typedName));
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
      // The file picked is the one opened: its name as the file system spells it.
      st.currentFileName = TrimBlanks(picked.name);
    }
    if (st.currentFileName.empty()) continue;
    const std::size_t extension = Capitals(st.currentFileName).find(".STM", 1);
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
