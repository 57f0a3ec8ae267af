#include "platform/terminal/terminal_output.h"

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

void ScreenWriter::MoveTo(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
  row_ = row;
  col_ = col;
}

std::string ScreenWriter::Render(const CellArray& cells, const CursorState& cursor) {
  std::string out;
  bool hidden = false;
  for (int i = 0; i < kScreenCells; ++i) {
    if (valid_ && cells[i] == shadow_[i]) continue;
    shadow_[i] = cells[i];
    if (i == kScreenCells - 1 && !options_.writeLastCell) continue;
    if (!hidden) {
      // The cursor would flicker across the screen while the cells are written.
      out += options_.hideCursor;
      hidden = true;
    }
    const int row = i / kScreenCols + 1;
    const int col = i % kScreenCols + 1;
    MoveTo(out, row, col);
    const int attr = CellAttr(cells[i]);
    if (attr != styleAttr_) {
      out += SgrFor(StyleForAttr(attr, options_.colours));
      styleAttr_ = attr;
    }
    out += GlyphFor(static_cast<unsigned char>(CellChar(cells[i])), options_.utf8);
    // After column 80 the terminal waits to wrap: its position is then not worth trusting.
    if (col == kScreenCols)
      row_ = col_ = 0;
    else
      ++col_;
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
