#pragma once
// The least bytes that take the terminal's cursor from one place to another over a given picture,
// for the byte floor: cursor moves, and glyphs written again as the picture has them (each moves
// the cursor one cell right, and after column 80 the next one goes to the next row's first cell).
//
// The moves: CUP (ESC [ r ; c H, a 1 left out), a row part (line feeds, CUD, CUU, RI, VPA) with a
// column part (CR, backspaces, CUF, CUB, CHA), each the shortest for its distance. Styles are left
// out here: the floor adds the least SGR chain between a path's two ends, which is no more than
// any path's SGR codes.
//
// Places are the 2000 cells (the cursor stands on it) and, per row, the state after a glyph in
// column 80 (the terminal waits to wrap: the next glyph goes to the next row's first cell; a move
// starts from column 80 of that row on terminals that wait, from the next row's first cell on
// others, so the cheaper of the two counts). One more place stands for a cursor nobody knows,
// from where only CUP leads.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal/terminal_output.h"

namespace albumist::bench {

inline int DecimalDigits(int n) {
  return n < 10 ? 1 : (n < 100 ? 2 : 3);
}
// CSI n final, the 1 left out.
inline int CsiBytes(int n) {
  return n == 1 ? 3 : 3 + DecimalDigits(n);
}

class CursorPaths {
 public:
  static constexpr int kPending = kScreenCells;  // + row (0-based): waiting to wrap
  static constexpr int kUnknown = kScreenCells + kScreenRows;
  static constexpr int kPlaces = kUnknown + 1;

  CursorPaths(const CellArray& picture, const OutputOptions& options) : options_(options) {
    for (int i = 0; i < kScreenCells; ++i)
      glyph_[i] = static_cast<std::uint8_t>(
          GlyphFor(static_cast<unsigned char>(CellChar(picture[i])), options.utf8).size());
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c) {
        int cup = c == 1 ? (r == 1 ? 3 : 3 + DecimalDigits(r)) : 4 + DecimalDigits(c);
        if (r > 1 && c > 1) cup += DecimalDigits(r);
        absolute_[(r - 1) * kScreenCols + c - 1] = static_cast<std::uint8_t>(cup);
      }
    for (int r0 = 1; r0 <= kScreenRows; ++r0)
      for (int r = 1; r <= kScreenRows; ++r) rowPart_[r0 - 1][r - 1] = RowPart(r0, r);
    for (int c0 = 1; c0 <= kScreenCols; ++c0)
      for (int c = 1; c <= kScreenCols; ++c) colPart_[c0 - 1][c - 1] = ColPart(c0, c);
    twoMovesNeverBeatOne_ = TwoMovesNeverBeatOne();
  }

  // The place after writing cell i.
  static int After(int i) {
    return i % kScreenCols == kScreenCols - 1 ? kPending + i / kScreenCols : i + 1;
  }
  static int At(int row, int col) { return (row - 1) * kScreenCols + col - 1; }

  // The least bytes from `place` to where cell i is written next.
  int ToWrite(int place, int cell) {
    const std::vector<std::uint8_t>& d = From(place);
    int best = d[static_cast<std::size_t>(cell)];
    if (cell % kScreenCols == 0 && cell > 0)
      best = std::min<int>(best, d[static_cast<std::size_t>(kPending + cell / kScreenCols - 1)]);
    return best;
  }
  // The least bytes from `place` to the cursor standing on cell i.
  int ToStand(int place, int cell) { return From(place)[static_cast<std::size_t>(cell)]; }

  // A single move, no glyphs.
  int Move(int from, int to) const {
    if (from == to) return 0;
    const int r = to / kScreenCols, c = to % kScreenCols;
    int best = absolute_[static_cast<std::size_t>(to)];
    if (from == kUnknown) return best;
    auto relative = [&](int r0, int c0) {
      best = std::min(best, rowPart_[r0][r] + colPart_[c0][c]);
    };
    if (from >= kPending) {
      const int row = from - kPending;
      relative(row, kScreenCols - 1);
      if (row + 1 < kScreenRows) relative(row + 1, 0);
    } else {
      relative(from / kScreenCols, from % kScreenCols);
    }
    return best;
  }

 private:
  int RowPart(int r0, int r) const {
    if (r0 == r) return 0;
    const int vpa = r == 1 ? 3 : 3 + DecimalDigits(r);
    if (r > r0) {
      const int down =
          options_.bareLineFeed ? std::min(r - r0, CsiBytes(r - r0)) : CsiBytes(r - r0);
      return std::min(down, vpa);
    }
    return std::min({CsiBytes(r0 - r), 2 * (r0 - r), vpa});  // CUU, reverse indexes, VPA
  }
  static int ColPart(int c0, int c) {
    if (c0 == c) return 0;
    if (c == 1) return 1;             // CR
    int best = 3 + DecimalDigits(c);  // CHA
    if (c > c0) best = std::min(best, CsiBytes(c - c0));
    if (c < c0) best = std::min({best, CsiBytes(c0 - c), c0 - c});
    return best;
  }

