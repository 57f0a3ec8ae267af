// Saving through the whole program on real folders: what a save replaces keeps its permissions,
// owner, links and other names, its previous version stays as NAME.Stm.bak, and a save that
// cannot be made says why, keeps the worksheet and leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/error_recovery.h"
#include "platform/keys.h"
#include "support/scenario.h"
#include "support/shell.h"
#include "unit/reports/print_fixture.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::Scenario;
using testing::WriteFileBytes;

// The leading \xB3 is a literal of its own because a hex escape takes in every hex digit that
// follows: joined to "FILE", the F would become part of the escape. The D of "Disk" and the E of
// "Error" below would be swallowed the same way.
const std::string kBadName =
    "\xB3"
    "FILE Error.  Path error or can't find file.  Press a key to continue.";
const std::string kNotAFile =
    "\xB3"
    "FILE Error.  Not a file (folder, device or pipe).  Press a key to continue.";
const std::string kDiskFull =
    "\xB3"
    "Disk Error (Full or Too Many Files/Directory Entries). Press a key to continue.";
// The tests look for this text only to prove it absent: a refused save or start has to lead back
// to the worksheet without announcing a restart.
const std::string kRestartText = "I'll try to restart.";

// An error line as row 25 shows it.
std::string Line80(std::string text) {
  // The result is always 80 characters, so it can be compared with a whole row. kNotAFile has 76
  // characters and gains four blanks; kDiskFull has exactly 80 and comes back unchanged.
  text += std::string(40, ' ');
  text.resize(80, ' ');
  return text;
}

using testing::Shell;

// A directory iterator promises no order, so the names are sorted; callers compare the result with
// a literal list, which must be sorted too.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Temporary files of the writer, or the fixed name saves once used.
bool AnyTemporaryFile(const fs::path& folder) {
  // Subfolders are not entered, so a test that saves into one has to check that folder by itself.
  for (const std::string& name : Entries(folder))
    if (name.find(".albumist-") != std::string::npos) return true;
  return false;
}

// One used line: catalogue number and description.
Scenario& TypeLine(Scenario& sc, const std::string& catalogNo) {
  // Down and Ctrl-Home leave the cursor in the first column of the next line, so the helper can be
  // called again. It only queues keys; nothing happens until the scenario runs.
  return sc.Type(catalogNo + "\r")
      .Key(scan::kRight)
      .Type("Desc\r")
      .Key(scan::kDown)
      .Key(scan::kCtrlHome);
}

// A worksheet file of `lines` copies of one used line, saved by a program of its own.
std::string WorksheetOf(int lines, char tag) {
  // The file comes from a real save, so its two leading records are whatever the program itself
  // writes. Only the line count is patched and the line record repeated, which gives 256 + 128 *
  // lines bytes.
  Scenario maker;
  TypeLine(maker, std::string(1, tag) + "1");
  maker.SaveAs("MADE");
  maker.Run();
  const std::string one = ReadFileBytes(maker.dir.path() / "MADE.Stm");
  // Three records of 128 bytes: two that precede the lines, then the one typed line. The offsets
  // 256 and 128 below depend on this.
  EXPECT_EQ(one.size(), 3u * 128);
  std::string bytes = one.substr(0, 256);
  const int count = std::max(100, lines + 5);
  // The count is stored low byte first. For 600 lines it is 605, or 0x025D, so byte 7 gets 0x5D
  // and byte 8 gets 0x02.
  bytes[7] = static_cast<char>(count & 0xFF);  // stampCount, so that every line is loaded
  bytes[8] = static_cast<char>(count >> 8);
  for (int i = 0; i < lines; ++i) bytes += one.substr(256, 128);
  return bytes;
}

