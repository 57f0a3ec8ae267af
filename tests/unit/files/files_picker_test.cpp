#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "files/configuration.h"
#include "files/worksheet_file.h"
#include "model/default_configuration.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "unit/files/files_fixture.h"
#include "worksheet/redraw.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::FilesFixture;
using testing::WriteFileBytes;

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A worksheet file whose first line's catalogue number tells which file was loaded.
void WriteWorksheet(const fs::path& path, const std::string& tag) {
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  StampRecord r;
  r.setCatalogNo(tag);
  r.setDescription("picked");
  WriteFileBytes(path, std::string(s.bytes.begin(), s.bytes.end()) +
                           std::string(pr.bytes.begin(), pr.bytes.end()) +
                           std::string(r.bytes.begin(), r.bytes.end()));
}

class FilesPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sixteen worksheets in mixed letter case, written out of order, and some that do not match.
    for (int i = 16; i >= 1; --i) {
      std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      std::string name = (i % 2 ? "S" : "s") + n + (i % 3 ? ".Stm" : ".STM");
      WriteWorksheet(f.dir.path() / name, "S" + n);
    }
    WriteFileBytes(f.dir.path() / "notes.txt", "n");
    fs::create_directories(f.dir.path() / "dir.stm");
    fs::create_directories(f.dir.path() / "Album_Data");
    WriteWorksheet(f.dir.path() / "Album_Data" / "Mixed.stm", "MIXED");
    f.platform.beforeKey = [this] {
      std::string picture;
      for (int r = 9; r <= 22; ++r) picture += RowText(f.p().screen, r) + "\n";
      shots.push_back(picture);
    };
  }
  // Screen row 9..22 of a snapshot.
  static std::string Row(const std::string& shot, int row) {
    return shot.substr(static_cast<std::size_t>((row - 9) * 81), 80);
  }
  // Entry text at grid row r (0-2) and grid column k (0-4) of a snapshot.
  static std::string Cell(const std::string& shot, int r, int k) {
    return Row(shot, 19 + r).substr(static_cast<std::size_t>(3 + 15 * k), 12);
  }
  std::string Cwd() const { return Upper(fs::current_path().string()) + "/"; }
  void OpenList() { f.Key(scan::kF2).Type("\r\r"); }

  FilesFixture f;
  std::vector<std::string> shots;
};

TEST_F(FilesPicker, ListsSortedAndAcceptsWithEnter) {
  OpenList();
  f.Key(scan::kDown).Key(scan::kDown).Type("x");    // a letter puts the highlight back on top
  f.Key(scan::kDown).Key(scan::kRight).Type("\r");  // entry 5
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  ASSERT_GE(shots.size(), 4u);
  const std::string& list = shots[3];
  EXPECT_NE(Row(list, 15).find(" Directory of: "), std::string::npos);
  EXPECT_EQ(Row(list, 16).substr(2, 7 + fs::current_path().string().size()),
            " Path: " + fs::current_path().string());
  EXPECT_EQ(Row(list, 17).substr(2, 12), "Files: *.Stm");
  EXPECT_EQ(Row(list, 18)[2], '\xB0');  // the page bar
  EXPECT_NE(Row(list, 18).find("\x1b Page \x1a"), std::string::npos);
  EXPECT_EQ(Row(list, 22).substr(2, 62),
            " 16 File(s) Cursor Keys/Mouse=Find it <cr>/Double Click=Accept");
  EXPECT_EQ(Row(list, 22).substr(66, 12), "[Esc]=Cancel");
  EXPECT_EQ(Cell(list, 0, 0), "S01.Stm     ");
  EXPECT_EQ(Cell(list, 1, 0), "s02.Stm     ");
  EXPECT_EQ(Cell(list, 2, 0), "S03.STM     ");
  EXPECT_EQ(Cell(list, 0, 1), "s04.Stm     ");
  EXPECT_EQ(Cell(list, 2, 4), "S15.STM     ");
  EXPECT_EQ(AttrAt(f.p().screen, 19, 4), 15);
  EXPECT_EQ(f.p().state.currentFileName, "S05");
  EXPECT_EQ(f.p().state.currentFilePath, Cwd());
  EXPECT_EQ(f.p().sheet[1].catalogNo(), "S05     ");
  EXPECT_EQ(f.platform.PendingScript(), 0u);
}

