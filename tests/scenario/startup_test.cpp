#include <gtest/gtest.h>

#include "model/default_configuration.h"
#include "platform/keys.h"
#include "support/scenario.h"
#include "ui/help_viewer.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

using testing::Scenario;

TEST(StartUp, RefusesToRunWithoutTheScreenLibrary) {
  Scenario sc(/*withLibrary=*/false);
  sc.Type("x");  // never read: the program ends without waiting for a key
  EXPECT_EQ(sc.Run(), 1);
  EXPECT_EQ(sc.Row(9, 22, 57), "Albumist.Alb not on drive/directory.");
  EXPECT_EQ(sc.Row(12, 22, 48), "Can't continue.  Ending . .");
  EXPECT_EQ(sc.program->screen.cursor.row, 22);
  EXPECT_EQ(sc.program->screen.cursor.col, 1);
  EXPECT_EQ(sc.platform.keysRead, 0);
}

TEST(StartUp, TellsOnStandardErrorWhereItLookedForTheScreenLibrary) {
  Scenario sc(/*withLibrary=*/false);
  sc.platform.libraryFolders = {"/opt/albumist/home", "", "/usr/share/albumist"};
  EXPECT_EQ(sc.Run(), 1);
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(sc.platform.toldUser,
            std::vector<std::string>{"the screen library ALBUMIST.ALB is in none of " + here +
                                     ", /opt/albumist/home, /usr/share/albumist; set "
                                     "ALBUMIST_HOME to the folder that holds it"});
}

TEST(StartUp, FindsTheLibraryWhateverItsLetterCase) {
  Scenario sc(/*withLibrary=*/false);
  testing::InstallScreenLibrary(sc.dir.path());
  std::filesystem::rename(sc.dir.path() / "ALBUMIST.ALB", sc.dir.path() / "Albumist.alb");
  EXPECT_EQ(sc.Run(), 0);
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
}

TEST(StartUp, LooksForTheLibraryInThePlatformsFoldersAfterTheCurrentOne) {
  Scenario sc(/*withLibrary=*/false);
  const auto empty = sc.dir.path() / "empty";
  const auto data = sc.dir.path() / "share";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(data);
  testing::InstallScreenLibrary(data);
  sc.platform.libraryFolders = {"", empty.string(), data.string() + "/"};
  sc.Key(scan::kF1).Type("\x1b");  // the help, read from the library found there
  EXPECT_EQ(sc.Run(), 0);
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
  EXPECT_EQ(FindScreenLibrary(sc.program->screen), (data / "ALBUMIST.ALB").string());
  // One in the current folder comes first.
  testing::InstallScreenLibrary(sc.dir.path());
  EXPECT_EQ(FindScreenLibrary(sc.program->screen), "ALBUMIST.ALB");
}

// A worksheet file with one line whose catalogue number names it.
void WriteTaggedWorksheet(const std::filesystem::path& path, const std::string& tag) {
  SettingsRecord settings;
  PrinterRecord printer;
  DefaultConfiguration(settings, printer);
  StampRecord line;
  line.setCatalogNo(tag);
  line.setDescription("from command line");
  testing::WriteFileBytes(path, std::string(settings.bytes.begin(), settings.bytes.end()) +
                                    std::string(printer.bytes.begin(), printer.bytes.end()) +
                                    std::string(line.bytes.begin(), line.bytes.end()));
}

