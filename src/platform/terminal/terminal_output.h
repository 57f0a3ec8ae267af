#pragma once
// What the terminal is sent to show the 80 x 25 cell array: DOS attributes as terminal colours or
// as normal/bold/reverse, code page 437 as Unicode, and only the cells that changed since the last
// picture. Pure: it builds byte strings, the binding writes them.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace albumist {

enum class ColourMode {
  kMono,     // no colours: normal, bold, reverse
  kEight,    // 8 colours: bright foregrounds by bold
  kSixteen,  // 16 or more: real bright foregrounds
};

// How one cell looks on the terminal. Colours are ANSI numbers (0-15 foreground, 0-7 background),
// -1 for the terminal's default.
struct CellStyle {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// DOS orders the colours black, blue, green, cyan, red, magenta, brown, grey; ANSI black, red,
// green, yellow, blue, magenta, cyan, white.
int DosToAnsiColour(int dos);
CellStyle StyleForAttr(int attr, ColourMode mode);
// The SGR sequence that sets exactly this style (it resets everything else first).
std::string SgrFor(const CellStyle& style);
// The shortest SGR sequence that turns `from` into `to` (empty when they look the same): each
// aspect that differs set on its own, or a reset and the new style.
std::string SgrChange(const CellStyle& from, const CellStyle& to);
// The bytes of the glyph of a code page 437 byte: UTF-8, or a plain ASCII stand-in for terminals
// that cannot show Unicode. NUL shows as a blank.
std::string GlyphFor(unsigned char cp437, bool utf8);

struct OutputOptions {
  ColourMode colours = ColourMode::kSixteen;
  bool utf8 = true;
  bool cursorShape = true;    // DECSCUSR understood
  bool writeLastCell = true;  // false when writing row 25, column 80 would scroll the screen
  bool scrollRegions = true;  // VT100 scrolling regions: a scrolled window moves in the terminal
  bool bareLineFeed = true;   // output processing is off: a line feed only moves down a row
  // Automatic margins: a glyph written after the last column goes to the next row's first column
  // (on every such terminal, whether it waits at the margin first or not).
  bool autoMargins = true;
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
};

// What a window too small for the picture is told: its size and the way out.
std::string TooSmallText(int columns, int rows);

class ScreenWriter {
 public:
  explicit ScreenWriter(OutputOptions options);

  // The next Render sends every cell (after a clear screen, a resize, a notice).
  void Invalidate();
  // The bytes that bring the terminal from the last picture to this one, cursor included.
  std::string Render(const CellArray& cells, const CursorState& cursor);
  // The bytes that replace the picture by the notice on a terminal too small for it, its words
  // wrapped to the terminal's width.
  std::string Notice(int columns, int rows = kScreenRows);
  // Where the picture's first cell sits on the terminal (0-based offsets, for a terminal larger
  // than the picture), and how wide the terminal is. Forgets what the terminal showed.
  void SetOrigin(int rowOffset, int colOffset, int terminalCols);
  // Clears the whole terminal and forgets what it showed.
  std::string Clear();

 private:
  // Where the terminal's cursor is (1-based picture rows and columns, 0 when unknown; column 81
  // after the last one where the terminal is wider) and the style it writes in.
  struct Place {
    int row = 0;
    int col = 0;
    int wrapRow = 0;  // that row's last column was just written: the next glyph starts the next row
    int attr = -1;    // attribute whose style the terminal has; -1 unknown
  };
  // Cells of one row to send, one after another, in one style.
  struct Run {
    int row, first, last;  // 1-based; columns first..last
    int attr;
  };
  // The bytes of the shortest move from `from` to (row, col), appended to *out when out is given.
  int MoveBytes(std::string* out, const Place& from, int row, int col) const;
  // The bytes that bring the cursor from `from` to (row, col) in the style of `attr` (-1: any):
  // a move, or the cells in between written again when that is shorter. `mustSend` marks the
  // cells not yet sent, which are not passed over (nullptr: every cell is right). Appended to
  // *out when out is given.
  int PathBytes(std::string* out, const Place& from, int row, int col, int attr,
                const CellArray& cells, const std::array<bool, kScreenCells>* mustSend) const;
  int SgrBytes(std::string* out, int fromAttr, int toAttr) const;
  // Where writing a run leaves the cursor.
  Place After(const Run& run) const;
  // Whether a glyph after the picture's last column goes on at the next row's first cell: the
  // terminal has automatic margins and the picture fills its width.
  bool GlyphsWrapOn() const { return options_.autoMargins && rightMargin_ && colOffset_ == 0; }
  // Whether row r (0-based) of `cells` is what the terminal shows already, every cell known.
  bool RowShown(const CellArray& cells, int r) const;
  void AppendGlyph(std::string& out, int cp437) const;
  // The cells that differ from what the terminal shows, appended to out.
  void SendCells(std::string& out, const CellArray& cells, const CursorState& cursor);
  // The runs of cells to send, in the order that sends the fewest bytes (as far as it is worth
  // looking), ending at the cursor's place.
  std::vector<int> OrderRuns(const CellArray& cells, const std::array<bool, kScreenCells>& send,
                             const CursorState& cursor);
  // When most of a band of rows moved up or down by one, lets the terminal move them; returns
  // whether it did.
  bool ScrollIfWorthIt(std::string& out, const CellArray& cells);
  std::string CursorBytes(const CursorState& cursor, bool hidden);

  struct Glyph {
    std::array<char, 4> bytes{};
    int size = 0;
  };
  OutputOptions options_;
  int rowOffset_ = 0;  // the picture's place on the terminal
  int colOffset_ = 0;
  bool rightMargin_ = true;              // the picture's last column is the terminal's last
  std::array<Glyph, 256> glyphs_{};      // GlyphFor of every byte, worked out once
  std::array<CellStyle, 256> styles_{};  // StyleForAttr of every attribute
  CellArray shadow_{};
  std::array<bool, kScreenCells> stale_{};  // cells whose look on the terminal is not known
  bool valid_ = false;
  Place at_;
  bool cursorKnown_ = false;  // sentVisible_ is what the terminal shows
  bool sentVisible_ = false;
  int shape_ = 0;          // DECSCUSR shape last sent; 0 none yet
  std::vector<Run> runs_;  // this update's, kept to spare the allocation
};

}  // namespace albumist
