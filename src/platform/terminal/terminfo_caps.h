#pragma once
// What terminfo says about the terminal: colours, cursor and bell strings, and the byte sequences
// of the keys the program uses.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace albumist {

struct TerminfoCaps {
  int colours = 0;  // max_colors; 0 or less: none
  bool setsForeground = false;
  bool addressable = false;        // cursor_address: a full-screen program is possible
  bool autoMargins = false;        // am: a glyph after the last column starts the next row
  bool autoMarginScrolls = false;  // writing the last cell scrolls (am without xenl)
  bool cursorShape = false;        // Ss (DECSCUSR)
  bool scrollRegion = false;       // change_scroll_region is the VT100 one (CSI top;bottom r)
  bool mouse = false;              // key_mouse: the terminal reports a mouse
  std::string hideCursor, showCursor, bellBytes, enterAltScreen, leaveAltScreen, resetShape;
  // (bytes, key) for every key terminfo names that maps to a PC key.
  std::vector<std::pair<std::string, Key>> keys;
};

// Reads the terminfo entry of `term` for the terminal on fd; nullopt when there is none, and then
// `problem` (when given) says why, in words for the user.
std::optional<TerminfoCaps> LoadTerminfo(const std::string& term, int fd,
                                         std::string* problem = nullptr);

}  // namespace albumist
