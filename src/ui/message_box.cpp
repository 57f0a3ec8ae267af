#include "ui/message_box.h"

namespace albumist {
namespace {

constexpr int kShadowAttr = 8;
constexpr std::size_t kHintShown = 36;

}  // namespace

void DrawMessageBox(Screen& s) {
  const int attr = s.attrs.highlightAttr;
  DrawBox(s, "", ' ', 9, 22, 15, 62, 255, kShadowAttr);
  DrawBox(s, "", ' ', 8, 20, 14, 60, 1, attr);
  PutText(s, 10, 21, attr, std::string(39, '\xC4'));
  PutText(s, 9, 22, attr, s.messageLine1);
  if (!s.keyHint.empty()) {
    PutText(s, 14, 22, attr, "[" + s.keyHint.substr(0, kHintShown) + "]");
  }
  PutText(s, 12, 22, attr, s.messageLine2);
  PlaceCursor(s, 12, static_cast<int>(s.messageLine2.size()) + 23);
  s.messageLine1.clear();
  s.messageLine2.clear();
  s.keyHint.clear();
}

void MessageBox(Screen& s) {
  SaveWorkArea(s);
  DrawMessageBox(s);
}

std::string ShowNotice(Screen& s, std::string_view line1, std::string_view line2, bool alert) {
  s.messageLine1 = line1;
  s.messageLine2 = line2;
  s.keyHint = kPressAKey;
  MessageBox(s);
  if (alert) AlertTune(s);
  std::string key = GetKeyUpper(s);
  RestoreWorkArea(s);
  return key;
}

bool AskYesNo(Screen& s, std::string_view question) {
  SaveWorkArea(s);
  std::string answer;
  do {
    // The box empties its texts, so every repeat fills them again.
    s.messageLine1 = question;
    s.messageLine2 = kYesNoLine;
    s.keyHint.clear();
    DrawMessageBox(s);
    answer = GetKeyUpper(s);
  } while (answer != "Y" && answer != "N");
  RestoreWorkArea(s);
  return answer == "Y";
}

}  // namespace albumist
