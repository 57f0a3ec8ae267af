#include "ui/field_editor.h"

#include <algorithm>
#include <utility>

namespace albumist {
namespace {

constexpr char kTab = 9;
constexpr char kBackspace = 8;
constexpr char kEnter = 13;
constexpr char kEsc = 27;
constexpr char kAltU = 22;  // scan code of Alt-U

bool IsDelimiter(char ch) {
  return kWordDelimiters.find(ch) != std::string_view::npos;
}

// Everything one edit needs besides the caller's arguments. Positions are 1-based like the cells.
struct Edit {
  Edit(Screen& screen, std::string& t, std::string_view allowedChars, std::string list, int len,
       char padChar, bool caps, bool isVisible)
      : s(screen),
        text(t),
        allowed(allowedChars),
        exitList(std::move(list)),
        hasList(!exitList.empty()),
        length(len),
        pad(padChar),
        capitals(caps),
        visible(isVisible),
        row0(screen.cursor.row),
        col0(screen.cursor.col),
        code(hasList ? -1 : 0) {}

  Screen& s;
  std::string& text;
  std::string_view allowed;
  std::string exitList;
  bool hasList;
  int length;
  char pad;
  bool capitals;
  bool visible;
  int row0;
  int col0;
  int pos = 1;
  bool insert = false;
  bool ended = false;
  int code;
  std::string endKey;
  std::string undoText;
  char lastNavKey = 0;

  char& At(int p) { return text[p - 1]; }
  int Size() const { return static_cast<int>(text.size()); }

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

  // Ends the edit when the key's scan character (or control character) is in the exit list.
  void ExitKeyTest(char scanChar) {
    if (!hasList) return;
    std::size_t at = exitList.find(scanChar);
    if (at == std::string::npos) return;
    ended = true;
    code = static_cast<int>(at) + 1;
    endKey = std::string(1, scanChar);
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
  }

  void RemoveAt(int p) {
    text.erase(static_cast<std::size_t>(p - 1), 1);
    text.push_back(pad);
  }

  // Returns false when nothing needs redrawing (a dropped Tab).
  bool OneCharacterKey(char ch) {
    // a-z and the signs after Z; a code page 437 letter above 127 is never changed.
    const auto byte = static_cast<unsigned char>(ch);
    if (capitals && byte > 90 && byte <= 127) {
      ch = static_cast<char>(static_cast<unsigned char>(ch) & 223);
    }
    if (ch == kTab || allowed.find(ch) != std::string_view::npos) {
      if (length == 1) {
        if (ch == kTab) return false;
        text = std::string(1, ch);
        code = -13;
        ended = true;
        return true;
      }
      Type(ch == kTab ? std::string_view("     ") : std::string_view(&ch, 1));
      return true;
    }
    if (ch == kBackspace) {
      if (pos > 1) {
        RemoveAt(pos - 1);
        --pos;
      }
    } else if (ch == kEnter) {
      ended = true;
      code = -13;
      endKey = std::string(1, kEnter);
    } else if (ch == kEsc) {
      ended = true;
      code = -27;
      endKey = std::string(1, kEsc);
    }
    return true;
  }

  void End() {
    const bool again = lastNavKey == 'O';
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

  void ExtendedKey(char scanChar) {
    if (length == 1 && hasList) {
      ExitKeyTest(scanChar);
      return;
    }
    switch (static_cast<unsigned char>(scanChar)) {
      case scan::kHome:
        pos = 1;
        lastNavKey = scanChar;
        return;
      case scan::kEnd:
        End();
        lastNavKey = scanChar;
        return;
      case scan::kLeft:
        pos = std::max(pos - 1, 1);
        lastNavKey = scanChar;
        return;
      case scan::kRight:
        pos = std::min({pos + 1, length, kScreenCols});
        lastNavKey = scanChar;
        return;
      case scan::kInsert:
        insert = !insert;
        if (insert) {
          SetCursorShape(s, 0, 13);
        } else {
          SetCursorShape(s, 6, 7);
        }
        lastNavKey = scanChar;
        return;
      case scan::kCtrlLeft:
        if (WordLeft()) lastNavKey = scanChar;
        return;
      case scan::kCtrlRight:
        WordRight();
        lastNavKey = scanChar;
        return;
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
    ExitKeyTest(scanChar);
  }

  static bool IsCursorKey(char scanChar) {
    switch (static_cast<unsigned char>(scanChar)) {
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
};

}  // namespace

void EditField(Screen& s, std::string& text, std::string_view allowed, std::string& exitKeys,
               int& length, int& code, int& editAttr, int& exitAttr) {
  SetCursorVisible(s, false);
  const bool capitals = code < 0;
  const int padCode = code < 0 ? -code : code;
  const char pad = (padCode >= 32 && padCode <= 255) ? static_cast<char>(padCode) : ' ';
  const std::string exitList = exitKeys;
  exitKeys.clear();
  if (editAttr < 1) editAttr = 7;
  if (exitAttr < 1) exitAttr = 7;

  while (!text.empty() && text.back() == ' ') text.pop_back();
  length = std::clamp(length, 1, kScreenCols);
  const bool visible = text != std::string(1, '\0');
  if (!visible) {
    length = 1;
  } else {
    if (static_cast<int>(text.size()) > length) text.resize(static_cast<std::size_t>(length));
    text.append(static_cast<std::size_t>(length) - text.size(), pad);
  }

  Edit e(s, text, allowed, exitList, length, pad, capitals, visible);
  e.Draw(editAttr);
  e.undoText = text;
  e.PlaceAtPos();
  SetCursorShape(s, 6, 7);

  while (!e.ended) {
    std::string key = GetKey(s);
    if (key.empty()) continue;
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 32 &&
        e.exitList.find(key[0]) != std::string::npos) {
      key = std::string{'\0', key[0]};
    }
    const bool twoChar = key.size() >= 2;
    if (twoChar && key[1] == kAltU) {
      text = e.undoText;
    } else {
      e.undoText = text;
    }

    bool redraw = true;
    if (!twoChar) {
      redraw = e.OneCharacterKey(key[0]);
    } else {
      e.ExtendedKey(key[1]);
      if (Edit::IsCursorKey(key[1]) && !(length == 1 && e.hasList)) redraw = false;
    }
    if (redraw && !e.ended) e.Draw(editAttr);
    if (!e.ended) e.PlaceAtPos();
  }

  e.Draw(exitAttr);
  if (std::all_of(text.begin(), text.end(), [&](char c) { return c == pad; })) {
    text.clear();
  } else {
    while (!text.empty() && text.back() == pad) text.pop_back();
  }
  SetCursorVisible(s, true);
  SetCursorShape(s, 6, 7);
  if (text == std::string(1, '\0')) text.clear();
  exitKeys = e.endKey;
  code = e.code;
}

void AskChar(Screen& s, std::string& answer, std::string_view allowed, std::string& exitKeys,
             int editAttr, int exitAttr) {
  if (answer.empty()) answer = std::string(1, '\0');
  int length = 1;
  int code = -32;
  EditField(s, answer, allowed, exitKeys, length, code, editAttr, exitAttr);
}

}  // namespace albumist