TEST(StartUp, LoadsTheWorksheetNamedOnTheCommandLine) {
  struct Case {
    std::string given;
    std::string path, name;
  };
  const Case cases[] = {
      {"STAMPS", "", "STAMPS"},
      {"stamps.stm", "", "STAMPS"},  // a DOS-sized name in capitals, as typed in the prompt
      {"STAMPS.Stm", "", "STAMPS"},
      {"album/MINT", "album/", "MINT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Scenario sc;
    std::filesystem::create_directories(sc.dir.path() / "album");
    WriteTaggedWorksheet(sc.dir.path() / "STAMPS.Stm", "STAMPS");
    WriteTaggedWorksheet(sc.dir.path() / "album" / "MINT.Stm", "MINT");
    sc.platform.startFile = c.given;
    sc.Run();
    EXPECT_EQ(sc.program->state.currentFilePath, c.path);
    EXPECT_EQ(sc.program->state.currentFileName, c.name);
    EXPECT_EQ(
        std::string(sc.program->sheet[1].catalogNo()).find(c.path.empty() ? "STAMPS" : "MINT"), 0u);
    EXPECT_NE(sc.Row(6).find("from command line"), std::string::npos) << sc.Row(6);
  }
}

TEST(StartUp, AMissingStartFileIsReportedAsFileLoadWouldThenItsPromptComes) {
  Scenario sc;
  WriteTaggedWorksheet(sc.dir.path() / "STAMPS.Stm", "STAMPS");
  sc.platform.startFile = "NOSUCH";
  std::vector<std::string> shots;
  sc.platform.beforeKey = [&] { shots.push_back(sc.Picture()); };
  sc.Type(" ");         // a key on the notice: the prompt comes, as in File / Load
  sc.Type("STAMPS\r");  // the name typed there
  sc.Run();
  ASSERT_GE(shots.size(), 2u);
  EXPECT_NE(shots[0].find("NOSUCH.Stm wasn't found."), std::string::npos) << shots[0];
  EXPECT_NE(shots[1].find("Load which file?"), std::string::npos) << shots[1];
  EXPECT_EQ(sc.program->state.currentFileName, "STAMPS");
  EXPECT_EQ(std::string(sc.program->sheet[1].catalogNo()).find("STAMPS"), 0u);
}

struct SchemeCase {
  int displayType;
  std::string tail;
  Attributes expected;
};

TEST(StartUp, ChoosesTheColourSchemeFromTheDisplayAndTheSwitch) {
  const SchemeCase cases[] = {
      {7, "", {26, 19, 1, 112, 192}},
      {7, "/M", {15, 15, 0, 112, 192}},
      {7, "data xyz/mono", {15, 15, 0, 112, 192}},  // "/m" inside a longer word counts
      {7, "/X", {26, 19, 1, 112, 192}},
      {1, "", {15, 15, 0, 112, 240}},
      {2, "/M", {15, 15, 0, 112, 240}},
  };
  for (const auto& c : cases) {
    Scenario sc;
    sc.platform.displayType = c.displayType;
    sc.platform.commandTail = c.tail;
    sc.Run();
    const Attributes& a = sc.program->screen.attrs;
    SCOPED_TRACE("display " + std::to_string(c.displayType) + " tail '" + c.tail + "'");
    EXPECT_EQ(a.normalAttr, c.expected.normalAttr);
    EXPECT_EQ(a.frameAttr, c.expected.frameAttr);
    EXPECT_EQ(a.backColour, c.expected.backColour);
    EXPECT_EQ(a.highlightAttr, c.expected.highlightAttr);
    EXPECT_EQ(a.alertAttr, c.expected.alertAttr);
    EXPECT_EQ(sc.Attr(3, 74), c.expected.frameAttr);
  }
}

TEST(StartUp, ProgramStateStartsAtItsInitialValues) {
  Scenario sc;
  sc.Run();
  const ProgramState& st = sc.program->state;
  EXPECT_EQ(sc.program->StampCount(), 100);
  EXPECT_EQ(st.printerDevice, "LPT1:BIN");
  EXPECT_EQ(st.currentLine, 1);
  EXPECT_EQ(st.topLine, 1);
  EXPECT_EQ(st.currentColumn, Column::kCatalogNumber);
  EXPECT_EQ(st.firstPaneColumn, Column::kCatalogNumber);
  EXPECT_EQ(st.currentMenu, 1);
  EXPECT_EQ(st.escapeKey, chr::kEsc);
  std::string expected;
  for (int c = 1; c <= 31; ++c)
    if (c != 8 && c != 13) expected += static_cast<char>(c);
  EXPECT_EQ(st.controlChars, expected);
  EXPECT_EQ(sc.program->sheet.UpperBound(), 103);
}

TEST(MainLoop, EscAsksBeforeExitingAndOnlyYOrNAnswers) {
  Scenario sc;
  sc.Raw("\x1b").Raw("\r").Raw("\x1b").Type("x");
  EXPECT_EQ(sc.Run(), 0);  // the script ran dry with the question still up
  EXPECT_EQ(sc.Row(9, 22, 48), "Exit to DOS?  Are you sure?");
  EXPECT_EQ(sc.Row(12, 22, 44), "Press [Y]es or [N]o ──►");

  Scenario no;
  no.Raw("\x1b").Type("n");
  no.Run();
  EXPECT_EQ(no.Row(3, 74, 78), "Ready");
  EXPECT_EQ(no.Row(9, 2, 30), std::string(29, ' '));  // the box is gone, the window is back
  EXPECT_EQ(no.Row(9, 31, 31), "│");

  Scenario yes;
  yes.Raw("\x1b").Type("y").Type("zzz");
  EXPECT_EQ(yes.Run(), 0);
  EXPECT_EQ(yes.platform.PendingScript(), 3u);  // the program ended at "y"
  EXPECT_EQ(yes.Row(9), std::string(80, ' '));
}

TEST(MainLoop, ClearWorksheetEmptiesItAndForgetsTheFileName) {
  Scenario sc;
  sc.program->state.currentFileName = "STAMPS";
  sc.Type("12").Key(scan::kDown);  // a catalogue number on line 1
  sc.Alt('F').Type("N\r").Type("y");
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].catalogNo()[0], '\0');
  EXPECT_TRUE(sc.program->state.currentFileName.empty());
  EXPECT_EQ(sc.program->state.currentLine, 1);
}

