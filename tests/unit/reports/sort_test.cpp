#include "reports/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "ui/screen.h"
#include "worksheet/redraw.h"

namespace albumist {
namespace {

// ---- An independent reference: the partitioning steps written out literally, on a vector of
// records, with the key comparison spelled out per kind.

struct Key {
  int offset;
  int kind;
  bool descending;
};

int ReferenceCompare(const StampRecord& a, const StampRecord& b, const Key& key) {
  const unsigned char* x = a.bytes.data() + key.offset;
  const unsigned char* y = b.bytes.data() + key.offset;
  auto numeric = [](auto u, auto v) { return u < v ? -1 : (u > v ? 1 : 0); };
  if (key.kind > 0) {
    static const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    for (int k = 0; k < key.kind; ++k) {
      int u = x[k];
      int v = y[k];
      if (lower.find(static_cast<char>(u)) != std::string::npos && u != 0) u -= 'a' - 'A';
      if (lower.find(static_cast<char>(v)) != std::string::npos && v != 0) v -= 'a' - 'A';
      if (u > 127) u -= 256;
      if (v > 127) v -= 256;
      if (u != v) return u < v ? -1 : 1;
    }
    return 0;
  }
  if (key.kind == kKeyInt16) {
    std::int16_t u, v;
    std::memcpy(&u, x, 2);
    std::memcpy(&v, y, 2);
    return numeric(u, v);
  }
  if (key.kind == kKeyInt32) {
    std::int32_t u, v;
    std::memcpy(&u, x, 4);
    std::memcpy(&v, y, 4);
    return numeric(u, v);
  }
  if (key.kind == kKeyFloat32) {
    float u, v;
    std::memcpy(&u, x, 4);
    std::memcpy(&v, y, 4);
    return numeric(u, v);
  }
  double u, v;
  std::memcpy(&u, x, 8);
  std::memcpy(&v, y, 8);
  return numeric(u, v);
}

struct ReferenceSort {
  std::vector<StampRecord>& r;
  Key key;

  bool Before(int x, int p) const {
    int c = ReferenceCompare(r[x], r[p], key);
    return key.descending ? c > 0 : c < 0;
  }
  bool After(int x, int p) const {
    int c = ReferenceCompare(r[x], r[p], key);
    return key.descending ? c < 0 : c > 0;
  }