// Records what row 25 showed each time the program read a key.
struct ErrorLines {
  // The hook holds the address of this object, so the object must stay where it is and outlive the
  // run. Create it before Run, and note that it replaces any beforeKey set earlier.
  explicit ErrorLines(Scenario& sc) {
    sc.platform.beforeKey = [this, &sc] { rows.push_back(RowText(sc.program->screen, 25)); };
  }
  // Finds the text anywhere in a row, so part of a message is enough. Tests that need to know how
  // often a message appeared count whole rows with Line80 instead.
  bool Showed(const std::string& text) const {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> rows;
};

// Saves over an existing worksheet under two modes, so that a mode that merely matches the default
// for new files cannot pass both rounds.
TEST(FilesSafeSave, ReplacedWorksheetKeepsItsModeAndLeavesItsBackup) {
  for (fs::perms mode : {fs::perms(0600), fs::perms(0640)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Scenario sc;
    const std::string before = WorksheetOf(2, 'A');
    WriteFileBytes(sc.dir.path() / "PRIVATE.Stm", before);
    fs::permissions(sc.dir.path() / "PRIVATE.Stm", mode);
    // A planted link at the name saves once used, and a user's file of that kind for another name.
    WriteFileBytes(sc.dir.path() / "victim", "victim");
    // Writing to this name would follow the link and overwrite "victim", which is why the contents
    // of "victim" are checked after the save.
    fs::create_symlink(sc.dir.path() / "victim", sc.dir.path() / "PRIVATE.Stm.tmp");
    WriteFileBytes(sc.dir.path() / "NOTES.Stm.tmp", "notes");
    TypeLine(sc, "Z1");
    // "Y" agrees to replace the file. NOTES.Stm does not exist yet, so the next save asks nothing
    // and gets no answer queued.
    sc.SaveAs("PRIVATE").Type("Y");
    sc.SaveAs("NOTES");
    sc.Run();

    const std::string after = ReadFileBytes(sc.dir.path() / "PRIVATE.Stm");
    EXPECT_NE(after, before);
    // Offset 256 is the first line record, which opens with the catalogue number set right in
    // eight characters.
    EXPECT_EQ(after.substr(256, 8), "      Z1") << sc.Picture();
    EXPECT_EQ(fs::status(sc.dir.path() / "PRIVATE.Stm").permissions(), mode);
    EXPECT_EQ(ReadFileBytes(sc.dir.path() / "PRIVATE.Stm.bak"), before);
    EXPECT_EQ(fs::status(sc.dir.path() / "PRIVATE.Stm.bak").permissions(), mode);
    EXPECT_EQ(ReadFileBytes(sc.dir.path() / "victim"), "victim");
    EXPECT_TRUE(fs::is_symlink(sc.dir.path() / "PRIVATE.Stm.tmp"));
    EXPECT_EQ(ReadFileBytes(sc.dir.path() / "NOTES.Stm.tmp"), "notes");
    // The same worksheet was saved twice without a change between, so both files must be equal
    // byte for byte.
    EXPECT_EQ(ReadFileBytes(sc.dir.path() / "NOTES.Stm"), after);
    EXPECT_FALSE(fs::exists(sc.dir.path() / "NOTES.Stm.bak"));  // nothing was replaced
    EXPECT_FALSE(AnyTemporaryFile(sc.dir.path()));
  }
}

TEST(FilesSafeSave, AnotherUsersWorksheetStaysTheirsWhenRootSavesIt) {
  // Changing a file's owner needs root, so for other users the test is skipped rather than failed.
  if (Shell("id -u") != "0") GTEST_SKIP() << "only root can give a file to another user";
  Scenario sc;
  WriteFileBytes(sc.dir.path() / "THEIRS.Stm", WorksheetOf(1, 'A'));
  ASSERT_EQ(
      std::system(("chown 1234:2345 '" + (sc.dir.path() / "THEIRS.Stm").string() + "'").c_str()),
      0);
  fs::permissions(sc.dir.path() / "THEIRS.Stm", fs::perms(0640));
  TypeLine(sc, "Z1");
  sc.SaveAs("THEIRS").Type("Y");
  sc.Run();
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "THEIRS.Stm").substr(256, 8), "      Z1");
  // The ids are compared as numbers because 1234 and 2345 need not belong to any account. A file
  // newly created by root and left as it was would show root's own ids here.
  EXPECT_EQ(Shell("stat -c %u:%g '" + (sc.dir.path() / "THEIRS.Stm").string() + "'"), "1234:2345");
  EXPECT_EQ(fs::status(sc.dir.path() / "THEIRS.Stm").permissions(), fs::perms(0640));
}

