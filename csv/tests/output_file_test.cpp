// What albumist-csv writes over: permissions, owner and links stay, a replaced worksheet leaves
// its backup, and an output it cannot write is named, with nothing left behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "csv_test_support.h"
#include "support/shell.h"

namespace albumist::csvtest {
namespace {

namespace fs = std::filesystem;

// Lets the tool write over files, links, pipes and folders on a real file system and then looks at
// what is left. Prepare makes the input pair in a scratch folder, and Export and Import each run
// one direction onto a chosen output. The tests compare contents, modes, owners and folder
// listings afterwards. Those that need another owner or a small mounted file system skip
// themselves where the system does not allow it.
const std::string kCsv = "Catalog No,Description\n1,Penny Black\n";

using albumist::testing::Shell;

// A folder with in.csv and the worksheet IN.Stm made from it.
void Prepare(const ScratchDir& dir) {
  WriteBytes(dir / "in.csv", kCsv);
  // A failure here ends only Prepare, not the test that called it.
  ASSERT_EQ(RunCsvTool(dir.path(), {"import", "in.csv", "-o", "IN.Stm"}).exitCode, 0);
}

// --force is passed because the output often exists already.
RunResult Export(const ScratchDir& dir, const std::string& output) {
  return RunCsvTool(dir.path(), {"export", "IN.Stm", "-o", output, "--force"});
}
RunResult Import(const ScratchDir& dir, const std::string& output) {
  return RunCsvTool(dir.path(), {"import", "in.csv", "-o", output, "--force"});
}

TEST(CsvOutputFile, ReplacedFilesKeepTheirModeAndAWorksheetItsBackup) {
  // No single umask gives new files both modes, so a match in both rounds means the mode was
  // carried over.
  for (fs::perms mode : {fs::perms(0600), fs::perms(0640)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    ScratchDir dir;
    Prepare(dir);
    WriteBytes(dir / "out.csv", "old csv");
    WriteBytes(dir / "OUT.Stm", "old worksheet");
    fs::permissions(dir / "out.csv", mode);
    fs::permissions(dir / "OUT.Stm", mode);
    // The name temporary files once had, as a link to a file outside.
    WriteBytes(dir / "victim", "victim");
    // Writing to this fixed name would follow the link and change victim, which is checked below.
    fs::create_symlink(dir / "victim", dir / "OUT.Stm.tmp");
    ASSERT_EQ(Export(dir, "out.csv").exitCode, 0);
    ASSERT_EQ(Import(dir, "OUT.Stm").exitCode, 0);
    EXPECT_EQ(ReadBytes(dir / "out.csv").substr(0, 11), "Catalog No,");
    EXPECT_EQ(ReadBytes(dir / "OUT.Stm"), ReadBytes(dir / "IN.Stm"));
    EXPECT_EQ(fs::status(dir / "out.csv").permissions(), mode);
    EXPECT_EQ(fs::status(dir / "OUT.Stm").permissions(), mode);
    EXPECT_EQ(ReadBytes(dir / "OUT.Stm.bak"), "old worksheet");
    EXPECT_EQ(ReadBytes(dir / "victim"), "victim");
    // The full listing also shows that out.csv gets no backup and that no temporary file stays
    // behind.
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"IN.Stm", "OUT.Stm", "OUT.Stm.bak", "OUT.Stm.tmp", "in.csv",
                                        "out.csv", "victim"}));
  }
}

TEST(CsvOutputFile, AnotherUsersFileStaysTheirsWhenRootReplacesIt) {
  if (Shell("id -u") != "0") GTEST_SKIP() << "only root can give a file to another user";
  ScratchDir dir;
  Prepare(dir);
  WriteBytes(dir / "out.csv", "old");
  // Numeric ids work without such a user or group existing.
  ASSERT_EQ(std::system(("chown 1234:2345 '" + (dir / "out.csv").string() + "'").c_str()), 0);
  ASSERT_EQ(Export(dir, "out.csv").exitCode, 0);
  EXPECT_EQ(Shell("stat -c %u:%g '" + (dir / "out.csv").string() + "'"), "1234:2345");
  // Shows that the file was really replaced, since an untouched one would keep its owner too.
  EXPECT_NE(ReadBytes(dir / "out.csv"), "old");
}