  void Partition(int lo, int hi) {
    if (lo == hi) return;
    int i = lo, j = hi, p = (lo + hi) / 2;
  step3:
    while (Before(i, p) && i < hi) i = i + 1;
    while (After(j, p) && j > lo) j = j - 1;
    if (i > j) goto step8;
    if (i < j) {
      StampRecord t = r[i];
      r[i] = r[j];
      r[j] = t;
      if (p == i) {
        p = j;
      } else if (p == j) {
        p = i;
      }
    }
    i = i + 1;
    j = j - 1;
    if (i <= j) goto step3;
  step8:
    if (lo < j) Partition(lo, j);
    if (i < hi) Partition(i, hi);
  }
};

void Reference(std::vector<StampRecord>& records, const Key& key) {
  if (records.size() < 2) return;
  ReferenceSort{records, key}.Partition(0, static_cast<int>(records.size()) - 1);
}

void Sort(std::vector<StampRecord>& records, const Key& key) {
  SortRecords(records.data(), static_cast<int>(records.size()), StampRecord::kSize, key.offset,
              key.kind, key.descending);
}

const Key kCatalog{0, 8, false};
const Key kCountry{28, 7, false};
const Key kNumberOwned{72, kKeyInt32, true};

StampRecord Line(std::string_view tag) {
  StampRecord r;
  r.setDescription(tag);
  return r;
}

std::string Tags(const std::vector<StampRecord>& records) {
  std::string tags;
  for (const auto& r : records) tags += r.description().substr(0, 1);
  return tags;
}

TEST(SortRecords, EqualKeysEndWhereThePartitioningLeavesThem) {
  std::vector<StampRecord> lines = {Line("a"), Line("b"), Line("c")};
  lines[0].setCountry("usa");
  lines[1].setCountry("USA");
  lines[2].setCountry("Usa");
  Sort(lines, kCountry);
  EXPECT_EQ(Tags(lines), "cba");
  Sort(lines, kCountry);
  EXPECT_EQ(Tags(lines), "abc");

  std::vector<StampRecord> owned = {Line("a"), Line("b"), Line("c"), Line("d")};
  for (int k = 0; k < 4; ++k) owned[k].setNumberOwned(std::array{1, 2, 2, 3}[k]);
  Sort(owned, kNumberOwned);
  EXPECT_EQ(Tags(owned), "dcba");
}

TEST(SortRecords, TextKeysFoldOnlyLettersAndCompareBytesAsSigned) {
  struct Case {
    std::vector<std::string> keys;  // in tag order a, b, c, ...
    std::string expected;
  };
  const Case cases[] = {
      // Right-justified catalogue numbers: the shorter one has one more leading blank.
      {{"     100", "      99", "     12a", "      13"}, "dbac"},
      // 128-255 before everything below 128; a never-assigned (NUL) field before blanks.
      {{"Austria", "\x81sterr", std::string(7, '\0'), "       ", "\xE9quateur"}, "becda"},
      // Only a-z fold: "{" (after "z") stays after "Z", "`" (before "a") stays before "A".
      {{"{      ", "Z      ", "`      ", "A      "}, "dbca"},
  };
  for (const auto& c : cases) {
    std::vector<StampRecord> lines;
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      lines.push_back(Line(std::string(1, static_cast<char>('a' + k))));
      std::memcpy(lines.back().bytes.data(), c.keys[k].data(),
                  std::min<std::size_t>(c.keys[k].size(), 8));
      std::memcpy(lines.back().bytes.data() + 28, c.keys[k].data(),
                  std::min<std::size_t>(c.keys[k].size(), 7));
    }
    std::vector<StampRecord> byCountry = lines;
    Sort(lines, kCatalog);
    Sort(byCountry, kCountry);
    EXPECT_EQ(Tags(lines), c.expected);
    if (c.keys[0].size() <= 7) {
      EXPECT_EQ(Tags(byCountry), c.expected);
    }
  }
}

TEST(SortRecords, NumericKindsSortInNumericOrder) {
  std::vector<StampRecord> lines;
  const double values[] = {0, -2.5, 1000, -100, 3, 0.25};
  for (int k = 0; k < 6; ++k) {
    lines.push_back(Line(std::string(1, static_cast<char>('a' + k))));
    lines.back().setIssueMonth(static_cast<std::int16_t>(values[k] * 4));
    lines.back().setNumberOwned(static_cast<std::int32_t>(values[k] * 4));
    lines.back().setFaceValue(static_cast<float>(values[k]));
    lines.back().setPurchasePrice(values[k]);
  }
  auto sorted = [&](Key key) {
    std::vector<StampRecord> copy = lines;
    Sort(copy, key);
    return Tags(copy);
  };
  EXPECT_EQ(sorted({35, kKeyInt16, false}), "dbafec");
  EXPECT_EQ(sorted({72, kKeyInt32, false}), "dbafec");
  EXPECT_EQ(sorted({39, kKeyFloat32, false}), "dbafec");
  EXPECT_EQ(sorted({76, kKeyFloat64, false}), "dbafec");
  // Largest first; zero comes after every positive value.
  EXPECT_EQ(sorted({76, kKeyFloat64, true}), "cefabd");
  EXPECT_EQ(sorted({35, kKeyInt16, true}), "cefabd");
}

TEST(SortRecords, FewerThanTwoRecordsAreLeftAlone) {
  std::vector<StampRecord> one = {Line("x")};
  const std::vector<StampRecord> before = one;
  SortRecords(one.data(), 1, StampRecord::kSize, 0, 8, false);
  SortRecords(one.data(), 0, StampRecord::kSize, 0, 8, false);
  SortRecords(one.data(), -3, StampRecord::kSize, 0, 8, false);
  EXPECT_EQ(one, before);
}

// Random worksheets with few distinct keys (so that equal keys are everywhere), compared with
// the reference, and checked to be sorted and a permutation of the input.
TEST(SortRecords, AgreesWithTheReferenceOnRandomWorksheets) {
  const Key keys[] = {{0, 8, false},
                      {28, 7, false},
                      {47, 15, false},
                      {62, 10, false},
                      {72, kKeyInt32, true},
                      {76, kKeyFloat64, true},
                      {92, kKeyFloat64, true},
                      {35, kKeyInt16, false},
                      {39, kKeyFloat32, true},
                      {0, 8, true},
                      {84, kKeyFloat64, false},
                      {72, kKeyInt32, false}};
  std::mt19937 random(2024);
  const char alphabet[] = {' ', 'a', 'A', 'b', 'B', '0', '9', '\0', '\x81', '\xE9', '{', '`'};
  const int sizes[] = {2, 3, 7, 50, 300, 3000};
  for (const int size : sizes) {
    for (int distinct : {2, 8, 1000}) {
      std::uniform_int_distribution<int> pick(0, distinct - 1);
      std::uniform_int_distribution<int> letter(0, sizeof alphabet - 1);
      std::vector<StampRecord> lines(static_cast<std::size_t>(size));
      for (int n = 0; n < size; ++n) {
        StampRecord& r = lines[static_cast<std::size_t>(n)];
        for (int b = 0; b < StampRecord::kSize; ++b) {
          r.bytes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(
              distinct <= 8 ? alphabet[static_cast<std::size_t>(letter(random) % distinct)]
                            : alphabet[static_cast<std::size_t>(letter(random))]);
        }
        r.setIssueMonth(static_cast<std::int16_t>(pick(random) - distinct / 2));
        r.setFaceValue(static_cast<float>(pick(random) - distinct / 2) / 4);
        r.setNumberOwned(pick(random) * 1000 - 3);
        r.setPurchasePrice(pick(random) * 0.25);
        r.setMarketValue(-pick(random) * 1.5);
        r.setTotalValue(pick(random) == 0 ? 0 : pick(random) * 1e6);
        r.setComment(std::to_string(n));  // tells the records apart
      }
      for (const Key& key : keys) {
        SCOPED_TRACE("size " + std::to_string(size) + " distinct " + std::to_string(distinct) +
                     " key at " + std::to_string(key.offset));
        std::vector<StampRecord> expected = lines;
        std::vector<StampRecord> actual = lines;
        Reference(expected, key);
        Sort(actual, key);
        ASSERT_TRUE(actual == expected);
        for (std::size_t n = 1; n < actual.size(); ++n) {
          const int c = ReferenceCompare(actual[n - 1], actual[n], key);
          ASSERT_TRUE(key.descending ? c >= 0 : c <= 0) << "at " << n;
        }
        auto byBytes = [](const StampRecord& a, const StampRecord& b) { return a.bytes < b.bytes; };
        std::vector<StampRecord> in = lines;
        std::sort(in.begin(), in.end(), byBytes);
        std::sort(actual.begin(), actual.end(), byBytes);
        ASSERT_TRUE(in == actual);
      }
    }
  }
}

// Inputs that stall a quicksort with this pivot choice or that are all equal keys, each against
// the reference, with the records told apart so that every equal key's place is checked.
enum class Shape {
  kSorted,
  kReversed,
  kOrganPipe,
  kPipeOfRuns,
  kAllEqual,
  kRandom,
  kFewKeys,
  kOffCentrePipe,  // rising for the first third, falling after
  kPipeUnderALid,  // an organ pipe cut flat at a quarter of its height: one key held many times
  kPipeOnAPlinth,  // an organ pipe whose lowest eighth is one key
  kTwoPipes,       // two organ pipes side by side
  kPipeOfPairs,    // every key of an organ pipe held by four lines
};

std::vector<int> ShapedKeys(Shape shape, int size, std::mt19937& random) {
  std::vector<int> keys(static_cast<std::size_t>(size));
  for (int k = 0; k < size; ++k) {
    const int pipe = std::min(k, size - 1 - k);  // rising to the middle, then falling
    int key = 0;
    switch (shape) {
      case Shape::kSorted:
        key = k;
        break;
      case Shape::kReversed:
        key = size - k;
        break;
      case Shape::kOrganPipe:
        key = pipe;
        break;
      case Shape::kPipeOfRuns:
        key = pipe / 5;
        break;
      case Shape::kAllEqual:
        key = 7;
        break;
      case Shape::kRandom:
        key = static_cast<int>(random() % 1'000'000'000);
        break;
      case Shape::kFewKeys:
        key = static_cast<int>(random() % 10);
        break;
      case Shape::kOffCentrePipe:
        key = k <= size / 3 ? k : 2 * (size / 3) - k;
        break;
      case Shape::kPipeUnderALid:
        key = std::min(pipe, size / 4);
        break;
      case Shape::kPipeOnAPlinth:
        key = std::max(pipe, size / 8);
        break;
      case Shape::kTwoPipes: {
        const int half = size / 2, at = k % half;
        key = k < 2 * half ? std::min(at, half - 1 - at) : 0;
        break;
      }
      case Shape::kPipeOfPairs:
        key = pipe / 2;
        break;
    }
    keys[static_cast<std::size_t>(k)] = key;
  }
  return keys;
}

std::vector<StampRecord> LinesWithKeys(const std::vector<int>& keys) {
  std::vector<StampRecord> lines(keys.size());
  for (std::size_t n = 0; n < keys.size(); ++n) {
    StampRecord& r = lines[n];
    r.setNumberOwned(keys[n]);
    r.setPurchasePrice(keys[n] * 0.5);
    // Text keys in the same order: eight digits, letters folding to the same key now and then.
    std::string digits = std::to_string(keys[n] + 100'000'000).substr(1);
    if (n % 3 == 0) digits[0] = 'a';
    if (n % 3 == 1) digits[0] = 'A';
    r.setCatalogNo(digits);
    r.setComment(std::to_string(n));  // tells the records apart
  }
  return lines;
}

TEST(SortRecords, AgreesWithTheReferenceOnInputsThatStallTheScheme) {
  struct Case {
    Shape shape;
    int size;
    const char* name;
  };
  const Case cases[] = {
      {Shape::kSorted, 3000, "sorted"},        {Shape::kReversed, 3000, "reversed"},
      {Shape::kOrganPipe, 3000, "organ pipe"}, {Shape::kPipeOfRuns, 3000, "pipe of runs"},
      {Shape::kAllEqual, 3000, "all equal"},   {Shape::kRandom, 3000, "random"},
      {Shape::kFewKeys, 3000, "few keys"},     {Shape::kOrganPipe, 32767, "organ pipe"},
      {Shape::kAllEqual, 32767, "all equal"},  {Shape::kFewKeys, 32767, "few keys"},
      {Shape::kSorted, 32767, "sorted"},       {Shape::kPipeOfRuns, 32767, "pipe of runs"},
  };
  std::mt19937 random(32767);
  for (const Case& c : cases) {
    const std::vector<StampRecord> lines = LinesWithKeys(ShapedKeys(c.shape, c.size, random));
    // The long cases once, by the cheapest key to compare; the others by every kind of key.
    std::vector<Key> keys = {kNumberOwned, {72, kKeyInt32, false}};
    if (c.size <= 3000)
      keys = {kNumberOwned, {72, kKeyInt32, false}, {76, kKeyFloat64, true}, kCatalog};
    for (const Key& key : keys) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.size) + " lines, key at " +
                   std::to_string(key.offset) + (key.descending ? " descending" : " ascending"));
      std::vector<StampRecord> expected = lines;
      std::vector<StampRecord> actual = lines;
      Reference(expected, key);
      Sort(actual, key);
      ASSERT_TRUE(actual == expected);
      EXPECT_EQ(SortedOrder(lines.data(), c.size, StampRecord::kSize, key.offset, key.kind,
                            key.descending)
                    .size(),
                lines.size());
    }
  }
}

