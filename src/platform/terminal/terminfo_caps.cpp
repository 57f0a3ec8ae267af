#include "platform/terminal/terminfo_caps.h"

#include <curses.h>
#include <term.h>

#include "platform/keys.h"

namespace albumist {
namespace {

// tigetstr answers (char*)-1 for a name that is not a string capability and 0 for one absent.
std::string Str(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

bool Flag(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

struct KeyCap {
  const char* name;
  int scanCode;  // 0: the key is the character in `ch`
  char ch;
};

constexpr KeyCap kKeyCaps[] = {
    {"kcuu1", scan::kUp, 0},
    {"kcud1", scan::kDown, 0},
    {"kcub1", scan::kLeft, 0},
    {"kcuf1", scan::kRight, 0},
    {"khome", scan::kHome, 0},
    {"kend", scan::kEnd, 0},
    {"kpp", scan::kPgUp, 0},
    {"knp", scan::kPgDn, 0},
    {"kich1", scan::kInsert, 0},
    {"kdch1", scan::kDelete, 0},
    {"kcbt", scan::kShiftTab, 0},
    {"kf1", 59, 0},
    {"kf2", 60, 0},
    {"kf3", 61, 0},
    {"kf4", 62, 0},
    {"kf5", 63, 0},
    {"kf6", 64, 0},
    {"kf7", 65, 0},
    {"kf8", 66, 0},
    {"kf9", 67, 0},
    {"kf10", 68, 0},
    {"kLFT5", scan::kCtrlLeft, 0},
    {"kRIT5", scan::kCtrlRight, 0},
    {"kHOM5", scan::kCtrlHome, 0},
    {"kEND5", scan::kCtrlEnd, 0},
    {"kent", 0, 13},
};

}  // namespace

std::optional<TerminfoCaps> LoadTerminfo(const std::string& term, int fd, std::string* problem) {
  int error = 0;
  if (setupterm(term.empty() ? nullptr : term.c_str(), fd, &error) != OK) {
    if (problem)
      *problem = error == 1   ? "it is a hardcopy terminal"
                 : error == 0 ? "there is no terminfo entry for it; set TERM to the terminal's "
                                "type, or install its entry (ncurses-term has many)"
                              : "no terminfo database was found";
    return std::nullopt;
  }
  TerminfoCaps caps;
  caps.colours = tigetnum(const_cast<char*>("colors"));
  caps.setsForeground = !Str("setaf").empty() || !Str("setf").empty();
  caps.addressable = !Str("cup").empty();
  caps.autoMargins = Flag("am");
  caps.autoMarginScrolls = caps.autoMargins && !Flag("xenl");
  caps.cursorShape = !Str("Ss").empty();
  // The writer sends the VT100 forms itself: set the region, index at its bottom or reverse
  // index at its top, reset the region.
  caps.scrollRegion = Str("csr") == "\x1b[%i%p1%d;%p2%dr" && Str("ri") == "\x1bM";
  caps.mouse = !Str("kmous").empty();
  caps.hideCursor = Str("civis");
  caps.showCursor = Str("cnorm");
  caps.bellBytes = Str("bel");
  caps.enterAltScreen = Str("smcup");
  caps.leaveAltScreen = Str("rmcup");
  caps.resetShape = Str("Se");
  for (const KeyCap& k : kKeyCaps) {
    std::string bytes = Str(k.name);
    if (bytes.empty()) continue;
    caps.keys.emplace_back(bytes, k.scanCode ? ExtendedKey(k.scanCode) : CharKey(k.ch));
  }
  // Only the strings are kept: the terminfo data itself is not needed again.
  del_curterm(cur_term);
  return caps;
}

}  // namespace albumist
