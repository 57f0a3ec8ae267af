// What spreadsheets put into cells that a worksheet field cannot hold as it is: typographic
// characters code page 437 lacks, fractions in whole-number columns, short rows, a second
// byte-order mark.
#include <gtest/gtest.h>

#include "csv_test_support.h"

namespace albumist::csvtest {
namespace {

// One case of the test below. The test writes cell into the CSV unquoted, so it must hold no
// comma, quote or line break. An empty lacks means that no warning is expected; otherwise it lists
// the characters in order of first appearance, separated by a space, a repeated one only once: ’ ‘
// ’ is listed as ’ ‘.
struct Stood {
  const char* cell;    // UTF-8, as the spreadsheet wrote it
  const char* stored;  // code page 437, as the field holds it
  const char* lacks;   // the characters the warning names
};

TEST(CsvImportStandIns, EachCharacterCodePage437LacksGetsTheNearestItHas) {
  // A hex escape takes in the hex digits that follow it, so a literal is split where the next
  // character is one: \x93 directly before 1910 would be read as a single oversized escape.
  const Stood cases[] = {
      {"1900\xE2\x80\x93"
       "1910",
       "1900-1910", "\xE2\x80\x93"},
      {"a \xE2\x80\x94 b \xE2\x88\x92"
       "1",
       "a - b -1", "\xE2\x80\x94 \xE2\x88\x92"},
      {"\xE2\x80\x9CJenny\xE2\x80\x9D", "\"Jenny\"", "\xE2\x80\x9C \xE2\x80\x9D"},
      {"Kings\xE2\x80\x99 \xE2\x80\x98x\xE2\x80\x99", "Kings' 'x'", "\xE2\x80\x99 \xE2\x80\x98"},
      {"5 \xE2\x82\xAC", "5 EUR", "\xE2\x82\xAC"},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "dz",
       "\xC5\x81 \xC5\xBA"},                 // ó it has
      {"Pr\xC3\xA9vost", "Pr\x82vost", ""},  // é is in code page 437: no stand-in, no warning
      {"\xC5\x92uvre", "OEuvre", "\xC5\x92"},
      {"Cafe\xCC\x81", "Cafe", "\xCC\x81"},  // a combining accent goes, its letter stays
      {"etc\xE2\x80\xA6", "etc...", "\xE2\x80\xA6"},
  };
  // The header is row 1, so case i gets catalog number i + 1 and stands in row i + 2.
  std::string csv = "Catalog No,Description\r\n";
  for (std::size_t i = 0; i < std::size(cases); ++i)
    csv += std::to_string(i + 1) + "," + cases[i].cell + "\r\n";
  ScratchDir dir;
  WriteBytes(dir / "in.csv", csv);
  RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<StampRecord> lines = LinesOf(ReadBytes(dir / "OUT.Stm"));
  // Must stop the test when it fails: the loop below indexes lines by case number and would read
  // past the end.
  ASSERT_GE(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Stood& c = cases[i];
    SCOPED_TRACE(c.cell);
    std::string stored(lines[i].description());
    // The field is padded with blanks to its full width, so they are trimmed before comparing. For
    // a field of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves
    // an empty string.
    EXPECT_EQ(stored.substr(0, stored.find_last_not_of(' ') + 1), c.stored);
    const std::string where =
        "albumist-csv: warning: in.csv: row " + std::to_string(i + 2) + ", column \"Description\"";
    // Text that code page 437 can hold must cause no warning for its row. The comma after the row
    // number keeps a search for row 1 from matching row 10.
    if (*c.lacks == '\0') {
      EXPECT_EQ(run.err.find(where), std::string::npos) << run.err;
    } else {
      // The search ends at the quote that opens the stored text; the stored text itself is checked
      // through the field above.
      EXPECT_NE(run.err.find(where + ": \"" + c.cell + "\" stored as \""), std::string::npos)
          << run.err;
      // The closing parenthesis and line end belong to the search, so a warning that names a
      // further character after the expected ones does not match.
      EXPECT_NE(run.err.find("(code page 437 has no " + std::string(c.lacks) + ")\n"),
                std::string::npos)
          << run.err;
    }
  }
}

TEST(CsvImportStandIns, AStandInThatMakesTheTextTooLongIsCutAndSaidSo) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description,Country\n1,x,Euro \xE2\x82\xAC\n");
  RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(LinesOf(ReadBytes(dir / "OUT.Stm"))[0].country(), "Euro EU");
  EXPECT_NE(run.err.find("row 2, column \"Country\": \"Euro \xE2\x82\xAC\" stored as \"Euro EUR\""),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("row 2, column \"Country\": text cut to 7 characters"), std::string::npos)
      << run.err;
}