bool SortsLikeTheReference(const std::vector<StampRecord>& lines, const Key& key) {
  std::vector<StampRecord> expected = lines;
  std::vector<StampRecord> actual = lines;
  Reference(expected, key);
  Sort(actual, key);
  return actual == expected;
}

// Rising and falling keys of odd and even lengths, by a rising and a falling key (a pipe for one
// is a valley for the other), from lengths where a partition first finds few elements on one
// side of its pivot up to a worksheet's; and runs of equal keys of every short length.
TEST(SortRecords, AgreesWithTheReferenceOnPipesValleysAndPlateaus) {
  struct Case {
    Shape shape;
    const char* name;
  };
  const Case shapes[] = {
      {Shape::kOrganPipe, "organ pipe"},
      {Shape::kOffCentrePipe, "off-centre pipe"},
      {Shape::kPipeUnderALid, "pipe under a lid"},
      {Shape::kPipeOnAPlinth, "pipe on a plinth"},
      {Shape::kTwoPipes, "two pipes"},
      {Shape::kPipeOfPairs, "pipe of pairs"},
      {Shape::kPipeOfRuns, "pipe of runs"},
  };
  const Key keys[] = {kNumberOwned, {72, kKeyInt32, false}, kCatalog};
  std::mt19937 random(5);
  for (const Case& c : shapes) {
    for (const int size : {33, 34, 257, 258, 999, 1000, 3001}) {
      const std::vector<StampRecord> lines = LinesWithKeys(ShapedKeys(c.shape, size, random));
      for (const Key& key : keys) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(size) + " lines, key at " +
                     std::to_string(key.offset) + (key.descending ? " descending" : " ascending"));
        ASSERT_TRUE(SortsLikeTheReference(lines, key));
      }
    }
  }
  for (int size = 2; size <= 70; ++size) {
    SCOPED_TRACE("all equal, " + std::to_string(size) + " lines");
    ASSERT_TRUE(SortsLikeTheReference(LinesWithKeys(ShapedKeys(Shape::kAllEqual, size, random)),
                                      kNumberOwned));
  }
}