TEST(CsvOutputFile, LinksAreWrittenThroughAndHardLinkedNamesStayTogether) {
  ScratchDir dir;
  Prepare(dir);
  fs::create_directories(dir / "elsewhere");
  WriteBytes(dir / "elsewhere/real.csv", "old");
  // The relative target is resolved from the folder of the link, not from the current one.
  fs::create_symlink("elsewhere/real.csv", dir / "linked.csv");
  WriteBytes(dir / "PAIR.Stm", "old worksheet");
  // Renaming a new file over PAIR.Stm would split the pair and leave OTHER.Stm with the old bytes.
  // The backup must be a separate copy, as one more link would show the new bytes.
  fs::create_hard_link(dir / "PAIR.Stm", dir / "elsewhere/OTHER.Stm");
  ASSERT_EQ(Export(dir, "linked.csv").exitCode, 0);
  ASSERT_EQ(Import(dir, "PAIR.Stm").exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "linked.csv"));
  EXPECT_EQ(ReadBytes(dir / "elsewhere/real.csv").substr(0, 11), "Catalog No,");
  EXPECT_EQ(ReadBytes(dir / "PAIR.Stm"), ReadBytes(dir / "IN.Stm"));
  EXPECT_EQ(ReadBytes(dir / "elsewhere/OTHER.Stm"), ReadBytes(dir / "IN.Stm"));
  EXPECT_EQ(ReadBytes(dir / "PAIR.Stm.bak"), "old worksheet");
}

TEST(CsvOutputFile, OutputsThatCannotBeFilesAreNamedAndNothingIsWritten) {
  ScratchDir dir;
  Prepare(dir);
  fs::create_directories(dir / "sub");
  // Opening a pipe for writing normally blocks until a reader comes, so it has to be refused
  // before that.
  ASSERT_EQ(std::system(("mkfifo '" + (dir / "pipe.csv").string() + "'").c_str()), 0);
  const std::vector<std::string> before = dir.Names();
  struct Case {
    std::string output;
    std::string reason;
  };
  // The same folder fails for two reasons: sub/ ends in a slash and names no file, while sub is a
  // name but belongs to a folder.
  for (const Case& c :
       {Case{"/", "bad file name"}, Case{"sub/", "bad file name"}, Case{"..", "bad file name"},
        Case{"pipe.csv", "not a regular file"}, Case{"sub", "not a regular file"}}) {
    SCOPED_TRACE(c.output);
    for (const RunResult& run : {Export(dir, c.output), Import(dir, c.output)}) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.err.find(c.output + ": cannot be written: " + c.reason), std::string::npos)
          << run.err;
    }
  }
  EXPECT_EQ(dir.Names(), before);
  EXPECT_TRUE(fs::is_empty(dir / "sub"));
  // The listing covers only the scratch folder, so a file made by adding the extension to "/" is
  // looked for separately.
  EXPECT_FALSE(fs::exists("/.Stm"));
}

TEST(CsvOutputFile, FullDiskLeavesTheOldFileAndNothingElse) {
  ScratchDir dir;
  Prepare(dir);
  fs::create_directories(dir / "D");
  const std::string mountPoint = (dir / "D").string();
  if (std::system(("mount -t tmpfs -o size=64k tmpfs '" + mountPoint + "' 2>/dev/null").c_str()) !=
      0)
    GTEST_SKIP() << "cannot mount a small file system here";
  // The destructor also runs when an assertion leaves the test early. Being declared after dir, it
  // unmounts before the scratch folder object is destroyed.
  struct Unmount {
    std::string at;
    ~Unmount() { (void)std::system(("umount '" + at + "'").c_str()); }
  } unmount{mountPoint};
  std::string csv = "Catalog No,Description\n";
  // 3000 lines need 256 + 3000 * 128 = 384256 bytes, far more than the 64 KiB mounted.
  for (int i = 0; i < 3000; ++i) csv += std::to_string(i) + ",A description that takes room\n";
  WriteBytes(dir / "big.csv", csv);
  WriteBytes(dir / "D/OLD.Stm", "old");
  // One output exists and one does not: the first must keep its bytes, the second must not appear,
  // even in part.
  for (const char* output : {"D/OLD.Stm", "D/NEW.Stm"}) {
    RunResult run = RunCsvTool(dir.path(), {"import", "big.csv", "-o", output, "--force"});
    EXPECT_EQ(run.exitCode, 1) << output;
    EXPECT_NE(run.err.find("disk full"), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadBytes(dir / "D/OLD.Stm"), "old");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "D")) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"OLD.Stm"});
}

TEST(CsvOutputFile, ReadOnlyFolderIsAPermissionError) {
  ScratchDir dir;
  Prepare(dir);
  fs::create_directories(dir / "D");
  const std::string mountPoint = (dir / "D").string();
  // A read-only mount stops root as well, whereas root passes over the permission bits of a
  // folder.
  if (std::system(
          ("mount -t tmpfs -o ro,size=64k tmpfs '" + mountPoint + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "cannot mount a small file system here";
  struct Unmount {
    std::string at;
    ~Unmount() { (void)std::system(("umount '" + at + "'").c_str()); }
  } unmount{mountPoint};
  for (const RunResult& run : {Export(dir, "D/out.csv"), Import(dir, "D/OUT.Stm")}) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot be written: permission denied"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(dir / "D"));
}

}  // namespace
}  // namespace albumist::csvtest
