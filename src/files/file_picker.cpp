#include "files/file_picker.h"

#include <algorithm>

#include "files/directory_listing.h"
#include "model/number_format.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "ui/field_editor.h"

namespace albumist {
namespace {

constexpr std::string_view kPathCharacters =
    "QWERTYUIOPASDFGHJKLZXCVBNM1234567890-=_+'./\\*:;!@#$%^&*()";
constexpr int kDoubleClickTicks = 8;
constexpr std::size_t kPathFieldLength = 60;

bool EndsWithSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// Text order of the name list: bytes compared with a-z folded to A-Z.
bool NameBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(CapitalLetter(x)) <
           static_cast<unsigned char>(CapitalLetter(y));
  });
}

// Waits until no mouse button is down. A key pressed meanwhile ends the wait and stays queued.
void WaitForButtonsUp(Screen& s) {
  for (;;) {
    int col = 0, row = 0, buttons = 0;
    MouseState(s, col, row, buttons);
    if (buttons == 0) return;
    if (auto key = PollKey(s, 55)) {
      s.typeAhead.push_front(*key);
      return;
    }
  }
}

// A name as its cell shows it: in code page 437, and one longer than the cell cut with a mark
// at its end so that two long names never look the same whole.
std::string ShownEntry(const std::string& name, std::size_t width) {
  std::string shown = Utf8ToCp437(TrimBlanks(name));
  if (shown.size() > width) return shown.substr(0, width - 1) + '\xAF';
  return FitText(shown, width);
}

void DrawGrid(Screen& s, const std::vector<std::string>& list, int sel, int first,
              const GridLayout& g) {
  const int n = static_cast<int>(list.size());
  MouseHide(s);
  for (int k = 0; k < g.columns; ++k) {
    for (int r = 0; r < g.rows; ++r) {
      const int entry = first + k * g.rows + r;
      const int row = g.topRow + r;
      const int col = g.leftColumn + k * (g.width + g.gap);
      const std::size_t w = static_cast<std::size_t>(g.width);
      if (entry >= 1 && entry <= n) {
        PutText(s, row, col, entry == sel ? g.attrHigh : g.attrNormal,
                ShownEntry(list[static_cast<std::size_t>(entry - 1)], w));
      } else {
        PutText(s, row, col, g.attrNormal, std::string(w, ' '));
      }
    }
  }
  MouseShow(s);
}

// Keeps `sel` inside the shown grid by moving the view one grid column.
void ScrollToSelection(int sel, int& first, const GridLayout& g) {
  if (sel - first >= g.rows * g.columns) first += g.rows;
  if (sel < first) first -= g.rows;
}

// The entry under a screen position, 0 when the position is not on an entry cell.
int EntryAt(int row, int col, int first, const GridLayout& g) {
  if (row < g.topRow || row > g.topRow + g.rows - 1 || col < g.leftColumn) return 0;
  const int k = (col - g.leftColumn) / (g.width + g.gap);
  const int offset = (col - g.leftColumn) % (g.width + g.gap);
  if (k >= g.columns || offset >= g.width) return 0;
  return first + (row - g.topRow) + k * g.rows;
}

}  // namespace

int FileGrid(Screen& s, const std::vector<std::string>& list, int& sel, int& first,
             const GridLayout& g, int& clickRow, int& clickColumn) {
  const int n = static_cast<int>(list.size());
  first = std::max(1, first - ((first - 1) % g.rows));
  long lastPress = s.platform.Ticks();
  bool upSincePress = true;
  bool doubleClick = false;
  for (;;) {
    DrawGrid(s, list, sel, first, g);
    if (doubleClick) return kGridDoubleClick;
    bool redraw = false;
    while (!redraw) {
      if (auto key = PollKey(s, 55)) {
        if (key->empty()) continue;
        if (key->size() == 1 || (*key)[0] != '\0') return static_cast<unsigned char>((*key)[0]);
        const int scanCode = key->size() >= 2 ? static_cast<unsigned char>((*key)[1]) : 0;
        switch (scanCode) {
          case scan::kDown:
            if (sel >= n) continue;
            ++sel;
            break;
          case scan::kUp:
            if (sel <= 1) continue;
            --sel;
            break;
          case scan::kLeft:
            if (sel > g.rows) {
              sel -= g.rows;
            } else {
              sel = 1;
              first = 1;
            }
            break;
          case scan::kRight:
            sel = std::min(sel + g.rows, n);
            break;
          default:
            return -scanCode;
        }
        ScrollToSelection(sel, first, g);
        redraw = true;
        continue;
      }
      if (!s.mousePresent) continue;
      int col = 0, row = 0, buttons = 0;
      MouseState(s, col, row, buttons);
      if (buttons != 1) upSincePress = true;
      int code = buttons == 1   ? kGridLeftOutside
                 : buttons == 2 ? kGridRightButton
                 : buttons == 4 ? kGridMiddleButton
                                : 0;
      if (code == 0) continue;
      clickRow = row;
      clickColumn = col;
      if (code != kGridLeftOutside) return code;
      const int entry = EntryAt(row, col, first, g);
      if (entry == 0) return kGridLeftOutside;
      if (upSincePress) {
        const long now = s.platform.Ticks();
        if (now - lastPress < kDoubleClickTicks) doubleClick = true;
        lastPress = now;
        upSincePress = false;
      }
      sel = std::min(entry, n);
      ScrollToSelection(sel, first, g);
      redraw = true;
    }
  }
}

