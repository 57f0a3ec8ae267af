// What the program refuses, what it says, and that it then leaves no file behind.
#include <gtest/gtest.h>

#include "csv_test_support.h"

namespace albumist::csvtest {
namespace {

// One refused import. The name becomes the test's suffix, and the message is what must follow
// "albumist-csv: bad.csv: " in the error output; it may stop before the real message ends.
struct BadImport {
  const char* name;
  std::string csv;
  std::string message;
};

// The rows are all alike and valid in themselves, so their number is the one thing left to refuse.
std::string ManyRows(int rows) {
  std::string csv = "Catalog No,Description\r\n";
  for (int i = 0; i < rows; ++i) csv += "1,x\r\n";
  return csv;
}

// Each BadImport in the list below becomes a test of its own, with its own directory.
class CsvImportErrors : public testing::TestWithParam<BadImport> {};

TEST_P(CsvImportErrors, NamesTheProblemAndWritesNothing) {
  const BadImport& bad = GetParam();
  ScratchDir dir;
  WriteBytes(dir / "bad.csv", bad.csv);
  RunResult run = RunCsvTool(dir.path(), {"import", "bad.csv", "-o", "OUT.Stm"});
  // Bad content in an input file ends with 1; mistakes on the command line end with 2, as the
  // CsvCommandLine tests show.
  EXPECT_EQ(run.exitCode, 1);
  // A substring search lets a case give just the beginning of a long message, and the run may
  // report more besides.
  EXPECT_NE(run.err.find("albumist-csv: bad.csv: " + bad.message), std::string::npos) << run.err;
  // The whole directory is compared, so a leftover temporary file would fail the test as surely as
  // an OUT.Stm.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"bad.csv"});
}

// This header is 59 bytes long with its line break, so row 2 starts at byte offset 59. Changing
// its length shifts the offsets expected in the cases that use it.
const std::string kHeader = "Catalog No,Description,Issue Month,Face Value,Number Owned\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportErrors,
    testing::Values(
        BadImport{"UnknownColumns", "Catalog No,Colour,Description, Perforation \n1,x,y,z\n",
                  "unknown columns \"Colour\", \" Perforation \""},
        BadImport{"DuplicateColumn", "Description,Catalog No,DESCRIPTION\n",
                  "column \"Description\" appears more than once"},
        BadImport{"MalformedNumber", kHeader + "1,x,1,\"12,5\",1\n",
                  "row 2, column \"Face Value\": \"12,5\" is not a number"},
        BadImport{"NumberWithLetters", kHeader + "1,x,1,1,2 pcs\n",
                  "row 2, column \"Number Owned\": \"2 pcs\" is not a number"},
        BadImport{"MonthBeyondSixteenBits", kHeader + "1,x,1,1,1\n2,y,32768,1,1\n",
                  "row 3, column \"Issue Month\": \"32768\" is out of range"},
        BadImport{"MonthNotANumber", kHeader + "1,x,NaN,1,1\n",
                  "row 2, column \"Issue Month\": \"NaN\" is not a number"},
        BadImport{"HugeNumber", kHeader + "1,x,1,1e39,1\n",
                  "row 2, column \"Face Value\": \"1e39\" is out of range"},
        BadImport{"TooManyOwned", kHeader + "1,x,1,1,3000000000\n",
                  "row 2, column \"Number Owned\": \"3000000000\" is out of range"},
        // A character with nothing near it in code page 437 cannot be stood in for.
        BadImport{"NothingNearInCodePage437", kHeader + "1,\xE5\x88\x87\xE6\x89\x8B,1,1,1\n",
                  "row 2, column \"Description\": \"\xE5\x88\x87\xE6\x89\x8B\" holds characters "
                  "that code page 437 does not have (\xE5\x88\x87 U+5207, with nothing near it "
                  "there)"},
        // Text in another encoding is named as such, before any question of code page 437.
        BadImport{"NotUtf8", kHeader + "1,caf\xE9,1,1,1\n",
                  "row 2, column \"Description\", byte offset 64: not UTF-8 (byte 0xE9); save "
                  "the file as UTF-8 text"},
        BadImport{"NotUtf8InTheHeader", "Catalog No,Descripci\xF3n\n1,x\n",
                  "row 1, column 2, byte offset 20: not UTF-8 (byte 0xF3)"},
        BadImport{"NotUtf8AfterQuotedLineBreaks",
                  "\xEF\xBB\xBF"
                  "Catalog No;Description\r\n\r\n\"1\r\n\";\"a;\"\"\r\nb\xE9\"\r\n",
                  "row 2, column \"Description\", byte offset 43: not UTF-8 (byte 0xE9)"},
        BadImport{"Windows1252FromASpreadsheet",
                  "Catalog No;Country;Face Value\r\n1;\xD6sterreich;0,5\r\n",
                  "row 2, column \"Country\", byte offset 33: not UTF-8 (byte 0xD6)"},
        BadImport{"TruncatedCharacter", kHeader + "1,x\xC3",
                  "row 2, column \"Description\", byte offset 62: not UTF-8 (byte 0xC3)"},
        BadImport{"TooManyFields", kHeader + "1,x,1,1,1,extra\n",
                  "row 2 has 6 cells, the header 5; the cells beyond the header have no column"},
        // A header of one column has no separator to tell the file's: it counts as comma
        // separated, so an unquoted 0,5 is two cells, not a decimal comma.
        BadImport{"OneColumnWithADecimalComma", "Face Value\n0,5\n",
                  "row 2 has 2 cells, the header 1; the cells beyond the header have no column"},
        // Broken quoting is told in the row, the column and what is wrong with it.
        BadImport{"TextAfterClosingQuote", kHeader + "1,\"x\"y,1,1,1\n",
                  "row 2, column \"Description\" (byte offset 64): text after the closing quote "
                  "of a quoted cell; put the whole cell in quotes and double each quote inside it"},
        BadImport{"QuoteInPlainCell", kHeader + "1,x,1,1,1\n2,y,1,1\"2,1\n",
                  "row 3, column \"Face Value\" (byte offset 76): a quote inside a cell that does "
                  "not start with one"},
        BadImport{"UnclosedQuote", kHeader + "1,x,1,1,1\n2,\"y,1,1,1\n",
                  "row 3, column \"Description\" (byte offset 71): the quotes of this cell are "
                  "never closed; the file ends inside it"},
        BadImport{"QuoteInTheHeader", "Catalog No,Desc\"ription\n",
                  "row 1, column 2 (byte offset 15): a quote inside a cell"},
        BadImport{"Empty", "", "no header row"},
        BadImport{"TooManyRows", ManyRows(3001),
                  "3001 rows; a worksheet holds at most 3000 lines"}),
    [](const testing::TestParamInfo<BadImport>& info) { return info.param.name; });

// With --strict the message ends right after the code point, without the "nothing near it there"
// that the import without --strict gives for a character it cannot replace.
TEST(CsvImportErrorsStrict, ACharacterCodePage437LacksIsRefused) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", kHeader + "1,5 \xE2\x82\xAC,1,1,1\n");
  RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm", "--strict"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("albumist-csv: in.csv: row 2, column \"Description\": \"5 \xE2\x82\xAC\" "
                         "holds characters that code page 437 does not have (\xE2\x82\xAC U+20AC)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.csv"});
}

