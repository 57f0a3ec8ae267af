#include "files/unsaved_changes.h"

#include <string>

#include "files/worksheet_file.h"
#include "ui/message_box.h"

namespace albumist {
namespace {

constexpr std::size_t kBoxLine = 38;
constexpr std::string_view kSaveChangesTo = "Save changes to ";
constexpr std::string_view kFirst = ".Stm first?";

std::string Question(const std::string& name) {
  if (name.empty()) return "Save changes first?";
  const std::size_t room = kBoxLine - kSaveChangesTo.size() - kFirst.size();
  return std::string(kSaveChangesTo) + name.substr(0, room) + std::string(kFirst);
}

// "Y", "N" or Esc; every other key asks again.
Key AskSaveFirst(Program& p) {
  Screen& s = p.screen;
  SaveWorkArea(s);
  Key key;
  do {
    DrawMessageBox(s, {Question(p.state.currentFileName), kYesNoLine, kEscCancel});
    key = GetKeyUpper(s);
  } while (!key.Is('Y') && !key.Is('N') && !key.Is(p.state.escapeKey));
  RestoreWorkArea(s);
  return key;
}

}  // namespace

UnsavedChanges SettleUnsavedChanges(Program& p) {
  if (!p.sheet.Changed()) return UnsavedChanges::kNone;
  const Key answer = AskSaveFirst(p);
  if (answer.Is('N')) return UnsavedChanges::kSettled;
  if (answer.Is('Y') && SaveChanges(p)) return UnsavedChanges::kSettled;
  return UnsavedChanges::kCancelled;
}

}  // namespace albumist
