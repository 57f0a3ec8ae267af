#include "platform/terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/startup.h"
#include "platform/headless/headless_platform.h"
#include "platform/keys.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

TEST(TerminalColours, DosOrderBecomesAnsiOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(DosToAnsiColour(dos), expected[dos]) << dos;
}

struct StyleCase {
  int attr;
  ColourMode mode;
  CellStyle expected;
  const char* sgr;
};

TEST(TerminalColours, AttributesBecomeStyles) {
  const StyleCase cases[] = {
      // yellow on blue: real bright yellow, bold yellow on 8 colours, bold reverse without colours
      {0x1E, ColourMode::kSixteen, {11, 4, false, false, false}, "\x1b[;93;44m"},
      {0x1E, ColourMode::kEight, {3, 4, true, false, false}, "\x1b[;1;33;44m"},
      {0x1E, ColourMode::kMono, {-1, -1, true, false, true}, "\x1b[;1;7m"},
      // red on black, cyan on red (DOS 4 red = ANSI 1, DOS 3 cyan = ANSI 6)
      {0x04, ColourMode::kSixteen, {1, 0, false, false, false}, "\x1b[;31;40m"},
      {0x43, ColourMode::kEight, {6, 1, false, false, false}, "\x1b[;36;41m"},
      // the shadow colour: dark grey
      {0x08, ColourMode::kSixteen, {8, 0, false, false, false}, "\x1b[;90;40m"},
      {0x08, ColourMode::kEight, {0, 0, true, false, false}, "\x1b[;1;30;40m"},
      // blink bit
      {0x8E, ColourMode::kSixteen, {11, 0, false, true, false}, "\x1b[;5;93;40m"},
      {0xF0, ColourMode::kMono, {-1, -1, false, true, true}, "\x1b[;5;7m"},
      // monochrome: grey on black is plain, black on grey reverse
      {0x07, ColourMode::kMono, {-1, -1, false, false, false}, "\x1b[m"},
      {0x70, ColourMode::kMono, {-1, -1, false, false, true}, "\x1b[;7m"},
  };
  for (const StyleCase& c : cases) {
    CellStyle s = StyleForAttr(c.attr, c.mode);
    EXPECT_EQ(s, c.expected) << "attr " << c.attr << " mode " << static_cast<int>(c.mode);
    EXPECT_EQ(SgrFor(s), c.sgr) << "attr " << c.attr << " mode " << static_cast<int>(c.mode);
  }
}

TEST(TerminalGlyphs, CodePage437AsUnicodeOrAscii) {
  EXPECT_EQ(GlyphFor(0, true), " ");
  EXPECT_EQ(GlyphFor('A', true), "A");
  EXPECT_EQ(GlyphFor(0xC4, true), "\u2500");
  EXPECT_EQ(GlyphFor(0xDA, true), "\u250C");
  EXPECT_EQ(GlyphFor(0x01, true), "\u263A");
  EXPECT_EQ(GlyphFor(0x7F, true), "\u2302");
  EXPECT_EQ(GlyphFor(0x82, true), "\u00E9");
  EXPECT_EQ(GlyphFor(0xDA, false), "+");
  EXPECT_EQ(GlyphFor(0xBA, false), "|");
  EXPECT_EQ(GlyphFor(0xB1, false), "#");
  EXPECT_EQ(GlyphFor(0x82, false), "?");
}

// What a terminal does with a glyph in its last column.
enum class Margin {
  kWaits,        // automatic margins, waiting at the margin: the next glyph starts the next row
  kWrapsAtOnce,  // automatic margins without the wait: the cursor goes to the next row at once
  kStays,        // no automatic margins: the cursor stays in the last column
};

// A small terminal: enough of ECMA-48 to replay what the writer sends (cursor moves, SGR, text
// with the right margin's ways, cursor visibility and shape). Where terminals differ (any move
// but a glyph right after the last column was written) it fails.
struct VirtualTerminal {
  explicit VirtualTerminal(int rows_ = kScreenRows, int cols_ = kScreenCols,
                           Margin margin_ = Margin::kWaits)
      : rows(rows_), cols(cols_), margin(margin_), bottom(rows_) {}
  int rows, cols;
  Margin margin;
  std::vector<std::string> glyph = std::vector<std::string>(rows * cols, " ");
  std::vector<CellStyle> style = std::vector<CellStyle>(rows * cols);
  CellStyle current;
  int row = 1, col = 1;
  int top = 1, bottom;        // the scrolling region
  bool pendingWrap = false;   // the last column was just written
  bool lastCellLeft = false;  // the writer was told not to write the last cell
  bool cursorVisible = true;
  int shape = 0;
  // A terminal without colours may be old enough to know only SGR 0, 1, 4, 5 and 7.
  bool switchesAspectsOff = true;

