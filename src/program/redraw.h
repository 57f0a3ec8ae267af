#pragma once
// What a command leaves to be drawn again. Commands change the worksheet and say how much of the
// screen that touched; the main loop draws it, so the files and reports code never draws the
// worksheet. Each step draws what the one before it draws, and more.
namespace albumist {

enum class [[nodiscard]] Redraw{
    kNothing,        // the command drew what it changed, or changed nothing on the screen
    kCellLine,       // the cell line (row 2) shows the current cell again
    kWindow,         // the window's lines, then the cell line
    kPage,           // the headings of the pane page shown, the window and the cell line
    kPageAndTotals,  // the same and the totals line emptied: another worksheet is shown
    kFrame,          // the whole screen: frame (with the totals line), headings, window, cell line
};

}  // namespace albumist
