/*
 * Keeps the screen as an array of character-and-attribute cells and offers text, boxes, saved
 * areas, scrolling, waiting, keys and mouse on top of it. Drawing changes s.cells alone; the
 * platform gets them at Flush, which key reads and waits call, or at once through ShowWaitNow.
 * Keys come from s.typeAhead before the platform is asked, and a key taken from either source
 * removes the pending notice. Rows and columns count from 1.
 */
#include "ui/screen.h"

#include <algorithm>

namespace albumist {
namespace {

struct FrameChars {
  int topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight, open, close;
};

// The last two characters enclose a title. A style without a case is itself the character for the
// whole frame, while 255 is handled by DrawBox as attribute only.
FrameChars FrameFor(int style) {
  switch (style) {
    case 1:
      return {218, 196, 191, 179, 179, 192, 196, 217, 180, 195};
    case 2:
      return {201, 205, 187, 186, 186, 200, 205, 188, 185, 204};
    case 3:
      return {213, 205, 184, 179, 179, 212, 205, 190, 181, 198};
    case 4:
      return {214, 196, 183, 186, 186, 211, 196, 189, 180, 195};
    case 5:
      return {220, 220, 220, 221, 222, 223, 223, 223, 32, 32};
    case 6:
      return {219, 223, 220, 219, 219, 223, 220, 219, 32, 32};
    default:
      return {style, style, style, style, style, style, style, style, 32, 32};
  }
}

bool OnScreen(int row, int col) {
  return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
}

// One cell of a box: a character in the attribute, or with style 255 only the attribute.
void BoxCell(Screen& s, int row, int col, int ch, int attr, bool attrOnly) {
  if (!OnScreen(row, col)) return;
  Cell& c = s.At(row, col);
  c = attrOnly ? MakeCell(CellChar(c), attr) : MakeCell(ch, attr);
}

}  // namespace

void PutText(Screen& s, int row, int col, int attr, std::string_view text) {
  // Clipped once, so that the copy is a plain loop: the window puts 38 texts per redraw.
  const long start = static_cast<long>(row - 1) * kScreenCols + (col - 1);
  // The start is a zero-based index: with 80 columns, row 3 and column 74 give 2 * 80 + 73 = 233.
  // Clipping is against the whole screen, not the row, so text too long for its row runs on into
  // the next.
  const long from = std::max(0L, start);
  const long to = std::min<long>(kScreenCells, start + static_cast<long>(text.size()));
  for (long index = from; index < to; ++index)
    s.cells[static_cast<std::size_t>(index)] =
        MakeCell(static_cast<unsigned char>(text[static_cast<std::size_t>(index - start)]), attr);
}

void SaveArea(Screen& s, int top, int left, int bottom, int right, std::vector<Cell>& buffer,
              int start) {
  MouseHide(s);
  std::size_t e = static_cast<std::size_t>(std::max(start, 0));
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      // The buffer grows as needed and does not shrink; elements before the start keep their
      // values. Cells off the screen are stored as 0 so that later ones keep their places.
      if (e >= buffer.size()) buffer.resize(e + 1);
      buffer[e++] = OnScreen(r, c) ? s.At(r, c) : Cell{0};
    }
  }
  MouseShow(s);
}

