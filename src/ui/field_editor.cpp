#include "ui/field_editor.h"

#include <algorithm>
#include <string>
#include <utility>

namespace albumist {
namespace {

bool IsDelimiter(char ch) {
  return kWordDelimiters.find(ch) != std::string_view::npos;
}

bool IsCursorKey(int scanCode) {
  switch (scanCode) {
    case scan::kHome:
    case scan::kEnd:
    case scan::kLeft:
    case scan::kRight:
    case scan::kInsert:
    case scan::kCtrlLeft:
    case scan::kCtrlRight:
      return true;
    default:
      return false;
  }
}

// What one key did to the edit.
enum class Step {
  kRedraw,    // the text may have changed: draw the field again
  kMoved,     // only the cursor moved
  kFinished,  // the edit is over
};

// One edit: the field's settings and its state. Positions are 1-based like the cells.
struct Edit {
  Edit(Screen& screen, std::string startText, const FieldSetup& setup, bool isVisible)
      : s(screen),
        text(std::move(startText)),
        allowed(setup.allowed),
        exitKeys(setup.exitKeys),
        length(setup.length),
        pad(setup.pad),
        capitals(setup.capitals),
        offered(setup.replaceOffered),
        visible(isVisible),
        row0(screen.cursor.row),
        col0(screen.cursor.col) {}

  Screen& s;
  std::string text;
  std::string_view allowed;
  ExitKeys exitKeys;
  int length;
  char pad;
  bool capitals;
  bool offered;  // the text is still the offered one, untouched
  bool visible;
  int row0;
  int col0;
  int pos = 1;
  bool insert = false;
  FieldResult result;
  std::string undoText;
  int lastNavKey = 0;
  // The last key typed filled the field's last position: the next character has no place.
  bool pastEnd = false;

  char& At(int p) { return text[p - 1]; }
  int Size() const { return static_cast<int>(text.size()); }
  // A one-character field with exit keys takes extended keys as exit keys only.
  bool ExitKeysOnly() const { return length == 1 && !exitKeys.empty(); }

  void Draw(int attr) {
    if (!visible) return;
    std::string shown = text;
    if (static_cast<int>(shown.size()) < length) shown.append(length - shown.size(), pad);
    PutText(s, row0, col0, attr, shown);
  }

  void PlaceAtPos() {
    pos = std::clamp(pos, 1, 80);
    pos = std::min(pos, std::max(Size(), 1));
    PlaceCursor(s, row0, std::min(col0 + pos - 1, kScreenCols));
    SetCursorVisible(s, true);
  }

  Step Finish(FieldEnd end) {
    result.end = end;
    return Step::kFinished;
  }

  // Ends the edit when the key is one of the exit keys.
  Step ExitKeyTest(int scanCode, Step otherwise) {
    const int place = exitKeys.Place(scanCode);
    if (place == 0) return otherwise;
    result.exitKey = place;
    result.exitScan = scanCode;
    return Finish(FieldEnd::kExitKey);
  }

  void Type(std::string_view chars) {
    const int k = static_cast<int>(chars.size());
    if (insert && pos + k <= length) {
      text.insert(static_cast<std::size_t>(pos - 1), chars);
      text.resize(static_cast<std::size_t>(length));
      pos += k;
    } else if (pos + k <= length + 1) {
      text.replace(static_cast<std::size_t>(pos - 1), chars.size(), chars);
      pos += k;
    }
    pastEnd = pos > length;
  }

  void RemoveAt(int p) {
    text.erase(static_cast<std::size_t>(p - 1), 1);
    text.push_back(pad);
  }

  Step CharacterKey(char ch, bool full, bool replace) {
    // a-z and the signs after Z; a code page 437 letter above 127 is never changed.
    const auto byte = static_cast<unsigned char>(ch);
    if (capitals && byte > 90 && byte <= 127) {
      ch = static_cast<char>(static_cast<unsigned char>(ch) & 223);
    }
    if (ch == chr::kTab || allowed.find(ch) != std::string_view::npos) {
      if (length == 1) {
        if (ch == chr::kTab) return Step::kMoved;  // a Tab does not fit
        text = std::string(1, ch);
        return Finish(FieldEnd::kTyped);
      }
      if (replace && ch != chr::kTab) {
        std::fill(text.begin(), text.end(), pad);
        pos = 1;
        full = false;
      }
      if (full) {
        // Nothing typed replaces the last character: the field says it is full.
        AlertTune(s);
        pastEnd = true;
        return Step::kMoved;
      }
      Type(ch == chr::kTab ? std::string_view("     ") : std::string_view(&ch, 1));
      return Step::kRedraw;
    }
    switch (ch) {
      case chr::kBackspace:
        if (pos > 1) {
          RemoveAt(pos - 1);
          --pos;
        }
        return Step::kRedraw;
      case chr::kEnter:
        return Finish(FieldEnd::kEnter);
      case chr::kEsc:
        return Finish(FieldEnd::kEsc);
      default:
        return Step::kRedraw;
    }
  }

  void End() {
    const bool again = lastNavKey == scan::kEnd;
    pos = Size();
    if (again) return;
    while (pos > 1 && At(pos) == pad) --pos;
    // A field of pad characters only has no last character to stand after.
    if (pos < Size() && At(pos) != pad) ++pos;
  }