// Checking goes on after the first bad cell, even within the same row, so the user can correct
// everything in one pass. Month 14 would fit the field's sixteen bits but is refused all the same.
TEST(CsvImportErrorsAll, EveryBadCellIsReported) {
  ScratchDir dir;
  WriteBytes(dir / "bad.csv", kHeader + "1,x,14,abc,1\n2,y,1,1,1\n3,z,1,1,x\n");
  RunResult run = RunCsvTool(dir.path(), {"import", "bad.csv", "-o", "OUT.Stm"});
  EXPECT_EQ(run.exitCode, 1);
  // The third data row is row 4, since the header is row 1.
  for (const char* where : {"row 2, column \"Issue Month\"", "row 2, column \"Face Value\"",
                            "row 4, column \"Number Owned\"", "nothing written"})
    EXPECT_NE(run.err.find(where), std::string::npos) << where << "\n" << run.err;
  // The one good row must not be mentioned at all.
  EXPECT_EQ(run.err.find("row 3"), std::string::npos) << run.err;
}

TEST(CsvCommandLine, ExistingOutputNeedsForceAndIsReplacedWhole) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description\n1,x\n");
  WriteBytes(dir / "OUT.Stm", "precious");
  RunResult refused = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
  // Refusing to replace a file counts as a usage error, hence 2 and not 1.
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_NE(refused.err.find("OUT.Stm exists; use --force to replace it"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "OUT.Stm"), "precious");

  RunResult forced = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm", "--force"});
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  // Two configuration records and one line: 384 bytes, with nothing left of the eight that were
  // there.
  EXPECT_EQ(ReadBytes(dir / "OUT.Stm").size(), 3u * 128);
  // The replaced worksheet stays as its backup.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"OUT.Stm", "OUT.Stm.bak", "in.csv"}));
  EXPECT_EQ(ReadBytes(dir / "OUT.Stm.bak"), "precious");

  // Export keeps to the same rule.
  WriteBytes(dir / "out.csv", "keep");
  // Export refuses an existing file with the same exit code, and "keep" must still be there
  // afterwards.
  EXPECT_EQ(RunCsvTool(dir.path(), {"export", "OUT.Stm", "-o", "out.csv"}).exitCode, 2);
  EXPECT_EQ(ReadBytes(dir / "out.csv"), "keep");
  EXPECT_EQ(RunCsvTool(dir.path(), {"export", "OUT.Stm", "-o", "out.csv", "--force"}).exitCode, 0);
  EXPECT_EQ(ReadBytes(dir / "out.csv").substr(0, 11), "Catalog No,");
}