TEST_F(FilesPicker, PagesWithThePageBarAndAcceptsADoubleClick) {
  OpenList();
  f.platform.PushMouse(60, 18, 1);  // right of column 40: the next page, entry 16 alone
  f.platform.PushMouse(60, 18, 0);
  f.Type("?");
  f.platform.PushMouse(60, 18, 1);  // beyond the list: back to the start
  f.platform.PushMouse(60, 18, 0);
  f.Type("?");
  f.platform.PushMouse(20, 18, 1);  // left of column 40 on the first page stays there
  f.platform.PushMouse(20, 18, 0);
  f.Type("?");
  f.platform.PushTicks(20);
  f.platform.PushMouse(19, 20, 1);  // entry 5, a single click
  f.platform.PushMouse(19, 20, 0);
  f.Type("?");  // the view is drawn again with entry 1 highlighted
  f.platform.PushTicks(20);
  f.platform.PushMouse(34, 21, 1);  // entry 9, pressed twice within 8 ticks
  f.platform.PushMouse(34, 21, 0);
  f.platform.PushTicks(7);
  f.platform.PushMouse(34, 21, 1);
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  ASSERT_EQ(shots.size(), 7u);
  EXPECT_EQ(Cell(shots[3], 0, 0), "s16.Stm     ");
  EXPECT_EQ(Cell(shots[3], 1, 0), std::string(12, ' '));
  EXPECT_EQ(Cell(shots[4], 0, 0), "S01.Stm     ");
  EXPECT_EQ(Cell(shots[5], 0, 0), "S01.Stm     ");
  EXPECT_EQ(f.p().state.currentFileName, "S09");
  EXPECT_EQ(f.p().sheet[1].catalogNo(), "S09     ");
}

TEST_F(FilesPicker, FirstPressSoonAfterTheListAppearsIsADoubleClick) {
  OpenList();
  f.platform.PushMouse(4, 21, 1);  // entry 3 at once
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  EXPECT_EQ(f.p().state.currentFileName, "S03");
}

TEST_F(FilesPicker, ClickBelowTheLastEntrySelectsTheLastEntry) {
  OpenList();
  f.platform.PushMouse(60, 18, 1);  // page 2: entry 16 alone
  f.platform.PushMouse(60, 18, 0);
  f.platform.PushTicks(10);
  f.platform.PushMouse(50, 21, 1);  // an empty cell
  f.platform.PushMouse(50, 21, 0);
  f.Type("\r");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  EXPECT_EQ(f.p().state.currentFileName, "s16");  // as the file system spells it
}

TEST_F(FilesPicker, TakesTheMouseOnlyWhileItShows) {
  std::vector<bool> reporting;
  f.platform.beforeKey = [this, &reporting] { reporting.push_back(f.platform.mouseReporting); };
  f.Type("x");     // a letter in the name prompt
  OpenList();      // F2, the path, the pattern
  f.Type("\x1b");  // Esc in the list
  f.Type("\x1b");  // Esc in the name prompt
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  EXPECT_EQ(reporting, (std::vector<bool>{false, false, true, true, true, false}));
  EXPECT_FALSE(f.platform.mouseReporting);
}