// Keys no drawn-out key can stand for, so that the records themselves are partitioned: floating
// keys with NaN among them (a NaN is equal to every key and greater or less than none) and text
// keys longer than 16 bytes that differ only after their 16th byte. SortedOrder must name the
// same order as SortRecords makes.
TEST(SortRecords, AgreesWithTheReferenceOnNaNKeysAndWideTexts) {
  const Key keys[] = {{StampRecord::kFaceValue, kKeyFloat32, false},
                      {StampRecord::kFaceValue, kKeyFloat32, true},
                      {StampRecord::kPurchasePrice, kKeyFloat64, false},
                      {StampRecord::kMarketValue, kKeyFloat64, true},
                      {StampRecord::kDescription, 20, false},
                      {StampRecord::kDescription, 20, true},
                      {StampRecord::kComment, 20, false}};
  const double numbers[] = {std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            0.0,
                            -0.0,
                            1.5,
                            -2.25,
                            1e30};
  // The same 16 bytes first; the last 4 decide (letters in either case fold together).
  const std::string head = "Inverted Jenny 19";
  const std::string tails[] = {"18a", "18A", "18b", "18B", "2a", "99", "~~~", "\x81z", "", "18"};
  std::mt19937 random(31);
  for (const int size : {2, 3, 17, 300, 3000}) {
    for (int nanShare : {0, 4, 1}) {  // none, about one in four, all (the first two numbers)
      std::vector<StampRecord> lines(static_cast<std::size_t>(size));
      for (int n = 0; n < size; ++n) {
        StampRecord& r = lines[static_cast<std::size_t>(n)];
        auto number = [&] {
          if (nanShare == 1) return numbers[random() % 2];
          if (nanShare == 4 && random() % 4 == 0) return numbers[0];
          return numbers[2 + random() % (std::size(numbers) - 2)];
        };
        r.setFaceValue(static_cast<float>(number()));
        r.setPurchasePrice(number());
        r.setMarketValue(number());
        r.setDescription(head + tails[random() % std::size(tails)]);
        r.setComment(std::string(16, 'x') + tails[random() % std::size(tails)]);
        r.setCatalogNo(std::to_string(n));  // tells the records apart
      }
      for (const Key& key : keys) {
        SCOPED_TRACE(std::to_string(size) + " lines, NaN share " + std::to_string(nanShare) +
                     ", key at " + std::to_string(key.offset) +
                     (key.descending ? " descending" : " ascending"));
        std::vector<StampRecord> expected = lines;
        Reference(expected, key);
        std::vector<StampRecord> actual = lines;
        Sort(actual, key);
        ASSERT_TRUE(actual == expected);
        const std::vector<int> order = SortedOrder(lines.data(), size, StampRecord::kSize,
                                                   key.offset, key.kind, key.descending);
        ASSERT_EQ(order.size(), lines.size());
        for (std::size_t k = 0; k < order.size(); ++k)
          ASSERT_TRUE(lines[static_cast<std::size_t>(order[k])] == expected[k]) << "place " << k;
      }
    }
  }
}