// Covers both kinds of link in one run: LINKED is a symbolic link to a file in another folder,
// PAIR a file with a second hard-linked name there.
TEST(FilesSafeSave, LinkedWorksheetsAreSavedThroughTheirLinksAndNamesStayTogether) {
  Scenario sc;
  const std::string old = WorksheetOf(1, 'A');
  fs::create_directories(sc.dir.path() / "elsewhere");
  WriteFileBytes(sc.dir.path() / "elsewhere/REAL.Stm", old);
  // A relative target is resolved from the folder that holds the link, not from the current one,
  // so this leads to REAL.Stm inside "elsewhere".
  fs::create_symlink("elsewhere/REAL.Stm", sc.dir.path() / "LINKED.Stm");
  WriteFileBytes(sc.dir.path() / "PAIR.Stm", old);
  fs::create_hard_link(sc.dir.path() / "PAIR.Stm", sc.dir.path() / "elsewhere/OTHER.Stm");
  TypeLine(sc, "Z1");
  sc.SaveAs("LINKED").Type("Y");
  sc.SaveAs("PAIR").Type("Y");
  sc.Run();

  EXPECT_TRUE(fs::is_symlink(sc.dir.path() / "LINKED.Stm"));
  const std::string saved = ReadFileBytes(sc.dir.path() / "elsewhere/REAL.Stm");
  EXPECT_EQ(saved.substr(256, 8), "      Z1") << sc.Picture();
  // The backup lies beside the real file, under the real file's name, not beside the link.
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "elsewhere/REAL.Stm.bak"), old);
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "PAIR.Stm"), saved);
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "elsewhere/OTHER.Stm"), saved);
  // Equal bytes could also come from two separate files; this proves that both names still lead to
  // one.
  EXPECT_TRUE(fs::equivalent(sc.dir.path() / "PAIR.Stm", sc.dir.path() / "elsewhere/OTHER.Stm"));
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "PAIR.Stm.bak"), old);
  EXPECT_FALSE(AnyTemporaryFile(sc.dir.path()));
  EXPECT_FALSE(AnyTemporaryFile(sc.dir.path() / "elsewhere"));
}

TEST(FilesSafeSave, NamesWithoutANamePartAreRefusedAndNothingIsWritten) {
  // If this file were there beforehand, the check after the run could not tell whether the save
  // had made it.
  ASSERT_FALSE(fs::exists("/.Stm"));
  // With the extension simply added, these would become "/.Stm", "SUB/.Stm" and "...Stm"; the
  // checks below look for each of them, and for ".Stm" here and in the parent folder.
  for (const std::string name : {"/", "SUB/", ".."}) {
    SCOPED_TRACE(name);
    Scenario sc;
    fs::create_directories(sc.dir.path() / "SUB");
    TypeLine(sc, "Z1");
    // The blank is the key the message waits for. The Up after it is read with the worksheet live
    // again.
    sc.SaveAs(name).Type(" ");
    sc.Key(scan::kUp);
    ErrorLines seen(sc);
    sc.Run();
    const std::vector<std::string> entries = Entries(sc.dir.path());
    EXPECT_TRUE(seen.Showed(kBadName)) << sc.Picture();
    EXPECT_FALSE(seen.Showed(kRestartText));
    EXPECT_EQ(sc.RawRow(6, 2, 10), "      Z1 ") << sc.Picture();  // the worksheet is kept
    EXPECT_TRUE(fs::is_empty(sc.dir.path() / "SUB"));
    EXPECT_FALSE(fs::exists(sc.dir.path() / ".Stm"));
    EXPECT_FALSE(fs::exists(sc.dir.path().parent_path() / ".Stm"));
    EXPECT_FALSE(fs::exists(sc.dir.path() / "...Stm"));
    EXPECT_FALSE(fs::exists("/.Stm"));
    EXPECT_FALSE(AnyTemporaryFile(sc.dir.path()));
  }
}