void RestoreArea(Screen& s, int top, int left, int bottom, int right,
                 const std::vector<Cell>& buffer, int start) {
  MouseHide(s);
  std::size_t e = static_cast<std::size_t>(std::max(start, 0));
  // Gives false once the buffer is used up. The restore then stops, and what it has already
  // written stays.
  auto next = [&](Cell& out) {
    if (e >= buffer.size()) return false;
    out = buffer[e++];
    return true;
  };
  for (int r = top; r <= bottom; ++r) {
    int remaining = right - left + 1;
    int col = left;
    while (remaining > 0) {
      Cell cell;
      if (!next(cell)) {
        MouseShow(s);
        return;
      }
      // A cell equal to 26, that is character 26 with attribute 0, opens a run: the next two cells
      // are the count and the cell to repeat. So 26, 5, 0x0720 writes five blanks in attribute 7.
      if (cell != 26) {
        if (OnScreen(r, col)) s.At(r, col) = cell;
        ++col;
        --remaining;
        continue;
      }
      Cell count, repeated;
      if (!next(count) || !next(repeated)) {
        MouseShow(s);
        return;
      }
      // Read as signed 16 bits, a count from 0x8000 up turns negative and is refused along with 0
      // and anything above 80.
      int n = static_cast<std::int16_t>(count);
      if (n <= 0 || n > 80) {
        MouseShow(s);
        return;
      }
      for (int k = 0; k < n; ++k) {
        if (OnScreen(r, col)) s.At(r, col) = repeated;
        ++col;
      }
      // A run belongs to the row it starts in: when the remainder reaches zero or less, the next
      // row begins at the left edge again.
      remaining -= n;
    }
  }
  MouseShow(s);
}

// Copies from the top down, so each source row is read before it is overwritten. Scrolling rows 5
// to 10 by 2 moves rows 7 to 10 into 5 to 8 and blanks 9 and 10. The rectangle must lie on the
// screen, as cells are reached without a check.
void ScrollUp(Screen& s, int top, int left, int bottom, int right, int lines) {
  for (int r = top; r <= bottom - lines; ++r) {
    for (int c = left; c <= right; ++c) s.At(r, c) = s.At(r + lines, c);
  }
  for (int r = std::max(top, bottom - lines + 1); r <= bottom; ++r) {
    // Blanked cells keep their attribute, so the window's colours survive the scroll.
    for (int c = left; c <= right; ++c) s.At(r, c) = MakeCell(' ', CellAttr(s.At(r, c)));
  }
}

// Runs from the bottom up, for here the source rows lie above their targets.
void ScrollDown(Screen& s, int top, int left, int bottom, int right, int lines) {
  for (int r = bottom; r >= top + lines; --r) {
    for (int c = left; c <= right; ++c) s.At(r, c) = s.At(r - lines, c);
  }
  for (int r = top; r <= std::min(bottom, top + lines - 1); ++r) {
    for (int c = left; c <= right; ++c) s.At(r, c) = MakeCell(' ', CellAttr(s.At(r, c)));
  }
}

// The width and height inside the frame can be -1 for a box of one column or row; the far edge is
// then skipped because it coincides with the near one. That lets a one-row box with style 255
// recolour a single line. A fill of 0 leaves the inside untouched.
void DrawBox(Screen& s, std::string_view title, int fill, int top, int left, int bottom, int right,
             int style, int attr) {
  if (bottom < top || right < left) return;
  const int w = right - left - 1;
  const int h = bottom - top - 1;
  const bool attrOnly = style == 255;
  const FrameChars f = FrameFor(style);

  BoxCell(s, top, left, f.topLeft, attr, attrOnly);
  if (w > 0)
    for (int c = left + 1; c <= right - 1; ++c) BoxCell(s, top, c, f.top, attr, attrOnly);
  if (w >= 0) BoxCell(s, top, right, f.topRight, attr, attrOnly);

  if (h > 0) {
    for (int r = top + 1; r <= bottom - 1; ++r) {
      BoxCell(s, r, left, f.left, attr, attrOnly);
      if (w > 0 && fill != 0)
        for (int c = left + 1; c <= right - 1; ++c) BoxCell(s, r, c, fill, attr, attrOnly);
      if (w >= 0) BoxCell(s, r, right, f.right, attr, attrOnly);
    }
  }
  if (h >= 0) {
    BoxCell(s, bottom, left, f.bottomLeft, attr, attrOnly);
    if (w > 0)
      for (int c = left + 1; c <= right - 1; ++c) BoxCell(s, bottom, c, f.bottom, attr, attrOnly);
    if (w >= 0) BoxCell(s, bottom, right, f.bottomRight, attr, attrOnly);
  }
  if (w > 0 && !attrOnly && !title.empty()) {
    // Centres the title: for columns 20 to 60 the inside is 39 wide, and a title of 5 gives 19 - 2
    // = 17, so the opening character lands in column 37 and the title in 38 to 42.
    int k = std::max(0, w / 2 - static_cast<int>(title.size()) / 2);
    std::string t;
    t += static_cast<char>(f.open);
    t.append(title);
    t += static_cast<char>(f.close);
    PutText(s, top, left + k, attr, t);
  }
}

