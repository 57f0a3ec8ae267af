// The files and reports code says what it left to draw and the main loop draws it: none of it
// calls the worksheet's drawing code itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The worksheet's screen drawing: the frame, the headings, the window, its lines, the cell line
// and the cell highlight, and the redraw the main loop does after a command.
const std::regex kDrawingCall(
    R"(\b(DrawScreenFrame|DrawHeadings|DrawTotalsLine|RedrawWindow|DrawLine|DrawLineAt|)"
    R"(ShowCellLine|HighlightCell|UnhighlightCell|DrawAgain)\s*\()");

// "file:line: call" for every drawing call in `text`; comments are not calls.
std::vector<std::string> DrawingCalls(const std::string& name, const std::string& text) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    const std::string code = line.substr(0, line.find("//"));
    std::smatch m;
    if (std::regex_search(code, m, kDrawingCall))
      found.push_back(name + ":" + std::to_string(n) + ": " + m[1].str());
  }
  return found;
}

TEST(WorksheetDrawing, FilesAndReportsLeaveItToTheMainLoop) {
  const fs::path src = fs::path(ALBUMIST_SOURCE_DIR) / "src";
  std::vector<std::string> found;
  int read = 0;
  for (const char* folder : {"files", "reports"}) {
    for (const auto& entry : fs::directory_iterator(src / folder)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      ++read;
      for (auto& f : DrawingCalls(entry.path().filename().string(), text.str())) found.push_back(f);
    }
  }
  EXPECT_GT(read, 10) << "the source folders were not found";
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(WorksheetDrawing, TheCheckSeesACallAndPassesOverComments) {
  EXPECT_EQ(DrawingCalls("a.cpp", "  x = 1;\n  RedrawWindow(p);\n").size(), 1u);
  EXPECT_EQ(DrawingCalls("a.cpp", "  ShowCellLine (p);").size(), 1u);
  EXPECT_TRUE(DrawingCalls("a.cpp", "  // ShowCellLine(p) is the main loop's").empty());
  EXPECT_TRUE(DrawingCalls("a.cpp", "  DrawLineText(p);  RedrawWindowsNot();").empty());
}

}  // namespace