  void Sgr(const std::string& params) {
    std::size_t start = 0;
    for (;;) {
      std::size_t semi = params.find(';', start);
      std::string p =
          params.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
      int n = p.empty() ? 0 : std::stoi(p);
      if (!switchesAspectsOff && (n == 22 || n == 25 || n == 27))
        ADD_FAILURE() << "SGR " << n << " to a terminal that may not know it";
      if (n == 0)
        current = CellStyle{};
      else if (n == 1 || n == 22)
        current.bold = n == 1;
      else if (n == 5 || n == 25)
        current.blink = n == 5;
      else if (n == 7 || n == 27)
        current.reverse = n == 7;
      else if (n >= 30 && n <= 37)
        current.fg = n - 30;
      else if (n == 39)
        current.fg = -1;
      else if (n >= 40 && n <= 47)
        current.bg = n - 40;
      else if (n == 49)
        current.bg = -1;
      else if (n >= 90 && n <= 97)
        current.fg = n - 90 + 8;
      else
        ADD_FAILURE() << "unexpected SGR parameter " << n;
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }

  // Moves rows from..to of the region by one; the row it empties shows nothing known.
  void Scroll(bool up) {
    auto copyRow = [&](int to, int from) {
      for (int c = 0; c < cols; ++c) {
        glyph[(to - 1) * cols + c] = glyph[(from - 1) * cols + c];
        style[(to - 1) * cols + c] = style[(from - 1) * cols + c];
      }
    };
    if (up) {
      for (int r = top; r < bottom; ++r) copyRow(r, r + 1);
    } else {
      for (int r = bottom; r > top; --r) copyRow(r, r - 1);
    }
    const int emptied = up ? bottom : top;
    CellStyle unknown;
    unknown.fg = 99;  // never a style the writer could mean
    for (int c = 0; c < cols; ++c) {
      glyph[(emptied - 1) * cols + c] = "?";
      style[(emptied - 1) * cols + c] = unknown;
    }
  }

  void Apply(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\n') {
        ASSERT_FALSE(pendingWrap) << "line feed right after the right margin";
        if (row == bottom)
          Scroll(true);
        else if (row < rows)
          ++row;
        pendingWrap = false;
        ++i;
        continue;
      }
      if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
        ASSERT_FALSE(pendingWrap) << "reverse index right after the right margin";
        if (row == top)
          Scroll(false);
        else if (row > 1)
          --row;
        pendingWrap = false;
        i += 2;
        continue;
      }
      if (bytes[i] == '\b') {
        ASSERT_FALSE(pendingWrap) << "backspace right after the right margin";
        if (col > 1) --col;
        ++i;
        continue;
      }
      if (bytes[i] == '\r') {
        ASSERT_FALSE(pendingWrap) << "carriage return right after the right margin";
        col = 1;
        pendingWrap = false;
        ++i;
        continue;
      }
      if (bytes[i] == '\x1b') {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
        ASSERT_LT(j, bytes.size());
        std::string params = bytes.substr(i + 2, j - i - 2);
        char final = bytes[j];
        const int n = params.empty() || !std::isdigit(static_cast<unsigned char>(params[0]))
                          ? 1
                          : std::stoi(params);
        if (final == 'H') {
          auto semi = params.find(';');
          row = params.empty() ? 1 : std::stoi(params.substr(0, semi));
          col = semi == std::string::npos ? 1 : std::stoi(params.substr(semi + 1));
          pendingWrap = false;
        } else if (final == 'A' || final == 'B' || final == 'C' || final == 'D' || final == 'G') {
          ASSERT_FALSE(pendingWrap) << "relative move right after the right margin";
          if (final == 'A') row -= n;
          if (final == 'B') row += n;
          if (final == 'C') col += n;
          if (final == 'D') col -= n;
          if (final == 'G') col = n;
          ASSERT_TRUE(row >= 1 && row <= rows && col >= 1 && col <= cols);
        } else if (final == 'r') {
          auto semi = params.find(';');
          top = params.empty() ? 1 : std::stoi(params.substr(0, semi));
          bottom = semi == std::string::npos ? rows : std::stoi(params.substr(semi + 1));
          ASSERT_LT(top, bottom);
          row = col = 1;  // setting the region homes the cursor
          pendingWrap = false;
        } else if (final == 'm') {
          Sgr(params);
        } else if (params == "?25" && final == 'l') {
          cursorVisible = false;
        } else if (params == "?25" && final == 'h') {
          cursorVisible = true;
        } else if (final == 'q') {
          shape = std::stoi(params);
        } else if (params == "2" && final == 'J') {
          glyph.assign(rows * cols, " ");
          style.assign(rows * cols, CellStyle{});
        } else {
          ADD_FAILURE() << "unexpected sequence " << bytes.substr(i + 1, j - i);
        }
        i = j + 1;
        continue;
      }
      std::size_t len = 1;
      const auto lead = static_cast<unsigned char>(bytes[i]);
      if (lead >= 0xF0)
        len = 4;
      else if (lead >= 0xE0)
        len = 3;
      else if (lead >= 0xC0)
        len = 2;
      if (pendingWrap) {
        pendingWrap = false;
        if (margin == Margin::kWaits) {
          ASSERT_LT(row, bottom) << "text written below the screen";
          ++row;
          col = 1;
        }
      }
      const int index = (row - 1) * cols + col - 1;
      glyph[index] = bytes.substr(i, len);
      style[index] = current;
      i += len;
      if (col < cols) {
        ++col;
        continue;
      }
      // The last column: where the cursor goes depends on the terminal, so no move but an
      // absolute one may follow (pendingWrap).
      pendingWrap = true;
      if (margin == Margin::kWrapsAtOnce) {
        ASSERT_LT(row, bottom) << "the last cell written: the screen scrolled";
        ++row;
        col = 1;
      }
    }
  }

  // The picture at the given offsets; outside it nothing but blanks (or what a scroll left).
  void ExpectShows(const CellArray& cells, ColourMode mode, int rowOffset = 0, int colOffset = 0) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const int at = r * cols + c;
        const int pr = r - rowOffset, pc = c - colOffset;
        if (pr < 0 || pr >= kScreenRows || pc < 0 || pc >= kScreenCols) {
          ASSERT_TRUE(glyph[at] == " " || glyph[at] == "?") << "margin cell " << r << "," << c;
          continue;
        }
        const int k = pr * kScreenCols + pc;
        if (k == kScreenCells - 1 && lastCellLeft) continue;
        ASSERT_EQ(glyph[at], GlyphFor(static_cast<unsigned char>(CellChar(cells[k])), true))
            << "cell " << k;
        ASSERT_EQ(style[at], StyleForAttr(CellAttr(cells[k]), mode)) << "cell " << k;
      }
    }
  }
};