TEST(CsvCommandLine, ExitCodes) {
  ScratchDir dir;
  // The two configuration records take 256 bytes, so 200 are too few for a worksheet file.
  WriteBytes(dir / "short.Stm", std::string(200, '\0'));
  WriteBytes(dir / "in.csv", "Catalog No,Description\n1,x\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  };
  // Status 2 stands for a faulty command line and 1 for a file that cannot be found, read or
  // written. Where both would apply, the command line wins: short.Stm with an empty output name
  // gives 2, although the file itself would give 1, and the unknown option is reported although
  // a.Stm does not exist.
  const Case cases[] = {
      {{}, 2, "A subcommand is required"},
      {{"frobnicate"}, 2, "subcommand"},
      {{"import", "in.csv"}, 2, "--output is required"},
      {{"export", "a.Stm", "--colour"}, 2, "--colour"},
      {{"export", "missing.Stm"}, 1, "missing.Stm: file not found"},
      {{"import", "missing.csv", "-o", "X.Stm"}, 1, "missing.csv: file not found"},
      {{"export", "short.Stm"}, 1, "short.Stm: not a worksheet file"},
      {{"import", "in.csv", "-o", "no-such-dir/X.Stm"}, 1, "no-such-dir/X.Stm: cannot be written"},
      // An empty name is no file to write, not standard output.
      {{"import", "in.csv", "-o", ""}, 2, "-o: the output file name is empty; nothing written"},
      {{"export", "short.Stm", "-o", ""}, 2, "-o: the output file name is empty; nothing written"},
      {{"export", "short.Stm", "--decimal-comma", "--decimal-point"}, 2, "excludes"},
  };
  for (const Case& c : cases) {
    // The first case has no arguments, and calling back() or taking element 0 of an empty vector
    // is undefined.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0] + " " + c.args.back());
    RunResult run = RunCsvTool(dir.path(), c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // All the cases share one directory, so this one check after the loop covers every run,
  // including those that named X.Stm.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.csv", "short.Stm"}));

  // Help and version are answers and not errors, so they go to standard output and end with 0.
  RunResult help = RunCsvTool(dir.path(), {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("export"), std::string::npos);
  EXPECT_NE(help.out.find("import"), std::string::npos);
  RunResult version = RunCsvTool(dir.path(), {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "albumist-csv 1.8\n");
}

}  // namespace
}  // namespace albumist::csvtest

namespace albumist::csvtest {
namespace {

// Every file of the directory with its bytes, to show that a refused command changed nothing.
std::vector<std::pair<std::string, std::string>> Contents(const ScratchDir& dir) {
  // Reading follows symbolic links, so a link appears with the bytes of its target. Whether it is
  // still a link has to be checked separately. A folder has no bytes to read and gets a fixed text
  // in their place.
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& name : dir.Names())
    files.emplace_back(
        name, std::filesystem::is_directory(dir / name) ? "(folder)" : ReadBytes(dir / name));
  return files;
}

TEST(CsvCommandLine, AnOutputThatIsTheInputIsRefused) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description\n1,x\n");
  // Stops the test on failure, because the hard link below needs W.Stm to exist.
  ASSERT_EQ(RunCsvTool(dir.path(), {"import", "in.csv", "-o", "W.Stm"}).exitCode, 0);
  // The target is relative, so it is looked up from the directory that holds the link.
  std::filesystem::create_symlink("in.csv", dir / "link.csv");
  // Both names now lead to the same file, which a comparison of path texts would not notice.
  std::filesystem::create_hard_link(dir / "W.Stm", dir / "HARD.Stm");
  std::filesystem::create_directory(dir / "sub");
  // Taken after the links and the folder are made, so it is the state each refused run has to
  // leave.
  const auto before = Contents(dir);
  // The loop takes the input name from position 1 and the output name from position 3, so options
  // must come after those. The case without --force expects the same message as the others, which
  // means the input is recognised before the question whether the output exists.
  const std::vector<std::string> cases[] = {
      {"export", "W.Stm", "-o", "W.Stm", "--force"},
      {"export", "W.Stm", "-o", "./sub/../W.Stm", "--force"},
      {"export", "W.Stm", "-o", "HARD.Stm", "--force"},
      {"export", "HARD.Stm", "-o", "W.Stm"},
      {"import", "in.csv", "-o", "in.csv", "--force"},
      {"import", "in.csv", "-o", "link.csv", "--force"},
      {"import", "link.csv", "-o", "in.csv", "--force"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[1] + " -o " + args[3]);
    RunResult run = RunCsvTool(dir.path(), args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "albumist-csv: " + args[3] + " is the input file " + args[1] + "; nothing written\n");
    // Compared after each run, since a changed file would otherwise also spoil the cases that
    // follow.
    EXPECT_EQ(Contents(dir), before);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.csv"));
  }
}

TEST(CsvCommandLine, InputsLargerThan64MegabytesAreRefused) {
  ScratchDir dir;
  // A sparse file takes no room on the disk.
  std::filesystem::path big = dir / "BIG.Stm";
  WriteBytes(big, "");
  // One byte above the limit: 64 shifted left by 20 is 67108864, and the file gets 67108865.
  std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
  // /dev/zero never ends and has no useful size to ask for, so the limit has to hold while reading
  // and not just against a reported file size.
  const std::vector<std::string> cases[] = {
      {"export", "/dev/zero", "-o", "out.csv"},
      {"import", "/dev/zero", "-o", "OUT.Stm"},
      {"export", "BIG.Stm", "-o", "out.csv"},
      {"import", "BIG.Stm", "-o", "OUT.Stm"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    RunResult run = RunCsvTool(dir.path(), args);
    EXPECT_EQ(run.exitCode, 1);
    // Searching backwards from position 0 can match just at the start, so this requires the
    // message to come first in the error output.
    EXPECT_EQ(run.err.rfind("albumist-csv: " + args[1] +
                                ": larger than 64 MB, more than any file this program reads\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"BIG.Stm"});
  }
  // At the limit the file is read: a worksheet file of zeros has no used lines.
  std::filesystem::resize_file(big, std::uintmax_t{64} << 20);
  // Without -o the table goes to standard output, so nothing is added to the directory.
  RunResult atLimit = RunCsvTool(dir.path(), {"export", "BIG.Stm"});
  EXPECT_EQ(atLimit.exitCode, 0) << atLimit.err;
  EXPECT_EQ(atLimit.out.substr(0, 11), "Catalog No,");
}

TEST(CsvCommandLine, UnknownDelimiterIsAUsageError) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description\n1,x\n");
  // For export, in.csv is not a worksheet file, which would end with 1. Getting 2 shows that the
  // delimiter is checked before the input is read.
  for (const std::string command : {"export", "import"}) {
    RunResult run = RunCsvTool(dir.path(), {command, "in.csv", "-o", "OUT", "--delimiter", "pipe"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "albumist-csv: --delimiter pipe: use comma, semicolon or tab\n");
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.csv"});
}

}  // namespace
}  // namespace albumist::csvtest
