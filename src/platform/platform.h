#pragma once
// What the program needs of the machine. Two bindings implement it: the terminal (ncursesw) and the
// headless one used by tests. Nothing outside src/platform includes curses or POSIX headers.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/keys.h"
#include "platform/printer_ports.h"

namespace albumist {

using Cell =
    std::uint16_t;  // character (code page 437) in the low byte, attribute in the high byte
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenCols;
using CellArray = std::array<Cell, kScreenCells>;

inline constexpr Cell MakeCell(int ch, int attr) {
  return static_cast<Cell>((ch & 0xFF) | ((attr & 0xFF) << 8));
}
inline constexpr int CellChar(Cell c) {
  return c & 0xFF;
}
inline constexpr int CellAttr(Cell c) {
  return (c >> 8) & 0xFF;
}

struct CursorState {
  int row = 1;  // 1-based
  int col = 1;
  bool visible = false;
  int firstScan = 6;  // 6-7 underline (overwrite), 0-13 block (insert)
  int lastScan = 7;
};

struct MouseStatus {
  int column = 0;  // text cell, from 1; 0 when no mouse
  int row = 0;
  int buttons = 0;  // 1 left, 2 right, 4 middle
};

// Thrown by the headless binding when its key script has run dry: the program ends cleanly.
class ScriptEnded : public std::exception {
 public:
  const char* what() const noexcept override { return "key script ended"; }
};

// Thrown by a binding's key wait when no key will ever come: the terminal hung up or went away, or
// the program was told to end (SIGTERM, SIGHUP). The program saves what it must and ends; `signal`
// is the signal that ended it, 0 when the terminal simply went away.
class SessionEnded : public std::exception {
 public:
  explicit SessionEnded(int signal) : signal_(signal) {}
  const char* what() const noexcept override { return "the session ended"; }
  int signal() const { return signal_; }

 private:
  int signal_;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Display: shows the cell array and the cursor. Called whenever the program is about to wait, so
  // a burst of drawing costs one update; the terminal binding sends only the cells that changed,
  // and may hold a picture back while keys typed ahead wait (their work replaces it).
  virtual void Present(const CellArray& cells, const CursorState& cursor) = 0;
  // The same, never held back: for a notice that must be seen before a long operation begins.
  virtual void PresentNow(const CellArray& cells, const CursorState& cursor) {
    Present(cells, cursor);
  }
  virtual int DisplayType() = 0;  // 1-11; 1 on a terminal without colours

  // Keyboard: the next key. timeoutMs < 0 waits without limit. Returns nullopt when the time ran
  // out or when the mouse state changed first.
  virtual std::optional<Key> NextKey(int timeoutMs) = 0;

  // Mouse: polled state, updated as reports arrive.
  virtual bool MouseReset() = 0;
  virtual void MouseVisible(bool visible) = 0;
  // The oldest button change not yet seen, else the current state: a press and its release that
  // came together are seen one after the other.
  virtual MouseStatus MouseState() = 0;
  // Mouse reports on or off. On only while a screen that takes the mouse is showing, so that
  // everywhere else the terminal's own text selection works.
  virtual void MouseReporting(bool on) = 0;

  // Speaker: a terminal cannot sound a frequency, only its bell.
  virtual void Beep() = 0;
  // Clock of 18.2 ticks a second from a monotonic source.
  virtual long Ticks() = 0;
  // Returns once Ticks() has reached the tick given (at once if it already has).
  virtual void WaitUntilTick(long tick) = 0;

  virtual long long FreeMemory() = 0;       // bytes available to the program
  virtual std::string TodayMmDdYyyy() = 0;  // "12-20-2026"
  virtual std::string CommandTail() = 0;    // the switches after the program name, joined by blanks
  // The worksheet named on the command line, to be loaded at start; empty for none.
  virtual std::string StartFile() = 0;
  // Folders besides the current one where the screen library may be, in the order to look.
  virtual std::vector<std::string> LibraryFolders() = 0;

  // Whether report and summary files are written in UTF-8 rather than code page 437; asked when
  // each file is written.
  virtual bool ReportFilesInUtf8() { return false; }

  virtual FileSystem& Files() = 0;
  virtual PrinterPorts& Printers() = 0;

  // A line for the user on standard error, such as why the program cannot start; shown once the
  // terminal is given back (Shutdown), after the last picture.
  virtual void TellUser(const std::string& line) { (void)line; }

  // The program is ending. keepPicture: leave the last picture on the terminal (the start-up
  // refusal); otherwise give the terminal back as the shell had it. After SessionEnded for a
  // signal, the terminal binding ends the process by that signal, as the shell expects.
  virtual void Shutdown(bool keepPicture) { (void)keepPicture; }
};

}  // namespace albumist