// Terminals that differ at the right margin, and the writer's options for each.
struct TerminalKind {
  const char* name;
  Margin margin;
  bool autoMargins;
  bool writeLastCell;
  OutputOptions Options(OutputOptions base = {}) const {
    base.autoMargins = autoMargins;
    base.writeLastCell = writeLastCell;
    return base;
  }
  VirtualTerminal Terminal() const {
    VirtualTerminal vt(kScreenRows, kScreenCols, margin);
    vt.lastCellLeft = !writeLastCell;
    return vt;
  }
};
constexpr TerminalKind kTerminalKinds[] = {
    {"waits at the margin", Margin::kWaits, true, true},
    {"wraps at once", Margin::kWrapsAtOnce, true, false},
    {"no automatic margins", Margin::kStays, false, true},
};

// Every change between two styles, replayed from the first: the terminal ends in the second,
// and never by more bytes than the reset and the second style.
TEST(TerminalColours, StyleChangesReachTheNewStyleByTheShorterForm) {
  for (ColourMode mode : {ColourMode::kSixteen, ColourMode::kEight, ColourMode::kMono}) {
    for (int from = 0; from < 256; ++from) {
      for (int to = 0; to < 256; ++to) {
        const CellStyle a = StyleForAttr(from, mode), b = StyleForAttr(to, mode);
        const std::string change = SgrChange(a, b);
        VirtualTerminal vt(1, 1);
        vt.current = a;
        vt.Apply(change);
        ASSERT_EQ(vt.current, b) << "from " << from << " to " << to << " mode "
                                 << static_cast<int>(mode);
        ASSERT_LE(change.size(), a == b ? 0u : SgrFor(b).size()) << from << " " << to;
      }
    }
  }
  struct Case {
    int from, to;
    ColourMode mode;
    const char* expected;
  };
  const Case cases[] = {
      // bright yellow to brown on 8 colours: the bold goes, the colour stays
      {0x0E, 0x06, ColourMode::kEight, "\x1b[22m"},
      // the blink goes, bold and colours stay
      {0x8E, 0x0E, ColourMode::kEight, "\x1b[25m"},
      // blink and bold go together, shorter than a reset and the colours again
      {0x8F, 0x07, ColourMode::kEight, "\x1b[22;25m"},
      // without colours: the blink goes, reverse stays
      {0xF0, 0x70, ColourMode::kMono, "\x1b[25m"},
      // reverse off to plain: the reset alone is shorter than 27
      {0x70, 0x07, ColourMode::kMono, "\x1b[m"},
      // reverse on, bold off: the reset and reverse
      {0x0F, 0x70, ColourMode::kMono, "\x1b[;7m"},
      {0x1E, 0x17, ColourMode::kSixteen, "\x1b[37m"},
      {0x1E, 0x1E, ColourMode::kSixteen, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SgrChange(StyleForAttr(c.from, c.mode), StyleForAttr(c.to, c.mode)), c.expected)
        << c.from << " to " << c.to;
}

CursorState ShownAt(int row, int col) {
  CursorState cursor;
  cursor.visible = true;
  cursor.row = row;
  cursor.col = col;
  return cursor;
}

TEST(ScreenWriter, SendsOnlyWhatChanged) {
  ScreenWriter w({});
  CellArray cells;
  cells.fill(MakeCell(' ', 0x17));
  CursorState hidden;
  hidden.visible = false;
  const std::string first = w.Render(cells, hidden);
  EXPECT_GT(first.size(), static_cast<std::size_t>(kScreenCells));
  EXPECT_EQ(w.Render(cells, hidden), "") << "nothing changed, nothing sent";

  cells[4 * 80 + 9] = MakeCell('X', 0x1E);
  cells[4 * 80 + 10] = MakeCell('Y', 0x1E);
  const std::string second = w.Render(cells, hidden);
  // Two cells: no cursor hiding, and only the foreground changes (grey to bright yellow on the
  // same blue).
  EXPECT_EQ(second, "\x1b[5;10H\x1b[93mXY");

  w.Invalidate();
  EXPECT_GT(w.Render(cells, hidden).size(), static_cast<std::size_t>(kScreenCells));
}

TEST(ScreenWriter, ReplayedOutputShowsTheCellArray) {
  std::mt19937 random(20261220);
  for (const TerminalKind& kind : kTerminalKinds)
    for (ColourMode mode : {ColourMode::kSixteen, ColourMode::kEight, ColourMode::kMono}) {
      SCOPED_TRACE(std::string(kind.name) + ", colours " + std::to_string(static_cast<int>(mode)));
      OutputOptions options;
      options.colours = mode;
      ScreenWriter w(kind.Options(options));
      VirtualTerminal vt = kind.Terminal();
      vt.switchesAspectsOff = mode != ColourMode::kMono;
      CellArray cells{};
      CursorState cursor;
      for (int round = 0; round < 60; ++round) {
        // A few scattered cells, a run across a row end, sometimes the last cell of the screen.
        const int changes = static_cast<int>(random() % 40);
        for (int k = 0; k < changes; ++k) {
          int at = static_cast<int>(random() % kScreenCells);
          int length = static_cast<int>(random() % 100);
          for (int j = at; j < std::min(kScreenCells, at + length); ++j)
            cells[j] = MakeCell(static_cast<int>(random() % 256), static_cast<int>(random() % 256));
        }
        if (round % 7 == 0) cells[kScreenCells - 1] = MakeCell('Z', round);
        cursor.visible = random() % 2;
        cursor.row = 1 + static_cast<int>(random() % 25);
        cursor.col = 1 + static_cast<int>(random() % 80);
        cursor.firstScan = random() % 2 ? 0 : 6;
        vt.Apply(w.Render(cells, cursor));
        if (HasFatalFailure()) return;
        vt.ExpectShows(cells, mode);
        if (HasFatalFailure()) return;
        EXPECT_EQ(vt.cursorVisible, cursor.visible) << "round " << round;
        if (cursor.visible) {
          EXPECT_EQ(vt.row, cursor.row) << "round " << round;
          EXPECT_EQ(vt.col, cursor.col) << "round " << round;
          EXPECT_EQ(vt.shape, cursor.firstScan == 0 ? 1 : 3) << "round " << round;
        }
      }
    }
}

TEST(ScreenWriter, ScrolledWindowsAreMovedByTheTerminalAndStillShowRight) {
  std::mt19937 random(20261221);
  OutputOptions options;
  ScreenWriter w(options);
  VirtualTerminal vt;
  CellArray cells{};
  for (int i = 0; i < kScreenCells; ++i)
    cells[i] =
        MakeCell('a' + static_cast<int>(random() % 26), 0x1A + static_cast<int>(random() % 3));
  CursorState cursor;
  cursor.visible = true;
  cursor.row = 2;
  cursor.col = 9;
  vt.Apply(w.Render(cells, cursor));
  for (int round = 0; round < 40; ++round) {
    // A band of rows moves up or down by one, a new row comes in, and a few cells change.
    const int top = 1 + static_cast<int>(random() % 10);
    const int bottom = top + 2 + static_cast<int>(random() % (kScreenRows - top - 2));
    const bool up = random() % 2;
    CellArray next = cells;
    auto row = [&](CellArray& a, int r) { return a.begin() + (r - 1) * kScreenCols; };
    if (up) {
      for (int r = top; r < bottom; ++r) std::copy_n(row(cells, r + 1), kScreenCols, row(next, r));
    } else {
      for (int r = bottom; r > top; --r) std::copy_n(row(cells, r - 1), kScreenCols, row(next, r));
    }
    const int fresh = up ? bottom : top;
    for (int c = 0; c < kScreenCols; ++c)
      *(row(next, fresh) + c) = MakeCell('A' + static_cast<int>(random() % 26), 0x1F);
    for (int k = 0; k < 5; ++k) next[random() % kScreenCells] = MakeCell('*', 0x70);
    cells = next;
    const std::string bytes = w.Render(cells, cursor);
    EXPECT_NE(bytes.find('r'), std::string::npos) << "round " << round << ": no scrolling region";
    EXPECT_LT(bytes.size(), 400u) << "round " << round;
    vt.Apply(bytes);
    if (HasFatalFailure()) return;
    vt.ExpectShows(cells, ColourMode::kSixteen);
    if (HasFatalFailure()) return;
    EXPECT_EQ(vt.row, cursor.row);
    EXPECT_EQ(vt.col, cursor.col);
    EXPECT_TRUE(vt.cursorVisible);
  }
}

TEST(ScreenWriter, CursorStateIsSentOnlyWhenItChanges) {
  ScreenWriter w({});
  CellArray cells{};
  CursorState c;
  c.visible = true;
  c.row = 2;
  c.col = 9;
  c.firstScan = 6;
  w.Render(cells, c);
  EXPECT_EQ(w.Render(cells, c), "");
  c.firstScan = 0;  // insert: block
  EXPECT_EQ(w.Render(cells, c), "\x1b[1 q");
  c.col = 10;
  EXPECT_EQ(w.Render(cells, c), " ") << "the cell passed over again is shorter than a move";
  c.col = 15;
  EXPECT_EQ(w.Render(cells, c), "\x1b[5C");
  c.visible = false;
  EXPECT_EQ(w.Render(cells, c), "\x1b[?25l");
  c.visible = true;
  EXPECT_EQ(w.Render(cells, c), "\x1b[?25h");
}

// Rows that differ from their neighbours in a few cells only (a line number and a value or
// two): a window of them moving by a line leaves few wrong cells in each row, but each row would
// need a move of its own, so the terminal's scroll still pays.
TEST(ScreenWriter, ScrollsWindowsOfSimilarRowsToo) {
  OutputOptions noRegions;
  noRegions.scrollRegions = false;
  ScreenWriter withRegions{OutputOptions{}}, without{noRegions};
  VirtualTerminal vt;
  const auto line = [](int n) {
    std::string text =
        "| " + std::to_string(1000 + n) + " Tulip 5c brown      | Canada   3 65 1.00";
    text += n % 3 == 0 ? " Used  " : " Mint  ";
    text.resize(kScreenCols, ' ');
    return text;
  };
  const auto frame = [&](int first) {
    CellArray cells{};
    cells.fill(MakeCell(' ', 0x17));
    for (int r = 6; r <= 24; ++r)
      for (int c = 0; c < kScreenCols; ++c)
        cells[(r - 1) * kScreenCols + c] =
            MakeCell(static_cast<unsigned char>(line(first + r - 6)[c]), 0x1A);
    return cells;
  };
  CursorState cursor;
  cursor.visible = true;
  cursor.row = 2;
  cursor.col = 9;
  vt.Apply(withRegions.Render(frame(1), cursor));
  without.Render(frame(1), cursor);
  for (int first = 2; first < 12; ++first) {
    const CellArray cells = frame(first);
    const std::string bytes = withRegions.Render(cells, cursor);
    const std::string plain = without.Render(cells, cursor);
    EXPECT_NE(bytes.find("r\x1b["), std::string::npos) << "line " << first << ": no scroll";
    EXPECT_LT(bytes.size(), plain.size()) << "line " << first;
    vt.Apply(bytes);
    if (HasFatalFailure()) return;
    vt.ExpectShows(cells, ColourMode::kSixteen);
  }
}

TEST(ScreenWriter, LastCellLeftAloneWhereWritingItWouldScroll) {
  OutputOptions options;
  options.writeLastCell = false;
  ScreenWriter w(options);
  CellArray cells{};
  cells.fill(MakeCell('x', 7));
  CursorState c;
  c.visible = false;
  const std::string out = w.Render(cells, c);
  EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), kScreenCells - 1);
}

