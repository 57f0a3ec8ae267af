#include "platform/terminal/terminal_output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace albumist {

namespace {

// What putting a row right costs, roughly, in bytes: a move to it and its wrong cells. A scroll
// is judged by these and not by cells: a few wrong cells in every row of a band cost a move each,
// which the terminal's scroll saves.
constexpr int kMoveBytes = 6;
constexpr int kScrollBytes = 20;  // setting the region, the line feed or reverse index, resetting
// The estimate counts every cell a scroll puts right, but cells that come right here and there
// between wrong ones save less, since the runs around them still need their moves: a scroll must
// promise this much more before it is taken.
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

std::string SgrFor(const CellStyle& style) {
  std::string out = "\x1b[0";
  if (style.bold) out += ";1";
  if (style.blink) out += ";5";
  if (style.reverse) out += ";7";
  if (style.fg >= 8)
    out += ";9" + std::to_string(style.fg - 8);
  else if (style.fg >= 0)
    out += ";3" + std::to_string(style.fg);
  if (style.bg >= 0) out += ";4" + std::to_string(style.bg & 7);
  out += 'm';
  return out;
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
  }
}

void ScreenWriter::AppendGlyph(std::string& out, int cp437) const {
  const Glyph& glyph = glyphs_[static_cast<std::size_t>(cp437 & 0xFF)];
  out.append(glyph.bytes.data(), static_cast<std::size_t>(glyph.size));
}

void ScreenWriter::Invalidate() {
  valid_ = false;
  stale_.fill(false);
  styleAttr_ = -1;
  row_ = col_ = 0;
  cursorKnown_ = false;
}

