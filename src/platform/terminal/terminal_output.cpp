#include "platform/terminal/terminal_output.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/visit_order.h"

namespace albumist {

namespace {

// What putting a row right costs, roughly, in bytes: a move to it and its wrong cells. A scroll
// is judged by these and not by cells: a few wrong cells in every row of a band cost a move each,
// which the terminal's scroll saves.
constexpr int kMoveBytes = 6;
constexpr int kScrollBytes = 20;  // setting the region, the line feed or reverse index, resetting
// The estimate counts every cell a scroll puts right, but cells that come right here and there
// between wrong ones save less, since the runs around them still need their moves: a scroll must
// promise this much more before the update is worked out with it.
constexpr int kScrollDoubt = 40;

constexpr int RowBytes(int wrongCells) {
  return wrongCells == 0 ? 0 : kMoveBytes + wrongCells;
}

}  // namespace

int DosToAnsiColour(int dos) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[dos & 7] | (dos & 8);
}

CellStyle StyleForAttr(int attr, ColourMode mode) {
  CellStyle s;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  switch (mode) {
    case ColourMode::kMono:
      s.reverse = bg != 0;
      s.bold = (fg & 8) != 0;
      break;
    case ColourMode::kEight:
      s.fg = DosToAnsiColour(fg & 7);
      s.bold = (fg & 8) != 0;
      s.bg = DosToAnsiColour(bg);
      break;
    case ColourMode::kSixteen:
      s.fg = DosToAnsiColour(fg);
      s.bg = DosToAnsiColour(bg);
      break;
  }
  return s;
}

std::string GlyphFor(unsigned char cp437, bool utf8) {
  if (cp437 >= 32 && cp437 < 127) return std::string(1, static_cast<char>(cp437));
  if (utf8) return Utf8Encode(Cp437ToUnicode(cp437));
  // A terminal without Unicode gets the shape of the line drawing at least.
  if (cp437 == 0) return " ";
  if (cp437 == 179 || cp437 == 186) return "|";
  if (cp437 == 196 || cp437 == 205) return "-";
  if (cp437 >= 180 && cp437 <= 218) return "+";
  if ((cp437 >= 176 && cp437 <= 178) || (cp437 >= 219 && cp437 <= 223)) return "#";
  return "?";
}

ScreenWriter::ScreenWriter(OutputOptions options) : options_(std::move(options)) {
  for (int c = 0; c < 256; ++c) {
    const std::string g = GlyphFor(static_cast<unsigned char>(c), options_.utf8);
    Glyph& glyph = glyphs_[static_cast<std::size_t>(c)];
    glyph.size = static_cast<int>(std::min(g.size(), glyph.bytes.size()));
    std::copy_n(g.begin(), glyph.size, glyph.bytes.begin());
    styles_[static_cast<std::size_t>(c)] = StyleForAttr(c, options_.colours);
  }
}

void ScreenWriter::AppendGlyph(std::string& out, int cp437) const {
  const Glyph& glyph = glyphs_[static_cast<std::size_t>(cp437 & 0xFF)];
  out.append(glyph.bytes.data(), static_cast<std::size_t>(glyph.size));
}

void ScreenWriter::Invalidate() {
  valid_ = false;
  stale_.fill(false);
  at_ = Place{};
  cursorKnown_ = false;
}