// A run that goes on from one row's last column to the next row's first is sent without a move
// where the terminal wraps there, and with one where it does not (no automatic margins, a
// terminal wider than the picture, or one where the picture does not start at the left).
TEST(ScreenWriter, RunsGoOnAcrossTheRightMarginWithoutAMove) {
  struct Case {
    bool autoMargins;
    int colOffset, terminalCols;
    const char* expected;
  };
  const Case cases[] = {
      {true, 0, 80, "XXXXX\x1b[3;78H"},
      {false, 0, 80, "XXX\x1b[4HXX\x1b[3;78H"},
      {true, 0, 100, "XXX\n\rXX\x1b[3;78H"},  // the cursor stands after column 80: known
      // the picture at the right margin but not at the left: the wrap leads beside it
      {true, 5, 85, "XXX\x1b[4;6HXX\x1b[3;83H"},
  };
  for (const Case& c : cases) {
    OutputOptions options;
    options.autoMargins = c.autoMargins;
    ScreenWriter w(options);
    w.SetOrigin(0, c.colOffset, c.terminalCols);
    VirtualTerminal vt(kScreenRows, c.terminalCols,
                       c.autoMargins ? Margin::kWaits : Margin::kStays);
    CellArray cells;
    cells.fill(MakeCell(' ', 0x07));
    const CursorState cursor = ShownAt(3, 78);
    vt.Apply(w.Render(cells, cursor));
    for (int i = 2 * kScreenCols + 77; i < 3 * kScreenCols + 2; ++i) cells[i] = MakeCell('X', 7);
    const std::string bytes = w.Render(cells, cursor);
    EXPECT_EQ(bytes, c.expected) << c.autoMargins << " " << c.terminalCols;
    vt.Apply(bytes);
    if (HasFatalFailure()) return;
    vt.ExpectShows(cells, ColourMode::kSixteen, 0, c.colOffset);
    EXPECT_EQ(vt.row, 3);
    EXPECT_EQ(vt.col, 78 + c.colOffset);
  }
}