// ---- The Sort menu command.

class SortCommand : public ::testing::Test {
 protected:
  SortCommand() {
    p.sheet = Worksheet(100);
    ClearScreen(p.screen, 7);
    PutText(p.screen, 6, 2, 7, "untouched");
  }
  void Use(int line, std::string_view catalog, std::string_view tag) {
    p.sheet[line].setCatalogNo(catalog);
    p.sheet[line].setDescription(tag);
  }
  std::string Order(int from, int to) {
    std::string tags;
    for (int n = from; n <= to; ++n) {
      const auto d = p.sheet[n].description();
      tags += d[0] == '\0' ? '-' : d[0];
    }
    return tags;
  }

  HeadlessPlatform platform;
  Program p{platform};
};

TEST_F(SortCommand, DoesNothingWithoutAChoiceOrWithoutUsedLines) {
  p.state.currentLine = 7;
  p.state.topLine = 3;
  EXPECT_EQ(SortWorksheet(p, 1), Redraw::kNothing);  // no used line
  Use(1, "       2", "b");
  Use(2, "       1", "a");
  EXPECT_EQ(SortWorksheet(p, 0), Redraw::kNothing);  // menu left without a choice
  EXPECT_EQ(Order(1, 2), "ba");
  EXPECT_EQ(p.state.currentLine, 7);
  EXPECT_EQ(p.state.topLine, 3);
  EXPECT_EQ(RowText(p.screen, 6, 2, 9), "untouched");
  EXPECT_EQ(RowText(p.screen, 3, 74, 4), std::string(4, ' '));
}

