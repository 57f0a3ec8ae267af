/*
 * Asks about unsaved changes only when the sheet has some, then turns the key pressed and the
 * outcome of the save into one of three results.
 */
#include "files/unsaved_changes.h"

#include <string>

#include "files/worksheet_file.h"
#include "ui/message_box.h"
#include "ui/question.h"

namespace albumist {
namespace {

constexpr std::size_t kBoxLine = 38;
constexpr std::string_view kSaveChangesTo = "Save changes to ";
constexpr std::string_view kFirst = ".Stm first?";

std::string QuestionText(const std::string& name) {
  if (name.empty()) return "Save changes first?";
  // 38 - 16 - 11 leaves 11 characters for the name; a longer one loses its end, not the
  // question's.
  const std::size_t room = kBoxLine - kSaveChangesTo.size() - kFirst.size();
  return std::string(kSaveChangesTo) + name.substr(0, room) + std::string(kFirst);
}

// Y, N or Esc; every other key asks again.
Answer AskSaveFirst(Program& p) {
  const std::string line1 = QuestionText(p.state.currentFileName);
  return Ask(p.screen, {.box = {line1, kYesNoLine, kEscCancel}, .answers = "YN\x1b"});
}

}  // namespace

UnsavedChanges SettleUnsavedChanges(Program& p) {
  if (!p.sheet.Changed()) return UnsavedChanges::kNone;
  const Answer answer = AskSaveFirst(p);
  if (answer == 'N') return UnsavedChanges::kSettled;
  if (answer == 'Y' && SaveChanges(p)) return UnsavedChanges::kSettled;
  // Esc ends here, and so does Y when SaveChanges returns false, as after a declined replacement.
  return UnsavedChanges::kCancelled;
}

}  // namespace albumist