// Changes at the screen's edges, where a wrong guess about the cursor after the last column
// writes a row too far or scrolls the screen: each replayed on every kind of margin.
TEST(ScreenWriter, EdgesOfTheScreenReplayOnEveryKindOfMargin) {
  struct Change {
    int row, col, length;
  };
  const std::vector<std::vector<Change>> cases = {
      {{24, 78, 5}},                                       // into the last row's first cells
      {{25, 78, 3}, {1, 1, 2}},                            // the last cell, then the top
      {{25, 79, 2}, {25, 1, 1}},                           // the last cell and the same row's first
      {{10, 80, 1}, {11, 1, 1}, {12, 80, 1}, {13, 1, 1}},  // a frame's two sides
      {{1, 80, 1}, {2, 80, 1}, {3, 80, 1}, {4, 80, 1}},    // down the last column
      {{10, 78, 2}, {11, 1, 2}},  // one unchanged cell between: written again only if it wraps
  };
  for (const TerminalKind& kind : kTerminalKinds) {
    for (std::size_t n = 0; n < cases.size(); ++n) {
      SCOPED_TRACE(std::string(kind.name) + ", case " + std::to_string(n));
      ScreenWriter w(kind.Options());
      VirtualTerminal vt = kind.Terminal();
      CellArray cells;
      cells.fill(MakeCell(' ', 0x17));
      const CursorState cursor = ShownAt(12, 40);
      vt.Apply(w.Render(cells, cursor));
      for (int attr : {0x17, 0x1E, 0x70}) {
        for (const Change& c : cases[n])
          for (int k = 0; k < c.length; ++k) {
            const int i = (c.row - 1) * kScreenCols + c.col - 1 + k;
            if (i < kScreenCells) cells[i] = MakeCell('A' + k, attr);
          }
        vt.Apply(w.Render(cells, cursor));
        if (HasFatalFailure()) return;
        vt.ExpectShows(cells, ColourMode::kSixteen);
        if (HasFatalFailure()) return;
        EXPECT_EQ(vt.row, 12);
        EXPECT_EQ(vt.col, 40);
      }
    }
  }
}