  // When no two moves in a row beat the one move between their ends, a shortest path needs a move
  // only after a glyph (or at its start), which makes the search much smaller.
  bool TwoMovesNeverBeatOne() const {
    for (int a = 0; a < kScreenRows; ++a)
      for (int b = 0; b < kScreenRows; ++b)
        for (int c = 0; c < kScreenRows; ++c)
          if (rowPart_[a][c] > rowPart_[a][b] + rowPart_[b][c]) return false;
    for (int a = 0; a < kScreenCols; ++a)
      for (int b = 0; b < kScreenCols; ++b)
        for (int c = 0; c < kScreenCols; ++c)
          if (colPart_[a][c] > colPart_[a][b] + colPart_[b][c]) return false;
    for (int b = 0; b < kScreenCells; ++b)
      for (int c = 0; c < kScreenCells; ++c)
        if (absolute_[c] > absolute_[b] + rowPart_[b / kScreenCols][c / kScreenCols] +
                               colPart_[b % kScreenCols][c % kScreenCols])
          return false;
    return true;
  }

  // Every move from u, at its distance d: absolute, or a row part and a column part from where
  // the cursor is (from either place a waiting cursor may be at).
  void RelaxMoves(int u, int d, std::vector<int>& dist, std::vector<bool>& byGlyph,
                  std::vector<std::vector<int>>& bucket) const {
    std::array<std::uint8_t, kScreenCells> move;
    if (u == kUnknown) {
      move = absolute_;
    } else {
      auto relative = [&](int r0, int c0, bool first) {
        for (int r = 0; r < kScreenRows; ++r) {
          const int rowCost = rowPart_[r0][r];
          const std::uint8_t* col = colPart_[c0].data();
          std::uint8_t* out = &move[static_cast<std::size_t>(r) * kScreenCols];
          const std::uint8_t* abs = &absolute_[static_cast<std::size_t>(r) * kScreenCols];
          for (int c = 0; c < kScreenCols; ++c) {
            const int cost = std::min<int>(abs[c], rowCost + col[c]);
            out[c] = static_cast<std::uint8_t>(first ? cost : std::min<int>(out[c], cost));
          }
        }
      };
      if (u >= kPending) {
        const int row = u - kPending;
        relative(row, kScreenCols - 1, true);
        if (row + 1 < kScreenRows) relative(row + 1, 0, false);
      } else {
        relative(u / kScreenCols, u % kScreenCols, true);
        move[static_cast<std::size_t>(u)] = 0;
      }
    }
    for (int v = 0; v < kScreenCells; ++v) {
      const int nd = d + move[static_cast<std::size_t>(v)];
      if (nd < dist[v]) {
        dist[v] = nd;
        byGlyph[v] = false;
        bucket[static_cast<std::size_t>(nd)].push_back(v);
      }
    }
  }

  // Shortest paths from one place to all (Dial's buckets: every step costs a few bytes).
  const std::vector<std::uint8_t>& From(int place) {
    auto& known = paths_[static_cast<std::size_t>(place)];
    if (known) return *known;
    constexpr int kFar = 255;
    std::vector<int> dist(kPlaces, kFar);
    std::vector<bool> byGlyph(kPlaces, false), done(kPlaces, false);
    std::vector<std::vector<int>> bucket(kFar + 1);
    dist[place] = 0;
    byGlyph[place] = true;
    bucket[0].push_back(place);
    auto reach = [&](int to, int d, bool glyph) {
      if (d < dist[to]) {
        dist[to] = d;
        byGlyph[to] = glyph;
        bucket[static_cast<std::size_t>(d)].push_back(to);
      } else if (d == dist[to] && glyph) {
        byGlyph[to] = true;
      }
    };
    for (int d = 0; d < kFar; ++d) {
      for (std::size_t k = 0; k < bucket[d].size(); ++k) {
        const int u = bucket[d][k];
        if (done[u] || dist[u] != d) continue;
        done[u] = true;
        if (byGlyph[u] || !twoMovesNeverBeatOne_) RelaxMoves(u, d, dist, byGlyph, bucket);
        // A glyph: not the last cell where writing it would scroll the screen.
        if (u < kScreenCells) {
          if (u != kScreenCells - 1 || options_.writeLastCell) reach(After(u), d + glyph_[u], true);
        } else if (u < kUnknown && u - kPending + 1 < kScreenRows) {
          const int next = (u - kPending + 1) * kScreenCols;
          reach(After(next), d + glyph_[next], true);
        }
      }
    }
    std::vector<std::uint8_t> result(kPlaces);
    for (int i = 0; i < kPlaces; ++i) result[i] = static_cast<std::uint8_t>(dist[i]);
    known = std::make_unique<std::vector<std::uint8_t>>(std::move(result));
    return *known;
  }

  OutputOptions options_;
  std::array<std::uint8_t, kScreenCells> glyph_{};
  std::array<std::uint8_t, kScreenCells> absolute_{};
  std::array<std::array<std::uint8_t, kScreenRows>, kScreenRows> rowPart_{};
  std::array<std::array<std::uint8_t, kScreenCols>, kScreenCols> colPart_{};
  bool twoMovesNeverBeatOne_ = false;
  std::array<std::unique_ptr<std::vector<std::uint8_t>>, kPlaces> paths_{};
};

}  // namespace albumist::bench