namespace {

// The colour part of an SGR parameter list.
void AddColours(std::string& params, const CellStyle& style) {
  auto add = [&](const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  if (style.fg >= 8)
    add("9" + std::to_string(style.fg - 8));
  else if (style.fg >= 0)
    add("3" + std::to_string(style.fg));
  if (style.bg >= 0) add("4" + std::to_string(style.bg & 7));
}

}  // namespace

std::string SgrChange(const CellStyle& from, const CellStyle& to) {
  // Switching something off, or a colour back to the default, needs the reset.
  if ((from.bold && !to.bold) || (from.blink && !to.blink) || (from.reverse && !to.reverse) ||
      (from.fg >= 0 && to.fg < 0) || (from.bg >= 0 && to.bg < 0))
    return SgrFor(to);
  std::string params;
  auto add = [&](const char* p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  if (to.bold && !from.bold) add("1");
  if (to.blink && !from.blink) add("5");
  if (to.reverse && !from.reverse) add("7");
  CellStyle colours = to;
  if (to.fg == from.fg) colours.fg = -1;
  if (to.bg == from.bg) colours.bg = -1;
  AddColours(params, colours);
  if (params.empty()) return {};
  return "\x1b[" + params + "m";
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

int ScreenWriter::MoveTo(std::string* out, int row, int col) const {
  if (row == row_ && col == col_) return 0;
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
  if (row_ > 0 && col_ > 0) {
    Row r = Row::kStay;
    int rowCost = 0;
    if (row > row_) {
      r = Row::kDown;
      rowCost = CsiLength(row - row_);
      if (options_.bareLineFeed && row - row_ <= rowCost) r = Row::kLineFeeds, rowCost = row - row_;
    } else if (row < row_) {
      r = Row::kUp;
      rowCost = CsiLength(row_ - row);
    }
    Col c = Col::kStay;
    int colCost = 0;
    if (col != col_) {
      c = Col::kAbsolute;
      colCost = CsiLength(termCol);
      auto consider = [&](Col candidate, int cost) {
        if (cost < colCost) c = candidate, colCost = cost;
      };
      if (termCol == 1) consider(Col::kReturn, 1);
      if (col > col_) consider(Col::kRight, CsiLength(col - col_));
      if (col < col_) {
        consider(Col::kLeft, CsiLength(col_ - col));
        consider(Col::kBackspaces, col_ - col);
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
      out->append(static_cast<std::size_t>(row - row_), '\n');
      break;
    case Row::kDown:
      AppendCsi(*out, row - row_, 'B');
      break;
    case Row::kUp:
      AppendCsi(*out, row_ - row, 'A');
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
      AppendCsi(*out, col - col_, 'C');
      break;
    case Col::kLeft:
      AppendCsi(*out, col_ - col, 'D');
      break;
    case Col::kBackspaces:
      out->append(static_cast<std::size_t>(col_ - col), '\b');
      break;
  }
  return best;
}

void ScreenWriter::MoveTo(std::string& out, int row, int col) {
  MoveTo(&out, row, col);
  row_ = row;
  col_ = col;
}

void ScreenWriter::Put(std::string& out, const CellArray& cells, int i) {
  const int attr = CellAttr(cells[i]);
  if (attr != styleAttr_) {
    const CellStyle style = StyleForAttr(attr, options_.colours);
    out += styleAttr_ < 0 ? SgrFor(style)
                          : SgrChange(StyleForAttr(styleAttr_, options_.colours), style);
    styleAttr_ = attr;
  }
  AppendGlyph(out, CellChar(cells[i]));
  // After column 80 the terminal waits to wrap: its position is then not worth trusting.
  if (i % kScreenCols == kScreenCols - 1)
    row_ = col_ = 0;
  else
    ++col_;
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
  row_ = col_ = 0;  // resetting the region homes the cursor on some terminals, not on others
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
  // Rows that hold a cell to send: most updates touch a few rows, and whole rows compare fast.
  std::array<bool, kScreenRows> dirty{};
  auto findDirtyRows = [&] {
    for (int r = 0; r < kScreenRows; ++r) {
      const std::size_t at = static_cast<std::size_t>(r) * kScreenCols;
      dirty[r] = !valid_ ||
                 std::memcmp(&cells[at], &shadow_[at], kScreenCols * sizeof(Cell)) != 0 ||
                 std::memchr(&stale_[at], true, kScreenCols) != nullptr;
    }
  };
  auto wrongInRow = [&](int r) {
    int n = 0;
    for (int i = r * kScreenCols; i < (r + 1) * kScreenCols; ++i)
      n += stale_[i] || cells[i] != shadow_[i];
    return n;
  };
  findDirtyRows();
  std::string scroll;
  // After a scroll the terminal still needs its codes and the emptied row whole, so an update
  // that costs no more than that cannot gain by one, and the search is skipped.
  bool scrolled = false;
  if (valid_ && options_.scrollRegions) {
    constexpr int kLeast = kScrollBytes + kScrollDoubt + RowBytes(kScreenCols);
    int bytes = 0;
    for (int r = 0; r < kScreenRows && bytes <= kLeast; ++r)
      if (dirty[r]) bytes += RowBytes(wrongInRow(r));
    scrolled = bytes > kLeast && ScrollIfWorthIt(scroll, cells);
    if (scrolled) findDirtyRows();
  }
  // Which cells to send: every cell after an invalidation, otherwise those that changed.
  std::array<bool, kScreenCells> send{};
  int changed = 0;
  for (int r = 0; r < kScreenRows; ++r) {
    if (!dirty[r]) continue;
    for (int i = r * kScreenCols; i < (r + 1) * kScreenCols; ++i) {
      send[i] = !valid_ || stale_[i] || cells[i] != shadow_[i];
      if (i == kScreenCells - 1 && !options_.writeLastCell) send[i] = false;
      changed += send[i];
    }
  }
  // A large update hides the cursor so that it does not flicker across the screen; a small one
  // is over before the terminal shows the next frame.
  const bool hidden = scrolled || changed > kScreenCols;
  std::string out;
  out.reserve(static_cast<std::size_t>(changed) * 2 + 64);
  if (hidden) out += options_.hideCursor;
  out += scroll;
  // A small update starts where the terminal's cursor is: its row first, from the cursor's
  // column round to the one before it, then the rows below and round to those above. The first
  // run often needs no move, the runs of that row share their style, and the last run ends near
  // the cursor's place again.
  const bool fromCursor = !hidden && row_ > 0 && col_ > 0;
  const int startRow = fromCursor ? row_ - 1 : 0;
  const int startCol = fromCursor ? col_ - 1 : 0;
  for (int n = 0; n < kScreenCells; ++n) {
    const int r = n < kScreenCols ? startRow : (startRow + n / kScreenCols) % kScreenRows;
    if (!dirty[r]) {
      n += kScreenCols - 1 - n % kScreenCols;
      continue;
    }
    const int i =
        r * kScreenCols + (n < kScreenCols ? (startCol + n) % kScreenCols : n % kScreenCols);
    if (!send[i]) continue;
    const int row = i / kScreenCols + 1;
    const int col = i % kScreenCols + 1;
    RewriteGapIfShorter(out, cells, row, col);
    MoveTo(out, row, col);
    Put(out, cells, i);
    shadow_[i] = cells[i];
    stale_[i] = false;
  }
  valid_ = true;
  out += CursorBytes(cursor, hidden);
  return out;
}

void ScreenWriter::RewriteGapIfShorter(std::string& out, const CellArray& cells, int row, int col) {
  if (row != row_ || col <= col_ || col_ <= 0) return;
  // Writing the unchanged cells in between again is cheaper than a move when they are few and
  // already in the current style.
  const int to = (row - 1) * kScreenCols + col - 1;
  const int from = to - (col - col_);
  int gapBytes = 0;
  for (int k = from; k < to; ++k) {
    if (CellAttr(cells[k]) != styleAttr_ || stale_[k]) return;
    gapBytes += glyphs_[static_cast<std::size_t>(CellChar(cells[k]))].size;
  }
  if (gapBytes > MoveTo(nullptr, row, col)) return;
  for (int k = from; k < to; ++k) AppendGlyph(out, CellChar(cells[k]));
  col_ = col;
}

std::string ScreenWriter::CursorBytes(const CursorState& cursor, bool hidden) {
  std::string out;
  if (cursor.visible) {
    // Every cell is sent by now: the picture the terminal shows is the shadow.
    RewriteGapIfShorter(out, shadow_, cursor.row, cursor.col);
    MoveTo(out, cursor.row, cursor.col);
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
  row_ = col_ = rowOffset_ == 0 && colOffset_ == 0 ? 1 : 0;
  return "\x1b[0m\x1b[H\x1b[2J";
}

void ScreenWriter::SetOrigin(int rowOffset, int colOffset) {
  rowOffset_ = std::max(0, rowOffset);
  colOffset_ = std::max(0, colOffset);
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
  row_ = col_ = 0;
  cursorKnown_ = false;
  return out;
}

}  // namespace albumist