// The cursor is hidden while a large update is drawn, and shown again at its place; an update
// that reaches the terminal whole (a scrolled window, a few cells) leaves it alone, and one
// drawn while the cursor is hidden anyway sends no hiding.
TEST(ScreenWriter, CursorIsHiddenOnlyForLargeUpdates) {
  ScreenWriter w({});
  CellArray cells;
  for (int i = 0; i < kScreenCells; ++i) cells[i] = MakeCell('a' + i % 26, 0x17 + i % 3);
  CursorState cursor = ShownAt(2, 9);
  const std::string full = w.Render(cells, cursor);
  EXPECT_EQ(full.substr(0, 6), "\x1b[?25l");
  EXPECT_EQ(full.substr(full.size() - 6), "\x1b[?25h");
  // A window of rows 6-24 moves up a line and one row comes in.
  for (int i = 5 * kScreenCols; i < 23 * kScreenCols; ++i) cells[i] = cells[i + kScreenCols];
  for (int i = 23 * kScreenCols; i < 24 * kScreenCols; ++i) cells[i] = MakeCell('Q', 0x1F);
  const std::string scrolled = w.Render(cells, cursor);
  EXPECT_NE(scrolled.find("r\x1b["), std::string::npos) << "a scroll";
  EXPECT_EQ(scrolled.find("\x1b[?25"), std::string::npos) << "no hiding for " << scrolled.size();
  cursor.visible = false;
  EXPECT_EQ(w.Render(cells, cursor), "\x1b[?25l");
  for (Cell& cell : cells) cell = MakeCell('z', 0x70);
  const std::string repaint = w.Render(cells, cursor);
  EXPECT_GT(repaint.size(), static_cast<std::size_t>(kScreenCells));
  EXPECT_EQ(repaint.find("\x1b[?25"), std::string::npos);
}

// In a window larger than the picture, the picture sits at its place, scrolled bands included,
// and nothing is written beside it.
TEST(ScreenWriter, CentredPictureReplaysAtItsPlace) {
  std::mt19937 random(20261222);
  ScreenWriter w({});
  VirtualTerminal vt(40, 120);
  w.SetOrigin(7, 20, 120);
  vt.Apply(w.Clear());
  CellArray cells{};
  for (Cell& c : cells)
    c = MakeCell(static_cast<int>('a' + random() % 26), static_cast<int>(random() % 128));
  int scrolls = 0;
  for (int round = 0; round < 40; ++round) {
    if (round % 3 == 0) {
      // A window of rows moved by one, as paging does.
      const int top = 5 + static_cast<int>(random() % 5);
      for (int r = top; r < 23; ++r)
        for (int c = 0; c < kScreenCols; ++c)
          cells[r * kScreenCols + c] = cells[(r + 1) * kScreenCols + c];
    }
    for (int k = 0; k < 30; ++k)
      cells[random() % kScreenCells] =
          MakeCell(static_cast<int>('A' + random() % 26), static_cast<int>(random() % 128));
    CursorState cursor;
    cursor.visible = true;
    cursor.row = 1 + static_cast<int>(random() % 25);
    cursor.col = 1 + static_cast<int>(random() % 80);
    const std::string out = w.Render(cells, cursor);
    scrolls += out.find("r\x1b[") != std::string::npos;
    vt.Apply(out);
    if (HasFatalFailure()) return;
    vt.ExpectShows(cells, ColourMode::kSixteen, 7, 20);
    if (HasFatalFailure()) return;
    EXPECT_EQ(vt.row, cursor.row + 7) << "round " << round;
    EXPECT_EQ(vt.col, cursor.col + 20) << "round " << round;
  }
  EXPECT_GT(scrolls, 5) << "the bands were moved by the terminal";
}

