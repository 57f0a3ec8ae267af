#pragma once
// A lower bound of the bytes that bring the terminal from one picture to the next, for the
// terminal-output benchmark to show beside the writer's bytes.
//
// The codes counted are those a terminal like xterm has for the job and the writer may use:
// cursor moves (see cursor_paths.h), SGR with any parameters (22, 25, 27, 39 and 49 too), the
// glyphs themselves, and a scrolling region with a line feed or reverse index. Left out: tabs
// (where the stops are is not known), erasing and repeating codes (they paint in whatever the
// terminal does with the background, or are missing on many terminals). Every cell written is
// written as it ends (its final glyph and style): writing something else first and mending it
// later never pays. A scroll, when there is one, comes first.
//
// The bound. Take any sequence of codes that does the job, and the changed cells in the order
// they are written for the last time. Between two of them the codes take the cursor from just
// after the first to the second and change the style between theirs: no fewer bytes than the
// shortest cursor path between the two places (over the new picture's glyphs) plus the shortest
// SGR chain between the two styles. Call that the step's cost; it obeys the triangle
// inequality. So the sequence costs at least the changed cells' glyphs plus the steps of a path
// from the start through every changed cell to the cursor's place, and so at least the least
// assignment of a successor to each (the start, each changed cell) among (each changed cell, the
// cursor's place), every one used once. In such an assignment a cell that continues a run (its
// left neighbour changed, in its style) may as well follow that neighbour at no cost: swapping
// it in costs nothing more by the triangle inequality. What is left is the least assignment over
// runs: from the start or a run's end to a run's first cell or the cursor.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cursor_paths.h"
#include "least_assignment.h"
#include "path_bound.h"
#include "platform/platform.h"
#include "platform/terminal/terminal_output.h"

namespace albumist::bench {

// The style an output leaves the terminal in, from its SGR sequences.
inline CellStyle StyleAfter(const std::string& out, CellStyle style) {
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at)) {
    std::size_t end = at + 2;
    while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) ++end;
    if (end >= out.size() || out[end] != 'm') {
      at = end;
      continue;
    }
    const std::string params = out.substr(at + 2, end - at - 2);
    std::size_t start = 0;
    for (;;) {
      const std::size_t semi = params.find(';', start);
      const std::string p = params.substr(start, semi == std::string::npos ? semi : semi - start);
      const int n = p.empty() ? 0 : std::stoi(p);
      if (n == 0) style = CellStyle{};
      if (n == 1) style.bold = true;
      if (n == 22) style.bold = false;
      if (n == 5) style.blink = true;
      if (n == 25) style.blink = false;
      if (n == 7) style.reverse = true;
      if (n == 27) style.reverse = false;
      if (n >= 30 && n <= 37) style.fg = n - 30;
      if (n >= 90 && n <= 97) style.fg = n - 90 + 8;
      if (n == 39) style.fg = -1;
      if (n >= 40 && n <= 47) style.bg = n - 40;
      if (n == 49) style.bg = -1;
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    at = end;
  }
  return style;
}

// The shortest single SGR sequence from one style to another: each aspect that differs set on
// its own, or a reset and then every aspect the new style has.
inline int SgrBytes(const CellStyle& from, const CellStyle& to) {
  if (from == to) return 0;
  constexpr int kColour = 2;  // 3x, 9x, 4x, 39, 49: two digits each
  int params = 0, count = 0;
  auto add = [&](int digits) { params += digits, ++count; };
  if (from.bold != to.bold) add(to.bold ? 1 : 2);
  if (from.blink != to.blink) add(to.blink ? 1 : 2);
  if (from.reverse != to.reverse) add(to.reverse ? 1 : 2);
  if (from.fg != to.fg) add(kColour);
  if (from.bg != to.bg) add(kColour);
  const int each = 3 + params + count - 1;
  int resetParams = 0, resetCount = 0;
  auto addReset = [&](int digits) { resetParams += digits, ++resetCount; };
  if (to.bold) addReset(1);
  if (to.blink) addReset(1);
  if (to.reverse) addReset(1);
  if (to.fg >= 0) addReset(2);
  if (to.bg >= 0) addReset(2);
  // ESC [ m alone resets; otherwise 0 and the rest (the 0 may go: ESC [ ; ... m).
  const int reset = resetCount == 0 ? 3 : 3 + resetParams + resetCount;
  return std::min(each, reset);
}

struct FloorState {
  CellArray cells{};                       // what the terminal shows
  std::array<bool, kScreenCells> known{};  // cells whose look is known
  int row = 0, col = 0;                    // the cursor, 0 when unknown
  bool styleKnown = false;
  CellStyle style{};
};

