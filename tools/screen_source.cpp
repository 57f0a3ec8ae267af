/*
 * Turns the text of a help screen source into a rectangle of character cells with attributes.
 * Parse first reads the header lines into h_ up to "%%", then converts each body line to a row of
 * cells, and at the end lays the rows inside the optional border and draws its rules and labels.
 * The header has to come first, because the width of a row and the colours of its cells depend on
 * it. Reading moves forward only, through pos_ and line_, so a Parser serves for one pass. Any
 * error throws SourceError and no partial screen is returned.
 */
#include "screen_source.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "platform/cp437.h"

namespace albumist::screenc {

namespace {

// Code page 437 characters: the horizontal line, then the pieces that join it to the left and
// right border. The joining pieces also serve, swapped, as brackets around the border labels.
constexpr int kRuleChar = 196, kRuleLeftSingle = 195, kRuleRightSingle = 180;
constexpr int kRuleDouble = 205, kRuleLeftDouble = 204, kRuleRightDouble = 185;

// Each value is a text-mode attribute, background times 16 plus foreground: 31 is 1 * 16 + 15.
struct Colours {
  int text = 31;    // white on blue
  int frame = 19;   // the worksheet frame's cyan on blue
  int key = 30;     // yellow on blue
  int title = 112;  // the menu bar's black on grey
};

enum class Frame { kNone, kSingle, kDouble };

// Filled by HeaderLine; a key given twice keeps its last value. The rectangle is optional so that
// Parse can tell a missing one from a given one, and its order is top, left, bottom, right.
struct Header {
  std::string name, description, title, footer;
  std::optional<std::array<int, 4>> rectangle;
  Colours colours;
  Frame frame = Frame::kNone;
};

class Parser {
 public:
  // text_ is only a view, so the caller's text must outlive the parser, while the origin is kept
  // as its own string.
  Parser(std::string_view text, std::string origin) : text_(text), origin_(std::move(origin)) {}

  ScreenSource Parse();

 private:
  // Reports the line read last. A check made after the body has been read would therefore name the
  // end of the text unless line_ is set first, as the row count check does.
  [[noreturn]] void Fail(const std::string& what) const {
    std::ostringstream m;
    m << origin_ << ":" << line_ << ": " << what;
    throw SourceError(m.str());
  }
  bool NextLine(std::string_view& line);
  void HeaderLine(std::string_view line);
  int Number(std::string_view word, int low, int high);
  std::vector<char32_t> DecodeUtf8(std::string_view line);
  int Byte(char32_t ch);
  std::vector<Cell> Row(std::string_view line, int width);

