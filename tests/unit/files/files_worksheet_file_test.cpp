/*
 * Drives worksheet saving and loading from the keyboard side and checks the outcome on disk, on
 * the screen and in memory. Keys are queued first, then the command runs and takes them from the
 * script; a handler called before a key is read looks at the screen at that moment. A worksheet
 * file is a row of 128-byte records: settings, printer, then the lines from 1 up to the last used
 * one. Expected bytes are therefore built from the same record types the program holds in memory.
 * Failures are forced through injected faults or prepared folders, and a command that gives up is
 * recognised by the exception it throws.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/configuration.h"
#include "files/error_recovery.h"
#include "files/worksheet_file.h"
#include "model/default_configuration.h"
#include "platform/posix/posix_file_replacement.h"
#include "unit/files/files_fixture.h"
#include "worksheet/redraw.h"

namespace albumist {
namespace {

namespace fs = std::filesystem;
using testing::FilesFixture;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// A std::string holds zero bytes like others, so a record in this form can be compared directly
// with a 128-byte piece of a file.
std::string RecordBytes(const std::array<std::uint8_t, 128>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The reserved byte gets a value other than zero, so a save or load that dropped it would show up
// when whole records are compared. The market value follows from the number owned: 2 owned gives
// 2.50.
StampRecord Line(const std::string& catalog, const std::string& description, int owned) {
  StampRecord r;
  r.setCatalogNo(catalog);
  r.setDescription(description);
  r.setNumberOwned(owned);
  r.setMarketValue(owned * 1.25);
  r.bytes[StampRecord::kReserved] = 0x5A;
  return r;
}

// A file as this program writes it: the two configuration records, then the lines.
std::string FileOf(const SettingsRecord& s, const PrinterRecord& pr,
                   const std::vector<StampRecord>& lines) {
  std::string out = RecordBytes(s.bytes) + RecordBytes(pr.bytes);
  for (const StampRecord& r : lines) out += RecordBytes(r.bytes);
  return out;
}

// Whether a text was on the screen while the program waited for one of its keys.
class ScreenWatch {
 public:
  // The handler keeps a reference to the fixture and a pointer to this watch, and it stays
  // installed after the watch is gone. A watch must therefore not be moved, and must live as long
  // as the program may still wait for a key.
  ScreenWatch(FilesFixture& f, std::string text) {
    // Watches set up before keep watching.
    f.platform.beforeKey = [&f, this, text, earlier = f.platform.beforeKey] {
      // The earlier handler was copied before the assignment replaced it, so several watches form
      // a chain and the newest one runs last.
      if (earlier) earlier();
      for (int row = 1; row <= 25; ++row)
        if (f.Row(row).find(text) != std::string::npos) seen_ = true;
    };
  }
  bool seen() const { return seen_; }

 private:
  // Stays true once set, so a text counts as seen even if a later screen has covered it.
  bool seen_ = false;
};

// The answer holds the keys for whatever comes after the name: the question about replacing, an
// error or a notice. An empty name sends just Enter, which accepts the name the prompt offers.
void Save(FilesFixture& f, const std::string& name, const std::string& answer = "") {
  f.Type(name + "\r" + answer);
  SaveWorksheetFile(f.p());
}

// The result of the load is handed to DrawAgain, as in the other tests that load. There is no room
// for further keys here, so a test that expects a notice types its keys itself.
void Load(FilesFixture& f, const std::string& name) {
  f.Type(name + "\r");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
}

TEST(FilesWorksheetSave, WritesTheRecordsAsHeldInMemory) {
  FilesFixture f;
  Program& p = f.p();
  p.sheet[1] = Line("100", "Penny Black", 2);
  p.sheet[2] = Line("101", "Twopence Blue", 1);
  p.sheet[4].setCatalogNo("  ");  // half-assigned: not a used line, written as it is
  p.sheet[5] = Line("105", "Inverted", 3);
  p.menus.Item(3, 10) = "Airmail";
  p.menus.Item(4, 9) = "Superb condition";
  p.printer.setActivePrinter(2);
  p.printer.setCodes(2,
                     "\x1b"
                     "E");
  // A filler byte with a value of its own, which must turn up unchanged at offset 94 of the file.
  p.settings.bytes[SettingsRecord::kFiller3] = 0xEE;
  Save(f, "stamps");
  EXPECT_EQ(p.state.currentFileName, "STAMPS");
  EXPECT_TRUE(fs::exists(f.dir.path() / "STAMPS.Stm"));  // the program's own spelling
  const std::string bytes = ReadFileBytes(f.dir.path() / "STAMPS.Stm");
  ASSERT_EQ(bytes.size(), 128u * 7);
  EXPECT_EQ(bytes.substr(0, 3), "1.8");
  // The stamp count is stored in two bytes, low byte first: 0x64 0x00 is 100.
  EXPECT_EQ(bytes.substr(7, 2), std::string("\x64\x00", 2));
  // The user type names take 13 bytes each, padded with blanks, so the second one begins at 25 +
  // 13 = 38.
  EXPECT_EQ(bytes.substr(25, 13), "User Type #1 ");
  EXPECT_EQ(bytes.substr(38, 13), "Airmail      ");
  EXPECT_EQ(bytes.substr(64, 10), "Superb con");
  EXPECT_EQ(static_cast<unsigned char>(bytes[94]), 0xEE);
  EXPECT_EQ(bytes.substr(128, 128), RecordBytes(p.printer.bytes));
  for (int line = 1; line <= 5; ++line)
    EXPECT_EQ(bytes.substr(128 * (line + 1), 128), RecordBytes(p.sheet[line].bytes)) << line;
  // The settings in memory equal record 1 after the save, so they too carry the menu texts that
  // were set above.
  EXPECT_EQ(bytes.substr(0, 128), RecordBytes(p.settings.bytes));
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& e : fs::directory_iterator(f.dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(FilesWorksheetSave, EmptyWorksheetGivesOnlyTheConfigurationRecords) {
  FilesFixture f;
  Save(f, "EMPTY");
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "EMPTY.Stm").size(), 256u);
}

TEST(FilesWorksheetSave, RaisesTheStampCountAboveTheLastLine) {
  FilesFixture f;
  Program& p = f.p();
  p.SetStampCount(150);
  NewWorksheet(p);
  p.sheet[120] = Line("120", "Last", 1);
  p.SetStampCount(100);
  Save(f, "BIG");
  EXPECT_EQ(p.StampCount(), 125);
  const std::string bytes = ReadFileBytes(f.dir.path() / "BIG.Stm");
  // The file ends at the last used line and not at the raised count: 2 + 120 records. The count in
  // it is the raised one, 0x7D = 125.
  EXPECT_EQ(bytes.size(), 128u * 122);
  EXPECT_EQ(bytes.substr(7, 2), std::string("\x7D\x00", 2));
}

TEST(FilesWorksheetSave, AsksBeforeReplacingAnExistingFile) {
  struct Case {
    std::string answer;
    bool replaced;
    int questions;
  };
  // Enter and x are no answers. In the last case the question is drawn three times over four keys,
  // until N settles it.
  const Case cases[] = {
      {"Y", true, 1}, {"y", true, 1}, {"N", false, 1}, {"\x1b", false, 1}, {"\rx\rN", false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("answer '" + c.answer + "'");
    FilesFixture f;
    // Nine records, longer than the three the save writes, so a file that was overwritten without
    // being shortened would be noticed.
    const std::string old(128 * 9, 'O');
    WriteFileBytes(f.dir.path() / "Old.stm", old);  // another spelling of OLD.Stm
    f.p().sheet[1] = Line("1", "New", 1);
    int questions = 0;
    f.platform.beforeKey = [&] {
      if (RowText(f.p().screen, 9, 22, 28) == "OLD.Stm exists.  Replace it?") ++questions;
      f.p().screen.At(9, 22) = MakeCell(' ', 7);  // so that a question drawn again counts again
    };
    Save(f, "old", c.answer);
    const std::string bytes = ReadFileBytes(f.dir.path() / "Old.stm");
    EXPECT_EQ(bytes == old, !c.replaced);
    if (c.replaced) {
      EXPECT_EQ(bytes.size(), 128u * 3);  // nothing of the longer file is left
    }
    // The save must go into the file that is there, under its own spelling, although the question
    // names it as typed. Where letter case tells files apart, a second file would appear here.
    EXPECT_FALSE(fs::exists(f.dir.path() / "OLD.Stm"));
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(f.platform.PendingScript(), 0u);
  }
}

TEST(FilesWorksheetSave, FileChangedByAnotherProgramIsReplacedOnlyWhenAsked) {
  struct Case {
    const char* what;
    bool changed;      // another program wrote the file after it was loaded
    bool named;        // the save into the worksheet's own file (Ctrl-S, Save changes first)
    std::string keys;  // after the name, for File / Save
    bool replaced;
  };
  // A changed file brings its own question in place of the usual one, and it is asked even by the
  // named save, which otherwise asks nothing.
  const Case cases[] = {
      {"changed, Y", true, false, "Y", true},
      {"changed, N", true, false, "N", false},
      {"changed, Esc", true, false, "\x1b", false},
      {"changed, named, Y", true, true, "Y", true},
      {"changed, named, N", true, true, "N", false},
      // Unchanged: the usual question for File / Save, none for the named save.
      {"unchanged", false, false, "Y", true},
      {"unchanged, named", false, true, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesFixture f;
    SettingsRecord s;
    PrinterRecord pr;
    DefaultConfiguration(s, pr);
    WriteFileBytes(f.dir.path() / "A.Stm", FileOf(s, pr, {Line("1", "loaded", 1)}));
    Load(f, "A");
    // Differs from the loaded file in content and in length, four records against three.
    const std::string theirs = FileOf(s, pr, {Line("1", "theirs", 1), Line("2", "theirs", 2)});
    if (c.changed) WriteFileBytes(f.dir.path() / "A.Stm", theirs);
    const std::string before = ReadFileBytes(f.dir.path() / "A.Stm");
    f.p().sheet[1] = Line("1", "mine", 1);
    f.p().sheet.MarkUnsaved();
    const ScreenWatch question(f, "A.Stm was changed by");
    const ScreenWatch usual(f, "A.Stm exists.  Replace it?");
    bool written = false;
    // The named save takes its file name from the load above, so its script holds no name, just
    // the answer if there is one.
    if (c.named) {
      f.Type(c.keys);
      written = SaveChanges(f.p());
    } else {
      f.Type("A\r" + c.keys);
      written = SaveWorksheetFile(f.p());
    }
    EXPECT_EQ(written, c.replaced);
    EXPECT_EQ(question.seen(), c.changed);
    EXPECT_EQ(usual.seen(), !c.changed && !c.named);
    EXPECT_EQ(f.platform.PendingScript(), 0u);
    const std::string after = ReadFileBytes(f.dir.path() / "A.Stm");
    EXPECT_EQ(after == before, !c.replaced);
    EXPECT_EQ(f.p().sheet.Changed(), !c.replaced);  // N keeps the worksheet as it is
    if (!c.replaced) continue;
    // Saved: the file is the program's own again, and the next named save asks nothing.
    f.p().sheet[2] = Line("2", "more", 2);
    // No keys are queued for this second save, so it has to get through without a question.
    EXPECT_TRUE(SaveChanges(f.p()));
    EXPECT_EQ(f.platform.PendingScript(), 0u);
  }
}

// A name longer than the name field is offered by its end; Enter keeps the whole name, so the
// worksheet goes into its own file, after the usual question.
TEST(FilesWorksheetSave, NameLongerThanTheFieldSavesIntoItsOwnFile) {
  // The name has 38 characters and the field shows the last 30, so "my_colle" is cut off and
  // "ction_of_the_twentieth_century" is what the screen must show.
  FilesFixture f;
  const std::string name = "my_collection_of_the_twentieth_century";
  WriteFileBytes(f.dir.path() / (name + ".Stm"), std::string(128 * 2, 'A'));
  f.p().state.currentFileName = name;
  f.p().sheet[1] = Line("1", "mine", 1);
  const ScreenWatch field(f, name.substr(name.size() - 30) + ".Stm");
  const ScreenWatch question(f, "exists.  Replace it?");
  Save(f, "", "Y");
  EXPECT_TRUE(field.seen());
  EXPECT_TRUE(question.seen());
  EXPECT_EQ(f.p().state.currentFileName, name);
  EXPECT_EQ(ReadFileBytes(f.dir.path() / (name + ".Stm")).size(), 128u * 3);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.dir.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  // The file that was replaced remains beside the new one as a backup. The names are sorted first
  // because a directory is listed in no fixed order.
  EXPECT_EQ(names, (std::vector<std::string>{name + ".Stm", name + ".Stm.bak"}));
}

// Another program's save of the same file in progress: this save waits, then says so in words of
// its own, and the worksheet stays unsaved.
TEST(FilesWorksheetSave, FileBeingSavedByAnotherProgramIsSaidAndTheWorksheetKept) {
  FilesFixture f;
  WriteFileBytes(f.dir.path() / "A.Stm", std::string(128 * 2, 'A'));
  // As long as this object lives, a replacement of A.Stm is in progress, which is what the save
  // below runs into. Resetting it further down lets the second attempt succeed.
  auto other = ReplaceFileOnDisk(f.dir.path() / "A.Stm", ReplaceOptions{true});
  f.p().state.currentFileName = "A";
  f.p().sheet[1] = Line("1", "mine", 1);
  f.p().sheet.MarkUnsaved();
  const ScreenWatch line(f, "FILE Error.  File is being saved by another program.");
  f.Type(" ");
  // Giving up the command must leave both sides as they were: the file keeps its bytes and the
  // worksheet still counts as changed, so the user can save again.
  EXPECT_THROW(SaveChanges(f.p()), AbandonCommand);
  EXPECT_TRUE(line.seen());
  EXPECT_TRUE(f.p().sheet.Changed());
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "A.Stm"), std::string(128 * 2, 'A'));
  other.reset();
  EXPECT_TRUE(SaveChanges(f.p()));
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "A.Stm").size(), 128u * 3);
}

TEST(FilesWorksheetSave, BackupThatCannotBeKeptIsReportedAndTheFileSaved) {
  FilesFixture f;
  WriteFileBytes(f.dir.path() / "A.Stm", std::string(128 * 3, 'A'));
  // A folder already has the name the backup would need, so the backup cannot be put there.
  fs::create_directories(f.dir.path() / "A.Stm.bak");
  f.p().sheet[1] = Line("1", "mine", 1);
  const ScreenWatch notice(f, "Saved; its backup could not be kept.");
  // Y allows the replacement and the blank takes the notice. The notice is no failure: the save
  // returns normally and the worksheet counts as saved.
  Save(f, "A", "Y ");
  EXPECT_TRUE(notice.seen());
  EXPECT_EQ(f.platform.PendingScript(), 0u);
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "A.Stm").size(), 128u * 3);
  EXPECT_EQ(ReadFileBytes(f.dir.path() / "A.Stm").substr(256, 128),
            RecordBytes(Line("1", "mine", 1).bytes));
  EXPECT_TRUE(fs::is_directory(f.dir.path() / "A.Stm.bak"));
  EXPECT_FALSE(f.p().sheet.Changed());
}

TEST(FilesWorksheetSave, FailedSaveKeepsTheOldFileAndTheWorksheet) {
  const int errors[] = {err::kDiskFull, err::kPathNotFound, err::kMediumError};
  for (int error : errors) {
    SCOPED_TRACE(error);
    FilesFixture f;
    const std::string old = std::string(128 * 2, 'C') + std::string(128 * 4, 'L');
    WriteFileBytes(f.dir.path() / "KEEP.Stm", old);
    f.p().sheet[1] = Line("1", "One", 1);
    f.p().sheet[2] = Line("2", "Two", 2);
    const StampRecord line2 = f.p().sheet[2];
    // The number is how many writes succeed before the fault: settings and printer record get
    // through, the third write fails.
    f.platform.faults.Fail("write", error, 2);  // the first line record
    // Disk-space and file groups take any key, the device group "Q".
    EXPECT_THROW(Save(f, "KEEP", "YQ"), AbandonCommand);
    // The old file must be complete although two records had already been written, so new data may
    // not touch it until everything is there. The count below shows that neither a partial file
    // nor a backup remains.
    EXPECT_EQ(ReadFileBytes(f.dir.path() / "KEEP.Stm"), old);
    EXPECT_EQ(f.p().sheet[2], line2);
    int files = 0;
    for (const auto& e : fs::directory_iterator(f.dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
  }
}

// "*" and "?" are allowed in the name field and make the existence test match a pattern; the
// file itself is then refused as a bad name instead of being created under that name.
TEST(FilesWorksheetSave, NameWithWildcardsIsRefusedAsABadFileName) {
  struct Case {
    std::string keys;  // name, Enter, then the answers
    bool question;
  };
  // "A*" matches AB.Stm, so the question comes first and needs a Y; "Z?" matches nothing and goes
  // straight to the refusal. The blank at the end takes the error message in both cases.
  const Case cases[] = {{"A*\rY ", true}, {"Z?\r ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FilesFixture f;
    WriteFileBytes(f.dir.path() / "AB.Stm", "old");
    f.p().sheet[1] = Line("1", "One", 1);
    bool asked = false;
    bool refused = false;
    f.platform.beforeKey = [&] {
      asked = asked || f.Row(9).find("exists.  Replace it?") != std::string::npos;
      refused = refused || f.Row(25).find("FILE Error.") != std::string::npos;
    };
    f.Type(c.keys);
    EXPECT_THROW(SaveWorksheetFile(f.p()), AbandonCommand);
    EXPECT_EQ(asked, c.question);
    EXPECT_TRUE(refused);
    EXPECT_EQ(ReadFileBytes(f.dir.path() / "AB.Stm"), "old");
    int files = 0;
    for (const auto& e : fs::directory_iterator(f.dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    EXPECT_EQ(f.p().sheet[1].description().substr(0, 3), "One");
  }
}

TEST(FilesWorksheetSave, ContinueAfterAnErrorFinishesTheSave) {
  FilesFixture f;
  f.p().sheet[1] = Line("1", "One", 1);
  // Two faults in the order a save meets them: the second write, which is the printer record, and
  // then the rename that puts the finished file in place. The keys c and C answer one error each.
  f.platform.faults.Fail("write", err::kPermissionDenied, 1);
  f.platform.faults.Fail("rename", err::kDiskNotReady);
  Save(f, "RETRY", "cC");
  EXPECT_EQ(f.platform.faults.Injected(), 2);
  const std::string bytes = ReadFileBytes(f.dir.path() / "RETRY.Stm");
  // Three records show that the write that failed was repeated once after continuing: the printer
  // record is neither lost nor doubled.
  ASSERT_EQ(bytes.size(), 128u * 3);
  EXPECT_EQ(bytes.substr(256), RecordBytes(f.p().sheet[1].bytes));
}

TEST(FilesWorksheetLoad, RoundTripIsByteForByte) {
  FilesFixture a;
  for (int line = 1; line <= 40; ++line)
    a.p().sheet[line] = Line(std::to_string(line), "Line " + std::to_string(line), line);
  a.p().sheet[7].setComment("with a comment");
  a.p().menus.Item(3, 11) = "Cinderella";
  Save(a, "TRIP");
  const std::string saved = ReadFileBytes(a.dir.path() / "TRIP.Stm");

  FilesFixture b;
  // Stored under another spelling than the one typed, so the load also has to find the file
  // regardless of letter case.
  WriteFileBytes(b.dir.path() / "trip.stm", saved);
  Load(b, "TRIP");
  EXPECT_EQ(b.p().menus.Item(3, 11), "Cinderella   ");
  for (int line = 1; line <= 40; ++line) EXPECT_EQ(b.p().sheet[line], a.p().sheet[line]);
  // A new name brings no question, so no answer is queued. Equal bytes prove that loading and
  // saving lose nothing, the stored count and menu texts included.
  Save(b, "AGAIN");
  EXPECT_EQ(ReadFileBytes(b.dir.path() / "AGAIN.Stm"), saved);
}

TEST(FilesWorksheetLoad, ForeignFileKeepsEveryByteThroughLoadAndSave) {
  FilesFixture f;
  SettingsRecord s;
  // Since 7 is odd, the 128 values are all different, and a byte that is moved or lost cannot go
  // unnoticed.
  for (int i = 0; i < 128; ++i) s.bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // The pattern would begin with 3, 10 and 17, and a load refuses control characters in the
  // version. The count likewise needs a proper value.
  s.setVersionText("1.8");
  s.setStampCount(3100);  // beyond the configurable range: a load applies no upper limit
  PrinterRecord foreignPrinter;
  foreignPrinter.bytes.fill(0x99);
  std::vector<StampRecord> lines;
  for (int line = 1; line <= 3000; ++line) {
    StampRecord r = Line("C" + std::to_string(line), "D" + std::to_string(line), line);
    for (int k = 0; k < 8; ++k)
      r.bytes[StampRecord::kReserved + k] = static_cast<std::uint8_t>(line + k);
    lines.push_back(r);
  }
  const std::string original = FileOf(s, foreignPrinter, lines);
  WriteFileBytes(f.dir.path() / "FOREIGN.Stm", original);
  // Makes the program's own printer record differ from the one in the file, so that it is clear
  // which of the two is kept and later written.
  f.p().printer.setActivePrinter(3);
  const PrinterRecord ownPrinter = f.p().printer;

  Load(f, "FOREIGN");
  EXPECT_EQ(f.p().StampCount(), 3100);
  EXPECT_EQ(f.p().sheet.LastLine(), 3100);
  EXPECT_EQ(f.p().printer, ownPrinter);  // record 2 is not read
  Save(f, "FOREIGN", "Y");
  const std::string saved = ReadFileBytes(f.dir.path() / "FOREIGN.Stm");
  // Still 3002 records: the lines from 3001 up to the count of 3100 are empty and are not written.
  ASSERT_EQ(saved.size(), original.size());
  EXPECT_EQ(saved.substr(0, 128), original.substr(0, 128));
  EXPECT_EQ(saved.substr(128, 128), RecordBytes(ownPrinter.bytes));
  EXPECT_EQ(saved.substr(256), original.substr(256));
}

TEST(FilesWorksheetLoad, OddFilesGiveAClearOutcome) {
  struct Case {
    const char* what;
    int storedCount;
    int lineRecords;
    int extraBytes;
    int countBefore;
    int expectedCount;
    int expectedLoaded;  // lines that received a record
  };
  // The resulting count is the largest of the stored count, the count before the load and the
  // number of line records, but at most 32767. In the second case 150 is stored and 300 was set,
  // so 300 stays; in the third, 110 records outweigh a count of 100.
  const Case cases[] = {
      {"only the configuration records", 150, 0, 0, 100, 150, 0},
      {"smaller count than in memory", 150, 3, 0, 300, 300, 3},
      // A file written by another program holding more lines than it states loads them all.
      {"more records than its count", 100, 110, 0, 100, 110, 110},
      {"more records than any count", 100, 32800, 0, 100, 32767, 32767},
      {"largest count", 32767, 2, 0, 100, 32767, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FilesFixture f;
    SettingsRecord s;
    PrinterRecord pr;
    DefaultConfiguration(s, pr);
    s.setStampCount(static_cast<std::int16_t>(c.storedCount));
    s.setUserTypeName(0, "Perfin");
    std::vector<StampRecord> lines;
    for (int line = 1; line <= c.lineRecords; ++line)
      lines.push_back(Line(std::to_string(line), "x", line));
    std::string bytes =
        FileOf(s, pr, lines) + std::string(static_cast<std::size_t>(c.extraBytes), 'T');
    WriteFileBytes(f.dir.path() / "ODD.Stm", bytes);
    f.p().SetStampCount(c.countBefore);
    // A load that grew the worksheet says so, and waits for a key.
    const ScreenWatch notice(f, "ODD.Stm holds " + std::to_string(c.lineRecords) + " lines:");
    // The blank is meant for the notice. When the worksheet did not have to grow there is no
    // notice, and the blank is still in the script afterwards.
    f.Type("ODD\r ");
    DrawAgain(f.p(), LoadWorksheetFile(f.p()));
    Program& p = f.p();
    const bool grown = c.lineRecords > std::max(c.storedCount, c.countBefore);
    EXPECT_EQ(notice.seen(), grown);
    EXPECT_EQ(f.platform.PendingScript(), grown ? 0u : 1u);
    EXPECT_EQ(p.StampCount(), c.expectedCount);
    EXPECT_EQ(p.sheet.LastLine(), c.expectedCount);
    EXPECT_EQ(p.menus.Item(3, 9), "Perfin       ");
    for (int line = 1; line <= c.expectedLoaded; ++line)
      ASSERT_EQ(p.sheet[line], lines[static_cast<std::size_t>(line - 1)]) << line;
    // Lines that received no record must be empty up to the end of the storage, not just up to the
    // last line.
    for (int line = c.expectedLoaded + 1; line <= p.sheet.UpperBound(); ++line)
      ASSERT_EQ(p.sheet[line], StampRecord{}) << line;
    EXPECT_EQ(p.state.currentLine, 1);
  }
}

TEST(FilesWorksheetLoad, WhatCannotBeAWorksheetIsRefusedAndNothingIsLoaded) {
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  const std::string good = FileOf(s, pr, {Line("1", "x", 1), Line("2", "y", 2)});
  SettingsRecord negative = s;
  negative.setStampCount(-5);
  SettingsRecord control = s;
  control.bytes[1] = 0x07;
  // Six whole records, so the size gives no reason to refuse it and the content has to. The bytes
  // come from a formula, which keeps a failure repeatable.
  std::string random(128 * 6, '\0');
  for (std::size_t i = 0; i < random.size(); ++i)
    random[i] = static_cast<char>((i * 2654435761u) >> 13);
  // The first five fail by length: they are no whole number of records or lack the printer record,
  // as with 4 * 128 + 50 bytes. The last three consist of whole records and are refused for what
  // the settings record holds.
  const std::pair<const char*, std::string> cases[] = {
      {"twelve bytes of text", "Hello world\n"},
      {"a truncated last record", good + std::string(50, 'T')},
      {"a CSV file", "Catalog No,Description\n1,Penny Black\n"},
      {"only a settings record", good.substr(0, 128)},
      {"an empty file", ""},
      {"a negative count", FileOf(negative, pr, {Line("1", "x", 1)})},
      {"control characters in the version", FileOf(control, pr, {Line("1", "x", 1)})},
      {"random bytes", random},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    FilesFixture f;
    WriteFileBytes(f.dir.path() / "ODD.Stm", bytes);
    Program& p = f.p();
    p.sheet[1] = Line("7", "kept", 7);
    p.menus.Item(3, 9) = "Mine";
    const StampRecord kept = p.sheet[1];
    // Copied after the menu text was set, so the comparison below shows that the refused load
    // changed nothing.
    const SettingsRecord settings = p.settings;
    const ScreenWatch notice(f, "ODD.Stm is not a worksheet file.");
    f.Type("ODD\r ");
    EXPECT_THROW(DrawAgain(p, LoadWorksheetFile(p)), AbandonCommand);
    EXPECT_TRUE(notice.seen());
    EXPECT_EQ(f.platform.PendingScript(), 0u);  // the notice took its key
    EXPECT_EQ(p.sheet[1], kept);
    EXPECT_EQ(p.settings, settings);
    EXPECT_EQ(p.menus.Item(3, 9), "Mine");
  }
}

TEST(FilesWorksheetLoad, WorksheetTooLargeForMemoryRestartsAtTheOldSize) {
  FilesFixture f;
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.setStampCount(3000);
  WriteFileBytes(f.dir.path() / "HUGE.Stm", FileOf(s, pr, {Line("1", "one", 1)}));
  f.platform.freeMemory = 3003 * 128;  // one record short
  std::string fatal;
  // Overwritten before each key, so what remains is the bottom row at the last key, the one that
  // takes the fatal message.
  f.platform.beforeKey = [&] { fatal = RowText(f.p().screen, 25, 1, 41); };
  f.Type("HUGE\r ");
  EXPECT_THROW(DrawAgain(f.p(), LoadWorksheetFile(f.p())), RestartProgram);
  EXPECT_EQ(fatal, "\xB3 Error 7.  Can't continue.  Press a key;");
  // The count of 3000 from the file must not survive, or the restarted program would ask for the
  // same memory again.
  EXPECT_EQ(f.p().StampCount(), 100);
}

TEST(FilesWorksheetLoad, MissingFileIsReportedAndTheNameAskedAgain) {
  FilesFixture f;
  WriteFileBytes(f.dir.path() / "there.stm", std::string(256, '\0'));
  std::vector<std::string> seen;
  f.platform.beforeKey = [&] {
    seen.push_back(RowText(f.p().screen, 9, 22, 30) + "|" + RowText(f.p().screen, 12, 22, 8));
  };
  f.Type("NOPE\r");
  f.Type("x");     // the notice
  f.Type("\x1b");  // the prompt again, empty
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  // One entry for each key: four letters and Enter give 0 to 4, the notice is 5 and the prompt
  // that returns is 6.
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[5], "NOPE.Stm wasn't found.        |Press a ");
  EXPECT_EQ(seen[6], "Load which file?              |" + std::string(8, ' '));
  EXPECT_EQ(f.p().state.currentFileName, "");

  // Esc at the notice ends the command.
  f.Type("GONE\r\x1b");
  DrawAgain(f.p(), LoadWorksheetFile(f.p()));
  EXPECT_EQ(f.platform.PendingScript(), 0u);
}

TEST(FilesWorksheetLoad, ReadFailureAfterTheWorksheetWasReplacedRestarts) {
  FilesFixture f;
  // Filled with "A", the file still passes as a worksheet: the version is printable and the count
  // is 0x4141 = 16705. The load therefore gets as far as the lines.
  WriteFileBytes(f.dir.path() / "BAD.Stm", std::string(128 * 5, 'A'));
  f.p().sheet[1] = Line("1", "kept?", 1);
  f.platform.faults.Fail("read", err::kDeviceIo, 1);  // the lines, after record 1
  // By the time the lines are read the old worksheet has been given up, so there is nothing to
  // return to and the program restarts. Q answers the error and the blank the message that
  // follows.
  EXPECT_THROW(
      {
        f.Type("BAD\rQ ");
        DrawAgain(f.p(), LoadWorksheetFile(f.p()));
      },
      RestartProgram);
  // Before the worksheet is replaced nothing is lost, so a failure only gives the command up.
  FilesFixture g;
  WriteFileBytes(g.dir.path() / "BAD.Stm", std::string(128 * 5, 'A'));
  g.p().sheet[1] = Line("1", "kept", 1);
  const StampRecord kept = g.p().sheet[1];
  // Opening fails before anything in memory is touched, so the command is given up and the
  // worksheet stays.
  g.platform.faults.Fail("open", err::kPermissionDenied);
  EXPECT_THROW(
      {
        g.Type("BAD\rQ");
        DrawAgain(g.p(), LoadWorksheetFile(g.p()));
      },
      AbandonCommand);
  EXPECT_EQ(g.p().sheet[1], kept);
}

}  // namespace
}  // namespace albumist
