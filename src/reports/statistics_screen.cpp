/*
 * Runs the statistics screen as a loop: draw everything, read one key, look it up in kKeys and act
 * on it. Changing the grouping or the order gathers the table anew from the sheet's lines, while
 * scrolling only moves top_, the index of the first group shown. Drawing and printing both read
 * the same table_, so the paper carries the grouping and order last chosen. WorksheetKeeper
 * surrounds the whole run and puts the worksheet back afterwards.
 */
#include "reports/statistics_screen.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "model/text.h"
#include "reports/print.h"
#include "reports/statistics_report.h"
#include "reports/statistics_rows.h"

namespace albumist {
namespace {

constexpr int kTitleRow = 2;
constexpr int kHeadingRow = 3;
constexpr int kFirstGroupRow = 5;
constexpr int kGroupRows = kStatisticsPageRows;
constexpr int kTotalsRow = kFirstGroupRow + kGroupRows + 1;
constexpr int kPositionRow = kTotalsRow + 1;
constexpr int kKeyRow = 25;
// Holds only with 17 group rows: groups in rows 5-21, a rule in 22, totals in 23, position in 24,
// keys in 25. Another page size stops the build until the layout is adapted.
static_assert(kKeyRow == kPositionRow + 1);

enum class Action { kGroup, kNameOrder, kValueOrder, kPrint, kScroll, kLeave };

// Every key of the screen in one row: what it does, and how the bottom line names it (keys
// without a label are the scrolling keys, named on the line above it).
struct ScreenKey {
  char letter;   // upper case; 0 for an extended key
  int scanCode;  // for extended keys
  Action action;
  StatisticsGrouping grouping;
  int scroll;  // rows; kPage for a page, kAll for the first or last
  std::string_view label;
};

// Markers rather than row counts: Scroll swaps kPage for the real page height, while kAll is
// simply large enough to be clamped to the first or last position.
constexpr int kPage = 1000;
constexpr int kAll = 1000000;
using G = StatisticsGrouping;

// Labels appear on the bottom line in this order and fill columns 2-76, so a new one has little
// room. The grouping is read for kGroup rows only; elsewhere it is a filler.
constexpr ScreenKey kKeys[] = {
    {'C', 0, Action::kGroup, G::kCountry, 0, "C=Country"},
    {'T', 0, Action::kGroup, G::kType, 0, "T=Type"},
    {'O', 0, Action::kGroup, G::kCondition, 0, "O=Condition"},
    {'I', 0, Action::kGroup, G::kIssueYear, 0, "I=Issue yr"},
    {'A', 0, Action::kGroup, G::kAcquisitionYear, 0, "A=Acq yr"},
    {'N', 0, Action::kNameOrder, G::kCountry, 0, "N=Name"},
    {'V', 0, Action::kValueOrder, G::kCountry, 0, "V=Value"},
    {'P', 0, Action::kPrint, G::kCountry, 0, "P=Print"},
    {chr::kEsc, 0, Action::kLeave, G::kCountry, 0, "Esc"},
    {0, scan::kUp, Action::kScroll, G::kCountry, -1, ""},
    {0, scan::kDown, Action::kScroll, G::kCountry, 1, ""},
    {0, scan::kPgUp, Action::kScroll, G::kCountry, -kPage, ""},
    {0, scan::kPgDn, Action::kScroll, G::kCountry, kPage, ""},
    {0, scan::kHome, Action::kScroll, G::kCountry, -kAll, ""},
    {0, scan::kEnd, Action::kScroll, G::kCountry, kAll, ""},
};

// A pasted key is text, never a command.
const ScreenKey* FindKey(const Key& key) {
  if (key.Pasted()) return nullptr;
  for (const ScreenKey& k : kKeys) {
    // Letters here are capitals, so the caller passes a key already raised to upper case.
    if (k.letter != 0 && key.Is(k.letter)) return &k;
    if (k.letter == 0 && key.IsScan(k.scanCode)) return &k;
  }
  return nullptr;
}

// Whether the key's label names what is shown now: the grouping and the order in use stand out.
bool InUse(const ScreenKey& k, const StatisticsTable& t) {
  if (k.action == Action::kGroup) return k.grouping == t.grouping;
  if (k.action == Action::kNameOrder) return t.order == StatisticsOrder::kName;
  if (k.action == Action::kValueOrder) return t.order == StatisticsOrder::kValue;
  return false;
}

class StatisticsScreen {
 public:
  // The span starts at sheet[1] because lines count from 1. Its length is fixed here, so the used
  // lines must not change while the screen runs.
  explicit StatisticsScreen(Program& p)
      : p_(p),
        s_(p.screen),
        lines_(&p.sheet[1], static_cast<std::size_t>(FindLastUsedLine(p.sheet))) {}

  void Run() {
    Gather();
    for (;;) {
      Draw();
      const ScreenKey* k = FindKey(GetKeyUpper(s_));
      // An unknown or pasted key just leads to another draw.
      if (k == nullptr) continue;
      switch (k->action) {
        case Action::kGroup:
          grouping_ = k->grouping;
          Gather();
          break;
        case Action::kNameOrder:
          order_ = StatisticsOrder::kName;
          Gather();
          break;
        case Action::kValueOrder:
          order_ = StatisticsOrder::kValue;
          Gather();
          break;
        case Action::kScroll:
          Scroll(k->scroll);
          break;
        case Action::kPrint:
          Print();
          break;
        case Action::kLeave:
          return;
      }
    }
  }

