// The screen library reader: finding entries, and refusing every broken entry without reading or
// drawing outside its buffers or the screen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/little_endian.h"
#include "support/scenario.h"
#include "ui/help_viewer.h"
#include "ui/screen_library.h"

namespace albumist {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

constexpr Cell kBlue = MakeCell('x', 0x1F);

// A library built byte by byte: header, index records, a blank record, then the data.
struct LibraryBytes {
  // Positions here count from the start of data until Build turns its own copies into file
  // positions, so a test can still change an entry after Add, as the broken cases do.
  std::vector<LibraryIndexEntry> entries;
  std::string data;

  // Adds a screen whose cells are given already encoded; returns its index.
  std::size_t Add(std::string name, int top, int left, int bottom, int right,
                  const std::vector<Cell>& encoded) {
    LibraryIndexEntry e;
    e.name = std::move(name);
    e.description = "test";
    e.top = top, e.left = left, e.bottom = bottom, e.right = right;
    e.position = static_cast<std::int32_t>(data.size());  // relative until Build
    for (Cell c : encoded) {
      // Each cell takes two bytes, low byte first, so a status of 8 stands for four encoded
      // elements.
      data.push_back(static_cast<char>(c & 0xFF));
      data.push_back(static_cast<char>(c >> 8));
    }
    entries.push_back(e);
    return entries.size() - 1;
  }

  std::string Build() const {
    std::string out(kLibraryRecordSize, 'H');
    // File positions count from 1, and the data follows the header, one record for each entry and
    // the blank record. With two entries the first data byte is therefore at four record sizes
    // plus 1.
    std::size_t start = (entries.size() + 2) * kLibraryRecordSize + 1;
    for (LibraryIndexEntry e : entries) {
      // A negative position is packed unchanged, so a test can put -5 or INT32_MIN into the file;
      // the others are shifted from data offsets to file positions.
      if (e.position >= 0) e.position += static_cast<std::int32_t>(start);
      LibraryRecord r = PackIndexEntry(e);
      out.append(r.begin(), r.end());
    }
    // The blank record ends the index. Without it the search would go on into the data and take
    // its bytes for further records.
    out.append(kLibraryRecordSize, ' ');
    return out + data;
  }
};

std::vector<Cell> Literal(int n, Cell c) {
  return std::vector<Cell>(static_cast<std::size_t>(n), c);
}

class HelpLibrary : public ::testing::Test {
 protected:
  void Install(const std::string& bytes, const char* fileName = "ALBUMIST.ALB") {
    WriteFileBytes(dir.path() / fileName, bytes);
  }
  // The tests tell the outcomes apart by status: a positive value is the number of bytes read for
  // the cells, 0 means the position lies past the end of the file, -1 a broken or unreadable
  // entry, and -99 that no entry has the name.
  LoadedScreen Load(std::string_view name) { return LoadScreen(s, name); }