// Names longer than a cell, and names beyond ASCII: shown in code page 437, a long one cut with a
// mark; picking one opens the real file, and File / Save offers its whole name and writes back
// into it.
TEST(FilesPickerLongNames, ShowsMarksOpensAndSavesBackIntoTheSameFile) {
  FilesFixture f;
  for (auto& entry : fs::directory_iterator(f.dir.path())) fs::remove_all(entry.path());
  WriteWorksheet(f.dir.path() / "my_collection.Stm", "LONG1");
  WriteWorksheet(f.dir.path() / "my_collection_2.Stm", "LONG2");
  WriteWorksheet(f.dir.path() / "B\xC3\xA4r.Stm", "BAER");
  std::vector<std::string> rows;
  f.platform.beforeKey = [&] {
    std::string cells;
    for (int r = 19; r <= 21; ++r) cells += RowText(f.p().screen, r, 4, 12) + "|";
    rows.push_back(cells);
  };
  f.Key(scan::kF2).Type("\r\r");  // the list: Bär.Stm, my_collection.Stm, my_collection_2.Stm
  f.Key(scan::kDown).Key(scan::kDown).Type("\r");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[3], "B\x84r.Stm     |my_collecti\xAF|my_collecti\xAF|");
  EXPECT_EQ(f.p().state.currentFileName, "my_collection_2");
  EXPECT_EQ(f.p().sheet[1].catalogNo(), "LONG2   ");

  // File / Save: the whole name offered; Enter and Y write into that same file.
  std::vector<std::string> prompt;
  f.platform.beforeKey = [&] { prompt.push_back(RowText(f.p().screen, 12, 22, 34)); };
  f.p().sheet[1].setDescription("edited");
  f.Type("\r").Type("Y");
  SaveWorksheetFile(f.p());
  ASSERT_FALSE(prompt.empty());
  EXPECT_EQ(prompt[0], "my_collection_2" + std::string(15, ' ') + ".Stm");
  const std::string saved = testing::ReadFileBytes(f.dir.path() / "my_collection_2.Stm");
  EXPECT_NE(saved.find("edited"), std::string::npos);
  int stmFiles = 0;
  for (auto& entry : fs::directory_iterator(f.dir.path()))
    stmFiles += entry.path().extension() == ".Stm";
  EXPECT_EQ(stmFiles, 3);

  // The name beyond ASCII is picked and loaded under its real bytes.
  f.Key(scan::kF2).Type("\r\r\r");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  EXPECT_EQ(f.p().state.currentFileName, "B\xC3\xA4r");
  EXPECT_EQ(f.p().sheet[1].catalogNo(), "BAER    ");
}

TEST(CodePage437, Utf8NamesShowInCodePage437) {
  EXPECT_EQ(Utf8ToCp437("B\xC3\xA4r.Stm"), "B\x84r.Stm");
  EXPECT_EQ(Utf8ToCp437("Z\xC3\xBCrich \xE4\xB8\xAD \xFF"), "Z\x81rich ? ?");
  EXPECT_EQ(Utf8ToCp437("plain"), "plain");
}