namespace {

// The shortest SGR sequence from `from` (nullptr: unknown) to `to`, appended to *out when out is
// given; its length. Either each aspect that differs on its own (22, 25, 27, 39 and 49 switch
// one off), or a reset and every aspect `to` has: ESC [ m alone, or ESC [ ; ... m with the 0 of
// the reset left out. Without `switchOff`, bold, blink and reverse go only by the reset: a
// terminal without colours may be a VT100, which knows no 22, 25 or 27.
int AppendSgr(std::string* out, const CellStyle* from, const CellStyle& to, bool switchOff = true) {
  if (from != nullptr && *from == to) return 0;
  struct Params {
    std::array<int, 5> number{};
    int count = 0;
    int digits = 0;
    void Add(int n) {
      number[static_cast<std::size_t>(count++)] = n;
      digits += n < 10 ? 1 : 2;
    }
  };
  // The parameters that set `to` where the terminal has `was` (nullptr: just reset).
  const auto aspects = [&to](const CellStyle* was) {
    Params p;
    const auto differs = [&](bool now, bool before) {
      return was == nullptr ? now : now != before;
    };
    if (differs(to.bold, was && was->bold)) p.Add(to.bold ? 1 : 22);
    if (differs(to.blink, was && was->blink)) p.Add(to.blink ? 5 : 25);
    if (differs(to.reverse, was && was->reverse)) p.Add(to.reverse ? 7 : 27);
    if (was == nullptr ? to.fg >= 0 : to.fg != was->fg)
      p.Add(to.fg < 0 ? 39 : (to.fg >= 8 ? 90 + to.fg - 8 : 30 + to.fg));
    if (was == nullptr ? to.bg >= 0 : to.bg != was->bg) p.Add(to.bg < 0 ? 49 : 40 + (to.bg & 7));
    return p;
  };
  // ESC [ and m, the parameters and the semicolons between them (and before them after a reset).
  const Params reset = aspects(nullptr);
  const int resetBytes = 3 + reset.digits + reset.count;
  const Params each = from != nullptr ? aspects(from) : Params{};
  const bool switchesOff =
      from != nullptr &&
      ((from->bold && !to.bold) || (from->blink && !to.blink) || (from->reverse && !to.reverse));
  const bool byAspect =
      from != nullptr && (switchOff || !switchesOff) && 2 + each.digits + each.count <= resetBytes;
  const int bytes = byAspect ? 2 + each.digits + each.count : resetBytes;
  if (out != nullptr) {
    *out += "\x1b[";
    const Params& p = byAspect ? each : reset;
    for (int k = 0; k < p.count; ++k) {
      if (k > 0 || !byAspect) *out += ';';
      const int n = p.number[static_cast<std::size_t>(k)];
      if (n >= 10) *out += static_cast<char>('0' + n / 10);
      *out += static_cast<char>('0' + n % 10);
    }
    *out += 'm';
  }
  return bytes;
}

}  // namespace

std::string SgrFor(const CellStyle& style) {
  std::string out;
  AppendSgr(&out, nullptr, style);
  return out;
}

std::string SgrChange(const CellStyle& from, const CellStyle& to) {
  std::string out;
  AppendSgr(&out, &from, to);
  return out;
}

namespace {

int Digits(int n) {
  return n < 10 ? 1 : (n < 100 ? 2 : 3);
}
// The length of CSI n final, the 1 left out.
int CsiLength(int n) {
  return n == 1 ? 3 : 3 + Digits(n);
}
void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
}

}  // namespace

