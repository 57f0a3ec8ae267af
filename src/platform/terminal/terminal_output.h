#pragma once
// What the terminal is sent to show the 80 x 25 cell array: DOS attributes as terminal colours or
// as normal/bold/reverse, code page 437 as Unicode, and only the cells that changed since the last
// picture. Pure: it builds byte strings, the binding writes them.
#include <array>
#include <string>
#include <utility>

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
// The shortest SGR sequence that turns `from` into `to` (empty when they look the same).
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
  // than the picture). Forgets what the terminal showed.
  void SetOrigin(int rowOffset, int colOffset);
  // Clears the whole terminal and forgets what it showed.
  std::string Clear();

 private:
  // Moves the terminal's cursor the shortest way.
  void MoveTo(std::string& out, int row, int col);
  // The bytes of that move, appended to *out when out is given; the cursor is not updated.
  int MoveTo(std::string* out, int row, int col) const;
  void AppendGlyph(std::string& out, int cp437) const;
  // Instead of a move along the row to (row, col): the cells in between again, when that is
  // shorter and needs no change of style.
  void RewriteGapIfShorter(std::string& out, const CellArray& cells, int row, int col);
  void Put(std::string& out, const CellArray& cells, int index);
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
  std::array<Glyph, 256> glyphs_{};  // GlyphFor of every byte, worked out once
  CellArray shadow_{};
  std::array<bool, kScreenCells> stale_{};  // cells whose look on the terminal is not known
  bool valid_ = false;
  int styleAttr_ = -1;  // attribute whose style the terminal has now; -1 unknown
  int row_ = 0;         // where the terminal's cursor is (1-based); 0 unknown
  int col_ = 0;
  bool cursorKnown_ = false;  // sentVisible_ is what the terminal shows
  bool sentVisible_ = false;
  int shape_ = 0;  // DECSCUSR shape last sent; 0 none yet
};

}  // namespace albumist
