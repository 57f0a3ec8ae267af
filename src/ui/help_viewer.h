#pragma once
// The screen library (read-only file of ready-made screens) and the help chains shown from it.
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace albumist {

struct LoadedScreen {
  int status =
      0;  // > 0 bytes read; 0 position beyond the file; -1 no cells or read failed; -99 not found
  std::string description;
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The library's file name as the program looks for it in the current directory.
inline constexpr std::string_view kScreenLibraryName = "ALBUMIST.ALB";

// The screen library's path: the current folder's first, then the first of the platform's
// library folders that holds one; empty when none does.
std::string FindScreenLibrary(Screen& s);
// The folders FindScreenLibrary looks in, in its order: the current one first.
std::vector<std::string> ScreenLibraryFolders(Screen& s);

// Reads the named screen's cells into s.overlayBuffer from element 1.
LoadedScreen LoadScreen(Screen& s, std::string_view name);
void ShowHelp(Screen& s, std::string_view name);
void ShowHelpTopic(Screen& s, int item);
// Every screen name the help chains show, in chain order; the library must hold them all.
std::vector<std::string_view> HelpScreenNames();

}  // namespace albumist
