/*
 * Checks how the settings and printer records travel between memory and Albumist.Stm. Each test
 * builds a fresh FilesFixture, puts a file in its folder or leaves it empty, calls
 * LoadConfiguration or SaveConfiguration, and then looks at the program's values or at the raw
 * bytes. Menu texts are part of the path: loading copies stored names into the menus, and saving
 * takes them back from there. Disk failures are injected through the headless platform and
 * answered by scripted keys, which must be queued before the call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/configuration.h"
#include "files/error_recovery.h"
#include "model/default_configuration.h"
#include "unit/files/files_fixture.h"

namespace albumist {
namespace {

using testing::FilesFixture;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The settings record comes first and the printer record second, 128 bytes each, which is the
// order on disk.
std::string Bytes(const SettingsRecord& s, const PrinterRecord& p) {
  return std::string(s.bytes.begin(), s.bytes.end()) + std::string(p.bytes.begin(), p.bytes.end());
}

// Names are stored at a fixed width, filled with blanks. "Cond #1" with width 10 gets three of
// them; a longer text would be cut.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

TEST(FilesConfiguration, FirstRunCreatesTheFileWithTheDefaults) {
  FilesFixture f;
  LoadConfiguration(f.p());
  const std::string bytes = ReadFileBytes(f.dir.path() / "Albumist.Stm");
  ASSERT_EQ(bytes.size(), 256u);
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  EXPECT_EQ(bytes, Bytes(s, pr));
  // The layout itself, byte by byte.
  EXPECT_EQ(bytes.substr(0, 3), "1.8");
  EXPECT_EQ(bytes.substr(3, 2), std::string(2, '\0'));
  // Words are stored low byte first, so 64 00 is 0x0064, or 100.
  EXPECT_EQ(bytes.substr(5, 4), std::string("\x01\x00\x64\x00", 4));  // reservedWord 1, 100 lines
  EXPECT_EQ(bytes.substr(25, 13), Padded("User Type #1", 13));
  EXPECT_EQ(bytes.substr(51, 13), Padded("User Type #3", 13));
  EXPECT_EQ(bytes.substr(64, 10), Padded("Cond #1", 10));
  EXPECT_EQ(bytes.substr(84, 10), Padded("Cond #3", 10));
  EXPECT_EQ(bytes.substr(94, 34), std::string(34, '\0'));
  EXPECT_EQ(bytes.substr(128, 2), std::string("\x01\x00", 2));  // activePrinter 1
  EXPECT_EQ(bytes.substr(130), std::string(126, '\0'));
  EXPECT_EQ(f.p().printer.activePrinter(), 1);
}

// The stored values go into the file; the expected ones are what the program holds after loading.
struct LoadCase {
  int storedCount;
  int storedPrinter;
  int expectedCount;
  int expectedPrinter;
};

// A count is moved to the nearer limit of 100 to 3000: 5000 becomes 3000 and -3 becomes 100. A
// printer number outside 1 to 3 has no nearest choice and becomes 1, so 7 gives 1 and not 3.
TEST(FilesConfiguration, LoadRepairsOutOfRangeValues) {
  const LoadCase cases[] = {
      {50, 0, 100, 1}, {5000, 7, 3000, 1}, {-3, 2, 100, 2}, {250, 3, 250, 3}, {3000, -1, 3000, 1}};
  for (const LoadCase& c : cases) {
    FilesFixture f;
    SettingsRecord s;
    PrinterRecord pr;
    DefaultConfiguration(s, pr);
    s.setStampCount(static_cast<std::int16_t>(c.storedCount));
    // An older version text in the file must not survive the load; the program's own "1.8" is
    // expected below.
    s.setVersionText("0.1");
    pr.setActivePrinter(static_cast<std::int16_t>(c.storedPrinter));
    WriteFileBytes(f.dir.path() / "Albumist.Stm", Bytes(s, pr));
    LoadConfiguration(f.p());
    EXPECT_EQ(f.p().StampCount(), c.expectedCount) << c.storedCount;
    EXPECT_EQ(f.p().printer.activePrinter(), c.expectedPrinter) << c.storedPrinter;
    EXPECT_EQ(f.p().settings.versionText(), "1.8");
  }
}

TEST(FilesConfiguration, StoredNamesReplaceMenuTextsUnlessNeverAssigned) {
  FilesFixture f;
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.setUserTypeName(0, "Airmail");
  // Thirteen NUL bytes mark a name that was never assigned, so the menu keeps its built-in text.
  // Blanks count as an assigned name and do replace it. Names are numbered from 0 in the record,
  // so an offset of 13 is the second one.
  std::fill_n(s.bytes.begin() + SettingsRecord::kUserTypeNames + 13, 13, 0);  // name 2: NUL
  s.setUserTypeName(2, "");                                                   // name 3: blanks
  s.setUserConditionName(1, "Damaged");
  // Found under another letter case.
  WriteFileBytes(f.dir.path() / "ALBUMIST.STM", Bytes(s, pr));
  LoadConfiguration(f.p());
  EXPECT_EQ(f.p().menus.Item(3, 9), Padded("Airmail", 13));
  EXPECT_EQ(f.p().menus.Item(3, 10), "User Type #2");
  EXPECT_EQ(f.p().menus.Item(3, 11), std::string(13, ' '));
  EXPECT_EQ(f.p().menus.Item(4, 10), Padded("Damaged", 10));
  EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "Albumist.Stm"));  // nothing written
}

TEST(FilesConfiguration, ShortFileReadsWhatIsThere) {
  FilesFixture f;
  // Set before the load to show that a file ending inside the first record leaves the printer
  // values in memory alone.
  f.p().printer.setActivePrinter(2);
  f.p().printer.setLabel(2, "Laser");
  // Ten bytes: the version, fillers, the reserved word and a stamp count of 500.
  WriteFileBytes(f.dir.path() / "Albumist.Stm", std::string("1.8\0\0\x07\x00\xF4\x01\x00", 10));
  LoadConfiguration(f.p());
  // F4 01 is 0x01F4, or 500. The file ends before offset 25, where the type names begin, so the
  // menu text checked below stays as built.
  EXPECT_EQ(f.p().StampCount(), 500);
  EXPECT_EQ(f.p().settings.reservedWord(), 7);
  EXPECT_EQ(f.p().printer.activePrinter(), 2);
  EXPECT_EQ(f.p().printer.label(2), Padded("Laser", 8));
  EXPECT_EQ(f.p().menus.Item(3, 9), "User Type #1");
}

TEST(FilesConfiguration, SaveRewritesOnlyTheFirstTwoRecords) {
  FilesFixture f;
  // Two more 128-byte records after the configuration. Saving has to leave them in place, so the
  // file stays at 512 bytes.
  const std::string lines(2 * 128, 'L');
  SettingsRecord s;
  PrinterRecord pr;
  DefaultConfiguration(s, pr);
  s.bytes[3] = 0xAB;  // a spare byte, carried through
  WriteFileBytes(f.dir.path() / "Albumist.Stm", Bytes(s, pr) + lines);
  LoadConfiguration(f.p());
  // The menu is the source of the saved name: item 11 of menu 4 is the third condition and lands
  // at offset 84, which is 64 + 2 * 10.
  f.p().menus.Item(4, 11) = "Torn";
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x1b
  // escape.
  f.p().printer.setCodes(1,
                         "\x1b"
                         "E");
  f.p().SetStampCount(40);
  SaveConfiguration(f.p());
  const std::string bytes = ReadFileBytes(f.dir.path() / "Albumist.Stm");
  ASSERT_EQ(bytes.size(), 512u);
  EXPECT_EQ(bytes.substr(256), lines);
  EXPECT_EQ(static_cast<unsigned char>(bytes[3]), 0xAB);
  EXPECT_EQ(bytes.substr(7, 2), std::string("\x64\x00", 2));  // raised to 100
  EXPECT_EQ(bytes.substr(84, 10), Padded("Torn", 10));
  EXPECT_EQ(bytes.substr(128 + 10, 30), Padded("\x1b"
                                               "E",
                                               30));
}

TEST(FilesConfiguration, FailuresGoToTheErrorHandler) {
  {
    // A drive not ready while reading: "C" retries and the load completes.
    FilesFixture f;
    SettingsRecord s;
    PrinterRecord pr;
    DefaultConfiguration(s, pr);
    s.setStampCount(777);
    WriteFileBytes(f.dir.path() / "Albumist.Stm", Bytes(s, pr));
    f.platform.faults.Fail("read", err::kDiskNotReady);
    f.Type("C");
    LoadConfiguration(f.p());
    EXPECT_EQ(f.p().StampCount(), 777);
    EXPECT_EQ(f.platform.faults.Injected(), 1);
  }
  {
    // The missing file cannot be created (a write-protected folder): "Q" gives the creation up
    // and the program goes on with the values in memory.
    FilesFixture f;
    f.platform.faults.Fail("open", err::kPermissionDenied, 0, 1, "Albumist.Stm");
    f.Type("Q");
    EXPECT_NO_THROW(LoadConfiguration(f.p()));
    EXPECT_FALSE(std::filesystem::exists(f.dir.path() / "Albumist.Stm"));
    // The fixture's own count of 100 is still in memory.
    EXPECT_EQ(f.p().StampCount(), 100);
  }
  {
    // A full disk while SaveConfiguration writes: the command is given up, nothing restarts.
    FilesFixture f;
    f.platform.faults.Fail("write", err::kDiskFull);
    // The disk full message waits for a key, so one must be queued before the exception can come.
    f.Type(" ");
    EXPECT_THROW(SaveConfiguration(f.p()), AbandonCommand);
  }
}

}  // namespace
}  // namespace albumist
