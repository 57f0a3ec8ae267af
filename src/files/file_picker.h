#pragma once
// The directory picker opened by F2 in the file-name prompt, and the grid of names it drives.
#include <string>
#include <vector>

#include "program/program.h"

namespace albumist {

// Mouse codes of FileGrid besides the key codes.
inline constexpr int kGridLeftOutside = 1000;
inline constexpr int kGridRightButton = 1001;
inline constexpr int kGridMiddleButton = 1002;
inline constexpr int kGridDoubleClick = 1003;

struct GridLayout {
  int width = 12;  // characters shown of each entry
  int rows = 3;
  int columns = 5;
  int gap = 3;
  int topRow = 19;
  int leftColumn = 4;
  int attrNormal = 15;
  int attrHigh = 112;
};

// Shows list[first..] in a grid of rows x columns and lets the user move the highlight `sel`
// (1-based) with the arrow keys or the mouse. Returns the character code of an ordinary key,
// minus the scan code of another extended key, or one of the mouse codes; clickRow/clickColumn
// receive the position of a mouse code.
int FileGrid(Screen& s, const std::vector<std::string>& list, int& sel, int& first,
             const GridLayout& layout, int& clickRow, int& clickColumn);

// The picker window on rows topRow..bottomRow: edits `path` and the pattern in `name`, then lets
// the user choose one of the matching files. On return `name` is the chosen file name or empty,
// `path` the accepted folder ending in a separator (unless empty).
void PickFile(Program& p, int topRow, int bottomRow, int attr, std::string& path,
              std::string& name);

}  // namespace albumist