TEST_F(FilesPicker, CancellingBringsTheNamePromptBack) {
  struct Case {
    const char* what;
    std::function<void()> cancel;
  };
  const Case cases[] = {
      {"right button", [this] { f.platform.PushMouse(30, 20, 2); }},
      {"Esc in the list", [this] { f.Type("\x1b"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shots.clear();
    OpenList();
    c.cancel();
    f.Type("\x1b");  // Esc in the name prompt ends the command
    DrawAgain(f.p(), LoadWorksheetFile(f.p()));
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(Row(shots.back(), 9).substr(21, 16), "Load which file?");
    EXPECT_EQ(Row(shots.back(), 12).substr(21, 8), std::string(8, ' '));
    EXPECT_EQ(f.p().state.currentFileName, "");
    EXPECT_EQ(f.p().state.currentFilePath, Cwd());
    EXPECT_EQ(f.p().sheet[1], StampRecord{});
    EXPECT_EQ(f.platform.PendingScript(), 0u);
  }
}

TEST_F(FilesPicker, ReportsAnEmptyListAndLetsThePathBeTypedInCapitals) {
  f.Key(scan::kF2).Type("\r").Key(scan::kCtrlHome).Type("*.xyz\r");
  // Back at the path: a folder of this one, typed in capitals.
  f.Key(scan::kCtrlHome).Type("album_data\r").Key(scan::kCtrlHome).Type("*.stm\r\r");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  auto noFiles = std::find_if(shots.begin(), shots.end(), [](const std::string& shot) {
    return shot.find("No files found on ") != std::string::npos;
  });
  ASSERT_NE(noFiles, shots.end());
  std::string expected = "No files found on " + Cwd().substr(0, 30) + ". Try Again or Press [Esc]";
  expected.resize(74, ' ');
  EXPECT_EQ(Row(*noFiles, 19).substr(3, 74), expected);
  EXPECT_EQ(f.p().state.currentFilePath, "ALBUM_DATA/");
  EXPECT_EQ(f.p().state.currentFileName, "Mixed");
  EXPECT_EQ(f.p().sheet[1].catalogNo(), "MIXED   ");
}

TEST_F(FilesPicker, OtherExtensionsStayInTheNameAndTestAsMissing) {
  f.Key(scan::kF2).Type("\r").Key(scan::kCtrlHome).Type("*.*\r");
  // Sorted: Album_Data is a folder and not listed; notes.txt comes before the S files.
  f.Type("\r");
  f.Type("\x1b");  // at "notes.txt.Stm wasn't found."
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  ASSERT_GE(shots.size(), 2u);
  EXPECT_EQ(Cell(shots[shots.size() - 2], 0, 0), "notes.txt   ");
  EXPECT_EQ(Cell(shots[shots.size() - 2], 1, 0), "S01.Stm     ");
  EXPECT_EQ(Row(shots.back(), 9).substr(21, 27), "notes.txt.Stm wasn't found.");
}

// Two worksheets whose names differ only in letter case: whichever is picked is the one loaded,
// and the save that follows replaces that one, never the other.
TEST(FilesPickerCase, ThePickedFileIsTheFileOpenedAndSaved) {
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    FilesFixture f;
    WriteWorksheet(f.dir.path() / "b1.Stm", "lower");
    WriteWorksheet(f.dir.path() / "B1.Stm", "UPPER");
    f.Key(scan::kF2).Type("\r\r");  // the path and the pattern as offered
    if (entry == 1) f.Key(scan::kDown);
    f.Type("\r");
    DrawAgain(f.p(), LoadWorksheetFile(f.p()));
    const std::string picked = f.p().state.currentFileName;
    ASSERT_TRUE(picked == "b1" || picked == "B1") << picked;
    const std::string other = picked == "b1" ? "B1" : "b1";
    EXPECT_EQ(f.p().sheet[1].catalogNo(), picked == "b1" ? "lower   " : "UPPER   ");
    const std::string untouched = testing::ReadFileBytes(f.dir.path() / (other + ".Stm"));

    f.p().sheet[1].setCatalogNo("saved");
    f.p().sheet.MarkUnsaved();
    EXPECT_TRUE(SaveChanges(f.p()));
    EXPECT_EQ(f.platform.PendingScript(), 0u);
    EXPECT_EQ(testing::ReadFileBytes(f.dir.path() / (other + ".Stm")), untouched);
    const std::string saved = testing::ReadFileBytes(f.dir.path() / (picked + ".Stm"));
    ASSERT_GE(saved.size(), 3u * 128);
    EXPECT_EQ(saved.substr(256, 5), "saved");
  }
}

}  // namespace
}  // namespace albumist

namespace albumist {
namespace {

TEST(FilesPickerDeepFolder, OffersTheCurrentFolderAsPointWhenItsPathIsTooLong) {
  testing::FilesFixture f;
  const fs::path deep = f.dir.path() / std::string(40, 'd') / std::string(40, 'e');
  fs::create_directories(deep);
  WriteWorksheet(deep / "Deep.stm", "DEEP");
  fs::current_path(deep);
  std::string pathLine;
  f.platform.beforeKey = [&] { pathLine = RowText(f.p().screen, 16, 3, 12); };
  f.Key(scan::kF2).Type("\r\r\r");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  EXPECT_EQ(pathLine, " Path: .    ");
  EXPECT_EQ(f.p().state.currentFilePath, "./");
  EXPECT_EQ(f.p().sheet[1].catalogNo(), "DEEP    ");
}

}  // namespace
}  // namespace albumist