int ScreenWriter::MoveBytes(std::string* out, const Place& from, int row, int col) const {
  if (from.wrapRow == 0 && row == from.row && col == from.col) return 0;
  // The shortest of the moves that get there from where the terminal's cursor is: an absolute
  // one, or a relative one made of a row part (up, or down by line feeds or CUD) and then a
  // column part (a carriage return, backspaces, CHA, CUF or CUB). None of them wraps or scrolls
  // here, as the region is the whole screen and row 25 is never left downwards.
  enum class Row { kStay, kLineFeeds, kDown, kUp };
  enum class Col { kStay, kReturn, kAbsolute, kRight, kLeft, kBackspaces };
  // Rows and columns are the picture's; absolute positions add its place on the terminal.
  const int termRow = row + rowOffset_, termCol = col + colOffset_;
  const int absolute = termCol == 1 ? (termRow == 1 ? 3 : 3 + Digits(termRow))
                                    : 4 + Digits(termRow) + Digits(termCol);
  int best = absolute;
  Row rowPart = Row::kStay;
  Col colPart = Col::kStay;
  bool relative = false;
  const int fromRow = from.row, fromCol = from.col;
  if (from.wrapRow == 0 && fromRow > 0 && fromCol > 0) {
    Row r = Row::kStay;
    int rowCost = 0;
    if (row > fromRow) {
      r = Row::kDown;
      rowCost = CsiLength(row - fromRow);
      if (options_.bareLineFeed && row - fromRow <= rowCost)
        r = Row::kLineFeeds, rowCost = row - fromRow;
    } else if (row < fromRow) {
      r = Row::kUp;
      rowCost = CsiLength(fromRow - row);
    }
    Col c = Col::kStay;
    int colCost = 0;
    if (col != fromCol) {
      c = Col::kAbsolute;
      colCost = CsiLength(termCol);
      auto consider = [&](Col candidate, int cost) {
        if (cost < colCost) c = candidate, colCost = cost;
      };
      if (termCol == 1) consider(Col::kReturn, 1);
      if (col > fromCol) consider(Col::kRight, CsiLength(col - fromCol));
      if (col < fromCol) {
        consider(Col::kLeft, CsiLength(fromCol - col));
        consider(Col::kBackspaces, fromCol - col);
      }
    }
    if (rowCost + colCost < best) {
      best = rowCost + colCost;
      rowPart = r;
      colPart = c;
      relative = true;
    }
  }
  if (out == nullptr) return best;
  if (!relative) {
    *out += "\x1b[";
    if (termRow != 1 || termCol != 1) *out += std::to_string(termRow);
    if (termCol != 1) {
      *out += ';';
      *out += std::to_string(termCol);
    }
    *out += 'H';
    return best;
  }
  switch (rowPart) {
    case Row::kStay:
      break;
    case Row::kLineFeeds:
      out->append(static_cast<std::size_t>(row - fromRow), '\n');
      break;
    case Row::kDown:
      AppendCsi(*out, row - fromRow, 'B');
      break;
    case Row::kUp:
      AppendCsi(*out, fromRow - row, 'A');
      break;
  }
  switch (colPart) {
    case Col::kStay:
      break;
    case Col::kReturn:
      *out += '\r';
      break;
    case Col::kAbsolute:
      AppendCsi(*out, termCol, 'G');
      break;
    case Col::kRight:
      AppendCsi(*out, col - fromCol, 'C');
      break;
    case Col::kLeft:
      AppendCsi(*out, fromCol - col, 'D');
      break;
    case Col::kBackspaces:
      out->append(static_cast<std::size_t>(fromCol - col), '\b');
      break;
  }
  return best;
}

int ScreenWriter::SgrBytes(std::string* out, int fromAttr, int toAttr) const {
  if (fromAttr == toAttr) return 0;
  if (fromAttr >= 0 &&
      styles_[static_cast<std::size_t>(fromAttr)] == styles_[static_cast<std::size_t>(toAttr)])
    return 0;
  return AppendSgr(out, fromAttr < 0 ? nullptr : &styles_[static_cast<std::size_t>(fromAttr)],
                   styles_[static_cast<std::size_t>(toAttr)],
                   options_.colours != ColourMode::kMono);
}

int ScreenWriter::PathBytes(std::string* out, const Place& from, int row, int col, int attr,
                            const CellArray& cells,
                            const std::array<bool, kScreenCells>* mustSend) const {
  // A glyph right after the last column of a row starts the next row, so a run that goes on
  // there needs no move; the cursor's place is not reached that way. Any move from there is a
  // guess: terminals differ in where they keep the cursor.
  const bool wrapsOn = attr >= 0 && from.wrapRow > 0 && row == from.wrapRow + 1 && col == 1;
  const int move = wrapsOn ? 0 : MoveBytes(nullptr, from, row, col);
  const int best = move + (attr < 0 ? 0 : SgrBytes(nullptr, from.attr, attr));
  // Or the cells from the cursor up to there once more, in their own styles, when that is
  // shorter: a few unchanged cells between two runs, even where their style differs.
  const int target = (row - 1) * kScreenCols + col - 1;
  int first = -1;
  if (from.wrapRow > 0)
    first = from.wrapRow * kScreenCols;
  else if (from.row > 0 && from.col <= kScreenCols)
    first = (from.row - 1) * kScreenCols + from.col - 1;
  const bool wraps = GlyphsWrapOn();
  int rewrite = INT_MAX;
  // Each cell written again takes a byte at least: a gap as long as the move never pays.
  if (first >= 0 && first < target && target - first < best) {
    int bytes = 0, style = from.attr;
    for (int k = first; k < target && bytes < best; ++k) {
      if ((mustSend != nullptr && (*mustSend)[static_cast<std::size_t>(k)]) ||
          (k % kScreenCols == kScreenCols - 1 && !wraps)) {
        bytes = INT_MAX;
        break;
      }
      const int a = CellAttr(cells[static_cast<std::size_t>(k)]);
      bytes += SgrBytes(nullptr, style, a) +
               glyphs_[static_cast<std::size_t>(CellChar(cells[static_cast<std::size_t>(k)]))].size;
      style = a;
    }
    if (bytes < best && attr >= 0) bytes += SgrBytes(nullptr, style, attr);
    if (bytes < best) rewrite = bytes;
  }
  if (out == nullptr) return std::min(best, rewrite);
  if (rewrite < best) {
    int style = from.attr;
    for (int k = first; k < target; ++k) {
      const Cell cell = cells[static_cast<std::size_t>(k)];
      SgrBytes(out, style, CellAttr(cell));
      style = CellAttr(cell);
      AppendGlyph(*out, CellChar(cell));
    }
    if (attr >= 0) SgrBytes(out, style, attr);
    return rewrite;
  }
  if (!wrapsOn) MoveBytes(out, from, row, col);
  if (attr >= 0) SgrBytes(out, from.attr, attr);
  return best;
}