TEST(MainLoop, UnknownKeysAreIgnored) {
  Scenario sc;
  sc.Key(scan::kF10).Key(99).Raw("\r").Alt('Z');
  sc.Run();
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
  EXPECT_EQ(sc.program->state.currentLine, 1);
  EXPECT_EQ(sc.program->state.currentColumn, Column::kCatalogNumber);
  EXPECT_EQ(FindLastUsedLine(sc.program->sheet), 0);
  EXPECT_EQ(sc.platform.beeps, 0);
}

TEST(MainLoop, TypeMenuSetsTheTypeWithoutMakingTheLineUsed) {
  Scenario sc;
  sc.Alt('T').Type("S").Raw("\r");  // "S" moves to item 2, "Sheet"
  sc.Run();
  const StampRecord& r = sc.program->sheet[1];
  EXPECT_EQ(r.stampType(), "Sheet          ");
  EXPECT_FALSE(r.IsUsed());
}

// The cell line shows the cell the menu has just set, not the text it had before.
TEST(MainLoop, TypeAndConditionMenusRenewTheCellLine) {
  struct Case {
    const char* what;
    int rights;  // from column 1 to the column under test
    char menu;
    std::string choice;
    std::string shown;
  } cases[] = {
      {"Type on column 9", 8, 'T', "S\r", "Sheet"},
      {"Condition on column 10", 9, 'C', "\r", "Mint Fine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario sc;
    for (int i = 0; i < c.rights; ++i) sc.Key(scan::kRight);
    sc.Alt(c.menu).Type(c.choice);
    sc.Run();
    std::string expected = c.shown;
    expected.resize(40, ' ');
    EXPECT_EQ(sc.Row(2, 9, 48), expected);
  }
}

}  // namespace
}  // namespace albumist

