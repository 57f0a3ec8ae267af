// The Sort menu's "Country, Cat. No" against a reference written from the rules: the Country
// sort's comparison, then the Catalog Number sort's, under the partitioning steps spelled out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/text.h"
#include "platform/headless/headless_platform.h"
#include "reports/sort.h"

namespace albumist {
namespace {

// Text bytes compared as the sort compares them: a-z folded, then as signed 8-bit numbers.
int ReferenceText(std::string_view a, std::string_view b) {
  // The length comes from a alone, so b must be at least as long; the callers here always pass the
  // same field of two records.
  for (std::size_t k = 0; k < a.size(); ++k) {
    int u = static_cast<unsigned char>(a[k]);
    int v = static_cast<unsigned char>(b[k]);
    if (u >= 'a' && u <= 'z') u = u - 'a' + 'A';
    if (v >= 'a' && v <= 'z') v = v - 'a' + 'A';
    // Bytes from 128 up turn negative: 0x8E is 142, becomes -114, and so comes before a NUL byte
    // (0) as well as before 'A' (65).
    if (u >= 128) u -= 256;
    if (v >= 128) v -= 256;
    if (u != v) return u < v ? -1 : 1;
  }
  return 0;
}

int ReferenceCompare(const StampRecord& a, const StampRecord& b) {
  // Any difference in country settles the order; the catalogue number is looked at only when the
  // countries fold to the same text.
  if (const int c = ReferenceText(a.country(), b.country())) return c;
  return ReferenceText(a.catalogNo(), b.catalogNo());
}

// The partitioning scheme step by step, on whole records.
void ReferencePartition(std::vector<StampRecord>& r, int lo, int hi) {
  if (lo == hi) return;
  // p is a position, not a copy of the pivot record. Both scans stop on a key equal to the
  // pivot's, so equal records do get swapped: three equal lines a, b, c exchange their ends at
  // once, meet at the middle and finish as c, b, a. A stable sort would therefore not give this
  // order.
  int i = lo, j = hi, p = (lo + hi) / 2;
  do {
    while (ReferenceCompare(r[i], r[p]) < 0 && i < hi) ++i;
    while (ReferenceCompare(r[j], r[p]) > 0 && j > lo) --j;
    if (i > j) break;
    // When i and j meet there is nothing to swap, but both still step past that record, which
    // leaves it out of both ranges below.
    if (i < j) {
      std::swap(r[i], r[j]);
      // The swap may have moved the pivot record itself; p follows it, or the rest of the pass
      // would compare against a different record.
      if (p == i)
        p = j;
      else if (p == j)
        p = i;
    }
    ++i;
    --j;
  } while (i <= j);
  // By now j has passed below i. Ranges of one record or none are skipped, which also ends the
  // recursion.
  if (lo < j) ReferencePartition(r, lo, j);
  if (i < hi) ReferencePartition(r, i, hi);
}

std::vector<StampRecord> ReferenceOrder(std::vector<StampRecord> lines) {
  // An empty list would give hi = -1 and read r[0], which does not exist; a single line needs no
  // sorting.
  if (lines.size() >= 2) ReferencePartition(lines, 0, static_cast<int>(lines.size()) - 1);
  return lines;
}

std::vector<StampRecord> SortedByCountryThenNumber(const std::vector<StampRecord>& lines) {
  const std::vector<int> order =
      CountryThenNumberOrder(lines.data(), static_cast<int>(lines.size()), StampRecord::kSize);
  std::vector<StampRecord> out;
  // order[k] is the index in the input of the line that belongs at place k, so the lines are
  // gathered in that order and the input stays as it was.
  for (int k : order) out.push_back(lines[static_cast<std::size_t>(k)]);
  return out;
}

StampRecord Line(std::string_view country, std::string_view catalogNo, int tag) {
  StampRecord r;
  if (!country.empty()) r.setCountry(country);  // empty: never assigned, NUL bytes
  // Right-justifies the number in 8 characters: "99" gets six blanks and "100" five, so 99 sorts
  // first because a blank is below '1'. The min keeps the unsigned subtraction from wrapping on a
  // longer number.
  r.setCatalogNo(std::string(8 - std::min<std::size_t>(8, catalogNo.size()), ' ') +
                 std::string(catalogNo));
  r.setComment(std::to_string(tag));  // tells lines with equal keys apart
  return r;
}

std::string Listing(const std::vector<StampRecord>& lines) {
  std::string out;
  for (const StampRecord& r : lines) {
    std::string country(r.country());
    // NUL bytes are made visible as '~', so a country never assigned can be told from a blank one
    // in the expected string.
    std::replace(country.begin(), country.end(), '\0', '~');
    out += TrimBlanks(country) + ":" + TrimBlanks(std::string(r.catalogNo())) + " ";
  }
  return out;
}

TEST(SortCountryThenNumber, CountriesInCountryOrderNumbersInCatalogueOrder) {
  const std::vector<StampRecord> lines = {
      Line("Austria", "5", 1),
      Line("Great B", "3", 2),
      Line("austria", "2", 3),
      Line("Great B", "12a", 4),
      Line("", "7", 5),
      Line("Austria", "1", 6),
      Line("Great B", "13", 7),
      Line("Great B", "1", 8),
      Line("\x8E"
           "gypt",
           "9", 9),
      Line("Great B", "100", 10),
      Line("Great B", "99", 11),
  };
  const std::vector<StampRecord> sorted = SortedByCountryThenNumber(lines);
  // Bytes 128-255 first, then a country never assigned (NUL bytes); within a country 99 before
  // 100 and 13 before 12a, as the Catalog Number sort puts them (one more leading blank).
  EXPECT_EQ(Listing(sorted),
            "\x8E"
            "gypt:9 ~~~~~~~:7 Austria:1 austria:2 Austria:5 Great B:1 Great B:3 Great B:13 "
            "Great B:99 Great B:100 Great B:12a ");
  // Compares whole records, including the tag in the comment, which the listing leaves out.
  EXPECT_TRUE(sorted == ReferenceOrder(lines));
}

// Countries and catalogue numbers drawn from small pools, so that many lines are equal in both.
std::vector<StampRecord> RandomLines(int count, int countries, int numbers, std::mt19937& random) {
  static const char* const kCountries[] = {"Austria", "AUSTRIA", "usa",      "USA",
                                           "",        "   ",     "\x84gypt", "Chile",
                                           "chile",   "Zaire",   "Benin",    "Togo"};
  std::vector<StampRecord> lines;
  for (int n = 0; n < count; ++n) {
    // Only the first `countries` names are drawn, so the argument must lie in 1 to 12. With 3, the
    // pool is Austria, AUSTRIA and usa, which fold to two different keys.
    const char* country = kCountries[random() % static_cast<unsigned>(countries)];
    std::string number = std::to_string(random() % static_cast<unsigned>(numbers));
    if (random() % 7 == 0) number += "a";
    lines.push_back(Line(country, number, n));
  }
  return lines;
}

TEST(SortCountryThenNumber, AgreesWithTheReferenceOnRandomWorksheets) {
  // One generator with a fixed seed serves every case and round: each round gets new lines, a
  // failure can be repeated, and reordering the cases changes their data.
  std::mt19937 random(27);
  struct Case {
    int count, countries, numbers;
  };
  // The second case has at most 20 different keys (2 folded countries, 5 numbers, with or without
  // the "a") for 3000 lines, so the placing of equal keys is tested hard.
  const Case cases[] = {{3000, 12, 400}, {3000, 3, 5}, {3000, 12, 100000},
                        {2, 2, 2},       {3, 1, 1},    {257, 4, 9}};
  for (const Case& c : cases) {
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(std::to_string(c.count) + " lines, " + std::to_string(c.countries) +
                   " countries, " + std::to_string(c.numbers) + " numbers");
      const std::vector<StampRecord> lines = RandomLines(c.count, c.countries, c.numbers, random);
      ASSERT_TRUE(SortedByCountryThenNumber(lines) == ReferenceOrder(lines));
    }
  }
}

TEST(SortCountryThenNumber, AgreesWithTheReferenceOnAdverseOrders) {
  enum Shape { kAllEqual, kSorted, kReversed, kOrganPipe, kOneCountryPipe };
  for (const Shape shape : {kAllEqual, kSorted, kReversed, kOrganPipe, kOneCountryPipe}) {
    for (const int size : {33, 34, 1000, 3000}) {
      SCOPED_TRACE("shape " + std::to_string(shape) + ", " + std::to_string(size) + " lines");
      std::vector<StampRecord> lines;
      for (int k = 0; k < size; ++k) {
        // Rises to the middle and falls again: with 34 lines, k = 16 and k = 17 both give 16, and
        // both ends give 0.
        const int pipe = std::min(k, size - 1 - k);
        int key = 0;
        if (shape == kSorted) key = k;
        if (shape == kReversed) key = size - k;
        if (shape == kOrganPipe || shape == kOneCountryPipe) key = pipe;
        // The key spread over both fields, or held by the number alone under one country.
        const std::string country =
            shape == kOneCountryPipe ? "Chile" : std::string(1, static_cast<char>('A' + key / 200));
        // Key 450 becomes country "C", number 50, so the two fields together sort as the key does.
        // This holds for the sizes used, whose largest key, 3000, gives 'P'; from 6400 on the
        // letter would be 'a', which folds onto 'A'.
        lines.push_back(Line(country, std::to_string(key % 200), k));
      }
      ASSERT_TRUE(SortedByCountryThenNumber(lines) == ReferenceOrder(lines));
    }
  }
}

TEST(SortCountryThenNumber, SortMenuItemEightSortsTheUsedLinesAndUndoTakesItBack) {
  HeadlessPlatform platform;
  Program p{platform};
  p.sheet = Worksheet(100);
  const std::vector<StampRecord> lines = {Line("Peru", "5", 1), Line("Chile", "3", 2),
                                          Line("peru", "1", 3), Line("Chile", "2", 4)};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    StampRecord r = lines[k];
    // The description makes the line count as used; sort_test.cpp has a line with only a catalogue
    // number and a number owned that the sort leaves alone.
    r.setDescription("stamp");
    p.sheet[static_cast<int>(k) + 1] = r;
  }
  const Worksheet before = p.sheet;
  p.state.currentLine = 3;
  EXPECT_EQ(SortWorksheet(p, 8), Redraw::kWindow);
  EXPECT_EQ(p.state.currentLine, 1);
  std::string tags;
  for (int n = 1; n <= 4; ++n) tags += TrimBlanks(std::string(p.sheet[n].comment()));
  // Chile 2, Chile 3, peru 1, Peru 5: the case of "peru" makes no difference, so its lower number
  // puts it ahead of "Peru".
  EXPECT_EQ(tags, "4231");
  ASSERT_TRUE(p.sheet.Undo());
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(p.sheet[n], before[n]) << n;
}

}  // namespace
}  // namespace albumist