  TempDir dir;
  // The platform must stay declared before the screen, because members are constructed in this
  // order and the screen is built from the platform.
  HeadlessPlatform platform;
  Screen s{platform};
};

TEST_F(HelpLibrary, FindsTheEntryWhateverTheCaseOfTheNameAndOfTheFileName) {
  LibraryBytes lib;
  lib.Add("GENERAL3", 3, 3, 3, 6, Literal(4, kBlue));
  lib.Add(" Epson  ", 12, 5, 12, 6, Literal(2, kBlue));
  Install(lib.Build(), "albumist.Alb");

  LoadedScreen g = Load("general3   ");
  EXPECT_EQ(g.status, 8);
  EXPECT_EQ(g.description, "test           ");
  EXPECT_EQ((std::vector<int>{g.top, g.left, g.bottom, g.right}), (std::vector<int>{3, 3, 3, 6}));
  // The cells start at element 1, which is why later checks pass &overlayBuffer[1] or a start of
  // 1. Four cells give a buffer of 15 elements.
  EXPECT_EQ(s.overlayBuffer.size(), 4u + 11u);
  EXPECT_EQ(s.overlayBuffer[1], kBlue);
  EXPECT_EQ(Load("EPSON").status, 4);
  EXPECT_EQ(Load("Toshiba").status, -99);
  EXPECT_EQ(Load("   ").status, -99);
}

TEST_F(HelpLibrary, ABlankSecondRecordMeansAnEmptyIndex) {
  std::string bytes(kLibraryRecordSize, 'H');
  bytes += std::string(kLibraryRecordSize, ' ');
  // This entry behind the blank record is valid: position 1 is the first byte of the file and the
  // rectangle is one cell. A search that ran past the blank record would find it and load it, so
  // -99 proves that the search stopped.
  LibraryIndexEntry e;
  e.name = "GENERAL3";
  e.position = 1;
  e.top = e.bottom = 3, e.left = e.right = 3;
  LibraryRecord r = PackIndexEntry(e);
  bytes.append(r.begin(), r.end());
  Install(bytes);
  EXPECT_EQ(Load("GENERAL3").status, -99);
}

TEST_F(HelpLibrary, OnlyTheFirstHundredIndexRecordsAreSearched) {
  LibraryBytes lib;  // records 2-101 full, record 102 a 101st name, no blank record in reach
  for (int i = 1; i <= 101; ++i) lib.Add("S" + std::to_string(i), 2, 1, 2, 1, {kBlue});
  Install(lib.Build());
  EXPECT_GT(Load("S100").status, 0);
  // S101 has a well-formed entry and its data is present, so only the limit on searched records
  // can make it unknown.
  EXPECT_EQ(Load("S101").status, -99);
  EXPECT_EQ(Load("S1").status, 2);
}

TEST_F(HelpLibrary, AFullRowAsOneRunReads160BytesAndFillsTheRow) {
  LibraryBytes lib;
  Cell c = MakeCell(0xCD, 0x13);
  lib.Add("RULE", 5, 1, 5, 80, {kRunMark, 80, c});
  // The reader asks for two bytes per cell of the rectangle, 80 * 2 = 160, although the run itself
  // takes only six. The padding lets that read complete; without it the status would be 6.
  lib.data += std::string(400, '\0');  // more file after the run, as in a real library
  Install(lib.Build());

  ClearScreen(s, 7);
  // The key is queued first because ShowHelp waits for one. It arrives as q and is stored in
  // answerKey as Q.
  platform.PushKey("q");
  ShowHelp(s, "rule");
  EXPECT_EQ(Load("RULE").status, 160);
  for (int col = 1; col <= 80; ++col) ASSERT_EQ(s.At(5, col), c) << col;
  EXPECT_EQ(s.At(6, 1), MakeCell(' ', 7));
  EXPECT_EQ(s.At(4, 80), MakeCell(' ', 7));
  EXPECT_EQ(s.answerKey, CharKey('Q'));
}

// One damaged entry and the status Load must give for it. The rectangle and cells go through Add
// as they are, and position replaces the real one unless it is -1000.
struct BrokenCase {
  const char* what;
  int top, left, bottom, right;
  std::vector<Cell> encoded;
  std::int32_t position;  // -1000: the real one
  int status;
};

TEST_F(HelpLibrary, BrokenEntriesGiveTheErrorBoxAndLeaveTheScreenAlone) {
  const Cell k = kBlue;
  // The cells are chosen to fail at one point. In "run past the row end" a row has four columns,
  // and one cell plus a run of four makes five. In "data end before the last row" eight cells are
  // needed, but five plus the single cell of OTHER make six. In "run mark as the last element" the
  // four elements read end with the mark, so no count follows it.
  const std::vector<BrokenCase> cases = {
      {"position beyond the end", 3, 3, 3, 4, {k, k}, 100000, 0},
      {"position 0", 3, 3, 3, 4, {k, k}, 0, -1},
      {"negative position", 3, 3, 3, 4, {k, k}, -5, -1},
      {"lowest position", 3, 3, 3, 4, {k, k}, INT32_MIN, -1},
      {"bottom above top", 6, 3, 4, 4, {k, k, k, k}, -1000, -1},
      {"right of the screen", 3, 79, 3, 81, {k, k, k}, -1000, -1},
      {"below the screen", 25, 1, 26, 1, {k, k}, -1000, -1},
      {"row 0", 0, 1, 1, 1, {k, k}, -1000, -1},
      {"huge rectangle", 1, 1, 255, 255, {k, k}, -1000, -1},
      {"run count 0", 3, 3, 3, 6, {kRunMark, 0, k, k, k, k, k}, -1000, -1},
      {"run count 81", 3, 3, 3, 6, {kRunMark, 81, k, k, k, k, k}, -1000, -1},
      {"negative run count", 3, 3, 3, 6, {kRunMark, 0xFFFF, k, k, k, k}, -1000, -1},
      {"run past the row end", 3, 3, 4, 6, {k, kRunMark, 4, k, k, k, k, k}, -1000, -1},
      {"data end before the last row", 3, 3, 4, 6, {k, k, k, k, k}, -1000, -1},
      {"run mark as the last element", 3, 3, 3, 6, {k, k, k, kRunMark}, -1000, -1},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    LibraryBytes lib;
    std::size_t i = lib.Add("BROKEN", c.top, c.left, c.bottom, c.right, c.encoded);
    if (c.position != -1000) lib.entries[i].position = c.position;
    // Whatever follows the screen's data; the file ends after it.
    lib.Add("OTHER", 2, 1, 2, 1, {MakeCell('o', 7)});
    std::string bytes = lib.Build();
    // Build would add the data start to 0 or 100000, so these are written over the finished record
    // at byte 23, where the position is stored. Negative values have already passed through Build
    // unchanged.
    if (c.position >= 0 && c.position != -1000) {
      // Positions in the table are absolute.
      LibraryRecord r = PackIndexEntry(lib.entries[i]);
      StoreI32(r.data() + 23, c.position);
      // The header is record 0, so entry i is at record 1 + i.
      bytes.replace(kLibraryRecordSize * (1 + i), kLibraryRecordSize,
                    std::string(r.begin(), r.end()));
    }
    Install(bytes);
    EXPECT_EQ(Load("BROKEN").status, c.status);

    ClearScreen(s, 7);
    CellArray before = s.cells;
    platform.PushKey("z");
    // Waiting is switched off beforehand so that the check after ShowHelp can see the error box
    // switch it on again.
    s.helpWaitsForKey = false;
    ShowHelp(s, "BROKEN");
    EXPECT_TRUE(s.helpWaitsForKey) << "the error box turns waiting back on";
    EXPECT_EQ(s.answerKey, CharKey('Z'));
    EXPECT_NE(RowText(s, 9).find("Sorry.  Error loading help."), std::string::npos);
    EXPECT_NE(RowText(s, 12).find("Press a key to continue."), std::string::npos);
    for (int r = 1; r <= kScreenRows; ++r)
      for (int col = 1; col <= kScreenCols; ++col) {
        // The error box may change rows 8 to 15 and columns 20 to 62; every other cell must equal
        // the copy taken before the call. At counts from 1, the copied array from 0.
        bool inBox = r >= 8 && r <= 15 && col >= 20 && col <= 62;
        if (!inBox) {
          ASSERT_EQ(s.At(r, col), before[(r - 1) * 80 + col - 1]) << r << "," << col;
        }
      }
  }
}

TEST_F(HelpLibrary, ARunCountOfOneIsReadAsOneCell) {
  LibraryBytes lib;
  Cell a = MakeCell('a', 0x1E);
  lib.Add("ONE", 4, 10, 4, 19, {kRunMark, 1, a, kRunMark, 9, kBlue});
  Install(lib.Build());
  // The rectangle has ten cells, so the reader asks for 20 bytes and gets 12. A short read is
  // accepted when the elements still fill the rectangle, here 1 + 9 cells.
  EXPECT_EQ(Load("ONE").status, 12) << "the file ends after the six elements";
  platform.PushKey("k");
  ShowHelp(s, "ONE");
  EXPECT_EQ(s.At(4, 10), a);
  EXPECT_EQ(s.At(4, 11), kBlue);
  EXPECT_EQ(s.At(4, 19), kBlue);
}

TEST_F(HelpLibrary, FailedOpensAndReadsAreQuiet) {
  EXPECT_EQ(Load("GENERAL3").status, -1) << "no library at all";

  LibraryBytes lib;
  lib.Add("GENERAL3", 3, 3, 3, 6, Literal(4, kBlue));
  Install(lib.Build());
  platform.faults.Fail("open", 71);
  EXPECT_EQ(Load("GENERAL3").status, -1);
  // Skipping one read lets the index through and fails the next read, that of the cells.
  platform.faults.Fail("read", 57, /*skip=*/1);  // the index is read, the cells are not
  EXPECT_EQ(Load("GENERAL3").status, -1);
  platform.faults.Fail("read", 57);
  EXPECT_EQ(Load("GENERAL3").status, -1) << "the index cannot be read";
  // Each fault is used up by the load before, so this load shows that a failure leaves nothing
  // behind that stops a later one.
  EXPECT_EQ(Load("GENERAL3").status, 8);
}

// Corrupted libraries of every kind: whatever the bytes, loading never reads or writes outside
// its buffers (AddressSanitizer watches), a loaded screen lies inside the screen and fills its
// rectangle, and showing it changes nothing outside its rectangle.
TEST_F(HelpLibrary, CorruptedLibrariesNeverReachOutsideTheirRectangle) {
  LibraryBytes lib;
  Cell f = MakeCell(0xC4, 0x13);
  // Each FRAME row fills its 76 columns exactly, either as one run of 76 or as 1 + 74 + 1. MIXED
  // holds 24 * 20 cells without runs and TINY two cells, so damage meets both encodings and both
  // large and small screens.
  lib.Add("FRAME", 3, 3, 6, 78,
          {kRunMark, 76, f, kBlue, kRunMark, 74, MakeCell(' ', 0x1F), kBlue, kBlue, kRunMark, 74,
           kBlue, kBlue, kRunMark, 76, f});
  std::vector<Cell> mixed;
  for (int i = 0; i < 24 * 20; ++i) mixed.push_back(MakeCell('a' + i % 26, 0x70 + i % 3));
  lib.Add("MIXED", 2, 61, 25, 80, mixed);
  lib.Add("TINY", 12, 40, 12, 41, {kBlue, kBlue});
  const std::string good = lib.Build();
  const std::vector<std::string> names = {"FRAME", "MIXED", "TINY", "Z"};

  int loaded = 0;
  // Tries every name against one set of file bytes. A failed ASSERT leaves only this call of the
  // lambda, so the sweep carries on with the next bytes.
  auto check = [&](const std::string& bytes) {
    Install(bytes);
    for (const std::string& name : names) {
      LoadedScreen e = Load(name);
      if (e.status > 0) {
        ++loaded;
        ASSERT_GE(e.top, 1);
        ASSERT_LE(e.bottom, 25);
        ASSERT_GE(e.left, 1);
        ASSERT_LE(e.right, 80);
        int cells = (e.bottom - e.top + 1) * (e.right - e.left + 1);
        // An element stands for at least one cell, so a loaded screen never needs more than two
        // bytes per cell.
        ASSERT_LE(e.status, 2 * cells);
        ASSERT_TRUE(EncodedCellsFillRectangle(&s.overlayBuffer[1],
                                              static_cast<std::size_t>(e.status / 2),
                                              e.bottom - e.top + 1, e.right - e.left + 1));
        ClearScreen(s, 0x47);
        CellArray before = s.cells;
        RestoreArea(s, e.top, e.left, e.bottom, e.right, s.overlayBuffer, 1);
        for (int r = 1; r <= 25; ++r)
          for (int c = 1; c <= 80; ++c)
            if (r < e.top || r > e.bottom || c < e.left || c > e.right) {
              ASSERT_EQ(s.At(r, c), before[(r - 1) * 80 + c - 1]);
            }
      }
      platform.PushKey("k");
      ShowHelp(s, name);  // draws the screen or the error box, never anything else
    }
  };

  // Cuts the file at every length up to 200 bytes, then at 237, 274 and so on, so that it ends
  // inside records as well as between them.
  for (std::size_t n = 0; n <= good.size(); n += (n < 200 ? 1 : 37)) check(good.substr(0, n));

  // The seed is fixed so that a failing round can be repeated.
  std::mt19937 rng(20261220);
  for (int round = 0; round < 600; ++round) {
    std::string bytes = good;
    int flips = 1 + static_cast<int>(rng() % 6);
    for (int k = 0; k < flips; ++k) {
      // Mostly the index and the first cells, where one byte changes the most.
      std::size_t at = rng() % (rng() % 2 ? 5 * kLibraryRecordSize + 40 : bytes.size());
      bytes[at] = static_cast<char>(rng() % 4 == 0 ? 26 : rng());
    }
    check(bytes);
  }

  // Chosen values in each field of the first entry.
  const std::vector<std::int64_t> values = {
      INT32_MIN, -1, 0, 1, 2, 25, 26, 80, 81, 255, static_cast<std::int64_t>(good.size()),
      INT32_MAX};
  // Byte 23 starts the four-byte position; the other offsets are the single bytes of the
  // rectangle. There a value keeps its low eight bits, so -1 is stored as 255 and INT32_MIN as 0.
  for (int field : {23, 27, 28, 29, 30}) {
    for (std::int64_t v : values) {
      std::string bytes = good;
      auto* p = reinterpret_cast<std::uint8_t*>(bytes.data()) + kLibraryRecordSize + field;
      if (field == 23) {
        StoreI32(p, static_cast<std::int32_t>(v));
      } else {
        *p = static_cast<std::uint8_t>(v);
      }
      check(bytes);
    }
  }
  // Run counts 0, 1, 80, 81 and -1 in place of the first screen's first count.
  std::size_t firstCount = 4 * kLibraryRecordSize + 2;
  for (int count : {0, 1, 2, 79, 80, 81, 0xFFFF}) {
    std::string bytes = good;
    StoreU16(reinterpret_cast<std::uint8_t*>(bytes.data()) + firstCount,
             static_cast<std::uint16_t>(count));
    check(bytes);
  }
  // The index without its blank record: the data's bytes are read as further index records.
  std::string noBlank = good;
  noBlank.replace(4 * kLibraryRecordSize, kLibraryRecordSize, std::string(kLibraryRecordSize, 'Q'));
  check(noBlank);

  EXPECT_GT(loaded, 100) << "the sweep should also load many screens";
}

}  // namespace
}  // namespace albumist