namespace albumist {
namespace {

using testing::Scenario;

TEST(MainLoop, SlashReopensTheMenuUsedLastAndTabPagesLikeCtrlRight) {
  Scenario sc;
  sc.Alt('O').Raw("\x1b");  // Options, left with Esc: the menu stays the one used last
  sc.Type("/");
  sc.Run();
  EXPECT_EQ(sc.program->state.currentMenu, 6);
  EXPECT_EQ(sc.Row(3, 61, 78), "Load Configuration");

  Scenario esc;
  esc.Alt('O').Raw("\x1b").Raw("\x1b").Type("n").Type("/");
  esc.Run();
  EXPECT_EQ(esc.program->state.currentMenu, 1);  // Esc at the worksheet goes through File
  EXPECT_EQ(esc.Row(3, 27, 35), "Load File");

  Scenario tab;
  tab.Type("\t");
  tab.Run();
  EXPECT_EQ(tab.program->state.currentColumn, Column::kNumberOwned);
  EXPECT_EQ(tab.program->state.firstPaneColumn, Column::kNumberOwned);
}

// The configuration file of the folder, with its own number of lines.
void WriteConfiguration(const std::filesystem::path& folder, int stampCount) {
  Scenario probe;  // a program whose start-up wrote a new configuration file
  probe.Run();
  std::string bytes = testing::ReadFileBytes("Albumist.Stm");
  ASSERT_EQ(bytes.size(), 256u);
  bytes[7] = static_cast<char>(stampCount & 0xFF);
  bytes[8] = static_cast<char>(stampCount >> 8);
  testing::WriteFileBytes(folder / "Albumist.Stm", bytes);
}

TEST(StartUp, AConfiguredSizeTakesEffectAtTheNextNewWorksheet) {
  Scenario sc;
  WriteConfiguration(sc.dir.path(), 500);
  sc.Run();
  EXPECT_EQ(sc.program->StampCount(), 500);
  EXPECT_EQ(sc.program->sheet.LastLine(),
            100);  // the worksheet made before the load keeps its size

  Scenario cleared;
  WriteConfiguration(cleared.dir.path(), 500);
  cleared.Alt('F').Type("N\r").Type("Y");
  cleared.Run();
  EXPECT_EQ(cleared.program->sheet.LastLine(), 500);
}

TEST(StartUp, ARestartLeavesAnEmptyWorksheetOfTheConfiguredSize) {
  Scenario sc;
  WriteConfiguration(sc.dir.path(), 300);
  // A line typed, then a load whose first read fails for good: the fatal path restarts.
  sc.Type("7\r").Key(scan::kRight).Type("Penny Black\r");
  testing::WriteFileBytes(
      sc.dir.path() / "BAD.Stm",
      testing::ReadFileBytes(sc.dir.path() / "Albumist.Stm") + std::string(128 * 2, 'x'));
  // The first read (the settings record) succeeds; the lines cannot be read.
  sc.platform.faults.Fail("read", 57, 1, 1000, "BAD.Stm");
  sc.Alt('F').Raw("\r").Type("N");  // load without saving the typed line
  sc.Type("BAD\r");
  sc.Type("Q").Type("x");  // Quit at the device error, a key at the fatal line
  sc.Run();
  EXPECT_EQ(FindLastUsedLine(sc.program->sheet), 0);
  EXPECT_EQ(sc.program->sheet.LastLine(), 300);
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
  EXPECT_EQ(sc.program->state.currentFileName, "BAD");  // the file name survives a restart
}

}  // namespace
}  // namespace albumist

namespace albumist {
namespace {

TEST(MainLoop, APastedSlashOrTabIsTextForTheCell) {
  testing::Scenario sc;
  sc.platform.PushPaste("/12\r");
  sc.Key(scan::kRight);
  sc.platform.PushPaste("\tJenny\r");
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].catalogNo(), "     /12");
  EXPECT_EQ(sc.program->sheet[1].description(),
            "Jenny               ");  // Tab typed blanks, trimmed
  EXPECT_EQ(sc.program->state.currentMenu, 1);
  EXPECT_EQ(sc.program->state.currentColumn,
            Column::kDescription);  // the Tab did not page the pane

  testing::Scenario typed;  // the same keys typed still open the menu bar
  typed.Type("/");
  typed.Run();
  EXPECT_EQ(typed.Row(3, 27, 35), "Load File");
}

}  // namespace
}  // namespace albumist

namespace albumist {
namespace {

TEST(StartUp, AnUnreadableConfigurationDoesNotRestartForEver) {
  testing::Scenario sc;
  WriteConfiguration(sc.dir.path(), 100);
  sc.platform.faults.Fail("open", 70, 0, 1000, "Albumist.Stm");  // unreadable for good
  sc.Type("Q").Type("x");  // Quit at the error line, a key at the fatal line
  sc.Type("7\r");          // then the worksheet takes a catalogue number
  sc.Run();
  EXPECT_EQ(sc.Row(3, 74, 78), "Ready");
  EXPECT_EQ(sc.program->sheet[1].catalogNo(), "       7");
  EXPECT_EQ(sc.program->StampCount(), 100);
}

}  // namespace
}  // namespace albumist
