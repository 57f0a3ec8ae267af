/*
 * Types scripted keys into the field editor on a headless screen and checks the text it returns,
 * how the edit ended, where the cursor stands and what was drawn. The table tests turn a
 * short-hand script into a FieldSetup, run EditField and translate the result back into the
 * script's codes. Keys are queued before EditField is called, as the call returns when a key has
 * ended the edit. Several tests on the second fixture look at the screen during the edit, through
 * a hook that the platform runs before each key is read.
 */
#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "ui/screen.h"
#include "support/key_text.h"

namespace albumist {
namespace {

constexpr int kRow = 5;
constexpr int kCol = 10;

// A script is a list of strings, so a key without a character is written as the text PushKey takes
// for it.
std::string Ext(int scanCode) {
  return KeyText(ExtendedKey(scanCode));
}
const std::string kEnter = "\r";
const std::string kEsc = "\x1b";
const std::string kBackspace = "\b";
const std::string kTab = "\t";
// Undo goes back one key and no further: after a and b it leaves a, with the cursor still in cell
// 3, and a second undo gives the same text.
const std::string kAltU = Ext(22);

// A script writes the field's set-up and its ending in short: `code` below 0 asks for capitals,
// its size (32-255) is the pad character, anything else pads with blanks; `exitKeys` holds one
// character per exit key's scan code. The ending `outCode` is -13 for Enter or a typed
// one-character answer, -27 for Esc, else the place of the exit key; `outExitKeys` the key that
// ended it ("" for a typed answer).
struct Script {
  const char* name;
  // The text the field starts with. A lone NUL asks for a hidden field.
  std::string text;
  // Characters the field takes when typed. Listing a control character such as Esc or Enter makes
  // it text: with a and Esc allowed, the script a, Esc, Enter ends with both characters in the
  // field.
  std::string allowed;
  // An editing key listed here still does its work before it ends the edit: Delete with S listed
  // turns abc into bc and ends with place 1.
  std::string exitKeys;
  int length;
  // For example, 0 gives blanks as pads, 46 pads with full stops, and -32 asks for capitals with
  // blank pads.
  int code;
  // Each entry is one key. The editor starts in overwrite mode, so x, y on abcd gives xycd; after
  // Insert, x on abcde in a field of 5 gives xabcd and the e falls off.
  std::vector<std::string> keys;
  // Expected results.
  std::string outText;
  // Places count from 1 in the order of exitKeys, so F1, whose scan code is the semicolon's, gives
  // 3 with the list HP;.
  int outCode;
  std::string outExitKeys;
  // End on ab in a field of 6 gives 3, and a second End right after it gives 6.
  int cursorPos;  // 1-based position in the field when the edit ended
};

FieldSetup SetupOf(std::string_view allowed, std::string_view exitKeys, int length, int code,
                   int editAttr, int exitAttr) {
  FieldSetup setup;
  setup.allowed = allowed;
  // Through unsigned char, because plain char may be signed and a code above 127 would then arrive
  // negative.
  for (char c : exitKeys) setup.exitKeys.Add(static_cast<unsigned char>(c));
  setup.length = length;
  // Capitals are made by the editor, not here. Typing y, { and a is expected to give Y[A, as { is
  // 0x7B and becomes 0x5B in the same way as the letters.
  setup.capitals = code < 0;
  const int pad = code < 0 ? -code : code;
  setup.pad = (pad >= 32 && pad <= 255) ? static_cast<char>(pad) : ' ';
  setup.editAttr = editAttr;
  setup.exitAttr = exitAttr;
  return setup;
}

// Enter and a typed answer share -13, so this code alone cannot tell them apart; EndKey gives a
// carriage return for the one and an empty string for the other.
int EndCode(const FieldResult& r) {
  switch (r.end) {
    case FieldEnd::kEnter:
    case FieldEnd::kTyped:
      return -13;
    case FieldEnd::kEsc:
      return -27;
    case FieldEnd::kExitKey:
      return r.exitKey;
  }
  // Reached if end holds none of the listed values; no script expects 0, so the test fails then.
  return 0;
}

std::string EndKey(const FieldResult& r) {
  switch (r.end) {
    case FieldEnd::kEnter:
      return "\r";
    case FieldEnd::kEsc:
      return "\x1b";
    case FieldEnd::kTyped:
      return "";
    case FieldEnd::kExitKey:
      return std::string(1, static_cast<char>(r.exitScan));
  }
  return "?";
}

// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Script& c, std::ostream* os) {
  *os << c.name;
}

class FieldEditor : public ::testing::TestWithParam<Script> {
 protected:
  // The screen is built on the platform, and members are set up in the order they are declared, so
  // platform stays first.
  HeadlessPlatform platform;
  Screen s{platform};
};

// Globals in one file are set up from top to bottom, so this string and the key strings must stand
// above the table that copies them.
const std::string kAll(kFieldCharacters);

// Each script is typed in one burst before the editor starts, as a fast typist or a paste would.
const Script kScripts[] = {
    {"LongTextIsCutToLength", "abcdefgh", kAll, "", 5, 0, {kEnter}, "abcde", -13, "\r", 1},
    {"EnterOnEmptyField", "", kAll, "", 8, 0, {kEnter}, "", -13, "\r", 1},
    {"TrailingBlanksRemovedThenEndAppends",
     "ab   ",
     kAll,
     "",
     6,
     0,
     {Ext(scan::kEnd), "c", kEnter},
     "abc",
     -13,
     "\r",
     4},
    {"OverwriteIsTheStartingMode",
     "abcd",
     kAll,
     "",
     6,
     0,
     {"x", "y", kEnter},
     "xycd",
     -13,
     "\r",
     3},
    {"InsertPushesCharactersOffTheEnd",
     "abcde",
     kAll,
     "",
     5,
     0,
     {Ext(scan::kInsert), "x", kEnter},
     "xabcd",
     -13,
     "\r",
     2},
    {"InsertAtLastPositionReplaces",
     "abc",
     kAll,
     "",
     3,
     0,
     {Ext(scan::kInsert), Ext(scan::kEnd), "x", kEnter},
     "abx",
     -13,
     "\r",
     3},
    // The last cell is typed over once; after that the field is full and keeps what it has.
    {"TypingPastTheLastCellIsRefused",
     "abc",
     kAll,
     "",
     3,
     0,
     {Ext(scan::kEnd), "x", "y", kEnter},
     "abx",
     -13,
     "\r",
     3},
    {"AFullFieldTakesNothingMoreUntilTheCursorMoves",
     "",
     kAll,
     "",
     4,
     0,
     {"a", "b", "c", "d", "e", "f", Ext(scan::kLeft), "g", kEnter},
     "abgd",
     -13,
     "\r",
     4},
    {"InsertAtTheLastCellFillsItThenRefuses",
     "ab",
     kAll,
     "",
     3,
     0,
     {Ext(scan::kInsert), Ext(scan::kEnd), "x", "y", kEnter},
     "abx",
     -13,
     "\r",
     3},
    {"TabWhereFiveBlanksDoNotFitDoesNothing",
     "abcdefghij",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kRight),
      Ext(scan::kRight), kTab, kEnter},
     "abcdefghij",
     -13,
     "\r",
     7},
    {"TabOverwritesFiveBlanks",
     "abcdefghij",
     kAll,
     "",
     10,
     0,
     {kTab, kEnter},
     "     fghij",
     -13,
     "\r",
     6},
    {"TabInsertsFiveBlanks",
     "abcdefghij",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kInsert), kTab, kEnter},
     "     abcde",
     -13,
     "\r",
     6},
    {"TabFillingTheEndIsTrimmed",
     "abcdefghij",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kEnd), Ext(scan::kLeft), Ext(scan::kLeft), Ext(scan::kLeft), Ext(scan::kLeft), kTab,
      kEnter},
     "abcde",
     -13,
     "\r",
     10},
    {"TabInOneCharacterFieldIsIgnored", "", "YN", "", 1, 0, {kTab, "Y"}, "Y", -13, "", 1},
    {"CapitalsAnd223", "", kAll, "", 10, -32, {"y", "{", "a", kEnter}, "Y[A", -13, "\r", 4},
    // \xA4 is n with tilde; clearing its bit 5 would make it \x84, a with diaeresis.
    {"CapitalsLeaveCodePage437LettersAlone",
     "",
     std::string(kTextCharacters),
     "",
     10,
     -32,
     {"\xA4", "\x81", "z", kEnter},
     "\xA4\x81Z",
     -13,
     "\r",
     4},
    {"AccentedLettersOnlyWhereAllowed",
     "",
     kAll,
     "",
     10,
     0,
     {"Z", "\x81", "r", kEnter},
     "Zr",
     -13,
     "\r",
     3},
    {"CapitalsMustStillBeAllowed",
     "",
     "AB",
     "",
     10,
     -32,
     {"a", "`", "b", kEnter},
     "AB",
     -13,
     "\r",
     3},
    {"EscKeepsTheEditedText", "", kAll, "", 10, 0, {"a", "b", kEsc}, "ab", -27, "\x1b", 3},
    {"EndOnceStandsAfterTheText",
     "ab",
     kAll,
     "",
     6,
     0,
     {Ext(scan::kEnd), kEnter},
     "ab",
     -13,
     "\r",
     3},
    {"EndTwiceReachesTheLastCell",
     "ab",
     kAll,
     "",
     6,
     0,
     {Ext(scan::kEnd), Ext(scan::kEnd), kEnter},
     "ab",
     -13,
     "\r",
     6},
    {"EndOnAFieldOfPadsStaysOnTheFirstCell",
     "",
     kAll,
     "",
     6,
     0,
     {Ext(scan::kEnd), "x", kEnter},
     "x",
     -13,
     "\r",
     2},
    {"EndAfterOtherMoveIsAFirstEnd",
     "ab",
     kAll,
     "",
     6,
     0,
     {Ext(scan::kEnd), Ext(scan::kLeft), Ext(scan::kEnd), kEnter},
     "ab",
     -13,
     "\r",
     3},
    {"UndoRestoresTheTextBeforeThePreviousKey",
     "",
     kAll,
     "",
     10,
     0,
     {"a", "b", kAltU, kEnter},
     "a",
     -13,
     "\r",
     3},
    {"SecondUndoRestoresTheSame",
     "",
     kAll,
     "",
     10,
     0,
     {"a", "b", kAltU, kAltU, kEnter},
     "a",
     -13,
     "\r",
     3},
    {"UpIsAnExitKey", "x", kAll, "HP;", 10, 0, {Ext(scan::kUp)}, "x", 1, "H", 1},
    {"F1IsTheThirdExitKey", "x", kAll, "HP;", 10, 0, {Ext(scan::kF1)}, "x", 3, ";", 1},
    {"UpNotInTheListDoesNothing",
     "x",
     kAll,
     "P;",
     10,
     0,
     {Ext(scan::kUp), "y", kEnter},
     "y",
     -13,
     "\r",
     2},
    {"OtherExtendedKeysAreIgnoredWithoutAList",
     "x",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kF1), Ext(scan::kPgDn), kEnter},
     "x",
     -13,
     "\r",
     1},
    {"DeleteInTheListDeletesAndEnds",
     "abc",
     kAll,
     "S",
     10,
     0,
     {Ext(scan::kDelete)},
     "bc",
     1,
     "S",
     1},
    {"DeleteNotInTheListOnlyDeletes",
     "abc",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kRight), Ext(scan::kDelete), kEnter},
     "ac",
     -13,
     "\r",
     2},
    {"EscTypedWhenAllowed", "", "ab\x1b", "", 10, 0, {"a", kEsc, kEnter}, "a\x1b", -13, "\r", 3},
    {"EnterAndBackspaceTypedWhenAllowed",
     "",
     "a\r\b",
     "",
     10,
     0,
     {"a", kEnter, kBackspace, kEsc},
     "a\r\b",
     -27,
     "\x1b",
     4},
    {"ControlCharacterExitKeyBeatsAllowed",
     "",
     std::string("a\x10"),
     "<=HP\x10",
     10,
     0,
     {"a", "\x10"},
     "a",
     5,
     "\x10",
     2},
    {"BackspaceAtFirstPositionDoesNothing",
     "abc",
     kAll,
     "",
     10,
     0,
     {kBackspace, kEnter},
     "abc",
     -13,
     "\r",
     1},
    {"BackspaceClosesTheGap",
     "abcd",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kRight), Ext(scan::kRight), kBackspace, kEnter},
     "acd",
     -13,
     "\r",
     2},
    {"RightStopsAtTheFieldLength",
     "ab",
     kAll,
     "",
     3,
     0,
     {Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kRight), kEnter},
     "ab",
     -13,
     "\r",
     3},
    {"LeftStopsAtOne",
     "ab",
     kAll,
     "",
     3,
     0,
     {Ext(scan::kLeft), Ext(scan::kHome), kEnter},
     "ab",
     -13,
     "\r",
     1},
    {"CtrlRightToNextWord",
     "one two,three",
     kAll,
     "",
     20,
     0,
     {Ext(scan::kCtrlRight), kEnter},
     "one two,three",
     -13,
     "\r",
     5},
    {"CtrlRightAfterPunctuation",
     "one two,three",
     kAll,
     "",
     20,
     0,
     {Ext(scan::kCtrlRight), Ext(scan::kCtrlRight), kEnter},
     "one two,three",
     -13,
     "\r",
     9},
    {"CtrlRightFromLastWordGoesToFieldEnd",
     "one two,three",
     kAll,
     "",
     20,
     0,
     {Ext(scan::kCtrlRight), Ext(scan::kCtrlRight), Ext(scan::kCtrlRight), kEnter},
     "one two,three",
     -13,
     "\r",
     20},
    {"CtrlLeftToStartOfWord",
     "one two,three",
     kAll,
     "",
     20,
     0,
     {Ext(scan::kEnd), Ext(scan::kCtrlLeft), kEnter},
     "one two,three",
     -13,
     "\r",
     9},
    {"CtrlLeftTwice",
     "one two,three",
     kAll,
     "",
     20,
     0,
     {Ext(scan::kEnd), Ext(scan::kCtrlLeft), Ext(scan::kCtrlLeft), kEnter},
     "one two,three",
     -13,
     "\r",
     5},
    {"CtrlLeftMiddleDotAndQuoteAreDelimiters",
     "ab\xFA"
     "cd\"ef",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kEnd), Ext(scan::kCtrlLeft), Ext(scan::kCtrlLeft), kEnter},
     "ab\xFA"
     "cd\"ef",
     -13,
     "\r",
     4},
    // A Ctrl-Left that reaches the first cell is not remembered, so the End after it is a
    // second End.
    {"CtrlLeftToFirstCellIsNotRemembered",
     "ab",
     kAll,
     "",
     6,
     0,
     {Ext(scan::kEnd), Ext(scan::kCtrlLeft), Ext(scan::kEnd), kEnter},
     "ab",
     -13,
     "\r",
     6},
    {"CtrlEndClearsToTheEnd",
     "abcdef",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kRight), Ext(scan::kRight), Ext(scan::kCtrlEnd), kEnter},
     "ab",
     -13,
     "\r",
     3},
    {"CtrlHomeClearsTheField",
     "abcdef",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kEnd), Ext(scan::kCtrlHome), kEnter},
     "",
     -13,
     "\r",
     1},
    {"CtrlHomeThenExitTest", "abcdef", kAll, "w", 10, 0, {Ext(scan::kCtrlHome)}, "", 1, "w", 1},
    {"UndoOfCtrlHome",
     "abcdef",
     kAll,
     "",
     10,
     0,
     {Ext(scan::kCtrlHome), kAltU, kEnter},
     "abcdef",
     -13,
     "\r",
     1},
    {"PadCharactersAreRemoved",
     "ab",
     kAll,
     "",
     6,
     46,
     {Ext(scan::kEnd), "c", kEnter},
     "abc",
     -13,
     "\r",
     4},
    {"OneCharacterFieldEndsOnAnAllowedKey", "N", "YN", "", 1, -32, {"x", "y"}, "Y", -13, "", 1},
    {"OneCharacterFieldWithListHasNoCursorKeys",
     "N",
     "YN",
     "K",
     1,
     -32,
     {Ext(scan::kLeft)},
     "N",
     1,
     "K",
     1},
    {"InvisibleFieldTakesOneAllowedKey",
     std::string(1, '\0'),
     "YN",
     "",
     1,
     -32,
     {"q", "n"},
     "N",
     -13,
     "",
     1},
    {"InvisibleFieldEnterGivesEmpty",
     std::string(1, '\0'),
     "YN",
     "",
     1,
     -32,
     {kEnter},
     "",
     -13,
     "\r",
     1},
    {"LengthClampedTo80", "", kAll, "", 200, 0, {kEnter}, "", -13, "\r", 1},
};