TEST_F(SortCommand, OneUsedLineStillReturnsToLineOneAndRedraws) {
  Use(1, "       1", "only");
  p.state.currentLine = 9;
  p.state.topLine = 4;
  DrawAgain(p, SortWorksheet(p, 2));
  EXPECT_EQ(p.state.currentLine, 1);
  EXPECT_EQ(p.state.topLine, 1);
  EXPECT_EQ(p.sheet[1].description().substr(0, 4), "only");
  EXPECT_NE(RowText(p.screen, 6, 2, 9), "untouched");
}

TEST_F(SortCommand, SortsOnlyUpToTheLastUsedLineByTheChosenKey) {
  Use(1, "     100", "a");
  Use(2, "      99", "b");
  // Line 3 is inside the range but never assigned: its NUL catalogue number comes first.
  p.sheet[3].setNumberOwned(5);
  Use(4, "      13", "d");
  p.sheet[5].setCatalogNo("       1");  // not used: below the last used line, never moved
  p.sheet[5].setNumberOwned(99);
  DrawAgain(p, SortWorksheet(p, 1));
  EXPECT_EQ(Order(1, 5), "-dba-");
  EXPECT_EQ(p.sheet[1].numberOwned(), 5);
  EXPECT_EQ(p.sheet[5].numberOwned(), 99);

  Use(1, "       0", "c");            // from here on all four lines are used
  DrawAgain(p, SortWorksheet(p, 5));  // number owned, largest first
  EXPECT_EQ(p.sheet[1].numberOwned(), 5);
  EXPECT_EQ(p.sheet[5].numberOwned(), 99);

  // "Current Value" uses the stored, possibly stale, total value.
  for (int n = 1; n <= 4; ++n) p.sheet[n].setTotalValue(n * 10.0);
  p.sheet[2].setMarketValue(1e9);
  p.sheet[2].setNumberOwned(1);
  DrawAgain(p, SortWorksheet(p, 7));
  EXPECT_EQ(p.sheet[1].totalValue(), 40);
  EXPECT_EQ(p.sheet[4].totalValue(), 10);

  // Purchase price, and an item outside 1..7 sorts like item 1.
  p.sheet[1].setPurchasePrice(1);
  p.sheet[4].setPurchasePrice(3);
  DrawAgain(p, SortWorksheet(p, 6));
  EXPECT_EQ(p.sheet[1].purchasePrice(), 3);
  DrawAgain(p, SortWorksheet(p, 12));
  EXPECT_EQ(Order(1, 5), "cdba-");
}