struct ByteFloor {
  int glyphs = 0;   // the changed cells' own bytes
  int entries = 0;  // moves and style changes into runs, and to the cursor
  int scroll = 0;   // the scroll's codes, when a scroll gives the least bound
  int runs = 0;
  int Total() const { return glyphs + entries + scroll; }
};

class FloorCalculator {
 public:
  explicit FloorCalculator(const OutputOptions& options) : options_(options) {
    for (int c = 0; c < 256; ++c)
      glyphBytes_[static_cast<std::size_t>(c)] =
          static_cast<int>(GlyphFor(static_cast<unsigned char>(c), options.utf8).size());
  }

  ByteFloor Compute(const FloorState& from, const CellArray& to, const CursorState& cursor) {
    CursorPaths paths(to, options_);
    const int start = from.row > 0 ? CursorPaths::At(from.row, from.col) : CursorPaths::kUnknown;
    ByteFloor best = Bound(paths, from, to, cursor, start);
    if (!options_.scrollRegions || !from.row) return best;
    // Every band and direction, those whose codes and glyphs alone leave hope first; the
    // region's reset leaves the cursor in the top left corner, as VT100s do, the style as it was.
    struct Scroll {
      int least, codes, top, bottom;
      bool up;
    };
    std::vector<Scroll> scrolls;
    for (int top = 1; top < kScreenRows; ++top)
      for (int bottom = top + 1; bottom <= kScreenRows; ++bottom)
        for (const bool up : {true, false}) {
          const int codes = ScrollCodes(paths, top, bottom, up);
          scrolls.push_back(
              {codes + ChangedGlyphs(Scrolled(from, top, bottom, up), to), codes, top, bottom, up});
        }
    std::sort(scrolls.begin(), scrolls.end(),
              [](const Scroll& a, const Scroll& b) { return a.least < b.least; });
    for (const Scroll& s : scrolls) {
      if (s.least >= best.Total()) break;
      const FloorState moved = Scrolled(from, s.top, s.bottom, s.up);
      ByteFloor f = Bound(paths, moved, to, cursor, 0, best.Total() - s.codes);
      f.scroll = s.codes;
      if (f.Total() < best.Total()) best = f;
    }
    return best;
  }

 private:
  // The region (ESC [ t ; b r, the 1 of t or the 25 of b left out), the way from the corner to
  // its edge, the line feed or reverse index, the region's reset (ESC [ r).
  static int ScrollCodes(CursorPaths& paths, int top, int bottom, bool up) {
    const int region =
        top == 1 ? 4 + DecimalDigits(bottom)
                 : (bottom == kScreenRows ? 3 + DecimalDigits(top)
                                          : 4 + DecimalDigits(top) + DecimalDigits(bottom));
    const int edge = up ? bottom : top;
    return region + paths.Move(0, CursorPaths::At(edge, 1)) + (up ? 1 : 2) + 3;
  }

  static int StyleId(std::map<std::string, int>& ids, std::vector<CellStyle>& styles,
                     const CellStyle& s) {
    const std::string key = SgrFor(s) + (s.fg < 0 ? "f" : "") + (s.bg < 0 ? "b" : "");
    auto [it, added] = ids.try_emplace(key, static_cast<int>(styles.size()));
    if (added) styles.push_back(s);
    return it->second;
  }

  bool Wrong(const FloorState& s, const CellArray& to, int i) const {
    if (i == kScreenCells - 1 && !options_.writeLastCell) return false;
    return !s.known[i] || s.cells[i] != to[i];
  }

  int Glyph(Cell c) const { return glyphBytes_[static_cast<std::size_t>(CellChar(c))]; }

  int ChangedGlyphs(const FloorState& s, const CellArray& to) const {
    int n = 0;
    for (int i = 0; i < kScreenCells; ++i)
      if (Wrong(s, to, i)) n += Glyph(to[i]);
    return n;
  }

  static FloorState Scrolled(const FloorState& s, int top, int bottom, bool up) {
    FloorState m = s;
    auto copyRow = [&](int toRow, int fromRow) {
      for (int c = 0; c < kScreenCols; ++c) {
        m.cells[(toRow - 1) * kScreenCols + c] = s.cells[(fromRow - 1) * kScreenCols + c];
        m.known[(toRow - 1) * kScreenCols + c] = s.known[(fromRow - 1) * kScreenCols + c];
      }
    };
    if (up)
      for (int r = top; r < bottom; ++r) copyRow(r, r + 1);
    else
      for (int r = bottom; r > top; --r) copyRow(r, r - 1);
    const int emptied = up ? bottom : top;
    for (int c = 0; c < kScreenCols; ++c) m.known[(emptied - 1) * kScreenCols + c] = false;
    return m;
  }

