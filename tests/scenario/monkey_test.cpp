// Long random key sequences through the whole program: after every key the cursor invariants of
// the worksheet must hold, and nothing may crash. A failing seed is printed so it can be replayed
// with ALBUMIST_MONKEY_SEED (the session seed the message names).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/scenario.h"
#include "support/key_text.h"

namespace albumist {
namespace {

using testing::Scenario;

// Keys weighted towards what a user does: moving, typing, menus, dialogs, files.
std::vector<std::string> KeyPool() {
  std::vector<std::string> pool;
  const int moves[] = {scan::kDown,      scan::kUp,       scan::kPgDn,     scan::kPgUp,
                       scan::kHome,      scan::kEnd,      scan::kRight,    scan::kLeft,
                       scan::kCtrlRight, scan::kCtrlLeft, scan::kCtrlHome, scan::kCtrlEnd,
                       scan::kShiftTab,  scan::kF2,       scan::kF9,       scan::kInsert,
                       scan::kDelete,    scan::kF1,       scan::kF3};
  for (int m : moves)
    for (int i = 0; i < 3; ++i) pool.push_back(KeyText(ExtendedKey(m)));
  for (int i = 0; i < 8; ++i) pool.push_back(KeyText(ExtendedKey(scan::kDown)));
  for (char c : std::string("ADIKLTCSOHFV")) pool.push_back(KeyText(AltKey(c)));
  for (char c : std::string("0123456789.abcXYZ -")) pool.push_back(std::string(1, c));
  for (int i = 0; i < 4; ++i) pool.push_back("\r");
  pool.push_back("\t");
  pool.push_back("/");
  pool.push_back("\x1b");
  pool.push_back("\x1b");
  pool.push_back("N");
  pool.push_back("n");
  pool.push_back("M");
  pool.push_back("F");
  pool.push_back("D");
  pool.push_back("C");
  pool.push_back(std::string(1, '\b'));
  pool.push_back(std::string(1, 22));
  return pool;
}

// Checks what must hold between any two keys; returns an explanation when something does not.
std::string BrokenInvariant(const Program& p) {
  const ProgramState& st = p.state;
  const int last = p.sheet.LastLine();
  if (st.currentLine < 1 || st.currentLine > last) return "currentLine out of the worksheet";
  if (st.topLine < 1 || st.currentLine < st.topLine || st.currentLine > st.topLine + 18)
    return "cursor line outside the window";
  const int column = NumberOf(st.currentColumn);
  const int firstPane = NumberOf(st.firstPaneColumn);
  if (!((column >= 1 && column <= 13) || column == 16)) return "cursor on a computed column";
  if (column <= 10 && firstPane > 3) return "page 1 column without page 1";
  if (column >= 11 && column <= 13 && firstPane != 11) return "page 2 column without page 2";
  if (column == 16 && firstPane != 16) return "comment column without page 3";
  if (st.currentMenu < 1 || st.currentMenu > 7) return "currentMenu out of range";
  return {};
}

// One session of about `keys` random keys; returns how many the program read before it ended.
int RunSession(unsigned seed, int keys) {
  Scenario sc;
  std::mt19937 rng(seed);
  const std::vector<std::string> pool = KeyPool();
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> burst(0, 9);
  for (int i = 0; i < keys; ++i) {
    // Now and then a file name and Enter in one burst, as a user answers the save prompt.
    const int b = burst(rng);
    if (b == 0) {
      sc.Alt('F').Type("S\r").Type("MONKEY\r").Type("Y");
      continue;
    }
    // And loads it back, or asks the picker for it.
    if (b == 1 && i % 7 == 0) {
      sc.Alt('F').Type("L\r").Type(i % 2 ? "MONKEY\r" : "");
      if (i % 2 == 0) sc.Key(scan::kF2);
      continue;
    }
    sc.Raw(pool[pick(rng)]);
  }
  std::string failure;
  int keyIndex = 0;
  sc.platform.beforeKey = [&] {
    ++keyIndex;
    if (!failure.empty()) return;
    // Only meaningful while the worksheet is up: between commands the main loop shows "Ready".
    if (sc.program->screen.cursor.row == 2 && sc.Row(3, 74, 78) == "Ready") {
      std::string broken = BrokenInvariant(*sc.program);
      if (!broken.empty()) failure = broken + " before key " + std::to_string(keyIndex);
    }
  };
  sc.Run();
  EXPECT_TRUE(failure.empty()) << "seed " << seed << ": " << failure
                               << " (replay with ALBUMIST_MONKEY_SEED=" << seed << ")";
  std::string final = BrokenInvariant(*sc.program);
  EXPECT_TRUE(final.empty()) << "seed " << seed << ": " << final;
  if (std::getenv("ALBUMIST_MONKEY_VERBOSE"))
    std::fprintf(stderr, "session %u read %d keys\n", seed, sc.platform.keysRead);
  return sc.platform.keysRead;
}

// Sessions end when a "Y" from a save burst answers the exit question; the seed's run goes on
// with further sessions until it has sent its keys.
void RunMonkey(unsigned seed, int keys) {
  int read = 0;
  for (unsigned part = 0; read < keys && part < 50; ++part)
    read += RunSession(seed * 1000 + part, keys);
  EXPECT_GE(read, keys / 2) << "seed " << seed << " read too few keys";
}

TEST(Monkey, RandomSessionsKeepTheCursorInvariants) {
  if (const char* replay = std::getenv("ALBUMIST_MONKEY_SEED")) {
    RunSession(static_cast<unsigned>(std::strtoul(replay, nullptr, 10)), 4000);
    return;
  }
  for (unsigned seed = 1; seed <= 40; ++seed) RunMonkey(seed, 5000);
}

}  // namespace
}  // namespace albumist