// There is one buffer for this, so saves do not nest: a second call before RestoreWorkArea
// replaces the first copy. Row 1 is left out.
void SaveWorkArea(Screen& s) {
  SaveArea(s, 2, 1, 25, 80, s.workAreaBuffer, 1);
}
void RestoreWorkArea(Screen& s) {
  RestoreArea(s, 2, 1, 25, 80, s.workAreaBuffer, 1);
}

void ShowWait(Screen& s) {
  PutText(s, 3, 74, s.attrs.alertAttr, "Wait ");
}

void ShowWaitNow(Screen& s) {
  ShowWait(s);
  s.platform.PresentNow(s.cells, s.cursor);
}

void ClearScreen(Screen& s, int attr) {
  s.cells.fill(MakeCell(' ', attr));
}

void PlaceCursor(Screen& s, int row, int col) {
  s.cursor.row = row;
  s.cursor.col = col;
}
void SetCursorVisible(Screen& s, bool visible) {
  s.cursor.visible = visible;
}
void SetCursorShape(Screen& s, int firstScan, int lastScan) {
  s.cursor.firstScan = firstScan;
  s.cursor.lastScan = lastScan;
}

void PlayTone(Screen& s, int frequency, int ticks) {
  // The frequency decides only whether there is a bell and a wait at all; below 37 the call
  // returns at once.
  if (frequency < 37) return;
  s.platform.Beep();
  WaitTicks(s, ticks);
}

void AlertTune(Screen& s) {
  // One bell for the whole tune; a terminal would otherwise ring four times in a quarter second.
  s.platform.Beep();
  WaitTicks(s, 5);
}

void WaitTicks(Screen& s, int ticks) {
  if (ticks <= 0) return;
  // Shows what has been drawn before the pause begins; otherwise the wait would pass with the old
  // picture up.
  Flush(s);
  s.platform.WaitUntilTick(s.platform.Ticks() + ticks);
}

void Flush(Screen& s) {
  s.platform.Present(s.cells, s.cursor);
}

namespace {

// The key read ahead or pushed back longest ago, taken off the queue; nullopt when none waits.
std::optional<Key> TakeTypeAhead(Screen& s) {
  if (s.typeAhead.empty()) return std::nullopt;
  const Key k = s.typeAhead.front();
  s.typeAhead.pop_front();
  return k;
}

void TakeDownNotice(Screen& s) {
  if (!s.notice) return;
  const KeyNotice& n = *s.notice;
  for (std::size_t i = 0; i < n.under.size(); ++i)
    s.At(n.row, n.col + static_cast<int>(i)) = n.under[i];
  // Comes last because n refers to the notice being cleared.
  s.notice.reset();
}

// The notice's cells as they are now become what comes back; then the notice over them.
void PutNotice(Screen& s, KeyNotice n) {
  // Cuts the text at the right edge, as PutText would carry it into the next row: from column 74
  // of 80 there is room for 7 characters.
  const int room = kScreenCols - n.col + 1;
  if (static_cast<int>(n.text.size()) > room) n.text.resize(static_cast<std::size_t>(room));
  n.under.clear();
  for (int i = 0; i < static_cast<int>(n.text.size()); ++i)
    n.under.push_back(s.At(n.row, n.col + i));
  PutText(s, n.row, n.col, n.attr, n.text);
  s.notice = std::move(n);
}

}  // namespace

