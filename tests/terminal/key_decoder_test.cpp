/*
 * Feeds byte strings to a KeyDecoder as a terminal would send them and checks the key strings and
 * mouse states that come out. Time is just a number handed to Feed and Advance, so no test sleeps
 * and each timeout can be hit to the millisecond. Bytes that may begin a longer sequence are held
 * until later bytes or an Advance settle them, so a test feeds first, advances where silence
 * matters, and drains last. Two tables cover single sequences; the separate tests cover reads cut
 * in awkward places, pastes, queues and change flags.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/key_text.h"

namespace albumist {
namespace {

using Keys = std::vector<std::string>;

// Codes above 127 may turn negative as a char, so compare these strings whole and go through
// unsigned char before printing a number.
std::string Ch(int c) {
  return std::string(1, static_cast<char>(c));
}
std::string Ext(int code) {
  return KeyText(ExtendedKey(code));
}

// Popping empties the queue, so a second Drain on the same decoder returns only keys decoded since
// the first.
Keys Drain(KeyDecoder& d) {
  Keys out;
  while (auto k = d.PopKey()) out.push_back(KeyText(*k));
  return out;
}

// Everything in one read, then enough quiet time for a trailing Esc to settle.
Keys DecodeAll(const std::string& bytes, bool utf8 = true) {
  KeyDecoder d(utf8);
  d.Feed(bytes, 0);
  d.Advance(10'000);
  return Drain(d);
}

// Readable key strings for failure messages.
std::string Show(const Keys& keys) {
  std::string out;
  for (const auto& k : keys) {
    if (!out.empty()) out += ' ';
    // An extended key is a zero byte followed by its code, so Alt-A shows as 0+30 while a plain
    // "a" shows as 97. The length test keeps a lone zero byte out of the extended form.
    if (k.size() == 2 && k[0] == '\0')
      out += "0+" + std::to_string(static_cast<unsigned char>(k[1]));
    else
      out += std::to_string(static_cast<unsigned char>(k[0]));
  }
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  Keys expected;
};

// GoogleTest finds this overload through the namespace of Case and prints the name instead of
// dumping the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTable, DecodesBytesIntoKeyStrings) {
  const Case& c = GetParam();
  Keys got = DecodeAll(c.bytes);
  EXPECT_EQ(got, c.expected) << c.name << ": got " << Show(got) << ", want " << Show(c.expected);
}

// Some literals are split in two because a hex escape swallows every hex digit after it: "\x1b"
// followed by "f" in one literal would be a single oversized escape. The NUL case gives its
// length, or the string would end at the zero byte. In the paste case the Esc and Ctrl-C bytes
// vanish, CR LF gives one Enter, and "[A" stays text; only the Esc b after the end marker is
// Alt-B, 48.
const Case kCases[] = {
    {"word in one read",
     "Inverted Jenny",
     {"I", "n", "v", "e", "r", "t", "e", "d", " ", "J", "e", "n", "n", "y"}},
    {"CR is Enter", "\r", {Ch(13)}},
    {"LF is Enter", "\n", {Ch(13)}},
    {"DEL is Backspace", "\x7f", {Ch(8)}},
    {"BS is Backspace", "\b", {Ch(8)}},
    {"Tab", "\t", {Ch(9)}},
    {"Ctrl-C S Q Z are keys", "\x03\x13\x11\x1a", {Ch(3), Ch(19), Ch(17), Ch(26)}},
    {"NUL is dropped", std::string("a\0b", 3), {"a", "b"}},
    {"CSI arrows",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {Ext(scan::kUp), Ext(scan::kDown), Ext(scan::kRight), Ext(scan::kLeft)}},
    {"SS3 arrows",
     "\x1bOA\x1bOB\x1bOC\x1bOD",
     {Ext(scan::kUp), Ext(scan::kDown), Ext(scan::kRight), Ext(scan::kLeft)}},
    {"Home in every spelling",
     "\x1b[H\x1bOH\x1b[1~\x1b[7~",
     {Ext(scan::kHome), Ext(scan::kHome), Ext(scan::kHome), Ext(scan::kHome)}},
    {"End in every spelling",
     "\x1b[F\x1bOF\x1b[4~\x1b[8~",
     {Ext(scan::kEnd), Ext(scan::kEnd), Ext(scan::kEnd), Ext(scan::kEnd)}},
    {"PgUp PgDn Insert Delete",
     "\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
     {Ext(scan::kPgUp), Ext(scan::kPgDn), Ext(scan::kInsert), Ext(scan::kDelete)}},
    {"F1-F4 as SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"F1-F5 as CSI n~",
     "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
     {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)}},
    {"F6-F10 as CSI n~",
     "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {Ext(64), Ext(65), Ext(66), Ext(67), Ext(68)}},
    {"Linux console F1 and F5", "\x1b[[A\x1b[[E", {Ext(59), Ext(63)}},
    {"Ctrl-Left Right Home End",
     "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F",
     {Ext(115), Ext(116), Ext(119), Ext(117)}},
    {"rxvt Ctrl keys", "\x1bOd\x1bOc\x1b[7^\x1b[8^", {Ext(115), Ext(116), Ext(119), Ext(117)}},
    {"Shift-arrow is the arrow", "\x1b[1;2A", {Ext(scan::kUp)}},
    {"Shift-Tab", "\x1b[Z", {Ext(15)}},
    {"Ctrl-F1 and Shift-F10", "\x1b[1;5P\x1b[21;2~", {Ext(94), Ext(93)}},
    {"Alt + letters as Esc prefix",
     "\x1bq\x1bm\x1bu\x1bV\x1b"
     "f\x1bL\x1b"
     "a",
     {Ext(16), Ext(50), Ext(22), Ext(47), Ext(33), Ext(38), Ext(30)}},
    {"Alt-O is not a half SS3", "\x1bO", {Ext(24)}},
    {"Esc Esc", "\x1b\x1b", {Ch(27), Ch(27)}},
    {"Esc before a digit",
     "\x1b"
     "5",
     {Ch(27), "5"}},
    {"keys amid characters", "ab\x1b[Acd", {"a", "b", Ext(scan::kUp), "c", "d"}},
    {"terminal replies are not keys", "\x1b[?1;2cx\x1b[?2004;1$yz", {"x", "z"}},
    {"UTF-8 letters to code page 437", "\xc3\xa9\xc3\xbc\xc2\xa3", {Ch(130), Ch(129), Ch(156)}},
    {"CJK letter is ignored",
     "a\xe4\xb8\xad"
     "b",
     {"a", "b"}},
    {"broken UTF-8 is dropped",
     "\xc3"
     "a\xa9"
     "b",
     {"a", "b"}},
    {"bracketed paste is plain text",
     "\x1b[200~a/\x1b"
     "b\r\nc\x1b[A\x03\x1b[201~\x1b"
     "b",
     {"a", "/", "b", Ch(13), "c", "[", "A", Ext(48)}},
    {"paste line ends",
     "\x1b[200~1\r2\n3\r\n4\x1b[201~",
     {"1", Ch(13), "2", Ch(13), "3", Ch(13), "4"}},
    {"UTF-8 in a paste", "\x1b[200~\xc3\xa9\xe4\xb8\xad!\x1b[201~", {Ch(130), "!"}},
    {"mouse reports make no keys", "\x1b[<0;10;5Mx\x1b[M !%y", {"x", "y"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoderTable, ::testing::ValuesIn(kCases));

// The deadline is the time of the Esc plus the timeout, and it is inclusive: one millisecond
// earlier there is still no key. Once the Esc is delivered nothing is pending, so the deadline is
// gone too.
TEST(KeyDecoderTiming, LoneEscSettlesAfterTheTimeout) {
  KeyDecoder d;
  d.Feed("\x1b", 1000);
  EXPECT_FALSE(d.HasKey());
  ASSERT_TRUE(d.Deadline().has_value());
  EXPECT_EQ(*d.Deadline(), 1000 + KeyDecoder::kEscTimeoutMs);
  d.Advance(1000 + KeyDecoder::kEscTimeoutMs - 1);
  EXPECT_FALSE(d.HasKey());
  d.Advance(1000 + KeyDecoder::kEscTimeoutMs);
  EXPECT_EQ(Drain(d), Keys{Ch(27)});
  EXPECT_FALSE(d.Deadline().has_value());
}

TEST(KeyDecoderTiming, EscThenLetterDependsOnTheSilence) {
  // The terminal was found silent for longer than the timeout before the letter came.
  KeyDecoder slow;
  slow.Feed("\x1b", 0);
  // Advance is what reports silence to the decoder, and here it settles the Esc before the letter
  // is fed.
  slow.Advance(KeyDecoder::kEscTimeoutMs + 1);
  slow.Feed("a", KeyDecoder::kEscTimeoutMs + 60);
  EXPECT_EQ(Drain(slow), (Keys{Ch(27), "a"}));

  KeyDecoder fast;
  fast.Feed("\x1b", 0);
  fast.Advance(5);
  fast.Feed("a", 5);
  EXPECT_EQ(Drain(fast), Keys{Ext(30)});

  // The letter was already waiting when it was read late: no silence came between them.
  KeyDecoder late;
  late.Feed("\x1b", 0);
  // No Advance comes between the two feeds, so the gap of 5000 ms in the times alone must not
  // split the pair.
  late.Feed("a", 5000);
  EXPECT_EQ(Drain(late), Keys{Ext(30)});
}

// One write of Home Home, (PgDn x5, PgUp x5) x200, Alt-F, read in pieces of a terminal read's
// size by a program that takes long over the keys of each piece: the key strings are exactly
// those typed, however the reads cut the sequences.
TEST(KeyDecoderTiming, SlowConsumerOfALongBurstLosesNoSequence) {
  std::string burst = "\x1b[H\x1b[H";
  Keys want = {Ext(scan::kHome), Ext(scan::kHome)};
  for (int i = 0; i < 200; ++i) {
    for (int k = 0; k < 5; ++k) burst += "\x1b[6~", want.push_back(Ext(scan::kPgDn));
    for (int k = 0; k < 5; ++k) burst += "\x1b[5~", want.push_back(Ext(scan::kPgUp));
  }
  burst +=
      "\x1b"
      "f";
  want.push_back(Ext(33));
  for (std::size_t piece : {4096u, 1000u, 7u, 3u}) {
    KeyDecoder d;
    Keys got;
    long long clock = 0;
    for (std::size_t at = 0; at < burst.size(); at += piece) {
      // With 4096-byte pieces the first read holds both Homes, 1022 whole page keys and two bytes
      // of the next. Those 1024 keys move the clock to 20480 ms before the rest of the cut
      // sequence is fed, and it must still join up.
      d.Feed(std::string_view(burst).substr(at, piece), clock);
      // Each key takes 20 ms of work; the next piece was readable all along.
      while (auto k = d.PopKey()) got.push_back(KeyText(*k)), clock += 20;
    }
    d.Advance(clock + KeyDecoder::kEscTimeoutMs);
    for (auto& k : Drain(d)) got.push_back(k);
    // The count is checked first, since a cut sequence that fell apart would add keys. The
    // comparison then prints at most 200 characters rather than two lists of 2003 keys.
    ASSERT_EQ(got.size(), want.size()) << "pieces of " << piece;
    EXPECT_TRUE(got == want) << "pieces of " << piece << ": " << Show(got).substr(0, 200);
  }
}

// The cuts fall inside a Ctrl-Left sequence and between the two bytes of one UTF-8 character;
// neither half may give a key of its own.
TEST(KeyDecoderTiming, SequencesAndCharactersSplitAcrossReads) {
  KeyDecoder d;
  d.Feed("x\x1b[1;", 0);
  d.Feed("5D\xc3", 10);
  d.Feed("\xa9", 20);
  EXPECT_EQ(Drain(d), (Keys{"x", Ext(115), Ch(130)}));
}

TEST(KeyDecoderTiming, PasteMarkersSplitAcrossReads) {
  KeyDecoder d;
  d.Feed("\x1b[20", 0);
  // The Esc that ends this read could open the end marker, so it has to be held. The "b" that
  // follows shows it does not, and the Esc is dropped while "b" stays pasted text.
  d.Feed("0~a\x1b", 5);
  d.Feed("b\x1b[20", 500);  // inside a paste the Esc timeout does not apply
  EXPECT_TRUE(d.InPaste());
  d.Feed(
      "1~\x1b"
      "b",
      510);
  EXPECT_EQ(Drain(d), (Keys{"a", "b", Ext(48)}));
  EXPECT_FALSE(d.InPaste());
}

// Esc b tells the two modes apart: inside a paste it would give a plain "b", so getting Alt-B, 48,
// shows that the silence really ended the paste.
TEST(KeyDecoderTiming, PasteWithoutEndMarkerEndsAfterSilence) {
  KeyDecoder d;
  d.Feed("\x1b[200~ab", 0);
  d.Advance(KeyDecoder::kPasteTimeoutMs + 1);
  EXPECT_FALSE(d.InPaste());
  d.Feed(
      "\x1b"
      "b",
      KeyDecoder::kPasteTimeoutMs + 2);
  EXPECT_EQ(Drain(d), (Keys{"a", "b", Ext(48)}));
}

// An unfinished sequence is not thrown away: after the silence its three bytes come out as three
// keys.
TEST(KeyDecoderTiming, TornCsiSettlesAsEscAndCharacters) {
  KeyDecoder d;
  d.Feed("\x1b[1", 0);
  d.Advance(100);
  EXPECT_EQ(Drain(d), (Keys{Ch(27), "[", "1"}));
}

TEST(KeyDecoderQueue, HoldsALongBurstWhole) {
  std::string text(500, 'x');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  KeyDecoder d;
  d.Feed("\x1b[200~" + text + "\x1b[201~", 0);
  EXPECT_EQ(d.QueuedKeys(), text.size());
  std::string back;
  while (auto k = d.PopKey()) back += KeyText(*k);
  EXPECT_EQ(back, text);
}

// The same "/" is typed, pasted and typed again, so only the mark on the key can tell them apart.
TEST(KeyDecoderQueue, PastedKeysAreMarkedAsPasted) {
  KeyDecoder d;
  d.Feed("/\x1b[200~/\t\x1b[201~/", 0);
  std::vector<bool> pasted;
  while (auto k = d.PopKey()) pasted.push_back(k->Pasted());
  EXPECT_EQ(pasted, (std::vector<bool>{false, true, true, false}));
}

TEST(KeyDecoderUtf8, CharactersWithoutACodePage437PlaceAreCountedForTheAlert) {
  KeyDecoder d;
  d.Feed("Z\xc3\xbcrich\xe4\xb8\xad\xe2\x82\xac", 0);  // Zürich, a CJK letter, the euro sign
  EXPECT_EQ(Drain(d), (Keys{"Z", Ch(0x81), "r", "i", "c", "h"}));
  // Taking the count also clears it, so the second call gives 0 and the same characters are not
  // reported twice.
  EXPECT_EQ(d.TakeRefused(), 2);
  EXPECT_EQ(d.TakeRefused(), 0);
}

TEST(KeyDecoderMeta, MetaBitIsAltOnlyOutsideUtf8) {
  // The high bit is stripped to find the letter: 0xE1 is 0x80 + 0x61, "a", and 0xD1 is 0x80 +
  // 0x51, "Q".
  EXPECT_EQ(DecodeAll("\xe1\xd1", false), (Keys{Ext(30), Ext(16)}));
  // Under UTF-8 the same bytes are a (torn) character, never Alt.
  EXPECT_EQ(DecodeAll("\xe1", true), Keys{});
  EXPECT_EQ(DecodeAll("\xc3\xa9", true), Keys{Ch(130)});
}

TEST(KeyDecoderTerminfo, ExtraSequencesWinAndWaitForTheirEnd) {
  KeyDecoder d;
  d.AddSequence("\x1bOw", ExtendedKey(scan::kEnd));
  d.AddSequence("\x1b[1;5D",
                ExtendedKey(scan::kHome));     // a terminfo entry overrides the built-in meaning
  d.AddSequence("q", ExtendedKey(scan::kUp));  // not an escape sequence: ignored
  // Esc O alone could be Alt-O, but it is also the start of an added sequence, so no key may
  // appear yet.
  d.Feed("\x1bO", 0);
  EXPECT_FALSE(d.HasKey());
  d.Feed("wq\x1b[1;5D", 5);
  EXPECT_EQ(Drain(d), (Keys{Ext(scan::kEnd), "q", Ext(scan::kHome)}));
}

struct MouseCase {
  const char* name;
  std::string bytes;
  MouseStatus expected;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyDecoderMouse : public ::testing::TestWithParam<MouseCase> {};

TEST_P(KeyDecoderMouse, ReportsBecomeTheMouseState) {
  const MouseCase& c = GetParam();
  KeyDecoder d;
  d.Feed(c.bytes, 0);
  // Mouse gives the state after the last report, even when earlier states are still queued for
  // TakeMouse.
  MouseStatus m = d.Mouse();
  EXPECT_EQ(m.column, c.expected.column) << c.name;
  EXPECT_EQ(m.row, c.expected.row) << c.name;
  EXPECT_EQ(m.buttons, c.expected.buttons) << c.name;
  EXPECT_FALSE(d.HasKey()) << c.name;
}

// Expected values are column, row and a button mask: left 1, right 2, middle 4, so left and right
// together make 3. In SGR reports a final M presses and m releases, and 32 added to the button
// number means movement. X10 reports add 32 to each value: "*" is 42, column 10, and "%" is 37,
// row 5.
const MouseCase kMouseCases[] = {
    {"SGR left press", "\x1b[<0;10;5M", {10, 5, 1}},
    {"SGR right press", "\x1b[<2;80;25M", {80, 25, 2}},
    {"SGR middle press", "\x1b[<1;1;1M", {1, 1, 4}},
    {"SGR two buttons", "\x1b[<0;3;3M\x1b[<2;3;3M", {3, 3, 3}},
    {"SGR release of one", "\x1b[<0;3;3M\x1b[<2;3;3M\x1b[<0;3;3m", {3, 3, 2}},
    {"SGR drag", "\x1b[<0;3;3M\x1b[<32;4;6M", {4, 6, 1}},
    {"SGR wheel ignored", "\x1b[<0;3;3m\x1b[<64;9;9M", {3, 3, 0}},
    {"X10 left press", "\x1b[M *%", {10, 5, 1}},
    {"X10 right then release", "\x1b[M\"!!\x1b[M#\"\"", {2, 2, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoderMouse, ::testing::ValuesIn(kMouseCases));

// Reading the flag clears it, and a report that repeats the same place and buttons does not set it
// again.
TEST(KeyDecoderMouseChange, FlagsOnlyRealChanges) {
  KeyDecoder d;
  EXPECT_FALSE(d.TakeMouseChanged());
  d.Feed("\x1b[<0;10;5M", 0);
  EXPECT_TRUE(d.TakeMouseChanged());
  EXPECT_FALSE(d.TakeMouseChanged());
  d.Feed("\x1b[<32;10;5M", 1);  // the same place and buttons again
  EXPECT_FALSE(d.TakeMouseChanged());
  d.Feed("\x1b[<0;10;5m", 2);
  EXPECT_TRUE(d.TakeMouseChanged());
}

// A quick tap (or two) whose press and release arrive in one read: a program polling the state
// sees every press and release in order, then the current state.
TEST(KeyDecoderMouseQueue, PressesAndReleasesAreSeenOneByOne) {
  KeyDecoder d;
  d.Feed("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<0;10;5M\x1b[<0;10;5m", 0);
  EXPECT_EQ(d.Mouse().buttons, 0);
  std::vector<int> seen;
  // Four reports give four states, so the flag is true in rounds 0 to 3. Rounds 4 and 5 find
  // nothing queued and repeat the current state with no button down.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(d.TakeMouseChanged(), i < 4) << i;
    const MouseStatus m = d.TakeMouse();
    EXPECT_EQ(m.column, 10);
    EXPECT_EQ(m.row, 5);
    seen.push_back(m.buttons);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0, 0, 0}));
}

TEST(KeyDecoderMouseQueue, MovesKeepOnlyTheLatestPlaceAndResetForgetsAll) {
  KeyDecoder d;
  // Five reports shrink to three states: the press at 3;3, the three moves merged into the last
  // place 6;4, and the release. Merging must not swallow a press or release.
  d.Feed("\x1b[<0;3;3M\x1b[<32;4;3M\x1b[<32;5;3M\x1b[<32;6;4M\x1b[<0;6;4m", 0);
  const MouseStatus press = d.TakeMouse();
  EXPECT_EQ(press.column, 3);
  EXPECT_EQ(press.buttons, 1);
  const MouseStatus moved = d.TakeMouse();
  EXPECT_EQ(moved.column, 6);
  EXPECT_EQ(moved.row, 4);
  EXPECT_EQ(moved.buttons, 1);
  EXPECT_EQ(d.TakeMouse().buttons, 0);

  d.Feed("\x1b[<0;7;7M\x1b[<2;7;7M", 1);
  // The reset drops both queued presses and lets go of the buttons, but the pointer keeps its last
  // place, column 7.
  d.ResetMouse();
  EXPECT_FALSE(d.TakeMouseChanged());
  const MouseStatus after = d.TakeMouse();
  EXPECT_EQ(after.buttons, 0);
  EXPECT_EQ(after.column, 7);
}

}  // namespace
}  // namespace albumist