  std::string_view text_;
  std::string origin_;
  std::size_t pos_ = 0;
  // Number of the line last read, counted from 1; 0 before the first.
  int line_ = 0;
  Header h_;
};

// Returns a narrower view of the same characters and copies nothing.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Covers the Unicode blocks for box drawing (2500 to 257F) and block elements (2580 to 259F).
bool IsFrameGlyph(char32_t ch) {
  return ch >= 0x2500 && ch <= 0x259F;
}

// Removes the line end, with or without a carriage return. The last line needs no line end, and a
// text that has one yields no extra empty line, since pos_ then equals the size.
bool Parser::NextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end + 1;
  ++line_;
  return true;
}

int Parser::Number(std::string_view word, int low, int high) {
  int v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // from_chars stops at the first character it cannot use, so the comparison with the end of the
  // word is what rejects "12x". An empty word fails through ec.
  if (ec != std::errc() || p != word.data() + word.size() || v < low || v > high) {
    Fail("expected a number from " + std::to_string(low) + " to " + std::to_string(high) +
         ", found \"" + std::string(word) + "\"");
  }
  return v;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  while (true) {
    // Trimming on each round makes the next word start at the first character, so every pass
    // removes at least one and the loop ends.
    s = Trim(s);
    if (s.empty()) return out;
    std::size_t end = s.find_first_of(" \t");
    out.push_back(s.substr(0, end));
    if (end == std::string_view::npos) return out;
    s.remove_prefix(end);
  }
}

void Parser::HeaderLine(std::string_view line) {
  // Only the first colon separates, so "title: Part 1: Sorting" keeps "Part 1: Sorting" as its
  // value.
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) Fail("expected \"key: value\" or \"%%\"");
  std::string_view key = Trim(line.substr(0, colon));
  std::string_view value = Trim(line.substr(colon + 1));
  if (key == "name") {
    if (value.empty() || value.size() > 8) Fail("a name has 1 to 8 characters");
    h_.name = value;
  } else if (key == "description") {
    if (value.size() > 15) Fail("a description has at most 15 characters");
    h_.description = value;
  } else if (key == "rectangle") {
    auto w = Words(value);
    if (w.size() != 4) Fail("rectangle: top left bottom right");
    // Row 1 is the menu bar, which the help viewer neither saves nor restores.
    std::array<int, 4> r = {Number(w[0], 2, 25), Number(w[1], 1, 80), Number(w[2], 2, 25),
                            Number(w[3], 1, 80)};
    // Equal edges are accepted, which allows a screen of a single row or column.
    if (r[2] < r[0] || r[3] < r[1])
      Fail("the rectangle's bottom right lies above or left of its top left");
    h_.rectangle = r;
  } else if (key == "colours") {
    for (std::string_view item : Words(value)) {
      std::size_t eq = item.find('=');
      if (eq == std::string_view::npos) Fail("colours: text=N frame=N key=N title=N");
      std::string_view which = item.substr(0, eq);
      int v = Number(item.substr(eq + 1), 1, 255);
      if (which == "text")
        h_.colours.text = v;
      else if (which == "frame")
        h_.colours.frame = v;
      else if (which == "key")
        h_.colours.key = v;
      else if (which == "title")
        h_.colours.title = v;
      else
        Fail("unknown colour \"" + std::string(which) + "\"");
    }
  } else if (key == "frame") {
    if (value == "none")
      h_.frame = Frame::kNone;
    else if (value == "single")
      h_.frame = Frame::kSingle;
    else if (value == "double")
      h_.frame = Frame::kDouble;
    else
      Fail("frame: none, single or double");
  } else if (key == "title") {
    h_.title = value;
  } else if (key == "footer") {
    h_.footer = value;
  } else {
    Fail("unknown key \"" + std::string(key) + "\"");
  }
}

std::vector<char32_t> Parser::DecodeUtf8(std::string_view line) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < line.size();) {
    auto b = static_cast<unsigned char>(line[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    // The second test catches a character cut off by the end of the line, before the loop below
    // reads past it.
    if (extra < 0 || i + extra >= line.size()) Fail("invalid UTF-8");
    // The mask keeps the payload bits of the lead byte. For E2 94 80, extra is 2 and the mask 0F,
    // which leaves 2; adding six bits from each following byte gives 2500 hex.
    char32_t ch = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(line[i + k]);
      if ((c & 0xC0) != 0x80) Fail("invalid UTF-8");
      ch = (ch << 6) | (c & 0x3F);
    }
    out.push_back(ch);
    i += extra + 1;
  }
  return out;
}

// Returns a code from 1 to 255; a character without a code, or with code 0, is an error.
int Parser::Byte(char32_t ch) {
  if (ch == '\t') Fail("tabs have no fixed width; use blanks");
  std::optional<std::uint8_t> b = UnicodeToCp437(ch, true);
  if (!b || *b == 0)
    Fail("U+" + [&] {
      std::ostringstream h;
      h << std::hex << std::uppercase << static_cast<unsigned>(ch);
      return h.str();
    }() + " has no code page 437 character");
  return *b;
}