TEST_P(FieldEditor, Script) {
  const Script& c = GetParam();
  ClearScreen(s, 7);
  for (const auto& k : c.keys) platform.PushKey(k);
  PlaceCursor(s, kRow, kCol);
  const FieldResult r =
      EditField(s, c.text, SetupOf(c.allowed, c.exitKeys, c.length, c.code, 112, 15));
  EXPECT_EQ(r.text, c.outText);
  EXPECT_EQ(EndCode(r), c.outCode);
  EXPECT_EQ(EndKey(r), c.outExitKeys);
  EXPECT_EQ(r.Cancelled(), c.outCode == -27);
  if (r.end == FieldEnd::kExitKey) {
    // exitKey counts from 1 and the string from 0, so place 3 in HP; is index 2. The cast keeps a
    // code above 127 from comparing as negative.
    EXPECT_EQ(r.exitScan, static_cast<unsigned char>(c.exitKeys[r.exitKey - 1]));
  } else {
    EXPECT_EQ(r.exitKey, 0);
  }
  EXPECT_EQ(s.cursor.row, kRow);
  // Position 1 is the field's first column, so position 4 stands in column 13.
  EXPECT_EQ(s.cursor.col, kCol + c.cursorPos - 1);
  EXPECT_TRUE(s.cursor.visible);
  // Keys left over would mean that the edit ended too early, even if the text came out right.
  EXPECT_EQ(platform.PendingScript(), 0u) << "every key of the script is read";
}

