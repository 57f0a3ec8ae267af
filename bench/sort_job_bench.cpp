// The whole sort as the user waits for it: Sort / Catalog Number through the main loop (menu,
// "Wait", keys, order, undo record, the lines moved, the window drawn again), on worksheets of
// 3000 and 30 lines whose catalogue numbers come in a given shape. The difference between the two
// sizes is what grows with the lines; beside it, the reference: std::sort of the same keys with
// the records then moved into that order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/main_loop.h"
#include "platform/keys.h"

namespace albumist {
namespace {

enum Shape { kRandom, kSorted, kReversed, kOrganPipe, kAllEqual, kShapes };
constexpr const char* kShapeNames[] = {"random", "sorted", "reversed", "organ-pipe", "all-equal"};

// Catalogue numbers of `lines` lines in the shape, eight digits each.
std::vector<std::string> ShapedNumbers(int shape, int lines) {
  std::mt19937 random(7);
  std::vector<std::string> numbers;
  for (int k = 0; k < lines; ++k) {
    int key = 5;
    if (shape == kRandom) key = static_cast<int>(random() % 10'000'000);
    if (shape == kSorted) key = k;
    if (shape == kReversed) key = lines - k;
    if (shape == kOrganPipe) key = std::min(k, lines - 1 - k);
    numbers.push_back(std::to_string(key + 100'000'000).substr(1));
  }
  return numbers;
}

// A worksheet of `lines` full lines, the catalogue numbers shaped; the lines as a copy too.
std::vector<StampRecord> ShapedSheet(Program& p, int shape, int lines) {
  bench::FillWorksheet(p, lines);
  const std::vector<std::string> numbers = ShapedNumbers(shape, lines);
  for (int line = 1; line <= lines; ++line)
    p.sheet[line].setCatalogNo(numbers[static_cast<std::size_t>(line - 1)]);
  return {&p.sheet[1], &p.sheet[1] + lines};
}

void BM_SortJob(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  bench::Started s;
  Program& p = *s.program;
  const std::vector<StampRecord> original = ShapedSheet(p, shape, lines);
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh worksheet each time: an empty undo record, the lines in their first order.
    NewWorksheet(p);
    std::copy(original.begin(), original.end(), &p.sheet[1]);
    s.platform.PushExtended(scan::kAltS);
    s.platform.PushKey("\r");  // the first item: Catalog Number
    state.ResumeTiming();
    try {
      MainLoop(p);
    } catch (const ScriptEnded&) {
    }
  }
  if (p.sheet[1].catalogNo() > p.sheet[lines].catalogNo()) state.SkipWithError("not sorted");
  state.SetLabel(std::string(kShapeNames[shape]) + " job");
}

struct Entry {
  std::array<std::uint8_t, 16> text;
  int index;
};

// The reference's work, apart so that an instruction count can name it: the same keys drawn out
// (folded into byte order), std::sort on them, the records moved once into that order through a
// buffer made beforehand.
[[gnu::noinline]] void StdSortAndMove(StampRecord* work, int lines, std::vector<Entry>& entries,
                                      std::vector<StampRecord>& before) {
  for (int i = 0; i < lines; ++i) {
    const std::uint8_t* b = work[i].bytes.data() + StampRecord::kCatalogNo;
    Entry& e = entries[static_cast<std::size_t>(i)];
    e.index = i;
    e.text = {};
    for (int k = 0; k < 8; ++k) {
      std::uint8_t c = b[k];
      if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 32);
      e.text[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c ^ 0x80);
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.text < b.text; });
  std::copy(work, work + before.size(), before.begin());
  for (int i = 0; i < lines; ++i)
    work[i] = before[static_cast<std::size_t>(entries[static_cast<std::size_t>(i)].index)];
}

void BM_StdSortJob(benchmark::State& state) {
  const int shape = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  bench::Started s;
  Program& p = *s.program;
  const std::vector<StampRecord> original = ShapedSheet(p, shape, lines);
  std::vector<Entry> entries(static_cast<std::size_t>(lines));
  std::vector<StampRecord> before(static_cast<std::size_t>(lines));
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(original.begin(), original.end(), &p.sheet[1]);
    state.ResumeTiming();
    StdSortAndMove(&p.sheet[1], lines, entries, before);
    benchmark::DoNotOptimize(p.sheet.data());
  }
  if (p.sheet[1].catalogNo() > p.sheet[lines].catalogNo()) state.SkipWithError("not sorted");
  state.SetLabel(std::string(kShapeNames[shape]) + " std::sort");
}

}  // namespace
}  // namespace albumist

// Each job runs right beside its reference and its 30-line counterpart, so that a shared
// machine's changing load falls on all alike.
int main(int argc, char** argv) {
  for (int shape = 0; shape < albumist::kShapes; ++shape)
    for (int lines : {3000, 30}) {
      benchmark::RegisterBenchmark("BM_SortJob", albumist::BM_SortJob)
          ->Args({shape, lines})
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("BM_StdSortJob", albumist::BM_StdSortJob)
          ->Args({shape, lines})
          ->Unit(benchmark::kMicrosecond);
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