// These imports succeed in spite of the warning. Rows are counted with the header as row 1, so the
// short second data line is reported as row 3. In the semicolon file "4,5" is one cell with a
// decimal comma, and 3.0000000001 shows that a number very close to a whole one is still reported.
TEST(CsvImportWarnings, WhatIsStoredOtherwiseThanTheCellSaysIsNamed) {
  struct Case {
    const char* name;
    std::string csv;
    std::string warning;
  };
  const Case cases[] = {
      {"FractionOwned", "Catalog No,Description,Number Owned\n1,x,2.5\n",
       "row 2, column \"Number Owned\": \"2.5\" is not a whole number; stored as 2"},
      {"NearlyWholeOwned", "Catalog No,Description,Number Owned\n1,x,3.0000000001\n",
       "row 2, column \"Number Owned\": \"3.0000000001\" is not a whole number; stored as 3"},
      {"FractionMonth", "Catalog No;Description;Acq Month\n1;x;4,5\n",
       "row 2, column \"Acq Month\": \"4,5\" is not a whole number; stored as 4"},
      {"ShortRow", "Catalog No,Description,Country,Comment\n1,x,GB,c\n2,y\n",
       "row 3 has 2 cells, the header 4; the missing cells are left empty"},
      {"DoubledByteOrderMark",
       "\xEF\xBB\xBF\xEF\xBB\xBF"
       "Catalog No,Description\n1,x\n",
       "row 1: the file starts with 2 byte-order marks (U+FEFF) where one is usual; the extra "
       "ones are ignored"},
      // Quoted, the mark is no byte-order mark of the file, but it means nothing either.
      {"MarkInsideTheFirstCell",
       "\"\xEF\xBB\xBF"
       "Catalog No\",Description\n1,x\n",
       "row 1, column 1: a byte-order mark (U+FEFF) inside the first cell is ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case means that the OUT.Stm read at the end can only come from this
    // case's import.
    ScratchDir dir;
    WriteBytes(dir / "in.csv", c.csv);
    RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compares the whole error output, so a second warning or a differently worded one fails the
    // case.
    EXPECT_EQ(run.err, "albumist-csv: warning: in.csv: " + c.warning + "\n");
    EXPECT_FALSE(LinesOf(ReadBytes(dir / "OUT.Stm")).empty());
  }
}

// What counts is the value and not the spelling: 3.0 is 3 and 1e1 is 10, both whole, so the error
// output must stay empty.
TEST(CsvImportWarnings, AWholeNumberWrittenWithAFractionIsNoSurprise) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description,Number Owned,Issue Year\n1,x,3.0,1e1\n");
  RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(LinesOf(ReadBytes(dir / "OUT.Stm"))[0].numberOwned(), 3);
}

// Unlike a mark at the start of the first cell, one in the middle of a name is not ignored, and
// the import fails. Printed raw it would be invisible, and the message would seem to reject the
// valid name "Description"; hence the <U+FEFF>.
TEST(CsvImportErrorsNamed, AnInvisibleMarkInAColumnNameIsShown) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,\"Descr\xEF\xBB\xBFiption\"\n1,x\n");
  RunResult run = RunCsvTool(dir.path(), {"import", "in.csv", "-o", "OUT.Stm"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("unknown column \"Descr<U+FEFF>iption\""), std::string::npos) << run.err;
}

// Export finds a worksheet without regard to letter case, in the folder part of the path too, and
// with or without ".Stm". The file ending in .Stm.bak shows that a name with another ending is
// found as well.
TEST(CsvExportFindsTheWorksheet, AsTheProgramDoes) {
  ScratchDir dir;
  WriteBytes(dir / "in.csv", "Catalog No,Description\n1,Collected\n");
  ASSERT_EQ(RunCsvTool(dir.path(), {"import", "in.csv", "-o", "COLLECT.Stm"}).exitCode, 0);
  std::filesystem::create_directory(dir / "Sub");
  ASSERT_EQ(RunCsvTool(dir.path(), {"import", "in.csv", "-o", "Sub/Old.Stm.bak"}).exitCode, 0);
  for (const char* name : {"collect", "COLLECT", "Collect.stm", "./collect", "sub/old.stm.bak"}) {
    SCOPED_TRACE(name);
    RunResult run = RunCsvTool(dir.path(), {"export", name});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"Collected\""), std::string::npos) << run.out;
  }
  RunResult missing = RunCsvTool(dir.path(), {"export", "gone"});
  EXPECT_EQ(missing.exitCode, 1);
  // The message repeats the name as it was given, with no ".Stm" added.
  EXPECT_EQ(missing.err, "albumist-csv: gone: file not found\n");
}

}  // namespace
}  // namespace albumist::csvtest
