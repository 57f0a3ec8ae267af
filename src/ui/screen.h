#pragma once
// The screen services: the program's 80 x 25 cell array and everything drawn on it, the key queue,
// tones and ticks, the display type and the mouse. All drawing writes the array; the platform shows
// it whenever the program waits.
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/platform.h"

namespace albumist {

// A short text shown over the screen until the next key is read; the cells it covers come back
// then.
struct KeyNotice {
  int row = 0;
  int col = 0;
  int attr = 0;
  std::string text;
  std::vector<Cell> under;
};

struct Attributes {
  int normalAttr = 15;
  int frameAttr = 15;
  int backColour = 0;
  int highlightAttr = 112;
  int alertAttr = 192;
};

class Screen {
 public:
  explicit Screen(Platform& p) : platform(p) {}
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  Cell& At(int row, int col) { return cells[(row - 1) * kScreenCols + (col - 1)]; }
  Cell At(int row, int col) const { return cells[(row - 1) * kScreenCols + (col - 1)]; }

  Platform& platform;
  CellArray cells{};
  CursorState cursor;
  std::deque<Key> typeAhead;  // keys pushed back or read ahead, returned before new ones
  std::vector<Cell> workAreaBuffer = std::vector<Cell>(2001);
  std::vector<Cell> overlayBuffer = std::vector<Cell>(2001);
  Attributes attrs;

  // Help viewer.
  Key answerKey;
  bool helpWaitsForKey = true;

  bool mousePresent = false;
  int displayType = 0;  // 0 until first asked
  std::optional<KeyNotice> notice;
};

// Text and attributes.
void PutText(Screen& s, int row, int col, int attr, std::string_view text);
void SaveArea(Screen& s, int top, int left, int bottom, int right, std::vector<Cell>& buffer,
              int start = 1);
void RestoreArea(Screen& s, int top, int left, int bottom, int right,
                 const std::vector<Cell>& buffer, int start = 1);
void ScrollUp(Screen& s, int top, int left, int bottom, int right, int lines);
void ScrollDown(Screen& s, int top, int left, int bottom, int right, int lines);
void DrawBox(Screen& s, std::string_view title, int fill, int top, int left, int bottom, int right,
             int style, int attr);
void SaveWorkArea(Screen& s);
void RestoreWorkArea(Screen& s);
void ShowWait(Screen& s);
// "Wait", and the screen shown at once: before work that may take a noticeable time, which would
// otherwise run with the terminal still showing the picture from before the key.
void ShowWaitNow(Screen& s);
// Clears the whole screen to blanks in the given attribute.
void ClearScreen(Screen& s, int attr);

// Shows `text` at (row, col) until the next key is read (GetKey, PollKey), which puts the cells
// under it back. A notice already up goes first.
void ShowUntilNextKey(Screen& s, int row, int col, int attr, std::string_view text);
// After the cells under a notice were drawn anew: the notice is shown over them again and they
// are what comes back at the next key.
void RenewNotice(Screen& s);

// Cursor (the text cursor never moves as a side effect of drawing).
void PlaceCursor(Screen& s, int row, int col);
void SetCursorVisible(Screen& s, bool visible);
void SetCursorShape(Screen& s, int firstScan, int lastScan);

// Sound and time.
void PlayTone(Screen& s, int frequency, int ticks);
void AlertTune(Screen& s);
void WaitTicks(Screen& s, int ticks);

// Keys.
void Flush(Screen& s);                                 // shows the cell array now
Key GetKey(Screen& s);                                 // waits for the next key
std::optional<Key> PollKey(Screen& s, int timeoutMs);  // nullopt: nothing, or mouse moved
Key GetKeyUpper(Screen& s);
int KeyCode(std::string_view text);
// Puts the keys in front of whatever is already queued, in order; nothing queued is dropped.
void StuffKeys(Screen& s, std::span<const Key> keys);
void StuffKey(Screen& s, Key key);
// The same for typed text: each character one key.
void StuffText(Screen& s, std::string_view text);

int DisplayType(Screen& s);

// Mouse.
bool MouseReset(Screen& s);
void MouseShow(Screen& s);
void MouseHide(Screen& s);
void MouseState(Screen& s, int& column, int& row, int& buttons);
// The mouse is reported for as long as one of these lives: a screen that takes clicks holds one,
// and everywhere else the terminal's own text selection works.
class MouseCapture {
 public:
  explicit MouseCapture(Screen& s);
  ~MouseCapture();
  MouseCapture(const MouseCapture&) = delete;
  MouseCapture& operator=(const MouseCapture&) = delete;

 private:
  Screen& screen_;
};

// Reading the screen back (tests, the picker).
std::string RowText(const Screen& s, int row, int col = 1, int length = kScreenCols);
int AttrAt(const Screen& s, int row, int col);

}  // namespace albumist
