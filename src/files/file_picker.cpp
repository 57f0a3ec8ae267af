#include "files/file_picker.h"

#include <algorithm>
#include <utility>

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

void DrawGrid(Screen& s, const std::vector<std::string>& list, const GridView& view,
              const GridLayout& g) {
  const int sel = view.selected;
  const int first = view.first;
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

// Keeps the selection inside the shown grid by moving the view one grid column.
void ScrollToSelection(GridView& view, const GridLayout& g) {
  if (view.selected - view.first >= g.rows * g.columns) view.first += g.rows;
  if (view.selected < view.first) view.first -= g.rows;
}

// The entry under a screen position, 0 when the position is not on an entry cell.
int EntryAt(int row, int col, int first, const GridLayout& g) {
  if (row < g.topRow || row > g.topRow + g.rows - 1 || col < g.leftColumn) return 0;
  const int k = (col - g.leftColumn) / (g.width + g.gap);
  const int offset = (col - g.leftColumn) % (g.width + g.gap);
  if (k >= g.columns || offset >= g.width) return 0;
  return first + (row - g.topRow) + k * g.rows;
}

enum class KeyStep {
  kMoved,    // the selection moved: draw the grid again
  kNothing,  // Down on the last entry, Up on the first
  kEnds,     // the turn ends with the outcome
};

// One key read by the grid.
KeyStep GridKey(Key key, int n, GridView& view, const GridLayout& g, GridOutcome& out) {
  if (!key.IsExtended()) {
    out = {GridEvent::kKey, key.Character(), 0, 0, 0};
    return KeyStep::kEnds;
  }
  int& sel = view.selected;
  switch (key.ScanCode()) {
    case scan::kDown:
      if (sel >= n) return KeyStep::kNothing;
      ++sel;
      break;
    case scan::kUp:
      if (sel <= 1) return KeyStep::kNothing;
      --sel;
      break;
    case scan::kLeft:
      if (sel > g.rows) {
        sel -= g.rows;
      } else {
        sel = 1;
        view.first = 1;
      }
      break;
    case scan::kRight:
      sel = std::min(sel + g.rows, n);
      break;
    default:
      out = {GridEvent::kExtendedKey, 0, key.ScanCode(), 0, 0};
      return KeyStep::kEnds;
  }
  ScrollToSelection(view, g);
  return KeyStep::kMoved;
}

// The mouse part of the grid's turn: the presses it reports and the clicks on entries.
struct GridMouse {
  long lastPress = 0;
  bool upSincePress = true;
  bool doubleClick = false;

  // Returns true when the selection moved, sets `out` and `ended` when the turn ends.
  bool Poll(Screen& s, int n, GridView& view, const GridLayout& g, GridOutcome& out, bool& ended) {
    int col = 0, row = 0, buttons = 0;
    MouseState(s, col, row, buttons);
    if (buttons != 1) upSincePress = true;
    switch (buttons) {
      case 1:
        break;
      case 2:
        out = {GridEvent::kRightButton, 0, 0, row, col};
        ended = true;
        return false;
      case 4:
        out = {GridEvent::kMiddleButton, 0, 0, row, col};
        ended = true;
        return false;
      default:
        return false;
    }
    const int entry = EntryAt(row, col, view.first, g);
    if (entry == 0) {
      out = {GridEvent::kClickOutside, 0, 0, row, col};
      ended = true;
      return false;
    }
    if (upSincePress) {
      const long now = s.platform.Ticks();
      if (now - lastPress < kDoubleClickTicks) doubleClick = true;
      lastPress = now;
      upSincePress = false;
    }
    view.selected = std::min(entry, n);
    ScrollToSelection(view, g);
    return true;
  }
};

}  // namespace

GridOutcome FileGrid(Screen& s, const std::vector<std::string>& list, GridView& view,
                     const GridLayout& g) {
  const int n = static_cast<int>(list.size());
  view.first = std::max(1, view.first - ((view.first - 1) % g.rows));
  GridMouse mouse;
  mouse.lastPress = s.platform.Ticks();
  GridOutcome out;
  for (;;) {
    DrawGrid(s, list, view, g);
    if (mouse.doubleClick) return {GridEvent::kDoubleClick, 0, 0, 0, 0};
    bool moved = false;
    while (!moved) {
      if (auto key = PollKey(s, 55)) {
        const KeyStep step = GridKey(*key, n, view, g, out);
        if (step == KeyStep::kEnds) return out;
        moved = step == KeyStep::kMoved;
        continue;
      }
      if (!s.mousePresent) continue;
      bool ended = false;
      moved = mouse.Poll(s, n, view, g, out, ended);
      if (ended) return out;
    }
  }
}

namespace {

// The picker while it runs: where its parts go and what it has been given so far.
struct Picker {
  Picker(Program& program, const PickerWindow& w, std::string startPath, std::string startPattern)
      : p(program),
        s(program.screen),
        fs(program.platform.Files()),
        window(w),
        hi(w.attr == 112 ? 15 : 112),
        pathRow(w.topRow + 1),
        patternRow(w.topRow + 2),
        barRow(w.topRow + 3),
        path(std::move(startPath)),
        name(std::move(startPattern)) {}

  Program& p;
  Screen& s;
  FileSystem& fs;
  PickerWindow window;
  int hi;
  int pathRow;
  int patternRow;
  int barRow;
  std::string path;
  std::string name;  // the pattern while it is asked for, then the chosen name
  std::vector<std::string> list;

  FieldSetup PathField(ExitKeys exitKeys) const {
    FieldSetup setup;
    setup.allowed = kPathCharacters;
    setup.exitKeys = exitKeys;
    setup.length = static_cast<int>(kPathFieldLength);
    setup.capitals = true;
    setup.editAttr = hi;
    setup.exitAttr = window.attr;
    return setup;
  }