// The names become parts of test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(KeyScripts, FieldEditor, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

class FieldEditorScreen : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Screen s{platform};

  void SetUp() override {
    ClearScreen(s, 7);
    PlaceCursor(s, kRow, kCol);
  }
};

TEST_F(FieldEditorScreen, DrawsInEditAttrThenExitAttrWithPads) {
  std::vector<std::string> seen;
  // Runs before each of the two keys, so it sees the field as first drawn and again after the c.
  platform.beforeKey = [&] {
    seen.push_back(RowText(s, kRow, kCol, 7));
    EXPECT_EQ(AttrAt(s, kRow, kCol), 112);
    EXPECT_EQ(AttrAt(s, kRow, kCol + 5), 112);
    EXPECT_EQ(AttrAt(s, kRow, kCol + 6), 7) << "nothing beyond the field";
  };
  platform.PushText("c\r");
  // These fill columns 12 to 15, the last four cells of the field. The editor must cover them with
  // its pads, or they would show after ab.
  PutText(s, kRow, kCol + 2, 9, "zzzz");
  Flush(s);
  const FieldResult r = EditField(s, "ab", SetupOf(kFieldCharacters, "", 6, 46, 112, 30));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "ab.... ");
  EXPECT_EQ(seen[1], "cb.... ");
  EXPECT_EQ(RowText(s, kRow, kCol, 7), "cb.... ");
  EXPECT_EQ(AttrAt(s, kRow, kCol), 30);
  EXPECT_EQ(AttrAt(s, kRow, kCol + 5), 30);
  EXPECT_EQ(r.text, "cb");
}