bool ScreenWriter::RowShown(const CellArray& cells, int r) const {
  const std::size_t at = static_cast<std::size_t>(r) * kScreenCols;
  return std::memcmp(&cells[at], &shadow_[at], kScreenCols * sizeof(Cell)) == 0 &&
         std::memchr(&stale_[at], true, kScreenCols) == nullptr;
}

ScreenWriter::Place ScreenWriter::After(const Run& run) const {
  Place p;
  p.attr = run.attr;
  if (run.last < kScreenCols || !rightMargin_) {
    p.row = run.row;
    p.col = run.last + 1;
  } else if (GlyphsWrapOn() && run.row < kScreenRows) {
    p.wrapRow = run.row;  // the next row's first cell is the picture's
  }
  return p;
}

bool ScreenWriter::ScrollIfWorthIt(std::string& out, const CellArray& cells) {
  // Per row: cells already right, and cells that would be right after the band moved up (the row
  // below's old cells) or down (the row above's).
  auto equalCells = [&](int newRow, int oldRow) {
    int n = 0;
    const Cell* now = &cells[static_cast<std::size_t>(newRow) * kScreenCols];
    const Cell* was = &shadow_[static_cast<std::size_t>(oldRow) * kScreenCols];
    if (std::memchr(&stale_[static_cast<std::size_t>(oldRow) * kScreenCols], true, kScreenCols) ==
        nullptr) {
      for (int c = 0; c < kScreenCols; ++c) n += now[c] == was[c];
      return n;
    }
    for (int c = 0; c < kScreenCols; ++c) {
      const int oldIndex = oldRow * kScreenCols + c;
      n += !stale_[oldIndex] && cells[newRow * kScreenCols + c] == shadow_[oldIndex];
    }
    return n;
  };
  std::array<int, kScreenRows> same{}, fromBelow{}, fromAbove{};
  for (int r = 0; r < kScreenRows; ++r) {
    same[r] = equalCells(r, r);
    fromBelow[r] = r + 1 < kScreenRows ? equalCells(r, r + 1) : 0;
    fromAbove[r] = r > 0 ? equalCells(r, r - 1) : 0;
  }
  // The band [top, bottom] (0-based) and direction that save the most bytes; the row the move
  // empties has to be written whole again, so what it had right is lost.
  const auto saved = [](int sameBefore, int sameAfter) {
    return RowBytes(kScreenCols - sameBefore) - RowBytes(kScreenCols - sameAfter);
  };
  int best = 0, bestTop = 0, bestBottom = 0;
  bool bestUp = true;
  for (int top = 0; top < kScreenRows; ++top) {
    int up = 0, down = 0;
    for (int bottom = top + 1; bottom < kScreenRows; ++bottom) {
      up += saved(same[bottom - 1], fromBelow[bottom - 1]);
      down += saved(same[bottom], fromAbove[bottom]);
      const int upGain = up + saved(same[bottom], 0);
      const int downGain = down + saved(same[top], 0);
      if (upGain > best) best = upGain, bestTop = top, bestBottom = bottom, bestUp = true;
      if (downGain > best) best = downGain, bestTop = top, bestBottom = bottom, bestUp = false;
    }
  }
  if (best <= kScrollBytes + kScrollDoubt) return false;
  const int top = bestTop + 1, bottom = bestBottom + 1;  // 1-based rows
  const int termTop = top + rowOffset_, termBottom = bottom + rowOffset_;
  out += "\x1b[" + std::to_string(termTop) + ';' + std::to_string(termBottom) + 'r';
  if (bestUp) {
    out += "\x1b[" + std::to_string(termBottom) + "H\n";
  } else {
    out += "\x1b[" + std::to_string(termTop) + "H\x1bM";
  }
  out += "\x1b[r";
  // Resetting the region homes the cursor on some terminals, not on others.
  at_.row = at_.col = at_.wrapRow = 0;
  auto moveRow = [&](int to, int from) {
    for (int c = 0; c < kScreenCols; ++c) {
      shadow_[to * kScreenCols + c] = shadow_[from * kScreenCols + c];
      stale_[to * kScreenCols + c] = stale_[from * kScreenCols + c];
    }
  };
  const int emptied = bestUp ? bestBottom : bestTop;
  if (bestUp) {
    for (int r = bestTop; r < bestBottom; ++r) moveRow(r, r + 1);
  } else {
    for (int r = bestBottom; r > bestTop; --r) moveRow(r, r - 1);
  }
  // The new row is blank in whatever colours the terminal chose: nothing of it is known.
  for (int c = 0; c < kScreenCols; ++c) stale_[emptied * kScreenCols + c] = true;
  return true;
}