// Opening a pipe for writing normally waits until something reads from it, so a save that did not
// look at the kind of file first could hang here instead of failing.
TEST(FilesSafeSave, PipeAsWorksheetOrConfigurationFileSaysSoAndKeepsTheWorksheet) {
  Scenario sc;
  ASSERT_EQ(std::system(("mkfifo '" + (sc.dir.path() / "PIPE.Stm").string() + "'").c_str()), 0);
  fs::create_directories(sc.dir.path() / "FOLDER.Stm");
  TypeLine(sc, "Z1");
  sc.SaveAs("PIPE").Type(" ");
  sc.SaveAs("FOLDER").Type(" ");
  sc.Key(scan::kUp);
  ErrorLines seen(sc);
  sc.Run();
  // One row for each refused save: the message stands while a single key is read, the blank that
  // dismisses it.
  EXPECT_EQ(std::count(seen.rows.begin(), seen.rows.end(), Line80(kNotAFile)), 2) << sc.Picture();
  EXPECT_FALSE(seen.Showed(kRestartText));
  EXPECT_EQ(sc.RawRow(6, 2, 10), "      Z1 ");
  EXPECT_EQ(fs::status(sc.dir.path() / "PIPE.Stm").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_empty(sc.dir.path() / "FOLDER.Stm"));
  EXPECT_FALSE(AnyTemporaryFile(sc.dir.path()));

  // The configuration file as a pipe: the start says what is wrong and goes on.
  Scenario start;
  // mkfifo fails on a name that exists, so the scenario's own configuration file has to go first.
  fs::remove(start.dir.path() / "Albumist.Stm");
  ASSERT_EQ(std::system(("mkfifo '" + (start.dir.path() / "Albumist.Stm").string() + "'").c_str()),
            0);
  // The extra blank comes first because the message appears during the start, before the worksheet
  // takes any keys.
  TypeLine(start.Type(" "), "Z1");
  ErrorLines atStart(start);
  start.Run();
  EXPECT_TRUE(atStart.Showed(kNotAFile)) << start.Picture();
  EXPECT_FALSE(atStart.Showed(kRestartText));
  EXPECT_EQ(start.RawRow(6, 2, 10), "      Z1 ") << start.Picture();
  EXPECT_EQ(fs::status(start.dir.path() / "Albumist.Stm").type(), fs::file_type::fifo);
  EXPECT_FALSE(AnyTemporaryFile(start.dir.path()));
}

// A small file system of its own inside the scenario's folder, when the tests may mount one
// (they run as root in CI).
class MountedFolder {
 public:
  // A failed mount is only recorded, so each test must ask mounted() and skip itself. The options
  // go to mount as they stand, such as "size=64k" or "ro,size=64k".
  MountedFolder(const fs::path& where, const std::string& options) : path_(where) {
    fs::create_directories(path_);
    mounted_ =
        std::system(("mount -t tmpfs -o " + options + " tmpfs '" + path_.string() + "' 2>/dev/null")
                        .c_str()) == 0;
  }
  // Declare the object after its Scenario: locals are destroyed in reverse order, so the unmount
  // comes before the scenario that holds the mount point goes. The current folder must be outside
  // the mount by then, or umount finds it busy.
  ~MountedFolder() {
    if (mounted_) (void)std::system(("umount '" + path_.string() + "'").c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path path_;
  bool mounted_ = false;
};

// Two saves of 77,056 bytes onto a disk of 65,536: one to a new name, one over an existing file.
// Neither may leave a trace.
TEST(FilesSafeSave, FullDiskKeepsTheWorksheetAndLeavesNoPartOfTheFile) {
  const std::string big = WorksheetOf(600, 'B');  // 77 kB, more than the disk holds
  Scenario sc;
  MountedFolder disk(sc.dir.path() / "D", "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  WriteFileBytes(sc.dir.path() / "BIG.Stm", big);
  WriteFileBytes(sc.dir.path() / "D/OLD.Stm", "old bytes");
  sc.LoadFrom("BIG");
  sc.SaveAs("D/NEW").Type(" ");
  // "Y" agrees to replace OLD and the blank dismisses the message; the save to NEW above needs
  // only the blank.
  sc.SaveAs("D/OLD").Type("Y ");
  sc.Key(scan::kUp);
  ErrorLines seen(sc);
  sc.Run();
  EXPECT_EQ(std::count(seen.rows.begin(), seen.rows.end(), Line80(kDiskFull)), 2) << sc.Picture();
  EXPECT_FALSE(seen.Showed(kRestartText));
  EXPECT_EQ(FindLastUsedLine(sc.program->sheet), 600);
  // The full listing rules out a partial NEW.Stm, a temporary file and a backup of OLD.Stm all at
  // once.
  EXPECT_EQ(Entries(sc.dir.path() / "D"), std::vector<std::string>{"OLD.Stm"});
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "D/OLD.Stm"), "old bytes");
}

// A worksheet with a second name is rewritten in place; on a full disk both names keep the old
// content whole (and its backup holds it too), and the worksheet stays on the screen.
TEST(FilesSafeSave, HardLinkedWorksheetOnAFullDiskKeepsItsOldContentUnderBothNames) {
  const std::string big = WorksheetOf(3000, 'B');  // 384,256 bytes
  const std::string old = WorksheetOf(61, 'O');    // 8,064 bytes
  Scenario sc;
  // The disk holds 614,400 bytes: room for one copy of the new content (384,256) beside the old
  // one, but not for two.
  MountedFolder disk(sc.dir.path() / "D", "size=600k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  WriteFileBytes(sc.dir.path() / "BIG.Stm", big);
  WriteFileBytes(sc.dir.path() / "D/OLD.Stm", old);
  fs::create_hard_link(sc.dir.path() / "D/OLD.Stm", sc.dir.path() / "D/OTHER.Stm");
  sc.LoadFrom("BIG");
  sc.SaveAs("D/OLD").Type("Y ");
  sc.Key(scan::kUp);
  ErrorLines seen(sc);
  sc.Run();
  EXPECT_TRUE(seen.Showed(kDiskFull)) << sc.Picture();
  EXPECT_EQ(FindLastUsedLine(sc.program->sheet), 3000);
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "D/OLD.Stm"), old);
  EXPECT_EQ(ReadFileBytes(sc.dir.path() / "D/OTHER.Stm"), old);
  // Unlike the replaced file in the test before, a file rewritten in place leaves its backup
  // behind even though the save failed.
  EXPECT_EQ(Entries(sc.dir.path() / "D"),
            (std::vector<std::string>{"OLD.Stm", "OLD.Stm.bak", "OTHER.Stm"}));
}