TEST(ScreenWriter, NoticeWrapsItsWordsToANarrowWindow) {
  ScreenWriter w({});
  VirtualTerminal vt(20, 20);
  vt.Apply(w.Notice(20, 20));
  std::string shown;
  for (int r = 0; r < 4; ++r) {
    std::string line;
    for (int c = 0; c < 20; ++c) line += vt.glyph[r * 20 + c];
    shown += line + "|";
  }
  EXPECT_EQ(shown,
            "The window is 20 x  |20; Albumist needs  |at least 80 x 25.   |Enlarge it.         |");
}

TEST(ScreenWriter, NoticeThenFullPictureAgain) {
  ScreenWriter w({});
  CellArray cells{};
  cells.fill(MakeCell('a', 7));
  CursorState c;
  c.visible = false;
  w.Render(cells, c);
  const std::string notice = w.Notice(40);
  const std::string text = TooSmallText(40, kScreenRows);
  EXPECT_EQ(text, "The window is 40 x 25; Albumist needs at least 80 x 25. Enlarge it.");
  EXPECT_NE(notice.find(text.substr(0, 36)), std::string::npos);
  EXPECT_EQ(notice.find(text), std::string::npos) << "cut to the terminal's width";
  const std::string again = w.Render(cells, c);
  EXPECT_EQ(std::count(again.begin(), again.end(), 'a'), kScreenCells);
}

// The shortest move from the cursor's place (row 2, column 9) to a changed cell and back.
TEST(ScreenWriter, MovesTheShortestWay) {
  struct Case {
    int row, col;
    bool bareLineFeed;
    const char* expected;
  };
  const Case cases[] = {
      {3, 9, true, "\nX\x1b[A\b"},          // a line feed down, up and one backspace back
      {3, 9, false, "\x1b[BX\x1b[A\b"},     // line feeds may turn into CR LF: CUD instead
      {5, 9, true, "\n\n\nX\x1b[3A\b"},     // three line feeds are shorter than CUD
      {2, 6, true, "\b\b\bX  "},            // backspaces; then the blanks again, not a move
      {2, 20, true, "\x1b[20GX\x1b[9G"},    // CHA both ways
      {7, 1, true, "\x1b[7HX\x1b[2;9H"},    // absolute where that is shorter
      {3, 5, true, "\n\x1b[5GX\x1b[2;9H"},  // a line feed and CHA; absolute back
  };
  for (const Case& c : cases) {
    OutputOptions options;
    options.bareLineFeed = c.bareLineFeed;
    ScreenWriter w(options);
    CellArray cells;
    cells.fill(MakeCell(' ', 0x07));
    CursorState cursor;
    cursor.visible = true;
    cursor.row = 2;
    cursor.col = 9;
    w.Render(cells, cursor);
    cells[(c.row - 1) * kScreenCols + c.col - 1] = MakeCell('X', 0x07);
    EXPECT_EQ(w.Render(cells, cursor), c.expected) << "to " << c.row << ";" << c.col;
  }
}

// Scattered changes give a scroll nothing to gain: the writer that looks for one sends exactly
// what a writer without scrolling regions sends.
TEST(ScreenWriter, SmallUpdatesAreTheSameWithOrWithoutScrollingRegions) {
  std::mt19937 random(20261222);
  OutputOptions noRegions;
  noRegions.scrollRegions = false;
  ScreenWriter withRegions{OutputOptions{}}, without{noRegions};
  CellArray cells{};
  for (auto& cell : cells)
    cell = MakeCell('a' + static_cast<int>(random() % 26), 0x17 + static_cast<int>(random() % 2));
  CursorState cursor;
  cursor.visible = true;
  EXPECT_EQ(withRegions.Render(cells, cursor), without.Render(cells, cursor));
  for (int round = 0; round < 200; ++round) {
    const int changes = 1 + static_cast<int>(random() % (kScreenCols - 1));
    for (int k = 0; k < changes; ++k)
      cells[random() % kScreenCells] = MakeCell('A' + static_cast<int>(random() % 26), 0x1E);
    cursor.row = 1 + static_cast<int>(random() % kScreenRows);
    cursor.col = 1 + static_cast<int>(random() % kScreenCols);
    ASSERT_EQ(withRegions.Render(cells, cursor), without.Render(cells, cursor)) << round;
  }
}

// The real program on the headless binding, each picture it presents kept.
class FrameRecorder : public HeadlessPlatform {
 public:
  void Present(const CellArray& cells, const CursorState& cursor) override {
    HeadlessPlatform::Present(cells, cursor);
    frames.push_back({cells, cursor});
  }
  std::vector<std::pair<CellArray, CursorState>> frames;
};