std::string ScreenWriter::Render(const CellArray& cells, const CursorState& cursor) {
  std::string out;
  // After a scroll the terminal still needs its codes and the emptied row whole, so an update
  // that costs no more than that cannot gain by one, and the search is skipped. Otherwise the
  // update is worked out both ways and the shorter sent: how much a scroll saves depends on the
  // order the remaining cells can be sent in, which the scroll's estimate does not know.
  bool tryScroll = false;
  std::size_t wrongCells = 0;
  if (valid_ && options_.scrollRegions) {
    constexpr int kLeast = kScrollBytes + kScrollDoubt + RowBytes(kScreenCols);
    int bytes = 0;
    for (int r = 0; r < kScreenRows; ++r) {
      if (RowShown(cells, r)) continue;
      int wrong = 0;
      for (int i = r * kScreenCols; i < (r + 1) * kScreenCols; ++i)
        wrong += stale_[i] || cells[i] != shadow_[i];
      bytes += RowBytes(wrong);
      wrongCells += static_cast<std::size_t>(wrong);
    }
    tryScroll = bytes > kLeast;
  }
  // What an update costs in all: its cells, and the way to the cursor's place from its end.
  const auto total = [&](const std::string& bytes) {
    return bytes.size() + static_cast<std::size_t>(cursor.visible
                                                       ? PathBytes(nullptr, at_, cursor.row,
                                                                   cursor.col, -1, shadow_, nullptr)
                                                       : 0);
  };
  bool sent = false;
  if (tryScroll) {
    const CellArray shadow = shadow_;
    const std::array<bool, kScreenCells> stale = stale_;
    const Place at = at_;
    std::string scrolled;
    if (ScrollIfWorthIt(scrolled, cells)) {
      SendCells(scrolled, cells, cursor);
      const std::size_t bytes = total(scrolled);
      bool scrollIt = true;
      // Without the scroll every wrong cell takes a byte at least.
      if (wrongCells < bytes) {
        const CellArray scrolledShadow = shadow_;
        const std::array<bool, kScreenCells> scrolledStale = stale_;
        const Place scrolledAt = at_;
        shadow_ = shadow;
        stale_ = stale;
        at_ = at;
        SendCells(out, cells, cursor);
        scrollIt = total(out) > bytes;
        if (scrollIt) {
          shadow_ = scrolledShadow;
          stale_ = scrolledStale;
          at_ = scrolledAt;
        }
      }
      if (scrollIt) out = std::move(scrolled);
      sent = true;
    }
  }
  if (!sent) SendCells(out, cells, cursor);
  valid_ = true;
  // A large update hides the cursor so that it does not flicker across the screen. One that
  // fits in a single read of the terminal, and in a single packet over a network, reaches it
  // whole, and the terminal shows the cursor only where the update leaves it: hiding it there
  // would only add bytes.
  constexpr std::size_t kHideAbove = 1024;
  const bool shown = !cursorKnown_ || sentVisible_;
  const bool hidden = shown && out.size() > kHideAbove;
  if (hidden) out.insert(0, options_.hideCursor);
  out += CursorBytes(cursor, hidden);
  return out;
}