  // Returns false when the move ended on the first position and is not remembered.
  bool WordLeft() {
    while (pos > 1 && IsDelimiter(At(pos - 1))) --pos;
    while (pos > 1 && !IsDelimiter(At(pos - 1))) --pos;
    return pos > 1;
  }

  void WordRight() {
    while (pos < Size()) {
      ++pos;
      if (IsDelimiter(At(pos))) break;
    }
    for (;;) {
      if (pos + 1 < Size()) {
        ++pos;
        if (!IsDelimiter(At(pos))) break;
      } else {
        pos = Size();
        break;
      }
    }
  }

  // Cursor movement; the key is remembered for the End key's second press.
  void MoveCursor(int scanCode) {
    switch (scanCode) {
      case scan::kHome:
        pos = 1;
        break;
      case scan::kEnd:
        End();
        break;
      case scan::kLeft:
        pos = std::max(pos - 1, 1);
        break;
      case scan::kRight:
        pos = std::min({pos + 1, length, kScreenCols});
        break;
      case scan::kInsert:
        insert = !insert;
        if (insert) {
          SetCursorShape(s, 0, 13);
        } else {
          SetCursorShape(s, 6, 7);
        }
        break;
      case scan::kCtrlLeft:
        if (!WordLeft()) return;
        break;
      case scan::kCtrlRight:
        WordRight();
        break;
      default:
        return;
    }
    lastNavKey = scanCode;
  }

  Step ExtendedKeyPressed(int scanCode) {
    if (ExitKeysOnly()) return ExitKeyTest(scanCode, Step::kRedraw);
    if (IsCursorKey(scanCode)) {
      MoveCursor(scanCode);
      return Step::kMoved;
    }
    switch (scanCode) {
      case scan::kDelete:
        RemoveAt(pos);
        break;
      case scan::kCtrlEnd:
        for (int p = pos; p <= Size(); ++p) At(p) = pad;
        break;
      case scan::kCtrlHome:
        std::fill(text.begin(), text.end(), pad);
        pos = 1;
        break;
      default:
        break;
    }
    return ExitKeyTest(scanCode, Step::kRedraw);
  }

  Step HandleKey(Key key) {
    // A control character whose code is an exit key's scan code counts as that key.
    const auto code = static_cast<unsigned char>(key.Character());
    if (!key.IsExtended() && code != 0 && code < 32 && exitKeys.Contains(code)) {
      key = Key::Extended(code, key.Pasted());
    }
    // Alt-U gives back the text as it was before the last key.
    if (key.IsScan(scan::kAltU)) {
      text = undoText;
    } else {
      undoText = text;
    }
    const bool full = std::exchange(pastEnd, false);
    const bool replace = std::exchange(offered, false);
    if (!key.IsExtended()) return CharacterKey(key.Character(), full, replace);
    return ExtendedKeyPressed(key.ScanCode());
  }

  // The text as the caller gets it: no trailing pads, nothing at all for a field of pads.
  std::string ResultText() const {
    std::string out = text;
    if (std::all_of(out.begin(), out.end(), [&](char c) { return c == pad; })) {
      out.clear();
    } else {
      while (!out.empty() && out.back() == pad) out.pop_back();
    }
    if (out == std::string(1, '\0')) out.clear();
    return out;
  }
};

std::string WithoutTrailingBlanks(std::string_view text) {
  std::string t(text);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The starting text: cut to the length, padded to it. A hidden one-character field starts from a
// NUL, which no typed key leaves behind.
std::string StartText(std::string t, int length, char pad, bool visible) {
  if (!visible) return std::string(1, '\0');
  if (static_cast<int>(t.size()) > length) t.resize(static_cast<std::size_t>(length));
  t.append(static_cast<std::size_t>(length) - t.size(), pad);
  return t;
}

}  // namespace

FieldResult EditField(Screen& s, std::string_view text, const FieldSetup& setup) {
  SetCursorVisible(s, false);
  FieldSetup used = setup;
  if (used.editAttr < 1) used.editAttr = 7;
  if (used.exitAttr < 1) used.exitAttr = 7;
  std::string start = WithoutTrailingBlanks(text);
  // A lone NUL is what a hidden answer starts from; given as the text it hides the field too.
  const bool visible = setup.echo && start != std::string(1, '\0');
  used.length = visible ? std::clamp(setup.length, 1, kScreenCols) : 1;

  Edit e(s, StartText(std::move(start), used.length, used.pad, visible), used, visible);
  e.Draw(used.editAttr);
  e.undoText = e.text;
  e.PlaceAtPos();
  SetCursorShape(s, 6, 7);

  for (;;) {
    const Step step = e.HandleKey(GetKey(s));
    if (step == Step::kFinished) break;
    if (step == Step::kRedraw) e.Draw(used.editAttr);
    e.PlaceAtPos();
  }

  e.Draw(used.exitAttr);
  SetCursorVisible(s, true);
  SetCursorShape(s, 6, 7);
  e.result.text = e.ResultText();
  return e.result;
}

FieldResult AskChar(Screen& s, std::string_view answer, std::string_view allowed, int editAttr,
                    int exitAttr) {
  FieldSetup setup;
  setup.allowed = allowed;
  setup.length = 1;
  setup.capitals = true;
  setup.editAttr = editAttr;
  setup.exitAttr = exitAttr;
  setup.echo = !answer.empty();
  return EditField(s, answer, setup);
}

}  // namespace albumist