  void DrawFrame() {
    DrawBox(s, " Directory of: ", ' ', window.topRow, 2, window.bottomRow, 79, 1, window.attr);
    PutText(s, barRow, 3, window.attr, std::string(76, '\xC4'));
  }

  void OfferCurrentFolder() {
    if (!path.empty()) return;
    const std::string drive = CurrentDrive(fs);
    path = TrimBlanks((drive.empty() ? "" : drive + ":") + CurrentDirectory(fs, drive));
    // The path field holds 60 characters; a deeper current folder is offered as "." rather
    // than cut into a path that names another folder.
    if (path.size() > kPathFieldLength) path = ".";
  }

  enum class Ask { kList, kAgain, kCancelled };

  // The folder and the pattern; kList when both were given.
  Ask AskFolderAndPattern() {
    OfferCurrentFolder();
    PutText(
        s, window.bottomRow, 4, 112,
        "<cr> or Left Button = Current Drive/Directory" + std::string(18, ' ') + "[Esc]=Cancel");
    PutText(s, pathRow, 3, window.attr, " Path:");
    PutText(s, patternRow, 3, window.attr, "Files: " + name);

    PlaceCursor(s, pathRow, 10);
    const FieldResult folder = EditField(s, path, PathField({}));
    path = folder.text;
    if (folder.Cancelled()) return Ask::kCancelled;
    path = Capitals(TrimBlanks(path));

    if (name.empty()) name = "*.*";
    PlaceCursor(s, patternRow, 10);
    // Up and PgUp go back to the folder.
    const FieldResult pattern = EditField(s, name, PathField({scan::kUp, scan::kPgUp}));
    if (pattern.Cancelled()) return Ask::kCancelled;
    if (pattern.end == FieldEnd::kExitKey) return Ask::kAgain;
    name = TrimBlanks(pattern.text);
    if (name.empty()) name = "*.*";
    return Ask::kList;
  }

  // Reads the matching names, sorted; false (and a note on the window) when there are none.
  bool ReadList() {
    if (!EndsWithSeparator(path)) path += '/';
    const int count = CountMatchingFiles(fs, path + name);
    if (count >= 1) list = ListMatchingFiles(fs, path + name, count);
    if (count < 1 || list.empty()) {
      PutText(s, barRow + 1, 4, 112,
              FitText("No files found on " + Utf8ToCp437(path).substr(0, 30) +
                          ". Try Again or Press [Esc]",
                      74));
      return false;
    }
    std::stable_sort(list.begin(), list.end(), NameBefore);
    return true;
  }

  GridLayout DrawList() {
    const int n = static_cast<int>(list.size());
    PutText(s, window.bottomRow, 3, 112,
            IntegerText(n) + " File(s) Cursor Keys/Mouse=Find it <cr>/Double Click=Accept");
    DrawBox(s, "", ' ', barRow, 3, window.bottomRow - 1, 78, 32, window.attr);
    DrawBox(s, "\x1b Page \x1a", 0, barRow, 3, barRow, 78, 176, hi);
    GridLayout g;
    g.rows = window.bottomRow - (window.topRow + 3) - 1;
    g.topRow = barRow + 1;
    g.attrNormal = window.attr;
    g.attrHigh = hi;
    return g;
  }

  // A click on the page bar turns a page left or right of its middle.
  void TurnPage(const GridOutcome& click, GridView& view, const GridLayout& g) const {
    const int n = static_cast<int>(list.size());
    const int pageSize = g.rows * g.columns;
    if (click.row != barRow || pageSize >= n) return;
    if (click.column > 40) view.first += pageSize;
    if (click.column < 40) view.first -= pageSize;
    if (view.first > n) view.first = n - pageSize;
    if (view.first < 1) view.first = 1;
  }

  // Lets the user choose from the list; `name` is the chosen name, empty when none was.
  void Choose() {
    const int n = static_cast<int>(list.size());
    const GridLayout g = DrawList();
    GridView view;
    name.clear();
    MouseShow(s);
    for (;;) {
      view.selected = view.first;
      const GridOutcome out = FileGrid(s, list, view, g);
      const bool accept = (out.event == GridEvent::kKey && out.key == chr::kEnter) ||
                          out.event == GridEvent::kDoubleClick;
      if (accept) {
        if (view.selected >= 1 && view.selected <= n) {
          name = TrimBlanks(list[static_cast<std::size_t>(view.selected - 1)]);
        }
        return;
      }
      if ((out.event == GridEvent::kKey && out.key == chr::kEsc) ||
          out.event == GridEvent::kRightButton) {
        return;
      }
      WaitForButtonsUp(s);
      if (out.event == GridEvent::kClickOutside) TurnPage(out, view, g);
    }
  }

  void Run() {
    const int cursorRow = s.cursor.row;
    const int cursorCol = s.cursor.col;
    MouseReset(s);
    const MouseCapture capture(s);
    DrawFrame();
    for (;;) {
      const Ask ask = AskFolderAndPattern();
      if (ask == Ask::kCancelled) {
        name.clear();
        break;
      }
      if (ask == Ask::kAgain || !ReadList()) continue;
      Choose();
      break;
    }
    if (!path.empty() && !EndsWithSeparator(path)) path += '/';
    MouseHide(s);
    PlaceCursor(s, cursorRow, cursorCol);
    SetCursorVisible(s, true);
  }
};

}  // namespace

PickedFile PickFile(Program& p, const PickerWindow& window, std::string path, std::string pattern) {
  Picker picker(p, window, std::move(path), std::move(pattern));
  picker.Run();
  return {std::move(picker.path), std::move(picker.name)};
}

}  // namespace albumist
