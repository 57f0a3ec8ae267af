// The screen library compiler: its run-mark encoding, read back by RestoreArea, and the tool
// itself, which refuses sources that do not fit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/scenario.h"
#include "ui/help_viewer.h"
#include "ui/screen_library.h"

namespace albumist {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// One rectangle to encode: cells holds its rows one after another, so its size must be a multiple
// of width.
struct EncodingCase {
  const char* what;
  int width;
  std::vector<Cell> cells;
};

std::vector<Cell> Repeat(int n, Cell c) {
  return std::vector<Cell>(static_cast<std::size_t>(n), c);
}
std::vector<Cell> Join(std::initializer_list<std::vector<Cell>> parts) {
  std::vector<Cell> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(HelpScreenEncoding, RoundTripsThroughRestoreArea) {
  const Cell a = MakeCell('a', 0x1F), b = MakeCell(0xC4, 0x13), mark = kRunMark;
  std::vector<Cell> varied;
  for (int i = 0; i < 3 * 80; ++i) varied.push_back(MakeCell(i % 7 < 3 ? ' ' : 'a' + i % 5, 0x1E));
  const std::vector<EncodingCase> cases = {
      {"one full-width run per row", 80, Join({Repeat(80, b), Repeat(80, a)})},
      {"equal cells across a row end stay two runs", 10, Repeat(30, a)},
      {"short equal stretches are written out", 6, Join({Repeat(3, a), Repeat(3, b)})},
      {"a run mark cell only inside runs", 5, Join({Repeat(4, mark), {a}})},
      {"a run ending at the row end", 7, Join({{b, b}, Repeat(5, a), Repeat(7, b)})},
      {"one column", 1, {a, b, a, a}},
      {"mixed text", 80, varied},
  };
  HeadlessPlatform platform;
  Screen s{platform};
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto encoded = EncodeScreenCells(c.cells, c.width);
    ASSERT_TRUE(encoded.has_value());
    // The row count follows from the cells: 160 cells at width 80 are 2 rows, placed on screen
    // rows 4 and 5.
    int rows = static_cast<int>(c.cells.size()) / c.width;
    EXPECT_TRUE(EncodedCellsFillRectangle(encoded->data(), encoded->size(), rows, c.width));
    EXPECT_LE(encoded->size(), c.cells.size()) << "never longer than the cells it encodes";

    ClearScreen(s, 0x47);
    // RestoreArea is told to start at index 1, so one cell goes in front of the encoding. Without
    // it the first cell of the encoding would be skipped.
    std::vector<Cell> buffer = {0};
    buffer.insert(buffer.end(), encoded->begin(), encoded->end());
    RestoreArea(s, 4, 1, 4 + rows - 1, c.width, buffer, 1);
    for (int r = 0; r < rows; ++r)
      for (int col = 0; col < c.width; ++col) {
        ASSERT_EQ(s.At(4 + r, 1 + col), c.cells[static_cast<std::size_t>(r * c.width + col)])
            << r << "," << col;
      }
    EXPECT_EQ(s.At(4 + rows, 1), MakeCell(' ', 0x47)) << "nothing below the rectangle";
  }
}

// A run mark written out as itself would read as the start of a run, so it can be stored within a
// run but not alone, and the encoder returns no value.
TEST(HelpScreenEncoding, ALoneRunMarkCellCannotBeStored) {
  EXPECT_FALSE(EncodeScreenCells({MakeCell('a', 7), kRunMark, MakeCell('a', 7)}, 3).has_value());
  // Two of them in different rows are lone cells too: runs never cross a row end.
  EXPECT_FALSE(
      EncodeScreenCells({MakeCell('a', 7), kRunMark, kRunMark, MakeCell('a', 7)}, 2).has_value());
  // Side by side in one row, two marks do form a run: the mark, the count 2 and the cell to
  // repeat. That takes three cells for two.
  EXPECT_EQ(EncodeScreenCells({kRunMark, kRunMark}, 2), (std::vector<Cell>{kRunMark, 2, kRunMark}));
}

// Runs the compiler in a folder of its own.
class HelpCompiler : public ::testing::Test {
 protected:
  // Writes each source to a file of its own, s0.scr, s1.scr and so on, runs the compiler on them
  // and returns what std::system gives, where 0 means success. A test may call it again: sources
  // and messages are then written over, so Errors tells of the latest run.
  int Compile(const std::vector<std::string>& sources, const std::string& extra = "") {
    std::string cmd = std::string(ALBUMIST_BINARY_DIR) + "/tools/albumist-screenc -o " +
                      dir.File("OUT.ALB") + " " + extra;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      std::string name = dir.File("s" + std::to_string(i) + ".scr");
      WriteFileBytes(name, sources[i]);
      cmd += " " + name;
    }
    cmd += " 2>" + dir.File("errors.txt");
    return std::system(cmd.c_str());
  }
  std::string Errors() { return ReadFileBytes(dir.File("errors.txt")); }
  bool LibraryWritten() { return std::filesystem::exists(dir.File("OUT.ALB")); }

