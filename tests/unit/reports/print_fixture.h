#pragma once
// A program on the headless binding in a temporary folder, with a small worksheet and helpers to
// answer the print command's questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "reports/print.h"
#include "support/scenario.h"

namespace albumist::testing {

inline const std::string kEnter = "\r";
inline const std::string kEscKey = "\x1b";

inline std::filesystem::path GoldenPath(std::string_view name) {
  return std::filesystem::path(ALBUMIST_SOURCE_DIR) / "tests" / "golden" / std::string(name);
}

// Compares bytes with a golden file. ALBUMIST_UPDATE_GOLDEN=1 rewrites it instead; a rewritten
// golden has to be checked against the report rules again before it is kept.
inline void ExpectMatchesGolden(const std::string& actual, std::string_view name) {
  const auto path = GoldenPath(name);
  if (const char* update = std::getenv("ALBUMIST_UPDATE_GOLDEN"); update && *update == '1') {
    WriteFileBytes(path, actual);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const std::string expected = ReadFileBytes(path);
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i)
    ASSERT_EQ(actual[i], expected[i]) << name << ": first difference at byte " << i;
}

// The worksheet every golden report is made from: a fully typed line, fields never assigned,
// an unused line in the middle, overflowing and losing values, a catalogue number never
// assigned, and a number above 32767.
inline void FillSmallWorksheet(Program& p) {
  p.state.currentFileName = "SMALL";
  StampRecord& a = p.sheet[1];
  a.setCatalogNo("     101");
  a.setDescription("Liberty Bell");
  a.setCountry("USA");
  a.setIssueMonth(7);
  a.setIssueYear(76);
  a.setFaceValue(0.13f);
  a.setAcqMonth(3);
  a.setAcqYear(85);
  a.setStampType("Commemorative");
  a.setCondition("Mint");
  a.setNumberOwned(2);
  a.setPurchasePrice(1.5);
  a.setMarketValue(0.95);
  a.setComment("Plate block");

  StampRecord& b = p.sheet[2];  // country and condition never assigned: NUL bytes
  b.setCatalogNo("     102");
  b.setDescription("Eagle");
  b.setFaceValue(5.0f);
  b.setAcqMonth(12);
  b.setAcqYear(99);
  b.setStampType("Definitive");
  b.setNumberOwned(1);
  b.setMarketValue(3.25);

  // Line 3 stays all zero.

  StampRecord& d = p.sheet[4];
  d.setCatalogNo("     12a");
  d.setDescription("Inverted Jenny");
  d.setCountry("USA");
  d.setIssueMonth(5);
  d.setIssueYear(18);
  d.setFaceValue(0.24f);
  d.setStampType("Airmail");
  d.setCondition("Used");
  d.setNumberOwned(1);
  d.setPurchasePrice(1234567.89);
  d.setMarketValue(150000);
  d.setComment("  first day cover");

  StampRecord& e = p.sheet[5];  // description typed, catalogue number never
  e.setDescription("No number yet");
  e.setNumberOwned(3);
  e.setMarketValue(1.5);

  StampRecord& f = p.sheet[6];
  f.setCatalogNo("   40000");
  f.setDescription("High number");
  f.setPurchasePrice(10);
  f.setMarketValue(9999999);
}

class PrintTest : public ::testing::Test {
 protected:
  Program& p() { return *sc.program; }
  HeadlessPlatform& platform() { return sc.platform; }
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) sc.platform.PushKey(k);
  }
  // Runs the command to its end; the script must answer every question.
  void RunPrint() {
    PrintCommand(p());
    EXPECT_EQ(sc.platform.PendingScript(), 0u) << "keys left unread";
  }
  std::string FileBytes(std::string_view name) { return ReadFileBytes(sc.dir.path() / name); }
  bool FileThere(std::string_view name) { return std::filesystem::exists(sc.dir.path() / name); }

  Scenario sc{false};
};

}  // namespace albumist::testing