TEST(FilesSafeSave, FullDiskAtTheFirstStartLeavesNoConfigurationFile) {
  Scenario sc;
  const fs::path d = sc.dir.path() / "D";
  MountedFolder disk(d, "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  // The library has to be installed before the disk is filled, or there would be no room for it.
  testing::InstallScreenLibrary(d);
  // Whatever room is left is taken.
  std::system(
      ("head -c 1000000 /dev/zero > '" + (d / "filler").string() + "' 2>/dev/null").c_str());
  // The program is started from the full disk, so that is where it tries to create its
  // configuration file.
  fs::current_path(d);
  TypeLine(sc.Type(" "), "Z1");
  ErrorLines seen(sc);
  sc.Run();
  // Leaves the mount again, so that the relative work of later tests and the unmount do not depend
  // on it.
  fs::current_path(sc.dir.path());
  EXPECT_TRUE(seen.Showed(kDiskFull)) << sc.Picture();
  EXPECT_FALSE(fs::exists(d / "Albumist.Stm"));
  EXPECT_FALSE(AnyTemporaryFile(d));
  EXPECT_EQ(sc.RawRow(6, 2, 10), "      Z1 ") << sc.Picture();
}

TEST(FilesSafeSave, UnwritableFolderAtTheStartIsNamedWithTheWayOut) {
  Scenario sc;
  const fs::path d = sc.dir.path() / "D";
  MountedFolder disk(d, "size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  testing::InstallScreenLibrary(d);
  // The folder turns read-only only after the library has been copied in; mounting it so from the
  // beginning would have blocked that copy.
  ASSERT_EQ(std::system(("mount -o remount,ro '" + d.string() + "'").c_str()), 0);
  fs::current_path(d);
  std::vector<std::string> boxes;
  ErrorLines seen(sc);
  // ErrorLines has already set the hook, so it is kept as a copy and called first. The copy is
  // made before the assignment; captured by reference, the new hook would call itself without end.
  sc.platform.beforeKey = [&, earlier = sc.platform.beforeKey] {
    earlier();
    boxes.push_back(sc.RawRow(9, 22, 59) + "|" + sc.RawRow(12, 22, 59));
  };
  TypeLine(sc.Type(" "), "Z1");
  sc.Run();
  fs::current_path(sc.dir.path());
  // front() on an empty vector is undefined, so the test must stop here if no key was read.
  ASSERT_FALSE(boxes.empty());
  // The first entry is the screen at the first key read, so the box must already be up before the
  // user has pressed anything.
  EXPECT_NE(boxes.front().find("Can't write in "), std::string::npos) << boxes.front();
  EXPECT_NE(boxes.front().find("/D."), std::string::npos) << boxes.front();
  EXPECT_NE(boxes.front().find("Start elsewhere or set ALBUMIST_HOME."), std::string::npos);
  // The box is checked only for the end of the path, whereas this message must carry the whole of
  // it, and be given just once.
  ASSERT_EQ(sc.platform.toldUser.size(), 1u);
  EXPECT_NE(sc.platform.toldUser[0].find(d.string()), std::string::npos);
  EXPECT_NE(sc.platform.toldUser[0].find("ALBUMIST_HOME"), std::string::npos);
  EXPECT_FALSE(seen.Showed("Error: 70")) << sc.Picture();
  EXPECT_EQ(sc.RawRow(6, 2, 10), "      Z1 ") << sc.Picture();
}

TEST(FilesSafeSave, ReadOnlyFolderGivesTheDiskMessageAndKeepsTheWorksheet) {
  Scenario sc;
  MountedFolder disk(sc.dir.path() / "D", "ro,size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  TypeLine(sc, "Z1");
  // "Q" answers the Continue or Quit question. It gives up the save, not the program: the
  // worksheet is still there for the Up that follows.
  sc.SaveAs("D/NEW").Type("Q");
  sc.Key(scan::kUp);
  ErrorLines seen(sc);
  sc.Run();
  EXPECT_TRUE(
      seen.Showed("\xB3"
                  "Error: 70 (Disk not ready).  Check it out.  Press: [C]ontinue or [Q]uit"))
      << sc.Picture();
  EXPECT_FALSE(seen.Showed(kRestartText));
  EXPECT_EQ(sc.RawRow(6, 2, 10), "      Z1 ");
  EXPECT_TRUE(fs::is_empty(sc.dir.path() / "D"));
}

}  // namespace

namespace testing {
namespace {

using PrintToFileTest = PrintTest;
using albumist::AnyTemporaryFile;
using albumist::kNotAFile;
using albumist::Line80;

// PrintCommand is called directly, without the program's main loop around it, so the exception
// that abandons the command reaches the test and has to be expected here.
TEST_F(PrintToFileTest, PipeAsReportOrSummaryFileSaysSoAndKeepsTheWorksheet) {
  FillSmallWorksheet(p());
  for (const char* name : {"SMALL.Prt", "SMALL.Mis"})
    ASSERT_EQ(std::system(("mkfifo '" + (sc.dir.path() / name).string() + "'").c_str()), 0);
  std::vector<std::string> rows;
  platform().beforeKey = [&] { rows.push_back(RowText(p().screen, 25)); };
  Keys({"A", "F", kEnter, "N", " "});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  Keys({"M", "W", " "});
  EXPECT_THROW(PrintCommand(p()), AbandonCommand);
  // One message for the report and one for the summary, each shown for the single key that
  // dismisses it.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), Line80(kNotAFile)), 2);
  EXPECT_EQ(FindLastUsedLine(p().sheet), 6);
  for (const char* name : {"SMALL.Prt", "SMALL.Mis"})
    EXPECT_EQ(fs::status(sc.dir.path() / name).type(), fs::file_type::fifo);
}

// A worksheet name longer than the field is offered by its end and, left as it was, kept whole:
// the report goes into NAME.Prt, nothing cut.
TEST_F(PrintToFileTest, LongWorksheetNameKeepsItsReportName) {
  FillSmallWorksheet(p());
  const std::string name = "my_collection_of_the_twentieth_century";  // 38 characters
  p().state.currentFileName = name;
  // Enter accepts the offered name untouched, which is the case in which the part outside the
  // field could get lost.
  Keys({"A", "F", kEnter, "N"});
  PrintCommand(p());
  EXPECT_TRUE(fs::exists(sc.dir.path() / (name + ".Prt")));
  std::vector<std::string> written;
  for (const auto& e : fs::directory_iterator(sc.dir.path()))
    if (e.path().filename().string().starts_with("my_")) written.push_back(e.path().filename());
  // A name cut at its end would still start with "my_" and show up in this list, so an exact match
  // also rules out a second, shortened file.
  EXPECT_EQ(written, std::vector<std::string>{name + ".Prt"});
}

TEST_F(PrintToFileTest, ReplacedReportKeepsItsModeAndGetsNoBackup) {
  FillSmallWorksheet(p());
  WriteFileBytes(sc.dir.path() / "SMALL.Prt", "old report");
  fs::permissions(sc.dir.path() / "SMALL.Prt", fs::perms(0600));
  // The "Y" after Enter agrees to replace the existing report; the test above, with no such file,
  // has no key for it.
  Keys({"A", "F", kEnter, "Y", "N"});
  PrintCommand(p());
  EXPECT_NE(ReadFileBytes(sc.dir.path() / "SMALL.Prt"), "old report");
  EXPECT_EQ(fs::status(sc.dir.path() / "SMALL.Prt").permissions(), fs::perms(0600));
  // Worksheets keep their previous version as a .bak file, reports do not.
  EXPECT_FALSE(fs::exists(sc.dir.path() / "SMALL.Prt.bak"));
  EXPECT_FALSE(AnyTemporaryFile(sc.dir.path()));
}

}  // namespace
}  // namespace testing
}  // namespace albumist
