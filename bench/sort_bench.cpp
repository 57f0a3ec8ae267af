// Sorting a full 3000-line worksheet by each Sort menu key, beside std::sort of the same records
// with the same key order as the reference; and inputs shaped to stall the fixed partitioning
// (sorted, reversed, organ pipe, all equal, random, few keys) at 3000 and 32,767 lines, each
// beside std::sort of the same drawn-out keys with the records moved once by its order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/stamp_record.h"
#include "reports/sort.h"

namespace {

using albumist::StampRecord;

// Compares albumist::SortRecords with std::sort on equal inputs. A table of keys, each a byte
// offset, a kind and a direction, steers both sides: a positive kind is a count of text bytes, the
// others name a number type. The menu benchmarks sort mixed records by each key in turn, with
// Compare giving std::sort the key order. The shaped ones take two of those keys and sort chosen
// patterns, the reference sorting small extracted entries instead of whole records. Fixed seeds
// give both sides the same records, and each pass starts from a fresh copy made while the clock is
// stopped.
struct MenuKey {
  const char* name;
  int offset;
  int kind;
  bool descending;
};

// Offsets and lengths must follow the record's byte layout: Type, for example, covers bytes 47 to
// 61 and Condition starts at 62. The benchmarks pick an entry by its index, so a new row also
// needs a wider DenseRange.
constexpr MenuKey kKeys[] = {
    {"CatalogNumber", 0, 8, false},
    {"Country", 28, 7, false},
    {"Type", 47, 15, false},
    {"Condition", 62, 10, false},
    {"NumberOwned", 72, albumist::kKeyInt32, true},
    {"PurchPrice", 76, albumist::kKeyFloat64, true},
    {"CurrentValue", 92, albumist::kKeyFloat64, true},
};

std::vector<StampRecord> MakeWorksheet(int lines) {
  // "USA" and "usa" are both here so that the folding of case matters: they must sort as equal.
  const char* countries[] = {"USA",   "Canada", "Mexico", "France", "Germany",
                             "Italy", "Spain",  "usa",    "Japan",  "Brazil"};
  const char* types[] = {"Definitive", "Commemorative", "Airmail", "Postage Due", "Semi-Postal"};
  const char* conditions[] = {"Mint", "Used", "Fine", "Very Fine", "Superb", "Poor"};
  std::mt19937 random(42);
  std::vector<StampRecord> records(static_cast<std::size_t>(lines));
  for (auto& r : records) {
    std::string number = std::to_string(random() % 5000);
    r.setCatalogNo(std::string(8 - number.size(), ' ') + number);
    r.setDescription("Stamp " + std::to_string(random() % 100000));
    r.setCountry(countries[random() % 10]);
    r.setStampType(types[random() % 5]);
    r.setCondition(conditions[random() % 6]);
    r.setNumberOwned(static_cast<std::int32_t>(random() % 20));
    r.setPurchasePrice(static_cast<double>(random() % 100000) / 100);
    r.setMarketValue(static_cast<double>(random() % 100000) / 100);
    r.setTotalValue(r.numberOwned() * r.marketValue());
  }
  return records;
}

// Returns -1, 0 or 1 in ascending order; the caller applies the direction.
int Compare(const StampRecord& a, const StampRecord& b, const MenuKey& key) {
  const std::uint8_t* x = a.bytes.data() + key.offset;
  const std::uint8_t* y = b.bytes.data() + key.offset;
  if (key.kind > 0) {
    for (int k = 0; k < key.kind; ++k) {
      // Small letters are folded to capitals, then bytes compare as signed: 0x80 becomes -128 and
      // sorts before 'A' (65).
      auto u = static_cast<std::int8_t>(x[k] >= 'a' && x[k] <= 'z' ? x[k] - 32 : x[k]);
      auto v = static_cast<std::int8_t>(y[k] >= 'a' && y[k] <= 'z' ? y[k] - 32 : y[k]);
      if (u != v) return u < v ? -1 : 1;
    }
    return 0;
  }
  if (key.kind == albumist::kKeyInt32) {
    const auto u = albumist::LoadI32(x), v = albumist::LoadI32(y);
    return u < v ? -1 : (v < u ? 1 : 0);
  }
  const double u = albumist::LoadF64(x), v = albumist::LoadF64(y);
  return u < v ? -1 : (v < u ? 1 : 0);
}

void BM_SortRecords(benchmark::State& state) {
  const MenuKey& key = kKeys[state.range(0)];
  const std::vector<StampRecord> original = MakeWorksheet(3000);
  std::vector<StampRecord> work;
  for (auto _ : state) {
    state.PauseTiming();
    // Without this copy, each pass after the first would sort records already in order.
    work = original;
    state.ResumeTiming();
    albumist::SortRecords(work.data(), static_cast<int>(work.size()), StampRecord::kSize,
                          key.offset, key.kind, key.descending);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetLabel(key.name);
}

void BM_StdSort(benchmark::State& state) {
  const MenuKey& key = kKeys[state.range(0)];
  const std::vector<StampRecord> original = MakeWorksheet(3000);
  std::vector<StampRecord> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = original;
    state.ResumeTiming();
    std::sort(work.begin(), work.end(), [&](const StampRecord& a, const StampRecord& b) {
      const int c = Compare(a, b, key);
      // Both directions are strict, so equal keys give false either way, as std::sort requires.
      return key.descending ? c > 0 : c < 0;
    });
    benchmark::DoNotOptimize(work.data());
  }
  state.SetLabel(key.name);
}

// DenseRange includes both ends: 0 to 6 covers the seven rows of kKeys.
BENCHMARK(BM_SortRecords)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// The values index kShapeNames, so both lists must keep the same order; kShapes, last, is their
// count and the loop bound in main.
enum Shape { kSorted, kReversed, kOrganPipe, kAllEqual, kRandom, kFewKeys, kShapes };
constexpr const char* kShapeNames[] = {"sorted",    "reversed", "organ-pipe",
                                       "all-equal", "random",   "few-keys"};

// Number Owned (descending) and Catalog Number (ascending) keys in the given shape; for the
// descending key the shapes are mirrored, so "sorted" is in the key's own order there too.
std::vector<StampRecord> ShapedWorksheet(int shape, int lines) {
  std::mt19937 random(7);
  std::vector<StampRecord> records(static_cast<std::size_t>(lines));
  for (int k = 0; k < lines; ++k) {
    int key = 0;
    switch (shape) {
      case kSorted:
        key = k;
        break;
      case kReversed:
        key = lines - k;
        break;
      case kOrganPipe:
        // Rises and falls again: five lines give 0, 1, 2, 1, 0.
        key = std::min(k, lines - 1 - k);
        break;
      case kAllEqual:
        key = 5;
        break;
      case kRandom:
        key = static_cast<int>(random() % 10'000'000);
        break;
      case kFewKeys:
        key = static_cast<int>(random() % 10);
        break;
    }
    StampRecord& r = records[static_cast<std::size_t>(k)];
    r.setNumberOwned(-key);
    // Adding 100,000,000 and dropping the leading 1 pads with zeros to eight digits: 42 gives
    // 100000042, then "00000042". Text order thus equals number order, as long as keys stay from 0
    // to 99,999,999.
    std::string digits = std::to_string(key + 100'000'000).substr(1);
    r.setCatalogNo(digits);
    // Holds the starting place, so records with equal keys still differ.
    r.setDescription("Line " + std::to_string(k));
  }
  return records;
}

// The reference below relies on this choice: it sorts text upwards and takes any other kind as a
// 32-bit number sorted downwards. A key of another sort needs its own branch there.
constexpr MenuKey kShapeKeys[] = {kKeys[0], kKeys[4]};  // Catalog Number, Number Owned

void BM_SortShaped(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  const MenuKey& key = kShapeKeys[state.range(2)];
  const std::vector<StampRecord> original = ShapedWorksheet(shape, lines);
  std::vector<StampRecord> work;
  for (auto _ : state) {
    state.PauseTiming();
    work = original;
    state.ResumeTiming();
    albumist::SortRecords(work.data(), lines, StampRecord::kSize, key.offset, key.kind,
                          key.descending);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetLabel(std::string(kShapeNames[shape]) + " " + key.name);
}

// The reference: the same keys drawn out (text folded into byte order, numbers as they are),
// std::sort on them, the records moved once.
void BM_StdSortShaped(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  const MenuKey& key = kShapeKeys[state.range(2)];
  const std::vector<StampRecord> original = ShapedWorksheet(shape, lines);
  std::vector<StampRecord> work;
  struct Entry {
    std::array<std::uint8_t, 16> text;
    std::int32_t number;
    int index;
  };
  // Allocated once, outside the timed loop, and refilled on each pass.
  std::vector<Entry> entries(static_cast<std::size_t>(lines));
  std::vector<StampRecord> before;
  for (auto _ : state) {
    state.PauseTiming();
    work = original;
    state.ResumeTiming();
    for (int i = 0; i < lines; ++i) {
      const std::uint8_t* b = work[static_cast<std::size_t>(i)].bytes.data() + key.offset;
      Entry& e = entries[static_cast<std::size_t>(i)];
      // Set again each time, since the last pass left the entries in sorted order.
      e.index = i;
      if (key.kind > 0) {
        // Clears the bytes past the key's length, so that they never decide a comparison. The key
        // must fit in the 16 bytes.
        e.text = {};
        for (int k = 0; k < key.kind; ++k) {
          std::uint8_t c = b[k];
          if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
          // Flipping the top bit makes the array's unsigned comparison agree with signed byte
          // order: 0x80 becomes 0x00 and 'A' (0x41) becomes 0xC1.
          e.text[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c ^ 0x80);
        }
      } else {
        e.number = albumist::LoadI32(b);
      }
    }
    if (key.kind > 0)
      std::sort(entries.begin(), entries.end(),
                [](const Entry& a, const Entry& b) { return a.text < b.text; });
    else
      std::sort(entries.begin(), entries.end(),
                [](const Entry& a, const Entry& b) { return a.number > b.number; });
    // Each place takes the record its entry points back to, so the old order must survive until
    // the loop ends; filling work from itself would overwrite records still to be read. This copy
    // is timed as part of the reference.
    before = work;
    for (int i = 0; i < lines; ++i)
      work[static_cast<std::size_t>(i)] =
          before[static_cast<std::size_t>(entries[static_cast<std::size_t>(i)].index)];
    benchmark::DoNotOptimize(work.data());
  }
  state.SetLabel(std::string(kShapeNames[shape]) + " " + key.name);
}

BENCHMARK(BM_StdSort)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

// Each shaped input runs right beside its reference, so that a shared machine's changing load
// falls on both alike.
int main(int argc, char** argv) {
  // Two sizes, six shapes and two keys make 24 pairs. They are registered here, before the run
  // starts, because a pair shares one set of arguments and must stand side by side.
  for (int lines : {3000, 32767})
    for (int shape = 0; shape < kShapes; ++shape)
      for (int key = 0; key < 2; ++key) {
        benchmark::RegisterBenchmark("BM_SortShaped", BM_SortShaped)
            ->Args({shape, lines, key})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_StdSortShaped", BM_StdSortShaped)
            ->Args({shape, lines, key})
            ->Unit(benchmark::kMicrosecond);
      }
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so anything left, such as a mistyped flag, ends
  // the program before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