  TempDir dir;
};

TEST_F(HelpCompiler, CompilesFramesMarkupAndRulesIntoTheLibrary) {
  const std::string source =
      "# a test screen\n"
      "name: Demo\n"
      "description: demo screen\n"
      "rectangle: 5 10 9 30\n"
      "colours: text=31 frame=19 key=30 title=112\n"
      "frame: single\n"
      "title: Hi\n"
      "footer: Esc\n"
      "%%\n"
      "a {F1} ^T^ {{x}} ^^\n"
      "---\n"
      "│ ▲ é\n";
  ASSERT_EQ(Compile({source}), 0) << Errors();
  ASSERT_TRUE(std::filesystem::exists(dir.File("OUT.ALB")));
  // LoadScreen takes a screen name but no library name, so the file must carry the name it looks
  // for.
  std::filesystem::rename(dir.File("OUT.ALB"), dir.File("ALBUMIST.ALB"));

  HeadlessPlatform platform;
  Screen s{platform};
  ClearScreen(s, 7);
  LoadedScreen e = LoadScreen(s, "DEMO");
  ASSERT_GT(e.status, 0);
  EXPECT_EQ(e.description, "demo screen    ");
  EXPECT_EQ((std::vector<int>{e.top, e.left, e.bottom, e.right}), (std::vector<int>{5, 10, 9, 30}));
  RestoreArea(s, e.top, e.left, e.bottom, e.right, s.overlayBuffer, 1);

  // Border with the centred title and the footer at the right.
  EXPECT_EQ(RowText(s, 5, 10, 12), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xB4 Hi ");
  EXPECT_EQ(AttrAt(s, 5, 10), 19);
  // Inside the corners are 19 cells, columns 11 to 29. The title with its blanks and joins takes
  // six and leaves 13, six of them on the left, so the left join is in column 17 and the i of Hi
  // in column 20.
  EXPECT_EQ(AttrAt(s, 5, 20), 112);
  EXPECT_EQ(RowText(s, 9, 22, 9), "\xB4 Esc \xC3\xC4\xD9");
  EXPECT_EQ(AttrAt(s, 9, 24), 30);
  // Markup: keys, title text, doubled characters; short rows filled with blanks.
  EXPECT_EQ(RowText(s, 6, 10, 13),
            "\xB3"
            "a F1 T {x} ^");
  EXPECT_EQ(AttrAt(s, 6, 11), 31);
  // In this row a is in column 11, F1 in 13 and 14, T in 16 and the first brace in 18. The brace
  // was doubled in the source, so it is plain text in colour 31.
  EXPECT_EQ(AttrAt(s, 6, 13), 30);
  EXPECT_EQ(AttrAt(s, 6, 16), 112);
  EXPECT_EQ(AttrAt(s, 6, 18), 31);
  EXPECT_EQ(RowText(s, 6, 23, 8), "       \xB3");
  // The rule joins the border; box and block characters take the frame colour.
  EXPECT_EQ(RowText(s, 7, 10, 3), "\xC3\xC4\xC4");
  EXPECT_EQ(RowText(s, 7, 30, 1), "\xB4");
  // The source is UTF-8 and the screen code page 437, so the triangle arrives as 0x1E and the
  // accented e as 0x82.
  EXPECT_EQ(RowText(s, 8, 11, 5), "\xB3 \x1E \x82");
  EXPECT_EQ(AttrAt(s, 8, 11), 19);
  EXPECT_EQ(AttrAt(s, 8, 13), 31) << "a triangle is no frame character";
  EXPECT_EQ(AttrAt(s, 8, 15), 31);
}

TEST_F(HelpCompiler, RefusesScreensThatDoNotFitOrCannotBeRead) {
  // This rectangle holds 2 rows of 10 cells. The framed one below loses a cell on each side,
  // leaving 1 row of 8, which is why 9 characters or 2 rows are already too many for it.
  const std::string head = "name: X\nrectangle: 3 1 4 10\n";
  const std::string framed = "name: X\nrectangle: 3 1 5 10\nframe: single\n";
  struct Bad {
    std::string source;
    std::string message;
  };
  const std::vector<Bad> cases = {
      {head + "%%\n12345678901\n", "11 characters wide; 10 fit"},
      {head + "%%\na\nb\nc\n", "3 rows do not fit"},
      {framed + "%%\n123456789\n", "9 characters wide; 8 fit"},
      {framed + "%%\na\nb\n", "2 rows do not fit"},
      {"name: X\nrectangle: 1 1 2 10\n%%\n", "a number from 2 to 25"},
      {"name: X\nrectangle: 3 1 4 81\n%%\n", "a number from 1 to 80"},
      {"name: X\nrectangle: 5 1 4 10\n%%\n", "above or left"},
      {"name: TOOLONGNAME\nrectangle: 3 1 4 10\n%%\n", "1 to 8 characters"},
      {"rectangle: 3 1 4 10\n%%\n", "no name"},
      {head + "a\n", "expected \"key: value\""},
      {head + "%%\n\xE4\xB8\xAD\n", "has no code page 437 character"},
      {head + "%%\n{open\n", "not closed"},
      {head + "%%\n\tx\n", "tabs"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.source);
    // An existing file shows that a refusal also removes the earlier library, so that nothing goes
    // on using it by mistake.
    WriteFileBytes(dir.File("OUT.ALB"), "an old library");
    EXPECT_NE(Compile({c.source}), 0);
    EXPECT_NE(Errors().find(c.message), std::string::npos) << Errors();
    EXPECT_FALSE(LibraryWritten()) << "no library, and no stale one either";
  }
}

TEST_F(HelpCompiler, RequiresEveryHelpScreenWhenAsked) {
  // Without the option a library of one screen is accepted; with it the compiler names a help
  // screen that has no source.
  const std::string one = "name: GENERAL3\nrectangle: 3 1 3 1\n%%\nx\n";
  EXPECT_EQ(Compile({one}), 0) << Errors();
  EXPECT_NE(Compile({one}, "--require-help"), 0);
  EXPECT_NE(Errors().find("no source for the help screen GENERAL1"), std::string::npos) << Errors();
  EXPECT_FALSE(LibraryWritten());
  // Names are compared without regard to case, so general3 clashes with GENERAL3.
  EXPECT_NE(Compile({one, "name: general3\nrectangle: 3 1 3 1\n%%\n"}), 0);
  EXPECT_NE(Errors().find("a second screen named general3"), std::string::npos) << Errors();
}

}  // namespace
}  // namespace albumist
