#pragma once
// A lower bound of the bytes that bring the terminal from one picture to the next, for the
// terminal-output benchmark to show beside the writer's bytes.
//
// The codes counted: the cursor moves the writer knows (CUP, CHA, CUU, CUD, CUF, CUB, CR, LF, BS,
// with the shortest parameter for each), SGR with any parameters (22, 25, 27, 39 and 49 too),
// the glyphs themselves (written at the cursor, which then moves right; after column 80 the next
// glyph goes to the next row's first column), and, where the terminal has them, a scrolling
// region with a line feed or reverse index. Every cell written is written as it ends (its final
// glyph and style): writing something else first and mending it later never pays.
//
// The bound: the glyphs of the changed cells, plus, for every cell that begins a run (its left
// neighbour is unchanged, or changed in another style), the least any path into it can cost from
// wherever the terminal could stand just after writing some other changed cell (or from where it
// stands at first): a move, or cells rewritten up to it, or a move and then cells rewritten, with
// the style changed from that cell's to this one's by the shortest SGR chain. Each run's first
// cell is entered once at least, and each entry costs at least that least path, whatever order
// the cells are written in. Then the move to the cursor's place. With a scrolling region, the
// least over every band and direction of the scroll's codes and the bound of what is still
// wrong after it (the region's reset leaves the cursor in the top left corner, as VT100s do).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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
    ByteFloor best = WithoutScroll(from, to, cursor, false);
    if (!options_.scrollRegions || !from.row) return best;
    // The least a scroll's codes take: the region (ESC [ t ; b r, the 1 of t left out), a move
    // to its edge (a byte at least), the line feed or reverse index, the region reset (ESC [ r).
    for (int top = 1; top < kScreenRows; ++top)
      for (int bottom = top + 1; bottom <= kScreenRows; ++bottom)
        for (const bool up : {true, false}) {
          const int codes =
              (top == 1 ? 4 : 5 + Digits(top)) + Digits(bottom) + 1 + (up ? 1 : 2) + 3;
          FloorState moved = Scrolled(from, top, bottom, up);
          if (codes + ChangedGlyphs(moved, to) >= best.Total()) continue;
          ByteFloor f = WithoutScroll(moved, to, cursor, true);
          f.scroll = codes;
          if (f.Total() < best.Total()) best = f;
        }
    return best;
  }

 private:
  static int Digits(int n) { return n < 10 ? 1 : (n < 100 ? 2 : 3); }
  static int Csi(int n) { return n == 1 ? 3 : 3 + Digits(n); }

  int Glyph(Cell c) const { return glyphBytes_[static_cast<std::size_t>(CellChar(c) & 0xFF)]; }

  // The writer's set of moves, each the shortest way: CUP, or a row part and a column part.
  int Move(int r0, int c0, int r, int c) const {
    if (r0 == r && c0 == c) return 0;
    int best = c == 1 ? (r == 1 ? 3 : 3 + Digits(r)) : 4 + Digits(r) + Digits(c);
    if (r0 <= 0 || c0 <= 0) return best;
    int rowCost = 0;
    if (r > r0) rowCost = options_.bareLineFeed ? std::min(r - r0, Csi(r - r0)) : Csi(r - r0);
    if (r < r0) rowCost = Csi(r0 - r);
    int colCost = 0;
    if (c != c0) {
      colCost = Csi(c);
      if (c == 1) colCost = 1;
      if (c > c0) colCost = std::min(colCost, Csi(c - c0));
      if (c < c0) colCost = std::min({colCost, Csi(c0 - c), c0 - c});
    }
    return std::min(best, rowCost + colCost);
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

  // afterScroll: the scroll's codes have left the cursor at the top left corner.
  ByteFloor WithoutScroll(const FloorState& from, const CellArray& to, const CursorState& cursor,
                          bool afterScroll) {
    std::map<std::string, int> ids;
    std::vector<CellStyle> styles;
    std::vector<int> cellStyle(kScreenCells, -1);
    std::vector<bool> wrong(kScreenCells);
    ByteFloor floor;
    for (int i = 0; i < kScreenCells; ++i) {
      wrong[i] = Wrong(from, to, i);
      if (!wrong[i]) continue;
      floor.glyphs += Glyph(to[i]);
      cellStyle[i] = StyleId(ids, styles, StyleForAttr(CellAttr(to[i]), options_.colours));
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
    // Rewriting cells costs their final glyphs: prefix sums per row.
    std::vector<int> rewrite(kScreenCells + kScreenRows);
    for (int r = 0; r < kScreenRows; ++r) {
      int sum = 0;
      for (int c = 0; c < kScreenCols; ++c) {
        rewrite[r * (kScreenCols + 1) + c] = sum;
        sum += Glyph(to[r * kScreenCols + c]);
      }
      rewrite[r * (kScreenCols + 1) + kScreenCols] = sum;
    }
    auto rewritten = [&](int row, int fromCol, int toCol) {  // cells fromCol..toCol-1, 1-based
      return rewrite[(row - 1) * (kScreenCols + 1) + toCol - 1] -
             rewrite[(row - 1) * (kScreenCols + 1) + fromCol - 1];
    };
    // The least path from (r0, c0) to (r, c), c0 == kScreenCols + 1 after the last column.
    auto path = [&](int r0, int c0, int r, int c) {
      if (r0 <= 0) return Move(0, 0, r, c);
      if (c0 > kScreenCols) {  // waiting to wrap: the next glyph goes to the next row
        if (r == r0 + 1 && c == 1) return 0;
        return std::min(Move(0, 0, r, c), 1 + Move(r0, 1, r, c));
      }
      int best = Move(r0, c0, r, c);
      for (int q = 1; q <= c; ++q) {
        const int tail = rewritten(r, q, c);
        if (tail >= best) continue;
        best = std::min(best, Move(r0, c0, r, q) + tail);
        if (r == r0 && q >= c0) best = std::min(best, rewritten(r, c0, q) + Move(r, q, r, c));
      }
      return best;
    };
    struct Source {
      int row, col, style;
    };
    std::vector<Source> sources;
    // Resetting the scrolling region homes the cursor; the style stays.
    if (afterScroll)
      sources.push_back({1, 1, startStyle});
    else
      sources.push_back({from.row, from.col, startStyle});
    std::vector<int> sourceOf(kScreenCells, -1);
    std::vector<int> sourceCell = {-1};  // the cell each source is the place after
    for (int i = 0; i < kScreenCells; ++i) {
      if (!wrong[i]) continue;
      sourceOf[i] = static_cast<int>(sources.size());
      sourceCell.push_back(i);
      sources.push_back({i / kScreenCols + 1, i % kScreenCols + 2, cellStyle[i]});
    }
    // The run each changed cell belongs to: its first cell's index.
    std::vector<int> runOf(kScreenCells, -1);
    for (int i = 0; i < kScreenCells; ++i) {
      if (!wrong[i]) continue;
      const bool goesOn = i % kScreenCols > 0 && wrong[i - 1] && cellStyle[i - 1] == cellStyle[i];
      runOf[i] = goesOn ? runOf[i - 1] : i;
    }
    // The least entry into cell i from a source; outside: only from cells of other runs (or the
    // start).
    auto entry = [&](int i, bool outside) {
      const int r = i / kScreenCols + 1, c = i % kScreenCols + 1;
      int best = INT_MAX;
      for (std::size_t k = 0; k < sources.size(); ++k) {
        if (static_cast<int>(k) == sourceOf[i]) continue;
        if (outside && k > 0 && runOf[sourceCell[k]] == runOf[i]) continue;
        const Source& s = sources[k];
        int cost = styleCost(s.style, cellStyle[i]);
        if (cost >= best) continue;
        cost += s.row < 0 ? 0 : path(s.row, s.col, r, c);
        best = std::min(best, cost);
      }
      return best == INT_MAX ? 0 : best;
    };
    bool any = false;
    for (int i = 0; i < kScreenCells; ++i) {
      if (!wrong[i]) continue;
      any = true;
      if (runOf[i] != i) continue;
      // Some cell of the run is the first of it written, entered from outside the run; when that
      // is not the run's first cell, the first cell is entered later on its own.
      int cost = entry(i, true);
      const int alone = entry(i, false);
      for (int m = i + 1; m < kScreenCells && runOf[m] == i && m % kScreenCols != 0; ++m)
        if (alone < cost) cost = std::min(cost, entry(m, true) + alone);
      if (std::getenv("ALBUMIST_SHOW_FLOOR"))
        std::fprintf(stderr, "run at %d,%d: %d\n", i / kScreenCols + 1, i % kScreenCols + 1, cost);
      floor.entries += cost;
    }
    if (cursor.visible && (any || from.row != cursor.row || from.col != cursor.col)) {
      int best = INT_MAX;
      for (const Source& s : sources)
        best = std::min(best, s.row < 0 ? 0 : path(s.row, s.col, cursor.row, cursor.col));
      if (!any) best = from.row > 0 ? Move(from.row, from.col, cursor.row, cursor.col) : best;
      floor.entries += best == INT_MAX ? 0 : best;
    }
    return floor;
  }

  OutputOptions options_;
  std::array<int, 256> glyphBytes_{};
};

}  // namespace albumist::bench
