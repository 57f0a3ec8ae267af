#pragma once
// What a command leaves to be drawn again. Commands change the worksheet and say how much of the
// screen that touched; the main loop draws it, so the code below it never draws the worksheet.
namespace albumist {

enum class Redraw {
  kNothing,   // the command drew what it changed, or changed nothing on the screen
  kCellLine,  // the cell line (row 2) shows the current cell again
  kWindow,    // the window's lines and the cell line
  kFrame,     // the whole screen: frame, headings, window, cell line
};

// The larger of two redraws: a command that runs another draws what either needs.
constexpr Redraw Larger(Redraw a, Redraw b) {
  return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

}  // namespace albumist