TEST_F(FieldEditorScreen, AttributesBelowOneBecomeSeven) {
  std::vector<int> editing;
  platform.beforeKey = [&] {
    for (int c = kCol; c < kCol + 4; ++c) editing.push_back(AttrAt(s, kRow, c));
  };
  PutText(s, kRow, kCol, 9, "zzzz");
  platform.PushText("\r");
  // The attributes 0 and -4 are both below one. The x replaces the first z, the pads cover the
  // second and third, and the fourth lies beyond the field.
  EditField(s, "x", SetupOf(kFieldCharacters, "", 3, 0, 0, -4));
  // Three cells of the field in attribute 7 while editing and after; the fourth is untouched.
  EXPECT_EQ(editing, (std::vector<int>{7, 7, 7, 9}));
  for (int c = kCol; c < kCol + 3; ++c) EXPECT_EQ(AttrAt(s, kRow, c), 7) << c;
  EXPECT_EQ(AttrAt(s, kRow, kCol + 3), 9);
  EXPECT_EQ(RowText(s, kRow, kCol, 4), "x  z");
}

TEST_F(FieldEditorScreen, InvisibleFieldEchoesNothing) {
  // Hidden either by the setup or by a lone NUL as the text; either way one key is the answer.
  for (const bool bySetup : {true, false}) {
    PutText(s, kRow, kCol, 9, "Q");
    // The y is taken, in capitals, and ends the edit although the length is 5; the n must stay in
    // the queue.
    platform.PushText("yn");
    FieldSetup setup = SetupOf("YN", "", 5, -32, 15, 15);
    // In the first pass the flag hides the field; in the second it stays on and the NUL does the
    // hiding.
    setup.echo = !bySetup;
    const FieldResult r = EditField(s, bySetup ? "" : std::string(1, '\0'), setup);
    EXPECT_EQ(r.text, "Y");
    EXPECT_EQ(r.end, FieldEnd::kTyped);
    EXPECT_EQ(platform.PendingScript(), 1u) << "a field of length 1 takes one key";
    EXPECT_EQ(RowText(s, kRow, kCol, 1), "Q");
    EXPECT_EQ(AttrAt(s, kRow, kCol), 9);
    // Takes the leftover n, which would otherwise be the first key of the second pass.
    GetKey(s);
  }
}