void ScreenWriter::SendCells(std::string& out, const CellArray& cells, const CursorState& cursor) {
  // Which cells to send: every cell after an invalidation, otherwise those that changed; in runs
  // of one row and one style. Rows are compared whole first: most updates touch a few.
  std::array<bool, kScreenCells> send{};
  runs_.clear();
  std::size_t cellsSent = 0;
  for (int r = 0; r < kScreenRows; ++r) {
    if (valid_ && RowShown(cells, r)) continue;
    for (int i = r * kScreenCols; i < (r + 1) * kScreenCols; ++i) {
      send[i] = !valid_ || stale_[i] || cells[i] != shadow_[i];
      if (i == kScreenCells - 1 && !options_.writeLastCell) send[i] = false;
      if (!send[i]) continue;
      ++cellsSent;
      const int col = i % kScreenCols + 1, attr = CellAttr(cells[i]);
      if (!runs_.empty() && runs_.back().row == r + 1 && runs_.back().last == col - 1 &&
          styles_[static_cast<std::size_t>(runs_.back().attr)] ==
              styles_[static_cast<std::size_t>(attr)])
        runs_.back().last = col;
      else
        runs_.push_back({r + 1, col, col, attr});
    }
  }
  // Room for the glyphs (most take a byte), the codes between runs and the cursor's.
  out.reserve(out.size() + options_.hideCursor.size() + cellsSent * 2 + runs_.size() * 12 + 32);
  for (const int k : OrderRuns(cells, send, cursor)) {
    const Run& run = runs_[static_cast<std::size_t>(k)];
    PathBytes(&out, at_, run.row, run.first, run.attr, cells, &send);
    const int first = (run.row - 1) * kScreenCols + run.first - 1;
    const int end = first + run.last - run.first + 1;
    for (int i = first; i < end; ++i) AppendGlyph(out, CellChar(cells[i]));
    std::copy(cells.begin() + first, cells.begin() + end, shadow_.begin() + first);
    std::fill(stale_.begin() + first, stale_.begin() + end, false);
    std::fill(send.begin() + first, send.begin() + end, false);
    at_ = After(run);
  }
}

std::vector<int> ScreenWriter::OrderRuns(const CellArray& cells,
                                         const std::array<bool, kScreenCells>& send,
                                         const CursorState& cursor) {
  const int n = static_cast<int>(runs_.size());
  std::vector<Place> after(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k)
    after[static_cast<std::size_t>(k)] = After(runs_[static_cast<std::size_t>(k)]);
  // The first run of each row (rows without any: the next row's).
  std::array<int, kScreenRows + 2> rowStart{};
  for (int r = kScreenRows + 1, k = n; r >= 1; --r) {
    while (k > 0 && runs_[static_cast<std::size_t>(k - 1)].row >= r) --k;
    rowStart[static_cast<std::size_t>(r)] = k;
  }
  VisitCosts costs;
  costs.step = [&](int a, int b) {
    const Place& from = a == n ? at_ : after[static_cast<std::size_t>(a)];
    if (b == n + 1) {
      return cursor.visible ? PathBytes(nullptr, from, cursor.row, cursor.col, -1, cells, &send)
                            : 0;
    }
    const Run& to = runs_[static_cast<std::size_t>(b)];
    return PathBytes(nullptr, from, to.row, to.first, to.attr, cells, &send);
  };
  // Near a run (besides the next): the one after that in its row, and those below it that
  // overlap its columns or come close, where a column of changed cells goes on down. Columns
  // gone up are as cheap, and one way is enough. The cursor's place is near the runs of its
  // rows.
  costs.near = [&](int a, std::vector<int>& out) {
    if (a == n) {
      // First: a run on the cursor's row or next to it, or the first of all.
      out.push_back(0);
      const int row = at_.row > 0 ? at_.row : at_.wrapRow;
      if (row == 0) return;
      const int last = rowStart[static_cast<std::size_t>(std::min(kScreenRows, row + 1) + 1)];
      for (int k = rowStart[static_cast<std::size_t>(std::max(1, row - 1))]; k < last; ++k)
        out.push_back(k);
      return;
    }
    const Run& run = runs_[static_cast<std::size_t>(a)];
    if (!cursor.visible || std::abs(run.row - cursor.row) <= 1) out.push_back(n + 1);
    if (a + 2 < n && runs_[static_cast<std::size_t>(a + 2)].row == run.row) out.push_back(a + 2);
    if (run.row == kScreenRows) return;
    constexpr int kSlack = 3, kBelow = 3;
    const int end = rowStart[static_cast<std::size_t>(run.row + 2)];
    int k = rowStart[static_cast<std::size_t>(run.row + 1)];
    while (k < end && runs_[static_cast<std::size_t>(k)].last < run.first - kSlack) ++k;
    for (int taken = 0;
         k < end && taken < kBelow && runs_[static_cast<std::size_t>(k)].first <= run.last + kSlack;
         ++k, ++taken)
      out.push_back(k);
  };
  return OrderVisits(n, costs);
}

