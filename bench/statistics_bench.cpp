// The statistics of a 32,767-line worksheet: from the key to the screen drawn (Add / Statistics
// through the main loop, and a grouping key on the open screen), the grouping and sums alone,
// and beside them plain loops over the same records as the reference.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_support.h"
#include "core/main_loop.h"
#include "model/statistics.h"
#include "reports/statistics_screen.h"

namespace albumist {
namespace {

using bench::Started;

constexpr int kLines = 32767;

// 32,767 lines over 150 countries, the menu's types and conditions, and years of three decades.
void FillVariedWorksheet(Program& p) {
  bench::FillWorksheet(p, kLines);
  const char* types[] = {"Single Stamp", "Sheet", "Souvenir Sht", "Plate Block", "Setenant"};
  const char* conditions[] = {"Mint Fine", "Mint Avg.", "Used Fine", "Used Avg.", "NH Fine"};
  for (int line = 1; line <= kLines; ++line) {
    StampRecord& r = p.sheet[line];
    r.setCountry("C" + std::to_string(line * 7919 % 150));
    r.setStampType(types[line % 5]);
    r.setCondition(conditions[line / 5 % 5]);
    r.setIssueYear(static_cast<std::int16_t>(60 + line % 30));
    r.setAcqYear(static_cast<std::int16_t>(70 + line % 25));
  }
}

struct StatisticsProgram {
  Started s;
  StatisticsProgram() { FillVariedWorksheet(*s.program); }
  void RunKeys() {
    try {
      MainLoop(*s.program);
    } catch (const ScriptEnded&) {
    }
  }
};

// Alt-A, Enter: the statistics by country drawn; Esc gives the worksheet back.
void BM_StatisticsFromTheMenuKey(benchmark::State& state) {
  StatisticsProgram sp;
  for (auto _ : state) {
    sp.s.platform.PushExtended(scan::kAltA);
    sp.s.platform.PushKey("\r");
    sp.s.platform.PushKey("\x1b");
    sp.RunKeys();
  }
}
BENCHMARK(BM_StatisticsFromTheMenuKey)->Unit(benchmark::kMillisecond);

// On the open screen, each key a new grouping, gathered and drawn.
void BM_StatisticsGroupingKey(benchmark::State& state) {
  StatisticsProgram sp;
  const char keys[] = {'T', 'O', 'I', 'A', 'C'};
  constexpr int kRounds = 4;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round)
      for (char k : keys) sp.s.platform.PushKey(std::string(1, k));
    sp.s.platform.PushKey("\x1b");
    try {
      ShowStatistics(*sp.s.program);
    } catch (const ScriptEnded&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * kRounds * static_cast<long>(std::size(keys)));
}
BENCHMARK(BM_StatisticsGroupingKey)->Unit(benchmark::kMillisecond);

// The grouping and sums alone.
void BM_GatherStatistics(benchmark::State& state) {
  StatisticsProgram sp;
  const std::span<const StampRecord> lines(&sp.s.program->sheet[1], kLines);
  const auto by = static_cast<StatisticsGrouping>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(GatherStatistics(lines, by));
  state.SetLabel(std::string(GroupingName(by)));
}
BENCHMARK(BM_GatherStatistics)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The reference: one plain pass over the same records, summing what the totals row sums.
void BM_PlainLoopTotals(benchmark::State& state) {
  StatisticsProgram sp;
  const Worksheet& sheet = sp.s.program->sheet;
  for (auto _ : state) {
    long long owned = 0;
    double purchase = 0, value = 0;
    for (int line = 1; line <= kLines; ++line) {
      const StampRecord& r = sheet[line];
      owned += r.numberOwned();
      purchase += r.purchasePrice();
      value += r.numberOwned() * r.marketValue();
    }
    benchmark::DoNotOptimize(owned);
    benchmark::DoNotOptimize(purchase);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_PlainLoopTotals)->Unit(benchmark::kMillisecond);

// The reference with groups: the same pass summing into a hash map by the country's text.
void BM_PlainLoopByCountry(benchmark::State& state) {
  StatisticsProgram sp;
  const Worksheet& sheet = sp.s.program->sheet;
  for (auto _ : state) {
    std::unordered_map<std::string_view, std::array<double, 3>> sums;
    for (int line = 1; line <= kLines; ++line) {
      const StampRecord& r = sheet[line];
      std::array<double, 3>& s = sums[r.country()];
      s[0] += r.numberOwned();
      s[1] += r.purchasePrice();
      s[2] += r.numberOwned() * r.marketValue();
    }
    benchmark::DoNotOptimize(sums);
  }
}
BENCHMARK(BM_PlainLoopByCountry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