TEST_F(FieldEditorScreen, InsertShowsBlockCursorOverwriteUnderline) {
  std::vector<std::pair<int, int>> shapes;
  platform.beforeKey = [&] { shapes.emplace_back(s.cursor.firstScan, s.cursor.lastScan); };
  // A block set beforehand shows that the editor starts with its own underline: the first key
  // already sees 6 to 7. The block is not put back after Enter either.
  SetCursorShape(s, 0, 13);
  platform.PushExtended(scan::kInsert);
  platform.PushExtended(scan::kInsert);
  platform.PushText("\r");
  EditField(s, "", SetupOf(kFieldCharacters, "", 4, 0, 15, 15));
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0], std::make_pair(6, 7));
  EXPECT_EQ(shapes[1], std::make_pair(0, 13));
  EXPECT_EQ(shapes[2], std::make_pair(6, 7));
  EXPECT_EQ(s.cursor.firstScan, 6);
  EXPECT_EQ(s.cursor.lastScan, 7);
}

TEST_F(FieldEditorScreen, CursorFollowsTheEditAndNeverPassesColumn80) {
  std::vector<int> cols;
  platform.beforeKey = [&] { cols.push_back(s.cursor.col); };
  PlaceCursor(s, kRow, 77);
  platform.PushText("abcde\r");
  // From column 77 the six cells would reach 82. Before e the cursor belongs in 81 and before
  // Enter in 82, and both are held at 80.
  EditField(s, "", SetupOf(kFieldCharacters, "", 6, 0, 15, 15));
  EXPECT_EQ(cols, (std::vector<int>{77, 78, 79, 80, 80, 80}));
}