class ProgramFolder {
 public:
  ProgramFolder() {
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("albumist-frames-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    std::ofstream("ALBUMIST.ALB", std::ios::binary) << std::string(74, ' ');
  }
  ~ProgramFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }

 private:
  std::filesystem::path path_, previous_;
};

// Every picture of a session of cursor, page, pane and menu keys, sent by writers of every kind
// and replayed: the terminal shows each picture exactly. Over varied lines (neighbours differ in
// most cells) and over similar ones (a few digits apart, where scrolls pay differently).
class ProgramSessions : public testing::TestWithParam<bool> {};

TEST_P(ProgramSessions, ShowExactlyOnTheTerminal) {
  ProgramFolder folder;
  FrameRecorder platform;
  auto program = std::make_unique<Program>(platform);
  RunProgram(*program);
  Program& p = *program;
  const bool similar = GetParam();
  for (int line = 1; line <= 100; ++line) {
    StampRecord& r = p.sheet[line];
    const int k = line * 7919;
    if (similar) {
      r.setCatalogNo("    " + std::to_string(1000 + line));
      r.setDescription("Harbour view " + std::to_string(line));
      r.setCountry("Norway");
      r.setFaceValue(0.5f + static_cast<float>(line % 7));
      r.setNumberOwned(line % 5 + 1);
      r.setMarketValue(0.75 * (line % 90));
      continue;
    }
    r.setCatalogNo("    " + std::to_string(100 + k % 9000));
    r.setDescription((k % 3 ? "Harbour " : "Queen ") + std::to_string(k % 97) + "c");
    r.setCountry(k % 2 ? "Canada" : "Sweden");
    r.setFaceValue(0.01f * static_cast<float>(k % 500));
    r.setNumberOwned(k % 4);
    r.setMarketValue(0.5 * (k % 40));
  }
  RedrawWindow(p);
  platform.frames.clear();
  const int keys[] = {scan::kDown, scan::kDown, scan::kPgDn,      scan::kUp,   scan::kPgUp,
                      scan::kEnd,  scan::kHome, scan::kCtrlRight, scan::kDown, scan::kCtrlRight,
                      scan::kPgDn, scan::kHome, scan::kCtrlRight, scan::kUp,   scan::kPgUp};
  for (int k : keys) platform.PushExtended(k);
  for (int i = 0; i < 25; ++i) platform.PushExtended(scan::kDown);  // the window scrolls
  for (int i = 0; i < 25; ++i) platform.PushExtended(scan::kUp);
  platform.PushKey(std::string("\0!", 2));  // Alt-F: a menu over the window
  platform.PushKey("\x1b");
  platform.PushText("123");  // typing into a cell
  platform.PushKey("\r");
  try {
    MainLoop(p);
  } catch (const ScriptEnded&) {
  }
  ASSERT_GT(platform.frames.size(), 60u);
  for (const TerminalKind& kind : kTerminalKinds)
    for (const bool regions : {true, false}) {
      for (const bool lineFeeds : {true, false}) {
        for (const ColourMode mode :
             {ColourMode::kSixteen, ColourMode::kEight, ColourMode::kMono}) {
          SCOPED_TRACE(std::string(kind.name) + ", regions " + (regions ? "on" : "off") +
                       ", line feeds " + (lineFeeds ? "on" : "off") + ", colours " +
                       std::to_string(static_cast<int>(mode)));
          OutputOptions options;
          options.scrollRegions = regions;
          options.bareLineFeed = lineFeeds;
          options.colours = mode;
          ScreenWriter w(kind.Options(options));
          VirtualTerminal vt = kind.Terminal();
          vt.switchesAspectsOff = mode != ColourMode::kMono;
          for (std::size_t f = 0; f < platform.frames.size(); ++f) {
            const auto& [cells, cursor] = platform.frames[f];
            vt.Apply(w.Render(cells, cursor));
            if (HasFatalFailure()) return;
            vt.ExpectShows(cells, mode);
            if (HasFatalFailure()) return;
            if (cursor.visible) {
              ASSERT_EQ(vt.row, cursor.row) << "frame " << f;
              ASSERT_EQ(vt.col, cursor.col) << "frame " << f;
            }
          }
        }
      }
    }
  // From the same picture, a scroll is only sent where it makes the update shorter: a window
  // whose rows move by one but whose highlighted line stays put may cost less cell by cell.
  OutputOptions noRegions;
  noRegions.scrollRegions = false;
  for (std::size_t f = 1; f < platform.frames.size(); ++f) {
    ScreenWriter withRegions{OutputOptions{}}, without{noRegions};
    const auto& [before, cursorBefore] = platform.frames[f - 1];
    withRegions.Render(before, cursorBefore);
    without.Render(before, cursorBefore);
    const auto& [cells, cursor] = platform.frames[f];
    EXPECT_LE(withRegions.Render(cells, cursor).size(), without.Render(cells, cursor).size())
        << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(VariedAndSimilarLines, ProgramSessions, testing::Bool());

}  // namespace
}  // namespace albumist