// Text keys of each width the Sort menu uses (7, 8, 10 and 15 bytes), every byte value at every
// position: each byte is a letter of either case half the time (so that keys share beginnings
// and later bytes decide), any of the 256 values otherwise; every fifth line repeats an earlier
// key with the case of its letters changed, an equal key in other bytes.
TEST(SortRecords, TextKeysOfEveryByteAtEveryPlaceAgreeWithTheReference) {
  const Key keys[] = {{StampRecord::kCountry, 7, false},    {StampRecord::kCatalogNo, 8, false},
                      {StampRecord::kCondition, 10, false}, {StampRecord::kStampType, 15, false},
                      {StampRecord::kCountry, 7, true},     {StampRecord::kCatalogNo, 8, true},
                      {StampRecord::kCondition, 10, true},  {StampRecord::kStampType, 15, true}};
  std::mt19937 random(128);
  std::vector<StampRecord> lines(3000);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    StampRecord& r = lines[n];
    for (std::size_t b = 0; b < 120; ++b) {
      const unsigned pick = random();
      r.bytes[b] = static_cast<std::uint8_t>(pick % 2 ? "Aa"[pick / 2 % 2] : pick / 4 % 256);
    }
    if (n % 5 == 4) {
      for (std::size_t b = 0; b < 120; ++b) {
        const std::uint8_t c = lines[n - 3].bytes[b];
        r.bytes[b] = static_cast<std::uint8_t>(c < 128 && std::isalpha(c) ? c ^ 0x20 : c);
      }
    }
    r.setComment(std::to_string(n));  // tells the records apart
  }
  for (const Key& key : keys) {
    SCOPED_TRACE("key at " + std::to_string(key.offset) + ", " + std::to_string(key.kind) +
                 " bytes" + (key.descending ? " descending" : " ascending"));
    ASSERT_TRUE(SortsLikeTheReference(lines, key));
  }
}

// Keys already in order or in the reverse order, with runs of equal keys among them: ranked
// without a sort, the scheme still places the equal ones as it would.
TEST(SortRecords, KeysInOrderOrReversedWithEqualRunsAgreeWithTheReference) {
  for (const int run : {1, 2, 7}) {
    std::vector<int> rising, falling;
    for (int n = 0; n < 600; ++n) {
      rising.push_back(n / run);
      falling.push_back((600 - n) / run);
    }
    for (const auto& keys : {rising, falling})
      for (const Key& key : {kNumberOwned, Key{72, kKeyInt32, false}, kCatalog}) {
        SCOPED_TRACE("runs of " + std::to_string(run) + ", key at " + std::to_string(key.offset) +
                     (key.descending ? " descending" : " ascending"));
        ASSERT_TRUE(SortsLikeTheReference(LinesWithKeys(keys), key));
      }
  }
}

}  // namespace
}  // namespace albumist