TEST_F(FieldEditorScreen, StuffedFirstKeyIsReadBeforeTheRestOfTheBurst) {
  // The worksheet pushes back the key that started the edit while the rest is already queued.
  platform.PushText("23\r");
  // Stuffed after the queue was filled, the 1 must still come out ahead of 23.
  StuffKey(s, CharKey('1'));
  const FieldResult r = EditField(s, "", SetupOf(kFieldCharacters, "", 8, 0, 15, 15));
  EXPECT_EQ(r.text, "123");
}

TEST_F(FieldEditorScreen, AskCharEmptyAnswerIsInvisibleAndEscIsReported) {
  PutText(s, kRow, kCol, 9, "?");
  platform.PushText("\x1b");
  // With an empty answer nothing is drawn, so the question mark is still there after Esc.
  FieldResult r = AskChar(s, "", "YN", 15, 15);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.end, FieldEnd::kEsc);
  EXPECT_TRUE(r.Cancelled());
  EXPECT_EQ(RowText(s, kRow, kCol, 1), "?");

  // The n is not allowed and is passed over; y is turned into Y and ends the edit. A blank as the
  // starting answer makes the field visible, so the Y appears in the exit attribute 30.
  platform.PushText("ny");
  r = AskChar(s, " ", "Y", 15, 30);
  EXPECT_EQ(r.text, "Y");
  EXPECT_EQ(r.end, FieldEnd::kTyped);
  EXPECT_EQ(RowText(s, kRow, kCol, 1), "Y");
  EXPECT_EQ(AttrAt(s, kRow, kCol), 30);
  EXPECT_EQ(platform.PendingScript(), 0u);
}

}  // namespace
}  // namespace albumist
