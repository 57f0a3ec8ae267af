// Sorting a full 3000-line worksheet by each Sort menu key, beside std::sort of the same records
// with the same key order as the reference.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "reports/sort.h"
#include "model/stamp_record.h"

namespace {

using albumist::StampRecord;

struct MenuKey {
  const char* name;
  int offset;
  int kind;
  bool descending;
};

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

int Compare(const StampRecord& a, const StampRecord& b, const MenuKey& key) {
  const std::uint8_t* x = a.bytes.data() + key.offset;
  const std::uint8_t* y = b.bytes.data() + key.offset;
  if (key.kind > 0) {
    for (int k = 0; k < key.kind; ++k) {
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
      return key.descending ? c > 0 : c < 0;
    });
    benchmark::DoNotOptimize(work.data());
  }
  state.SetLabel(key.name);
}

BENCHMARK(BM_SortRecords)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdSort)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
