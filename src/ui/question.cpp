/*
 * Puts a question and repeats it until an accepted key arrives. Ask looks after the rows under the
 * box and loops over NextKey, which redraws the box and reads a key either unseen or through a
 * one-character field. Input that cannot answer becomes NUL, which Answers refuses.
 */
#include "ui/question.h"

#include <string>

#include "ui/field_editor.h"

namespace albumist {
namespace {

bool Answers(const Question& q, char key) {
  return key != '\0' && q.answers.find(key) != std::string_view::npos;
}

// The field's answer: Esc for a cancelled edit, NUL for Enter on an empty field.
char FieldKey(Screen& s, const Question& q) {
  if (q.fieldRow != 0) PlaceCursor(s, q.fieldRow, q.fieldCol);
  std::string typeable(q.answers);
  // Esc leaves the field as a cancelled edit, not as text; Answers then decides whether the
  // question accepts it.
  std::erase(typeable, chr::kEsc);
  const FieldResult r = AskChar(s, q.shownAnswer, typeable, 15, 15);
  if (r.Cancelled()) return chr::kEsc;
  return r.text.empty() ? '\0' : r.text[0];
}

char NextKey(Screen& s, const Question& q) {
  if (!q.box.line1.empty()) DrawMessageBox(s, q.box);
  if (q.inField) return FieldKey(s, q);
  const Key key = GetKeyUpper(s);
  return key.IsExtended() ? '\0' : key.Character();
}

}  // namespace

Answer Ask(Screen& s, const Question& question) {
  if (question.backdrop == Backdrop::kSaveAndRestore) SaveWorkArea(s);
  char key = '\0';
  do {
    key = NextKey(s, question);
  } while (!Answers(question, key));
  if (question.backdrop != Backdrop::kLeave) RestoreWorkArea(s);
  return Answer(key);
}

bool AskYesNo(Screen& s, std::string_view question) {
  return Ask(s, {.box = {question, kYesNoLine, {}}, .answers = "YN"}) == 'Y';
}

}  // namespace albumist