// Walks the decoded characters with a colour mode that markup switches. Markup makes no cell, so
// "{F1} Help" is 7 cells wide, and the width is checked only on the finished cells.
std::vector<Cell> Parser::Row(std::string_view line, int width) {
  std::vector<char32_t> chars = DecodeUtf8(line);
  std::vector<Cell> row;
  enum { kPlain, kKey, kTitle } mode = kPlain;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    char32_t ch = chars[i];
    bool doubled = i + 1 < chars.size() && chars[i + 1] == ch;
    // Tested before the single marks, so a doubled mark is literal in every mode: it skips its
    // twin and falls through to make one cell.
    if ((ch == '{' || ch == '}' || ch == '^') && doubled) {
      ++i;
    } else if (ch == '{' && mode == kPlain) {
      mode = kKey;
      continue;
    } else if (ch == '}' && mode == kKey) {
      mode = kPlain;
      continue;
    } else if (ch == '^' && mode != kKey) {
      // The same mark opens and closes the title colour. Colours do not nest: a ^ inside braces,
      // or a { inside ^ marks, ends in the error below.
      mode = mode == kTitle ? kPlain : kTitle;
      continue;
    } else if (ch == '{' || ch == '}' || ch == '^') {
      Fail("unbalanced { } or ^ (write {{, }} or ^^ for the character itself)");
    }
    // Key and title colours win over the frame colour, so a box character inside marks takes the
    // marked colour.
    int attr = mode == kKey       ? h_.colours.key
               : mode == kTitle   ? h_.colours.title
               : IsFrameGlyph(ch) ? h_.colours.frame
                                  : h_.colours.text;
    row.push_back(MakeCell(Byte(ch), attr));
  }
  if (mode != kPlain) Fail("a { or ^ is not closed on its row");
  if (static_cast<int>(row.size()) > width) {
    Fail("the row is " + std::to_string(row.size()) + " characters wide; " + std::to_string(width) +
         " fit");
  }
  row.resize(static_cast<std::size_t>(width), MakeCell(' ', h_.colours.text));
  return row;
}

