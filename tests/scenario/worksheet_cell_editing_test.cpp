#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::Scenario;

const std::string kEnter = "\r";
const std::string kEsc = "\x1b";

std::string RecordBytes(const Scenario& sc, int line) {
  const auto& b = sc.program->sheet[line].bytes;
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// An expected record built byte by byte, independently of the record class.
struct Bytes {
  std::string b = std::string(128, '\0');
  Bytes& Text(int offset, const std::string& text) {
    b.replace(static_cast<std::size_t>(offset), text.size(), text);
    return *this;
  }
  Bytes& I16(int offset, int v) {
    b[offset] = static_cast<char>(v & 0xFF);
    b[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  Bytes& I32(int offset, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& F32(int offset, float v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
};

TEST(WorksheetCellEditing, TypingAStampLineStoresEachCell) {
  Scenario sc;
  sc.Type("  123  " + kEnter);  // catalogue number with blanks around it
  sc.Key(scan::kRight).Type("  Inverted Jenny  " + kEnter);
  sc.Key(scan::kRight).Type("USA" + kEnter);
  sc.Key(scan::kRight).Type("5").Key(scan::kDown);  // month 5, then on to line 2
  sc.Type("7").Key(scan::kDown);
  sc.Type("12").Key(scan::kDown);
  sc.Run();
  EXPECT_EQ(
      RecordBytes(sc, 1),
      Bytes().Text(0, "     123").Text(8, "Inverted Jenny      ").Text(28, "USA    ").I16(35, 5).b);
  EXPECT_EQ(RecordBytes(sc, 2), Bytes().I16(35, 7).b);
  EXPECT_EQ(RecordBytes(sc, 3), Bytes().I16(35, 12).b);
  const ProgramState& st = sc.program->state;
  EXPECT_EQ(st.currentLine, 4);
  EXPECT_EQ(st.currentColumn, Column::kIssueMonth);
  // Line 1 as drawn: the catalogue number right-justified, the month in its cell.
  EXPECT_EQ(sc.RawRow(6, 2, 30), "     123 Inverted Jenny      ");
  EXPECT_EQ(sc.RawRow(6, 32, 41), "USA      5");
  EXPECT_EQ(sc.RawRow(8, 40, 41), "12");
}

// Accented letters (their code page 437 bytes, as the terminal binding hands them on) go into the
// text cells as typed; a number cell and the catalogue number keep to their characters.
TEST(WorksheetCellEditing, AccentedLettersGoIntoTextCellsOnly) {
  Scenario sc;
  sc.Type("C\x82" + kEnter);  // catalogue number: no accents
  sc.Key(scan::kRight)
      .Type(
          "Br\x81"
          "cke \x9C"
          "1" +
          kEnter);                                  // description: Brücke £1
  sc.Key(scan::kRight).Type("Z\x81rich" + kEnter);  // country: Zürich
  sc.Key(scan::kRight)
      .Type(
          "1\x82"
          "2" +
          kEnter);  // issue month: digits only
  sc.Run();
  EXPECT_EQ(RecordBytes(sc, 1), Bytes()
                                    .Text(0, "       C")
                                    .Text(8,
                                          "Br\x81"
                                          "cke \x9C"
                                          "1           ")
                                    .Text(28, "Z\x81rich ")
                                    .I16(35, 12)
                                    .b);
}

TEST(WorksheetCellEditing, HalvesGoToTheEvenNeighbour) {
  Scenario sc;
  sc.Raw("\t");  // number owned
  sc.Type("2.5").Key(scan::kDown).Type("3.5").Key(scan::kDown).Type("-0.5" + kEnter);
  sc.Run();
  EXPECT_EQ(RecordBytes(sc, 1), Bytes().I32(72, 2).b);
  EXPECT_EQ(RecordBytes(sc, 2), Bytes().I32(72, 4).b);
  EXPECT_EQ(RecordBytes(sc, 3), Bytes().b);  // -0.5 rounds to 0
}

TEST(WorksheetCellEditing, F2OnAFaceValueOffersWhatFitsTheCell) {
  Scenario sc;
  for (int i = 0; i < 5; ++i) sc.Key(scan::kRight);  // column 6
  sc.Key(scan::kF2).Type(kEnter);
  std::string shownWhileEditing, status;
  int attr = 0;
  int keys = 0;
  sc.platform.beforeKey = [&] {
    if (++keys == 1) sc.program->sheet[1].setFaceValue(123.45f);
    if (keys == 7) {  // Enter is about to be read by the editor
      shownWhileEditing = sc.RawRow(2, 9, 13);
      attr = sc.Attr(2, 9);
      status = sc.RawRow(3, 74, 78);
    }
  };
  sc.Run();
  EXPECT_EQ(shownWhileEditing, "123.4");
  EXPECT_EQ(attr, sc.program->screen.attrs.highlightAttr);
  EXPECT_EQ(status, "Edit ");
  EXPECT_EQ(RecordBytes(sc, 1), Bytes().F32(39, 123.4f).b);
  EXPECT_EQ(sc.RawRow(6, 46, 51), "123.40");
  EXPECT_EQ(sc.Row(2, 9, 48), "123.4" + std::string(35, ' '));
}

// A field never filled in holds NUL bytes; F2 offers them as blanks, so what is typed over them
// is stored exactly as if it had been typed into the empty cell.
TEST(WorksheetCellEditing, F2OnANeverFilledTextCellStoresWhatIsTypedAsTyped) {
  struct Case {
    int column;
    std::string typed;
  };
  const Case cases[] = {{1, "Y"}, {2, "Jenny"}, {3, "GB"}, {16, "mint"}};
  for (const Case& c : cases) {
    Scenario f2;
    Scenario typed;
    for (int i = 1; i < c.column; ++i) {
      f2.Key(scan::kRight);
      typed.Key(scan::kRight);
    }
    f2.Key(scan::kF2).Type(c.typed + kEnter);
    typed.Type(c.typed + kEnter);
    f2.Run();
    typed.Run();
    EXPECT_EQ(RecordBytes(f2, 1), RecordBytes(typed, 1)) << "column " << c.column;
    EXPECT_EQ(RecordBytes(f2, 1).find('\0'), c.column == 1 ? 8u : 0u) << "column " << c.column;
  }
  Scenario sc;
  sc.Key(scan::kF2).Type("Y" + kEnter);
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].catalogNo(), "       Y");  // right-justified like any number
}

TEST(WorksheetCellEditing, EscLeavesTheCellUntouched) {
  Scenario sc;
  sc.Type("A1" + kEnter).Key(scan::kRight).Type("Original" + kEnter);
  sc.Type("Changed" + kEsc);
  sc.Key(scan::kF2).Key(scan::kEnd).Type("xyz" + kEsc);
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].description(), "Original            ");
  EXPECT_EQ(sc.Row(2, 9, 48), "Original" + std::string(32, ' '));
  EXPECT_EQ(sc.RawRow(6, 11, 30), "Original            ");
  EXPECT_EQ(sc.program->state.currentLine, 1);
}

TEST(WorksheetCellEditing, ABurstOfKeysLandsWholeInTheCell) {
  Scenario sc;
  sc.Key(scan::kRight).Type("I");
  // The rest of the text arrives in the same read as its first letter (a paste).
  int keys = 0;
  sc.platform.beforeKey = [&] {
    if (++keys == 2)
      for (char c : std::string("nverted Jenny\r")) sc.program->screen.typeAhead.push_back(Key::Char(c));
  };
  sc.Run();
  EXPECT_EQ(sc.program->sheet[1].description(), "Inverted Jenny      ");
}

TEST(WorksheetCellEditing, F1EndsTheEditAndUpMovesUp) {
  Scenario sc;
  sc.Key(scan::kDown).Key(scan::kDown).Key(scan::kRight);
  sc.Type("Kept").Key(scan::kF1);  // stores, no help, no movement
  sc.Type("Above").Key(scan::kUp);
  sc.Run();
  EXPECT_EQ(sc.program->sheet[3].description(), "Above               ");
  EXPECT_EQ(sc.program->state.currentLine, 2);
  EXPECT_EQ(sc.RawRow(8, 11, 15), "Above");
}

TEST(WorksheetCellEditing, LowMemoryDiscardsTheEditWithAWarning) {
  Scenario sc;
  sc.platform.freeMemory = 405;  // "abcdef" needs 6 + 400
  sc.Key(scan::kRight).Type("abcdef" + kEnter).Type("x");
  std::string line;
  int attr = 0;
  int keys = 0;
  sc.platform.beforeKey = [&] {
    if (++keys == 9) {  // the key awaited after the warning
      line = sc.RawRow(2, 9, 58);
      attr = sc.Attr(2, 9);
    }
  };
  sc.Run();
  EXPECT_EQ(line, "Out of memory!  Press a key to continue.          ");
  EXPECT_EQ(attr, sc.program->screen.attrs.alertAttr);
  EXPECT_GE(sc.platform.beeps, 1);
  EXPECT_EQ(RecordBytes(sc, 1), Bytes().b);

  Scenario enough;
  enough.platform.freeMemory = 406;
  enough.Key(scan::kRight).Type("abcdef" + kEnter);
  enough.Run();
  EXPECT_EQ(enough.program->sheet[1].description(), "abcdef              ");
  EXPECT_EQ(enough.platform.beeps, 0);
}

TEST(WorksheetCellEditing, NumbersBeyondTheirFieldAreLimitedNotWrapped) {
  Scenario sc;
  sc.Raw("\t").Type("9E9" + kEnter);             // number owned
  sc.Key(scan::kRight).Type("1D999" + kEnter);   // purchase price
  sc.Key(scan::kRight).Type("-1E999" + kEnter);  // market value
  sc.Key(scan::kCtrlHome);
  for (int i = 0; i < 5; ++i) sc.Key(scan::kRight);
  sc.Type("9E99" + kEnter);  // face value
  sc.Run();
  const StampRecord& r = sc.program->sheet[1];
  EXPECT_EQ(r.numberOwned(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(r.purchasePrice(), std::numeric_limits<double>::max());
  EXPECT_EQ(r.marketValue(), -std::numeric_limits<double>::max());
  EXPECT_EQ(r.faceValue(), std::numeric_limits<float>::max());
  EXPECT_EQ(sc.RawRow(6, 46, 50), "**** ");
}

}  // namespace
}  // namespace albumist
