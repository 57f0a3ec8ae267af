// Test-only program (not part of Albumist): runs the real terminal binding and shows every key
// string it receives, so that the end-to-end tests can prove what a terminal key turns into.
//
// Screen: row 1 a title; rows 3-22 the last keys, newest at the bottom, as "#n hh hh" (the bytes of
// the key string in hex, n counting from 1); row 23 the mouse state; row 24 a sample of frame
// characters and colours; row 25 the display type. Every key string is also appended, byte for
// byte, to keys.raw in the current folder. Ctrl-] (29) ends the program; Ctrl-\ (28) throws an
// exception that nobody catches.
#include <cstdio>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/terminal/terminal_platform.h"

namespace {

using albumist::CellArray;
using albumist::MakeCell;

void Put(CellArray& cells, int row, int col, int attr, const std::string& text) {
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) <= albumist::kScreenCols;
       ++i)
    cells[(row - 1) * albumist::kScreenCols + col - 1 + static_cast<int>(i)] =
        MakeCell(static_cast<unsigned char>(text[i]), attr);
}

// The key as the log has it: its character, or NUL and the scan code's character.
std::string Bytes(albumist::Key key) {
  if (!key.IsExtended()) return std::string(1, key.Character());
  return std::string{'\0', static_cast<char>(key.ScanCode())};
}

std::string Hex(const std::string& key) {
  std::string out;
  char byte[4];
  for (unsigned char c : key) {
    std::snprintf(byte, sizeof byte, "%s%02X", out.empty() ? "" : " ", c);
    out += byte;
  }
  return out;
}

}  // namespace

int main() {
  auto platform = albumist::MakeTerminalPlatform("");
  if (!platform) {
    std::fputs("keyecho: cannot use this terminal\n", stderr);
    return 2;
  }
  // The echo takes the mouse, as the program's file picker does.
  platform->MouseReporting(true);
  std::FILE* log = std::fopen("keys.raw", "wb");
  CellArray cells{};
  cells.fill(MakeCell(' ', 0x07));
  Put(cells, 1, 1, 0x0F, "keyecho: every key as hex; Ctrl-] ends");
  // Frame pieces, shades and a glyph of the control codes, then four colour samples.
  Put(cells, 24, 1, 0x07,
      "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB\xBA\xC8\xBC\xB0\xB1\xB2\xDB\x01\x1A");
  Put(cells, 24, 21, 0x1E, "YellowOnBlue");
  Put(cells, 24, 34, 0x4F, "WhiteOnRed");
  Put(cells, 24, 45, 0x70, "BlackOnGrey");
  Put(cells, 24, 57, 0x8E, "BlinkYellow");
  Put(cells, 24, 69, 0x03, "Cyan");
  Put(cells, 25, 1, 0x07, "display type " + std::to_string(platform->DisplayType()));
  albumist::CursorState cursor;
  cursor.visible = true;
  cursor.row = 1;
  cursor.col = 41;
  std::deque<std::string> lines;
  long count = 0;
  albumist::MouseStatus shownMouse;
  for (;;) {
    platform->Present(cells, cursor);
    std::optional<albumist::Key> key;
    try {
      key = platform->NextKey(-1);
    } catch (const albumist::SessionEnded& ended) {
      // As the program does: the terminal back, then the end the signal asked for.
      if (log) std::fclose(log);
      platform->Shutdown(false);
      return ended.signal() != 0 ? 128 + ended.signal() : 1;
    }
    albumist::MouseStatus m = platform->MouseState();
    if (m.column != shownMouse.column || m.row != shownMouse.row ||
        m.buttons != shownMouse.buttons) {
      shownMouse = m;
      std::string text = "mouse " + std::to_string(m.column) + " " + std::to_string(m.row) + " " +
                         std::to_string(m.buttons);
      text.resize(40, ' ');
      Put(cells, 23, 1, 0x07, text);
    }
    if (!key) continue;
    const std::string bytes = Bytes(*key);
    if (log) {
      std::fwrite(bytes.data(), 1, bytes.size(), log);
      std::fflush(log);
    }
    if (key->Is('\x1d')) break;
    // Ctrl-\ : an exception that nobody catches, for the test of the way out it takes.
    if (key->Is('\x1c')) throw std::runtime_error("keyecho: uncaught test exception");
    lines.push_back("#" + std::to_string(++count) + " " + Hex(bytes));
    if (lines.size() > 20) lines.pop_front();
    for (int i = 0; i < 20; ++i) {
      std::string text = i < static_cast<int>(lines.size()) ? lines[i] : "";
      text.resize(40, ' ');
      Put(cells, 3 + i, 1, 0x07, text);
    }
  }
  if (log) std::fclose(log);
  platform->Shutdown(false);
  return 0;
}
