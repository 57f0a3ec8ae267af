// Test-only program (not part of Albumist): runs the whole program on the headless binding in the
// current folder, fed a key script written in tmux's key names, and prints the screen it last
// presented (what a terminal would show when the keys have been read).
// The end-to-end tests send the same script to the real program in tmux and compare the two
// pictures, which proves that the terminal shows exactly what the program drew.
//
//   albumist_headless_picture [--tail TEXT] [--attrs FILE] [--cursor FILE] KEY...
//
// KEY is a tmux key name (Enter Escape BSpace Tab BTab Space Up Down Left Right Home End PPage
// NPage IC DC F1..F10 C-Left C-Right C-Home C-End M-a..M-z), a single character, or "-l TEXT"
// for TEXT typed character by character. Output: the 25 rows as UTF-8, one per line; --attrs
// writes the attributes to FILE (a line of 80 two-digit hex numbers per row), --cursor writes
// "ROW COLUMN VISIBLE" (VISIBLE 1 or 0).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "core/startup.h"
#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"

namespace {

using albumist::HeadlessPlatform;

bool PushNamedKey(HeadlessPlatform& platform, const std::string& name) {
  namespace scan = albumist::scan;
  static const std::map<std::string, std::string> kCharacters = {
      {"Enter", "\r"}, {"Escape", "\x1b"}, {"BSpace", "\b"}, {"Tab", "\t"}, {"Space", " "}};
  static const std::map<std::string, int> kExtended = {
      {"BTab", scan::kShiftTab},     {"Up", scan::kUp},           {"Down", scan::kDown},
      {"Left", scan::kLeft},         {"Right", scan::kRight},     {"Home", scan::kHome},
      {"End", scan::kEnd},           {"PPage", scan::kPgUp},      {"NPage", scan::kPgDn},
      {"IC", scan::kInsert},         {"DC", scan::kDelete},       {"C-Left", scan::kCtrlLeft},
      {"C-Right", scan::kCtrlRight}, {"C-Home", scan::kCtrlHome}, {"C-End", scan::kCtrlEnd}};
  if (auto it = kCharacters.find(name); it != kCharacters.end()) {
    platform.PushKey(it->second);
    return true;
  }
  if (auto it = kExtended.find(name); it != kExtended.end()) {
    platform.PushExtended(it->second);
    return true;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 10 && name == "F" + std::to_string(n)) {
      platform.PushExtended(scan::kF1 + n - 1);
      return true;
    }
  }
  if (name.size() == 3 && name.compare(0, 2, "M-") == 0 && albumist::AltScanCode(name[2]) != 0) {
    platform.PushKey(albumist::AltKey(name[2]));
    return true;
  }
  if (name.size() == 1) {
    platform.PushKey(name);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  HeadlessPlatform platform;
  std::string attrsFile;
  std::string cursorFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--tail" && i + 1 < argc) {
      platform.commandTail = argv[++i];
    } else if (arg == "--attrs" && i + 1 < argc) {
      attrsFile = argv[++i];
    } else if (arg == "--cursor" && i + 1 < argc) {
      cursorFile = argv[++i];
    } else if (arg == "-l" && i + 1 < argc) {
      platform.PushText(argv[++i]);
    } else if (!PushNamedKey(platform, arg)) {
      std::fprintf(stderr, "albumist_headless_picture: unknown key %s\n", arg.c_str());
      return 2;
    }
  }
  albumist::Program program(platform);
  albumist::RunProgram(program);
  std::ofstream attrs;
  if (!attrsFile.empty()) attrs.open(attrsFile);
  for (int row = 1; row <= albumist::kScreenRows; ++row) {
    std::string bytes;
    std::string attrText;
    for (int col = 1; col <= albumist::kScreenCols; ++col) {
      albumist::Cell cell = platform.shown[(row - 1) * albumist::kScreenCols + (col - 1)];
      bytes += static_cast<char>(albumist::CellChar(cell));
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", albumist::CellAttr(cell));
      attrText += hex;
    }
    std::cout << albumist::Cp437ToUtf8(bytes) << '\n';
    if (attrs.is_open()) attrs << attrText << '\n';
  }
  if (!cursorFile.empty()) {
    const albumist::CursorState& cursor = platform.shownCursor;
    std::ofstream(cursorFile) << cursor.row << ' ' << cursor.col << ' ' << (cursor.visible ? 1 : 0)
                              << '\n';
  }
  return 0;
}