  // The bound from the cursor at `start`; when a cheaper bound (each run's first cell reached
  // from its nearest end, the assignment's every-one-once left out) already reaches `enough`,
  // that cheaper bound is returned.
  ByteFloor Bound(CursorPaths& paths, const FloorState& from, const CellArray& to,
                  const CursorState& cursor, int start, int enough = INT_MAX) {
    std::map<std::string, int> ids;
    std::vector<CellStyle> styles;
    std::vector<int> cellStyle(kScreenCells, -1);
    ByteFloor floor;
    struct Run {
      int first, last, style;
    };
    std::vector<Run> runs;
    for (int i = 0; i < kScreenCells; ++i) {
      if (!Wrong(from, to, i)) continue;
      floor.glyphs += Glyph(to[i]);
      cellStyle[i] = StyleId(ids, styles, StyleForAttr(CellAttr(to[i]), options_.colours));
      if (i % kScreenCols > 0 && cellStyle[i - 1] == cellStyle[i])
        runs.back().last = i;
      else
        runs.push_back({i, i, cellStyle[i]});
    }
    const int startStyle = from.styleKnown ? StyleId(ids, styles, from.style) : -1;
    // The shortest SGR chain between any two styles of the frame.
    const std::size_t n = styles.size();
    std::vector<int> sgr(n * n);
    for (std::size_t a = 0; a < n; ++a)
      for (std::size_t b = 0; b < n; ++b) sgr[a * n + b] = SgrBytes(styles[a], styles[b]);
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n; ++b)
          sgr[a * n + b] = std::min(sgr[a * n + b], sgr[a * n + k] + sgr[k * n + b]);
    auto styleCost = [&](int a, int b) {
      return a < 0 || b < 0 ? 0
                            : sgr[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)];
    };
    // Sources: the start, then each run's end; targets: each run's first cell, then the cursor.
    const int m = static_cast<int>(runs.size()) + 1;
    constexpr int kNever = kNeverCost;
    std::vector<int> cost(static_cast<std::size_t>(m) * m);
    const int cursorCell = CursorPaths::At(cursor.row, cursor.col);
    for (int x = 0; x < m; ++x) {
      const int place = x == 0 ? start : CursorPaths::After(runs[x - 1].last);
      const int style = x == 0 ? startStyle : runs[x - 1].style;
      for (int t = 0; t + 1 < m; ++t)
        cost[static_cast<std::size_t>(x) * m + t] =
            x == t + 1 ? kNever
                       : styleCost(style, runs[t].style) + paths.ToWrite(place, runs[t].first);
      cost[static_cast<std::size_t>(x) * m + m - 1] =
          x == 0 && m > 1 ? kNever : (cursor.visible ? paths.ToStand(place, cursorCell) : 0);
    }
    floor.runs = m - 1;
    // The cheaper bound first: each target from its cheapest source, or each source to its
    // cheapest target.
    long long byTarget = 0, bySource = 0;
    for (int t = 0; t < m; ++t) {
      int least = INT_MAX;
      for (int x = 0; x < m; ++x)
        least = std::min(least, cost[static_cast<std::size_t>(x) * m + t]);
      byTarget += least;
    }
    for (int x = 0; x < m; ++x)
      bySource += *std::min_element(cost.begin() + static_cast<std::ptrdiff_t>(x) * m,
                                    cost.begin() + static_cast<std::ptrdiff_t>(x + 1) * m);
    floor.entries = static_cast<int>(std::max(byTarget, bySource));
    if (floor.Total() >= enough) return floor;
    if (m - 1 <= kExactRuns) {
      floor.entries = LeastPath(cost, m);
      return floor;
    }
    const Assignment a = LeastAssignment(cost, m);
    floor.entries = static_cast<int>(a.total);
    if (floor.Total() < enough)
      floor.entries = static_cast<int>(
          std::max(a.total, PathBoundByArborescences(cost, m, enough - floor.glyphs)));
    if (std::getenv("ALBUMIST_SHOW_FLOOR")) {
      for (int t = 0; t < m; ++t) {
        const int x = a.rowOf[static_cast<std::size_t>(t)];
        const int c = cost[static_cast<std::size_t>(x) * m + t];
        auto where = [&](int cell) {
          return std::to_string(cell / kScreenCols + 1) + "," +
                 std::to_string(cell % kScreenCols + 1);
        };
        std::fprintf(stderr, "%s <- %s: %d\n",
                     t + 1 < m ? ("run at " + where(runs[t].first)).c_str() : "cursor",
                     x == 0 ? "start" : ("end of " + where(runs[x - 1].last)).c_str(), c);
      }
    }
    return floor;
  }

  OutputOptions options_;
  std::array<int, 256> glyphBytes_{};
};

}  // namespace albumist::bench
