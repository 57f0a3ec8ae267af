#pragma once
// The directory picker opened by F2 in the file-name prompt, and the grid of names it drives.
#include <string>
#include <vector>

#include "program/program.h"

namespace albumist {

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

// Which entry is highlighted (from 1) and which one the grid shows first.
struct GridView {
  int selected = 1;
  int first = 1;
};

// What made the grid hand control back.
enum class GridEvent {
  kKey,           // an ordinary key: `key`
  kExtendedKey,   // an extended key other than the arrows: `scanCode`
  kClickOutside,  // the left button off the entries: `row`, `column`
  kRightButton,   // at `row`, `column`
  kMiddleButton,  // at `row`, `column`
  kDoubleClick,   // on the selected entry
};

struct GridOutcome {
  GridEvent event = GridEvent::kKey;
  char key = 0;
  int scanCode = 0;
  int row = 0;
  int column = 0;
};

// Shows list[view.first..] in a grid of rows x columns and lets the user move the highlight with
// the arrow keys or the mouse until something else happens.
GridOutcome FileGrid(Screen& s, const std::vector<std::string>& list, GridView& view,
                     const GridLayout& layout);

// Where the picker window goes.
struct PickerWindow {
  int topRow = 15;
  int bottomRow = 22;
  int attr = 15;
};

// What the picker ends with: the folder as last accepted (ending in a separator unless empty) and
// the chosen file name, empty when none was chosen.
struct PickedFile {
  std::string path;
  std::string name;
};

// The picker window: edits the folder `path` (empty: the current one) and the name `pattern`,
// then lets the user choose one of the matching files.
PickedFile PickFile(Program& p, const PickerWindow& window, std::string path, std::string pattern);

}  // namespace albumist
