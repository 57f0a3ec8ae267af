#include "worksheet/frame.h"

#include <string>

#include "model/column_table.h"
#include "platform/cp437.h"
#include "ui/menu_bar.h"
#include "worksheet/window_geometry.h"

namespace albumist {
namespace {

constexpr char kBar = '\xB3';  // "│"

// Code page 437 text with "|" standing for the vertical bar, so the headings read as drawn.
std::string Bars(std::string text) {
  for (char& c : text)
    if (c == '|') c = kBar;
  return text;
}

// Points a newcomer at the keys that reach everything else.
constexpr const char* kTotalsBanner = " F1 Help  F9 Totals  / Menus ";

constexpr char kLine = '\xC4';  // "─"
// The title ends just before the status frame "┤" (column 73).
constexpr int kTitleEnd = 72;
// A long name is cut so that a notice keeps most of the border.
constexpr std::size_t kTitleNameRoom = 24;

int TitleStart(const std::string& title) {
  return kTitleEnd - static_cast<int>(title.size()) + 1;
}

// The title as drawn: blanks around it, the mark after the name.
std::string TitleText(const Program& p) {
  std::string name = Utf8ToCp437(WorksheetTitle(p));
  const bool changed = p.sheet.Changed();
  if (name.size() > kTitleNameRoom) name.resize(kTitleNameRoom);
  return " " + name + (changed ? " * " : " ");
}

}  // namespace

void DrawScreenFrame(Program& p) {
  Screen& s = p.screen;
  const Attributes& a = s.attrs;
  DrawMenuLine(s, p.menus, a.highlightAttr);
  PutText(s, 2, 5, 15, Bars("1 |"));
  DrawBox(s, "", ' ', 3, 1, 25, 80, 1, a.frameAttr);
  PutText(s, 3, 73, a.frameAttr, "\xB4     \xC3");  // "┤" status cell "├"
  DrawTopBorder(p);
  for (int row = kHeadingRow1; row <= kWindowLastRow; ++row)
    PutText(s, row, kPaneBarCol, a.frameAttr, std::string(1, kBar));
  DrawTotalsLine(p);
  DrawHeadings(p, 1);
}

void DrawHeadings(Program& p, int panePage) {
  Screen& s = p.screen;
  const int attr = s.attrs.highlightAttr;
  // Page 1 is written from the left pane, so it also renews the left-pane headings.
  const int page = panePage == 2 || panePage == 3 ? panePage : 1;
  const int from = page == 1 ? kLeftPaneFirstCol : kRightPaneFirstCol;
  PutText(s, kHeadingRow1, from, attr, PageHeading(page, 1));
  PutText(s, kHeadingRow2, from, attr, PageHeading(page, 2));
}

std::string WorksheetTitle(const Program& p) {
  if (p.state.currentFileName.empty()) return "(no name)";
  return p.state.currentFileName + ".Stm";
}

void DrawTopBorder(Program& p) {
  Screen& s = p.screen;
  const int attr = s.attrs.frameAttr;
  PutText(s, kTopBorderRow, 2, attr, std::string(static_cast<std::size_t>(kTitleEnd - 1), kLine));
  const std::string title = TitleText(p);
  PutText(s, kTopBorderRow, TitleStart(title), attr, title);
  RenewNotice(s);
}

void ShowBorderNotice(Program& p, std::string_view text) {
  // One line of the border stays between the notice and the title.
  const int room = TitleStart(TitleText(p)) - 1 - kBorderNoticeCol;
  std::string shown = " " + Utf8ToCp437(text) + " ";
  if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
  ShowUntilNextKey(p.screen, kTopBorderRow, kBorderNoticeCol, p.screen.attrs.highlightAttr, shown);
}

void DrawTotalsLine(Program& p) {
  Screen& s = p.screen;
  static_assert(std::char_traits<char>::length(kTotalsBanner) == kLeftPaneWidth);
  PutText(s, kTotalsRow, kLeftPaneFirstCol, s.attrs.highlightAttr,
          kTotalsBanner + Bars("| Purchase:") + std::string(16, ' ') +
              "Market:" + std::string(15, ' '));
}

}  // namespace albumist