void ShowUntilNextKey(Screen& s, int row, int col, int attr, std::string_view text) {
  // The old notice goes first, or its text could be saved as the background of the new one.
  TakeDownNotice(s);
  PutNotice(s, KeyNotice{row, col, attr, std::string(text), {}});
}

void RenewNotice(Screen& s) {
  // Meant for after the cells under the notice have been redrawn: it saves them as they are now,
  // so without a redraw the notice's own text would become what is put back.
  if (s.notice) PutNotice(s, *s.notice);
}

Key GetKey(Screen& s) {
  // A waiting key is returned without a Flush, so stuffed keys are consumed without the screen
  // being presented in between.
  if (auto k = TakeTypeAhead(s)) {
    TakeDownNotice(s);
    return *k;
  }
  Flush(s);
  for (;;) {
    if (auto k = s.platform.NextKey(-1)) {
      TakeDownNotice(s);
      return *k;
    }
  }
}

std::optional<Key> PollKey(Screen& s, int timeoutMs) {
  if (auto k = TakeTypeAhead(s)) {
    TakeDownNotice(s);
    return k;
  }
  Flush(s);
  auto k = s.platform.NextKey(timeoutMs);
  // On a timeout the notice stays up, since no key was taken.
  if (k) TakeDownNotice(s);
  return k;
}

Key GetKeyUpper(Screen& s) {
  return GetKey(s).Upper();
}

int KeyCode(std::string_view text) {
  // Going through unsigned char keeps bytes above 127 positive, so -1 can mean nothing but empty
  // text.
  return text.empty() ? -1 : static_cast<unsigned char>(text[0]);
}

void StuffKeys(Screen& s, std::span<const Key> keys) {
  // The whole group goes ahead of waiting keys in its own order: A and B stuffed before a waiting
  // C are read as A, B, C.
  s.typeAhead.insert(s.typeAhead.begin(), keys.begin(), keys.end());
}

void StuffKey(Screen& s, Key key) {
  // Each call goes to the very front, so keys stuffed one by one are read in reverse order.
  s.typeAhead.push_front(key);
}

void StuffText(Screen& s, std::string_view text) {
  std::vector<Key> keys;
  keys.reserve(text.size());
  for (char c : text) keys.push_back(Key::Char(c));
  StuffKeys(s, keys);
}

int DisplayType(Screen& s) {
  // 0 stands for not yet asked; another value is kept and the platform is not asked again.
  if (s.displayType == 0) s.displayType = s.platform.DisplayType();
  return s.displayType;
}

bool MouseReset(Screen& s) {
  s.mousePresent = s.platform.MouseReset();
  return s.mousePresent;
}
void MouseShow(Screen& s) {
  if (s.mousePresent) s.platform.MouseVisible(true);
}
void MouseHide(Screen& s) {
  if (s.mousePresent) s.platform.MouseVisible(false);
}
// Mouse reporting lasts as long as this object, so it is switched off on each way out of the scope
// that holds it.
MouseCapture::MouseCapture(Screen& s) : screen_(s) {
  if (s.mousePresent) s.platform.MouseReporting(true);
}
MouseCapture::~MouseCapture() {
  if (screen_.mousePresent) screen_.platform.MouseReporting(false);
}

void MouseState(Screen& s, int& column, int& row, int& buttons) {
  if (!s.mousePresent) {
    column = row = buttons = 0;
    return;
  }
  MouseStatus m = s.platform.MouseState();
  column = m.column;
  row = m.row;
  buttons = m.buttons & 7;
}

std::string RowText(const Screen& s, int row, int col, int length) {
  std::string out;
  // Stops at the right edge, so the result can be shorter than the length asked for.
  for (int c = col; c < col + length && c <= kScreenCols; ++c) {
    int ch = CellChar(s.At(row, c));
    // Character 0 is given back as a blank, so the text holds no NUL.
    out += static_cast<char>(ch == 0 ? ' ' : ch);
  }
  return out;
}

int AttrAt(const Screen& s, int row, int col) {
  return CellAttr(s.At(row, col));
}

}  // namespace albumist