void PickFile(Program& p, int topRow, int bottomRow, int attr, std::string& path,
              std::string& name) {
  Screen& s = p.screen;
  FileSystem& fs = p.platform.Files();
  const int hi = attr == 112 ? 15 : 112;
  const int cursorRow = s.cursor.row;
  const int cursorCol = s.cursor.col;
  const int pathRow = topRow + 1;
  const int patternRow = topRow + 2;
  const int barRow = topRow + 3;
  MouseReset(s);
  const MouseCapture capture(s);

  DrawBox(s, " Directory of: ", ' ', topRow, 2, bottomRow, 79, 1, attr);
  PutText(s, barRow, 3, attr, std::string(76, '\xC4'));

  std::vector<std::string> list;
  bool chosen = false;
  while (!chosen) {
    // The folder and the pattern.
    if (path.empty()) {
      const std::string drive = CurrentDrive(fs);
      path = TrimBlanks((drive.empty() ? "" : drive + ":") + CurrentDirectory(fs, drive));
      // The path field holds 60 characters; a deeper current folder is offered as "." rather
      // than cut into a path that names another folder.
      if (path.size() > kPathFieldLength) path = ".";
    }
    PutText(
        s, bottomRow, 4, 112,
        "<cr> or Left Button = Current Drive/Directory" + std::string(18, ' ') + "[Esc]=Cancel");
    PutText(s, pathRow, 3, attr, " Path:");
    PutText(s, patternRow, 3, attr, "Files: " + name);

    PlaceCursor(s, pathRow, 10);
    std::string exitKeys;
    int length = 60, code = -32, editAttr = hi, exitAttr = attr;
    EditField(s, path, kPathCharacters, exitKeys, length, code, editAttr, exitAttr);
    if (code == -27) {
      name.clear();
      break;
    }
    path = Capitals(TrimBlanks(path));

    if (name.empty()) name = "*.*";
    PlaceCursor(s, patternRow, 10);
    std::string pattern = name;
    exitKeys = std::string{'\x48', '\x49'};
    length = 60, code = -32, editAttr = hi, exitAttr = attr;
    EditField(s, pattern, kPathCharacters, exitKeys, length, code, editAttr, exitAttr);
    if (code == -27) {
      name.clear();
      break;
    }
    if (code == 1 || code == 2) continue;
    name = TrimBlanks(pattern);
    if (name.empty()) name = "*.*";

    if (!EndsWithSeparator(path)) path += '/';
    const int count = CountMatchingFiles(fs, path + name);
    if (count >= 1) list = ListMatchingFiles(fs, path + name, count);
    if (count < 1 || list.empty()) {
      PutText(s, barRow + 1, 4, 112,
              FitText("No files found on " + Utf8ToCp437(path).substr(0, 30) +
                          ". Try Again or Press [Esc]",
                      74));
      continue;
    }
    std::stable_sort(list.begin(), list.end(), NameBefore);
    const int n = static_cast<int>(list.size());

    // The list.
    PutText(s, bottomRow, 3, 112,
            IntegerText(n) + " File(s) Cursor Keys/Mouse=Find it <cr>/Double Click=Accept");
    DrawBox(s, "", ' ', barRow, 3, bottomRow - 1, 78, 32, attr);
    DrawBox(s, "\x1b Page \x1a", 0, barRow, 3, barRow, 78, 176, hi);
    GridLayout g;
    g.rows = bottomRow - (topRow + 3) - 1;
    g.topRow = barRow + 1;
    g.attrNormal = attr;
    g.attrHigh = hi;
    const int pageSize = g.rows * g.columns;

    int sel = 1, first = 1;
    name.clear();
    MouseShow(s);
    for (;;) {
      sel = first;
      int clickRow = 0, clickCol = 0;
      const int result = FileGrid(s, list, sel, first, g, clickRow, clickCol);
      if (result == 13 || result == kGridDoubleClick) {
        if (sel >= 1 && sel <= n) name = TrimBlanks(list[static_cast<std::size_t>(sel - 1)]);
        break;
      }
      if (result == 27 || result == kGridRightButton) break;
      WaitForButtonsUp(s);
      if (result == kGridLeftOutside && clickRow == barRow && pageSize < n) {
        if (clickCol > 40) first += pageSize;
        if (clickCol < 40) first -= pageSize;
        if (first > n) first = n - pageSize;
        if (first < 1) first = 1;
      }
    }
    chosen = true;
  }

  if (!path.empty() && !EndsWithSeparator(path)) path += '/';
  MouseHide(s);
  PlaceCursor(s, cursorRow, cursorCol);
  SetCursorVisible(s, true);
}

}  // namespace albumist