ScreenSource Parser::Parse() {
  std::string_view line;
  bool body = false;
  while (NextLine(line)) {
    std::string_view t = Trim(line);
    if (t == "%%") {
      body = true;
      break;
    }
    if (t.empty() || t.front() == '#') continue;
    HeaderLine(t);
  }
  if (!body) Fail("no \"%%\" line before the rows");
  if (h_.name.empty()) Fail("no name");
  if (!h_.rectangle) Fail("no rectangle");

  ScreenSource s;
  s.name = h_.name;
  s.description = h_.description;
  auto [top, left, bottom, right] = *h_.rectangle;
  s.top = top, s.left = left, s.bottom = bottom, s.right = right;
  // Both edges count: rectangle 3 3 24 78 is 76 wide and 22 high, which leaves 74 by 20 inside a
  // border.
  int width = right - left + 1, height = bottom - top + 1;
  bool framed = h_.frame != Frame::kNone;
  if (framed && (width < 3 || height < 3)) Fail("a framed screen needs at least 3 x 3 cells");
  int innerWidth = framed ? width - 2 : width;
  int innerHeight = framed ? height - 2 : height;
  // Source line of the first row, kept for the row count error.
  int bodyStart = line_ + 1;

  std::vector<std::vector<Cell>> rows;
  std::vector<bool> rules;
  while (NextLine(line)) {
    // Blanks around the dashes are allowed. The second test keeps a line with a tab from passing
    // as a rule, as Trim would have hidden the tab.
    if (Trim(line) == "---" && line.find_first_not_of(" -") == std::string_view::npos) {
      rules.push_back(true);
      rows.emplace_back(static_cast<std::size_t>(innerWidth),
                        MakeCell(framed && h_.frame == Frame::kDouble ? kRuleDouble : kRuleChar,
                                 h_.colours.frame));
    } else {
      rules.push_back(false);
      rows.push_back(Row(line, innerWidth));
    }
  }
  // Drops blank rows at the end, so that empty lines closing the source do not count against the
  // height. Rules stay, and so do blanks in another colour.
  while (!rows.empty() && !rules.back() &&
         rows.back() == std::vector<Cell>(static_cast<std::size_t>(innerWidth),
                                          MakeCell(' ', h_.colours.text))) {
    rows.pop_back();
    rules.pop_back();
  }
  if (static_cast<int>(rows.size()) > innerHeight) {
    line_ = bodyStart + innerHeight;
    Fail(std::to_string(rows.size()) + " rows do not fit; the rectangle holds " +
         std::to_string(innerHeight));
  }
  rows.resize(
      static_cast<std::size_t>(innerHeight),
      std::vector<Cell>(static_cast<std::size_t>(innerWidth), MakeCell(' ', h_.colours.text)));
  // Kept as long as rows, because the border loop looks up every inner row here.
  rules.resize(static_cast<std::size_t>(innerHeight), false);

  s.cells.assign(static_cast<std::size_t>(width) * height, MakeCell(' ', h_.colours.text));
  auto at = [&](int r, int c) -> Cell& { return s.cells[static_cast<std::size_t>(r) * width + c]; };
  int off = framed ? 1 : 0;
  for (int r = 0; r < innerHeight; ++r)
    for (int c = 0; c < innerWidth; ++c) at(r + off, c + off) = rows[r][c];
  // Title and footer live on the border, so a screen without one is finished here.
  if (!framed) return s;

  bool dbl = h_.frame == Frame::kDouble;
  int f = h_.colours.frame;
  int horizontal = dbl ? 205 : 196, vertical = dbl ? 186 : 179;
  for (int c = 1; c < width - 1; ++c) {
    at(0, c) = MakeCell(horizontal, f);
    at(height - 1, c) = MakeCell(horizontal, f);
  }
  // Border row r stands beside inner row r - 1; where that row is a rule, joining pieces replace
  // the vertical line.
  for (int r = 1; r < height - 1; ++r) {
    at(r, 0) = MakeCell(rules[r - 1] ? (dbl ? kRuleLeftDouble : kRuleLeftSingle) : vertical, f);
    at(r, width - 1) =
        MakeCell(rules[r - 1] ? (dbl ? kRuleRightDouble : kRuleRightSingle) : vertical, f);
  }
  at(0, 0) = MakeCell(dbl ? 201 : 218, f);
  at(0, width - 1) = MakeCell(dbl ? 187 : 191, f);
  at(height - 1, 0) = MakeCell(dbl ? 200 : 192, f);
  at(height - 1, width - 1) = MakeCell(dbl ? 188 : 217, f);

  // Border labels: bracket, blank, text, blank, bracket.
  auto label = [&](int row, const std::string& text, int attr, bool centred) {
    if (text.empty()) return;
    std::vector<char32_t> chars = DecodeUtf8(text);
    // The four extra cells are the two brackets and the two blanks.
    int n = static_cast<int>(chars.size()) + 4;
    if (n > width - 2) Fail("the border text \"" + text + "\" is wider than the border");
    // At width 76, a text of 20 characters needs 24 cells: centred it starts at column 26, at the
    // right at column 50, where it ends one cell short of the corner.
    int start = centred ? (width - n) / 2 : width - 2 - n;
    at(row, start) = MakeCell(dbl ? kRuleRightDouble : kRuleRightSingle, f);
    at(row, start + 1) = MakeCell(' ', attr);
    for (int i = 0; i < static_cast<int>(chars.size()); ++i)
      at(row, start + 2 + i) = MakeCell(Byte(chars[i]), attr);
    at(row, start + n - 2) = MakeCell(' ', attr);
    at(row, start + n - 1) = MakeCell(dbl ? kRuleLeftDouble : kRuleLeftSingle, f);
  };
  // Labels overwrite part of the horizontal lines, so they must be drawn after them.
  label(0, h_.title, h_.colours.title, true);
  label(height - 1, h_.footer, h_.colours.key, false);
  return s;
}

}  // namespace

ScreenSource ParseScreenSource(std::string_view text, const std::string& origin) {
  return Parser(text, origin).Parse();
}

}  // namespace albumist::screenc
