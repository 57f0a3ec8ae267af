#include "ui/message_box.h"

namespace albumist {
namespace {

constexpr int kShadowAttr = 8;
constexpr std::size_t kHintShown = 36;
constexpr std::size_t kLineShown = 38;

}  // namespace

void DrawMessageBox(Screen& s, const Message& message) {
  const int attr = s.attrs.highlightAttr;
  // A first line wider than the box is broken at its last blank that fits, and the box grows one
  // row upward to hold both parts; the answer line stays where it always is.
  std::string_view first = message.line1;
  std::string_view second;
  if (first.size() > kLineShown) {
    const std::size_t blank = first.rfind(' ', kLineShown);
    if (blank != std::string_view::npos) {
      second = first.substr(blank + 1);
      first = first.substr(0, blank);
    }
  }
  const int top = second.empty() ? 8 : 7;
  DrawBox(s, "", ' ', top + 1, 22, 15, 62, 255, kShadowAttr);
  DrawBox(s, "", ' ', top, 20, 14, 60, 1, attr);
  PutText(s, 10, 21, attr, std::string(39, '\xC4'));
  PutText(s, top + 1, 22, attr, first);
  if (!second.empty()) PutText(s, 9, 22, attr, second);
  if (!message.hint.empty()) {
    PutText(s, 14, 22, attr, "[" + std::string(message.hint.substr(0, kHintShown)) + "]");
  }
  PutText(s, 12, 22, attr, message.line2);
  PlaceCursor(s, 12, static_cast<int>(message.line2.size()) + 23);
}

void MessageBox(Screen& s, const Message& message) {
  SaveWorkArea(s);
  DrawMessageBox(s, message);
}

Key ShowNotice(Screen& s, std::string_view line1, std::string_view line2, bool alert) {
  MessageBox(s, {line1, line2, kPressAKey});
  if (alert) AlertTune(s);
  const Key key = GetKeyUpper(s);
  RestoreWorkArea(s);
  return key;
}

}  // namespace albumist
