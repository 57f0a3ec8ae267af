#include "platform/terminal/terminal_output.h"

#include <array>

#include "platform/cp437.h"

namespace albumist {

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

void ScreenWriter::Invalidate() {
  valid_ = false;
  styleAttr_ = -1;
  row_ = col_ = 0;
  cursorKnown_ = false;
}

namespace {

std::string Csi(int n, char final) {
  return n == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(n) + final;
}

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

void ScreenWriter::MoveTo(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  // The shortest of the moves that get there from where the terminal's cursor is.
  std::string best = col == 1
                         ? (row == 1 ? std::string("\x1b[H") : "\x1b[" + std::to_string(row) + 'H')
                         : "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
  auto consider = [&](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  if (row_ > 0 && col_ > 0) {
    if (row == row_) {
      if (col == 1) consider("\r");
      consider(Csi(col, 'G'));
      if (col > col_) consider(Csi(col - col_, 'C'));
      if (col < col_) consider(Csi(col_ - col, 'D'));
    } else if (col == col_) {
      if (row > row_) consider(Csi(row - row_, 'B'));
      if (row < row_) consider(Csi(row_ - row, 'A'));
    } else if (col == 1 && row > row_) {
      consider("\r" + Csi(row - row_, 'B'));
    }
  }
  out += best;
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
  out += GlyphFor(static_cast<unsigned char>(CellChar(cells[i])), options_.utf8);
  // After column 80 the terminal waits to wrap: its position is then not worth trusting.
  if (i % kScreenCols == kScreenCols - 1)
    row_ = col_ = 0;
  else
    ++col_;
}

std::string ScreenWriter::Render(const CellArray& cells, const CursorState& cursor) {
  // Which cells to send: every cell after an invalidation, otherwise those that changed.
  std::array<bool, kScreenCells> send{};
  int changed = 0;
  for (int i = 0; i < kScreenCells; ++i) {
    send[i] = !valid_ || cells[i] != shadow_[i];
    if (i == kScreenCells - 1 && !options_.writeLastCell) send[i] = false;
    changed += send[i];
  }
  std::string out;
  // A large update hides the cursor so that it does not flicker across the screen; a small one
  // is over before the terminal shows the next frame.
  const bool hidden = changed > kScreenCols;
  if (hidden) out += options_.hideCursor;
  for (int i = 0; i < kScreenCells; ++i) {
    if (!send[i]) continue;
    const int row = i / kScreenCols + 1;
    const int col = i % kScreenCols + 1;
    if (row == row_ && col > col_ && col_ > 0) {
      // Writing the unchanged cells in between again is cheaper than a move when they are few
      // and already in the current style.
      const int from = i - (col - col_);
      std::string gap;
      bool sameStyle = true;
      for (int k = from; k < i && sameStyle; ++k) {
        sameStyle = CellAttr(cells[k]) == styleAttr_;
        gap += GlyphFor(static_cast<unsigned char>(CellChar(cells[k])), options_.utf8);
      }
      std::string move;
      {
        const int r = row_, c = col_;
        MoveTo(move, row, col);
        row_ = r;
        col_ = c;
      }
      if (sameStyle && gap.size() <= move.size()) {
        out += gap;
        col_ = col;
      }
    }
    MoveTo(out, row, col);
    Put(out, cells, i);
    shadow_[i] = cells[i];
  }
  valid_ = true;
  out += CursorBytes(cursor, hidden);
  return out;
}

std::string ScreenWriter::CursorBytes(const CursorState& cursor, bool hidden) {
  std::string out;
  if (cursor.visible) {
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
  row_ = col_ = 1;
  return "\x1b[0m\x1b[H\x1b[2J";
}

std::string ScreenWriter::Notice(int columns) {
  std::string out = Clear();
  std::string text = kTooSmallNotice;
  if (columns > 0 && static_cast<int>(text.size()) > columns) text.resize(columns);
  out += text;
  out += options_.hideCursor;
  row_ = col_ = 0;
  cursorKnown_ = false;
  return out;
}

}  // namespace albumist