std::string ScreenWriter::CursorBytes(const CursorState& cursor, bool hidden) {
  std::string out;
  if (cursor.visible) {
    // Every cell is sent by now: the picture the terminal shows is the shadow.
    PathBytes(&out, at_, cursor.row, cursor.col, -1, shadow_, nullptr);
    at_.row = cursor.row;
    at_.col = cursor.col;
    at_.wrapRow = 0;
    const int shape = cursor.firstScan < 5 ? 1 : 3;  // 0-13: the insert block; 6-7: underline
    if (options_.cursorShape && shape != shape_) {
      out += "\x1b[" + std::to_string(shape) + " q";
      shape_ = shape;
    }
    if (hidden || !cursorKnown_ || !sentVisible_) out += options_.showCursor;
  } else if (!hidden && (!cursorKnown_ || sentVisible_)) {
    out += options_.hideCursor;
  }
  sentVisible_ = cursor.visible;
  cursorKnown_ = true;
  return out;
}

std::string ScreenWriter::Clear() {
  Invalidate();
  // The terminal's home is the picture's first cell only when the picture sits in the corner.
  at_.row = at_.col = rowOffset_ == 0 && colOffset_ == 0 ? 1 : 0;
  return "\x1b[0m\x1b[H\x1b[2J";
}

void ScreenWriter::SetOrigin(int rowOffset, int colOffset, int terminalCols) {
  rowOffset_ = std::max(0, rowOffset);
  colOffset_ = std::max(0, colOffset);
  rightMargin_ = colOffset_ + kScreenCols == terminalCols;
  Invalidate();
}

std::string TooSmallText(int columns, int rows) {
  return "The window is " + std::to_string(columns) + " x " + std::to_string(rows) +
         "; Albumist needs at least " + std::to_string(kScreenCols) + " x " +
         std::to_string(kScreenRows) + ". Enlarge it.";
}

std::string ScreenWriter::Notice(int columns, int rows) {
  std::string out = Clear();
  // Word by word onto lines as wide as the terminal; a word wider than that is cut.
  std::vector<std::string> lines(1);
  const std::string notice = TooSmallText(columns, rows);
  const std::string_view text = notice;
  std::size_t at = 0;
  const std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : text.size();
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string word(text.substr(at, std::min(end - at, width)));
    at = end + 1;
    std::string& line = lines.back();
    if (line.empty()) {
      line = word;
    } else if (line.size() + 1 + word.size() <= width) {
      line += ' ' + word;
    } else {
      lines.push_back(word);
    }
  }
  const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(std::max(1, rows)));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += "\x1b[" + std::to_string(i + 1) + 'H';
    out += lines[i];
  }
  out += options_.hideCursor;
  at_ = Place{};
  cursorKnown_ = false;
  return out;
}

}  // namespace albumist
