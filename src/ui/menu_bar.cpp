#include "ui/menu_bar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace albumist {
namespace {

constexpr int kShadowAttr = 8;
constexpr int kSelectedAttr = 15;
constexpr int kTitleAttr = 7;

int Length(const std::string& text) {
  return static_cast<int>(text.size());
}

// Where one menu's pull-down goes and what it holds.
struct PullDown {
  int titleCol = 0;  // c before any move: the title highlight stays under the title
  int c = 0;
  int n = 0;
  int w = 0;
  // Hot letters in order, each with the item it belongs to.
  std::vector<std::pair<char, int>> hotLetters;
};

PullDown Measure(const MenuTable& table, int menu) {
  PullDown p;
  p.titleCol = 1;
  for (int m = 0; m < menu; ++m) p.titleCol += Length(table.Item(m, 0)) + 2;
  while (p.n + 1 < kMenuRows && !table.Item(menu, p.n + 1).empty()) ++p.n;
  for (int i = 1; i <= p.n; ++i) p.w = std::max(p.w, Length(table.Item(menu, i)));
  p.c = p.titleCol;
  if (p.c + p.w + 3 >= kScreenCols) p.c = kScreenCols - 3 - p.w;
  // An item without a letter is skipped; the others keep their own item numbers, so a letter
  // always selects the item it stands for.
  for (int i = 1; i <= p.n; ++i) {
    if (const char letter = table.HotLetter(menu, i)) p.hotLetters.emplace_back(letter, i);
  }
  return p;
}

void Recolour(Screen& s, int row, int left, int right, int attr) {
  DrawBox(s, "", 0, row, left, row, right, 255, attr);
}

void ShowPullDown(Screen& s, const MenuTable& table, int menu, const PullDown& p, int itemAttr) {
  const int frameAttr = s.attrs.highlightAttr;
  Recolour(s, 1, 1, kScreenCols, frameAttr);
  Recolour(s, 1, p.titleCol, p.titleCol + Length(table.Item(menu, 0)) + 1, kTitleAttr);
  if (p.w <= 0) return;
  DrawBox(s, "", ' ', 3, p.c - 2, 2 * p.n + 3, p.c + p.w + 2, 255, kShadowAttr);
  DrawBox(s, "", ' ', 2, p.c, 2 * p.n + 2, p.c + p.w + 3, 1, frameAttr);
  for (int i = 1; i <= p.n; ++i) PutText(s, 2 * i + 1, p.c + 2, itemAttr, table.Item(menu, i));
  const std::string separator = "\xC3" + std::string(p.w + 2, '\xC4') + "\xB4";
  for (int i = 1; i < p.n; ++i) PutText(s, 2 * i + 2, p.c, frameAttr, separator);
}

void MarkItem(Screen& s, const PullDown& p, int item, int attr) {
  if (p.w > 0) Recolour(s, 2 * item + 1, p.c + 1, p.c + p.w + 2, attr);
}

// The next item after `item` whose letter is `key`, wrapping round once; `item` when none has it.
int FindHotLetter(const PullDown& p, int item, char key) {
  const int start = item >= p.n ? 1 : item + 1;
  for (const auto& [letter, i] : p.hotLetters) {
    if (i >= start && letter == key) return i;
  }
  if (start != 1) {
    for (const auto& [letter, i] : p.hotLetters) {
      if (letter == key) return i;
    }
  }
  return item;
}

}  // namespace

void DrawMenuLine(Screen& s, const MenuTable& table, int attr) {
  std::string line(kScreenCols, ' ');
  int col = 2;
  for (int m = 0; m < kMenuColumns && col <= kScreenCols; ++m) {
    const std::string& title = table.Item(m, 0);
    line.replace(static_cast<std::size_t>(col - 1),
                 std::min(title.size(), static_cast<std::size_t>(kScreenCols - col + 1)),
                 title.substr(0, static_cast<std::size_t>(kScreenCols - col + 1)));
    col += Length(title) + 2;
  }
  PutText(s, 1, 1, attr, line);
}

namespace {

// What one key did in the pull-down.
enum class MenuStep {
  kStay,       // the highlight may have moved within the menu
  kOtherMenu,  // Left or Right: another menu is to be shown
  kChosen,     // Enter, or Esc (item 0)
};

// The menu bar while it is open: the menu shown, its measures and the highlighted item.
struct OpenMenu {
  Screen& s;
  const MenuTable& table;
  int itemAttr;
  int menu;
  int item = 1;
  PullDown p;

  void Show() {
    p = Measure(table, menu);
    ShowPullDown(s, table, menu, p, itemAttr);
    if (item < 1 || item > p.n) item = 1;
  }

  // The next key the menu acts on: a character or one of the four arrows.
  Key NextKey() {
    for (;;) {
      const Key key = GetKeyUpper(s);
      if (!key.IsExtended()) return key;
      switch (key.ScanCode()) {
        case scan::kUp:
        case scan::kDown:
        case scan::kLeft:
        case scan::kRight:
          return key;
        default:
          break;  // other extended keys are passed over
      }
    }
  }

  MenuStep CharacterKey(char ch) {
    if (ch == chr::kEnter) return MenuStep::kChosen;
    if (ch == chr::kEsc) {
      item = 0;
      return MenuStep::kChosen;
    }
    item = FindHotLetter(p, item, ch);
    return MenuStep::kStay;
  }

  MenuStep ArrowKey(int scanCode) {
    switch (scanCode) {
      case scan::kUp:
        if (p.w > 0) item = item == 1 ? p.n : item - 1;
        return MenuStep::kStay;
      case scan::kDown:
        if (p.w > 0) item = item == p.n ? 1 : item + 1;
        return MenuStep::kStay;
      case scan::kLeft:
        menu = menu == 1 ? kLastMenu : menu - 1;
        return MenuStep::kOtherMenu;
      default:  // Right
        menu = menu == kLastMenu ? 1 : menu + 1;
        return MenuStep::kOtherMenu;
    }
  }

  MenuStep HandleKey() {
    MarkItem(s, p, item, kSelectedAttr);
    const Key key = NextKey();
    MarkItem(s, p, item, s.attrs.highlightAttr);
    if (key.IsExtended()) return ArrowKey(key.ScanCode());
    return CharacterKey(key.Character());
  }
};

}  // namespace

MenuChoice MenuBar(Screen& s, const MenuTable& table, int menu, int itemAttr) {
  SetCursorVisible(s, false);
  OpenMenu open{s, table, itemAttr, (menu < 1 || menu > kLastMenu) ? 1 : menu, 1, {}};
  SaveArea(s, 2, 1, 25, 80, s.workAreaBuffer, 1);

  for (;;) {
    open.Show();
    MenuStep step = MenuStep::kStay;
    while (step == MenuStep::kStay) step = open.HandleKey();
    if (step == MenuStep::kChosen) break;
    RestoreArea(s, 2, 1, 25, 80, s.workAreaBuffer, 1);
    open.item = 1;
  }

  Recolour(s, 1, 1, kScreenCols, s.attrs.highlightAttr);
  RestoreArea(s, 2, 1, 25, 80, s.workAreaBuffer, 1);
  SetCursorVisible(s, true);
  return {open.menu, open.item};
}

}  // namespace albumist
