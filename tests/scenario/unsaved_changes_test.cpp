/*
 * Scripted keys bring the program to the commands that would drop the worksheet (exit, load and
 * clear) and check what it asks while edits are unsaved. Most scenarios start from a one-line
 * album file, usually with an edit typed over it. Keys are only queued until Run plays them, so a
 * scenario is prepared first and judged afterwards by the screen, the program's state and the
 * saved file. A script that ends inside a dialog leaves it up to be read, and keys left unread
 * show that the program ended before them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::Scenario;
using testing::WriteFileBytes;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

// ALBUM.Stm with one line, "Penny Black", as the program saves it.
std::string AlbumBytes() {
  Scenario make;
  make.Type("1" + kEnter).Key(scan::kRight).Type("Penny Black" + kEnter);
  make.SaveAs("ALBUM");
  make.Run();
  return ReadFileBytes(make.dir.path() / "ALBUM.Stm");
}

// ALBUM.Stm loaded, and its line's description typed over when `edit`.
void LoadAlbum(Scenario& sc, bool edit) {
  // The file has to be on disk before the caller's Run, because the load queued next reads it
  // then. Nothing runs sc here, so callers can append more keys.
  WriteFileBytes(sc.dir.path() / "ALBUM.Stm", AlbumBytes());
  sc.LoadFrom("ALBUM");
  if (edit) sc.Key(scan::kRight).Type("Edited" + kEnter);
}

std::string SavedDescription(const Scenario& sc) {
  return ReadFileBytes(sc.dir.path() / "ALBUM.Stm").substr(2 * 128 + 8, 20);
}

struct CommandCase {
  const char* name;
  void (*start)(Scenario&);
};

// Each entry stops where the command has just been chosen, so a test can append its own answer to
// the question.
const CommandCase kCommands[] = {
    {"Exit", [](Scenario& sc) { sc.Raw(kEsc); }},
    {"Load", [](Scenario& sc) { sc.Alt('F').Type("L" + kEnter); }},
    {"New / Clear", [](Scenario& sc) { sc.Alt('F').Type("N" + kEnter); }},
};

TEST(UnsavedChanges, TheCommandsThatWouldLoseChangesAskToSaveThemFirst) {
  for (const CommandCase& c : kCommands) {
    Scenario sc;
    LoadAlbum(sc, true);
    c.start(sc);
    sc.Type("x").Raw(kEnter);  // not answers: the question stays
    sc.Run();                  // the script runs dry with the question up
    // Columns 22 to 59 are 38 characters: the 32 of the question and 6 blanks.
    EXPECT_EQ(sc.Row(9, 22, 59), "Save changes to ALBUM.Stm first?      ") << c.name;
    EXPECT_EQ(sc.Row(12, 22, 44), "Press [Y]es or [N]o ──►") << c.name;
    EXPECT_EQ(sc.Row(14, 22, 36), "[Esc] = Cancel]") << c.name;
  }
}

TEST(UnsavedChanges, EscCancelsTheCommandAndKeepsTheChanges) {
  for (const CommandCase& c : kCommands) {
    Scenario sc;
    LoadAlbum(sc, true);
    c.start(sc);
    sc.Raw(kEsc);
    sc.Key(scan::kLeft);  // the worksheet answers keys again
    sc.Run();
    EXPECT_EQ(sc.Row(3, 74, 78), "Ready") << c.name;
    EXPECT_EQ(sc.RawRow(6, 11, 30), "Edited              ") << c.name;
    EXPECT_EQ(sc.program->state.currentFileName, "ALBUM") << c.name;
    EXPECT_TRUE(sc.program->sheet.Changed()) << c.name;
    EXPECT_EQ(SavedDescription(sc), "Penny Black         ") << c.name;
  }
}

TEST(UnsavedChanges, NCarriesTheCommandOutWithoutSaving) {
  Scenario exit;
  LoadAlbum(exit, true);
  // Small "n" here and capital "N" below cover both cases of the answer.
  exit.Raw(kEsc).Type("n").Type("zzz");
  exit.Run();
  EXPECT_EQ(exit.platform.PendingScript(), 3u);  // the program ended at "n"
  EXPECT_EQ(SavedDescription(exit), "Penny Black         ");

  Scenario clear;
  LoadAlbum(clear, true);
  clear.Alt('F').Type("N" + kEnter).Type("N");
  clear.Run();
  EXPECT_FALSE(clear.program->sheet[1].IsUsed());
  EXPECT_EQ(clear.program->state.currentFileName, "");
  EXPECT_EQ(SavedDescription(clear), "Penny Black         ");

  Scenario load;
  LoadAlbum(load, true);
  load.Alt('F').Type("L" + kEnter).Type("N");
  load.Raw(kEnter);  // at the file prompt: ALBUM again, the file as it was saved
  // The script answers the file prompt, so the prompt is gone when Run returns. It is looked for
  // before each key instead, and the flag stays true once it has been seen.
  bool prompted = false;
  load.platform.beforeKey = [&] {
    prompted = prompted || load.Row(9, 22, 37) == "Load which file?";
  };
  load.Run();
  EXPECT_TRUE(prompted);
  EXPECT_EQ(load.RawRow(6, 11, 30), "Penny Black         ");
  EXPECT_FALSE(load.program->sheet.Changed());
}

TEST(UnsavedChanges, YSavesIntoTheWorksheetsFileThenCarriesTheCommandOut) {
  Scenario exit;
  LoadAlbum(exit, true);
  exit.Raw(kEsc).Type("y").Type("zzz");
  exit.Run();
  EXPECT_EQ(exit.platform.PendingScript(), 3u);
  EXPECT_EQ(SavedDescription(exit), "Edited              ");

  Scenario clear;
  LoadAlbum(clear, true);
  clear.Alt('F').Type("N" + kEnter).Type("Y");
  clear.Run();
  EXPECT_EQ(SavedDescription(clear), "Edited              ");
  EXPECT_FALSE(clear.program->sheet[1].IsUsed());

  Scenario load;
  LoadAlbum(load, true);
  load.Alt('F').Type("L" + kEnter).Type("Y");
  // No key answers the file prompt this time, so it is still up after Run and can be read
  // directly.
  load.Run();
  EXPECT_EQ(SavedDescription(load), "Edited              ");
  EXPECT_EQ(load.Row(9, 22, 37), "Load which file?");
}

TEST(UnsavedChanges, AWorksheetWithoutANameIsSavedUnderTheNameAskedFor) {
  Scenario named;
  named.Type("1" + kEnter);  // a change, no name yet
  named.Raw(kEsc);
  named.Run();
  // With no file name to show, the question is 19 characters long and 19 blanks fill the same 38
  // columns.
  EXPECT_EQ(named.Row(9, 22, 59), "Save changes first?" + std::string(19, ' '));

  Scenario saved;
  saved.Type("1" + kEnter).Key(scan::kRight).Type("Basel Dove" + kEnter);
  saved.Raw(kEsc).Type("Y").Key(scan::kCtrlHome).Type("NEW" + kEnter).Type("zzz");
  saved.Run();
  EXPECT_EQ(saved.platform.PendingScript(), 3u);  // saved, then ended
  EXPECT_EQ(ReadFileBytes(saved.dir.path() / "NEW.Stm").substr(2 * 128 + 8, 20),
            "Basel Dove          ");

  // Esc at the name prompt: nothing saved, and the program goes on.
  Scenario cancelled;
  cancelled.Type("1" + kEnter);
  // The first Esc asks to exit, "Y" leads to the name prompt, and the second Esc gives that prompt
  // up.
  cancelled.Raw(kEsc).Type("Y").Raw(kEsc).Key(scan::kLeft);
  cancelled.Run();
  EXPECT_EQ(cancelled.Row(3, 74, 78), "Ready");
  EXPECT_TRUE(cancelled.program->sheet.Changed());
}

TEST(UnsavedChanges, WithNothingChangedTheDialogsAreAsBefore) {
  Scenario exit;
  LoadAlbum(exit, false);
  exit.Raw(kEsc);
  exit.Run();
  EXPECT_EQ(exit.Row(9, 22, 59), "Exit to DOS?  Are you sure?" + std::string(11, ' '));
  EXPECT_EQ(exit.Row(12, 22, 44), "Press [Y]es or [N]o ──►");
  // The border fills columns 20 to 60, 1 + 39 + 1 = 41 bytes, with no break at columns 22 to 36,
  // where the unsaved-changes question has its Esc text. RawRow compares the screen's own bytes.
  EXPECT_EQ(exit.RawRow(14, 20, 60), "\xC0" + std::string(39, '\xC4') + "\xD9");  // no hint

  Scenario clear;
  LoadAlbum(clear, false);
  clear.Alt('F').Type("N" + kEnter);
  clear.Run();
  EXPECT_EQ(clear.Row(9, 22, 52), "Clear worksheet?  Are you sure?");

  // Saved, or undone back to the file: unchanged again.
  Scenario undone;
  LoadAlbum(undone, true);
  // Undoing the one edit brings back the plain exit question, so having edited is not enough to
  // count as changed.
  undone.Alt('U').Raw(kEsc);
  undone.Run();
  EXPECT_EQ(undone.Row(9, 22, 48), "Exit to DOS?  Are you sure?");

  Scenario load;
  LoadAlbum(load, false);
  load.Alt('F').Type("L" + kEnter);
  load.Run();
  EXPECT_EQ(load.Row(9, 22, 37), "Load which file?");
}

}  // namespace
}  // namespace albumist