 private:
  // Must follow every change of grouping_ or order_. The view returns to the top because the old
  // position may lie past the end of the new table.
  void Gather() {
    table_ = GatherStatistics(lines_, grouping_, order_);
    top_ = 0;
  }

  // The highest top_ that still fills the page: 20 groups on 17 rows give 3, and a table that fits
  // gives 0.
  int LastTop() const { return std::max(0, static_cast<int>(table_.groups.size()) - kGroupRows); }

  void Scroll(int rows) {
    // Dividing by kPage keeps just the direction: -1000 becomes -1, then -17 with 17 rows.
    if (rows == kPage || rows == -kPage) rows = rows / kPage * kGroupRows;
    top_ = std::clamp(top_ + rows, 0, LastTop());
  }

  void Print() {
    const std::optional<ReportDestination> destination = AskReportDestination(p_);
    // No destination chosen: back to the statistics, which the next Draw paints over the
    // questions.
    if (!destination) return;
    ShowWaitNow(s_);
    DeliverReport(p_, *destination,
                  [&](ColumnWriter& out) { WriteStatisticsReport(p_, out, table_); });
    // Shown on the worksheet's border once the user is back, as every other written file is.
    if (destination->port == 0) p_.state.notice = "Statistics written to " + destination->fileName;
  }

  void Draw() {
    const int normal = s_.attrs.normalAttr;
    const int bar = s_.attrs.highlightAttr;
    PutText(s_, kTitleRow, 1, bar, FitText(" " + StatisticsTitle(table_), kStatisticsWidth));
    PutText(s_, kHeadingRow, 1, normal, StatisticsHeading(grouping_));
    const std::string rule(kStatisticsWidth, '\xC4');
    PutText(s_, kHeadingRow + 1, 1, normal, rule);
    for (int r = 0; r < kGroupRows; ++r) {
      const std::size_t g = static_cast<std::size_t>(top_ + r);
      // Rows past the last group are written as blanks, to wipe what a longer table left there.
      const std::string text = g < table_.groups.size()
                                   ? StatisticsLine(table_.groups[g], table_.totals)
                                   : std::string(kStatisticsWidth, ' ');
      PutText(s_, kFirstGroupRow + r, 1, normal, text);
    }
    PutText(s_, kTotalsRow - 1, 1, normal, rule);
    PutText(s_, kTotalsRow, 1, normal, StatisticsLine(table_.totals, table_.totals));
    PutText(s_, kPositionRow, 1, normal, FitText(PositionText(), kStatisticsWidth));
    DrawKeyLine();
  }

  std::string PositionText() const {
    const int count = static_cast<int>(table_.groups.size());
    if (count == 0) return " No lines to count.";
    // With 20 groups and top_ at 3 this reads "Groups 4-20 of 20".
    const int last = std::min(count, top_ + kGroupRows);
    std::string text = " Groups " + std::to_string(top_ + 1) + "-" + std::to_string(last) + " of " +
                       std::to_string(count);
    if (count > kGroupRows) text += "   Up, Down, PgUp, PgDn, Home, End scroll";
    return text;
  }

  void DrawKeyLine() {
    const int bar = s_.attrs.highlightAttr;
    PutText(s_, kKeyRow, 1, bar, std::string(kStatisticsWidth, ' '));
    int col = 2;
    for (const ScreenKey& k : kKeys) {
      if (k.label.empty()) continue;
      // The bar is highlighted, so a label in use stands out by being drawn in the normal
      // attribute.
      PutText(s_, kKeyRow, col, InUse(k, table_) ? s_.attrs.normalAttr : bar, k.label);
      col += static_cast<int>(k.label.size()) + 1;
    }
  }

  Program& p_;
  Screen& s_;
  std::span<const StampRecord> lines_;
  StatisticsGrouping grouping_ = StatisticsGrouping::kCountry;
  StatisticsOrder order_ = StatisticsOrder::kValue;
  StatisticsTable table_;
  int top_ = 0;
};

// The worksheet's rows 2-25 and its cursor, given back however the screen is left. Kept apart
// from the work area that the print questions save and restore over the statistics.
class WorksheetKeeper {
 public:
  explicit WorksheetKeeper(Screen& s) : s_(s), cursor_(s.cursor) {
    // cells_ already has its full size here, as members are initialized before the constructor's
    // body runs.
    SaveArea(s_, 2, 1, kScreenRows, kScreenCols, cells_);
  }
  ~WorksheetKeeper() {
    RestoreArea(s_, 2, 1, kScreenRows, kScreenCols, cells_);
    s_.cursor = cursor_;
  }
  // A copy would restore the area a second time, over whatever was drawn since.
  WorksheetKeeper(const WorksheetKeeper&) = delete;
  WorksheetKeeper& operator=(const WorksheetKeeper&) = delete;

 private:
  Screen& s_;
  CursorState cursor_;
  std::vector<Cell> cells_ = std::vector<Cell>(kScreenRows * kScreenCols + 1);
};

}  // namespace

void ShowStatistics(Program& p) {
  // Created before the cursor is hidden, so that the worksheet's own cursor state is saved. Its
  // destructor runs after the screen is done, also when an exception ends it.
  WorksheetKeeper keeper(p.screen);
  SetCursorVisible(p.screen, false);
  StatisticsScreen(p).Run();
}

}  // namespace albumist
