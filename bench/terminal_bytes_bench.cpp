// Bytes sent to the terminal for typical screen changes, beside the number of cells that changed:
// one Down key inside the window, one Down key that scrolls, and a full redraw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench_support.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "platform/headless/headless_platform.h"
#include "platform/terminal/terminal_output.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

using bench::Folder;

struct Session {
  Folder folder;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);
  Session() {
    RunProgram(*program);
    Program& p = *program;
    // Lines as a collection has them: neighbours differ in most of their cells.
    static constexpr const char* kSubjects[] = {"Mountain lake", "Harbour",   "Queen", "Airmail",
                                                "Tulip",         "Steam tug", "Arms",  "Glacier"};
    static constexpr const char* kCountries[] = {"Canada", "USA",   "GB",
                                                 "Sweden", "Swiss", "France"};
    static constexpr const char* kTypes[] = {"Single Stamp", "Sheet", "Plate Block", "Line Pair"};
    static constexpr const char* kConditions[] = {"Mint Fine", "Used Avg.", "NH Fine", "Hinged F"};
    for (int line = 1; line <= 100; ++line) {
      StampRecord& r = p.sheet[line];
      const int k = line * 7919;
      r.setCatalogNo("    " + std::to_string(100 + k % 9000));
      r.setDescription(std::string(kSubjects[k % 8]) + " " + std::to_string(k % 97) + "c");
      r.setCountry(kCountries[(k / 8) % 6]);
      r.setIssueMonth(static_cast<std::int16_t>(k % 12 + 1));
      r.setIssueYear(static_cast<std::int16_t>(20 + k % 80));
      r.setFaceValue(0.01f * static_cast<float>(k % 500));
      r.setAcqMonth(static_cast<std::int16_t>((k / 3) % 12 + 1));
      r.setAcqYear(static_cast<std::int16_t>(70 + k % 30));
      r.setStampType(kTypes[(k / 5) % 4]);
      r.setCondition(kConditions[(k / 7) % 4]);
    }
    RedrawWindow(p);
  }
  // The picture after the keys, as the main loop leaves it when it waits for the next key.
  CellArray After(int scanCode, int times) {
    for (int i = 0; i < times; ++i) platform.PushExtended(scanCode);
    try {
      MainLoop(*program);
    } catch (const ScriptEnded&) {
    }
    return platform.shown;
  }
};

int ChangedCells(const CellArray& a, const CellArray& b) {
  int n = 0;
  for (int i = 0; i < kScreenCells; ++i) n += a[i] != b[i];
  return n;
}

// Renders `before`, then measures the bytes that bring the terminal to `after`.
void MeasureStep(benchmark::State& state, const CellArray& before, const CellArray& after,
                 bool fullRedraw) {
  OutputOptions options;
  CursorState cursor;
  cursor.row = 2;
  cursor.col = 9;
  cursor.visible = true;
  std::size_t bytes = 0;
  for (auto _ : state) {
    ScreenWriter writer(options);
    writer.Render(before, cursor);
    if (fullRedraw) writer.Invalidate();
    std::string out = writer.Render(after, cursor);
    bytes = out.size();
    if (std::getenv("ALBUMIST_SHOW_BYTES") && bytes < 4000) {
      for (unsigned char ch : out) std::fprintf(stderr, ch < 32 || ch > 126 ? "\\x%02x" : "%c", ch);
      std::fprintf(stderr, "\n");
      unsetenv("ALBUMIST_SHOW_BYTES");
    }
    benchmark::DoNotOptimize(out);
  }
  int changed = fullRedraw ? kScreenCells : ChangedCells(before, after);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = changed;
  state.counters["bytes_per_cell"] = changed ? static_cast<double>(bytes) / changed : 0.0;
}

void BM_BytesForOneDown(benchmark::State& state) {
  Session s;
  CellArray before = s.After(scan::kDown, 1);
  CellArray after = s.After(scan::kDown, 1);
  MeasureStep(state, before, after, false);
}
BENCHMARK(BM_BytesForOneDown);

void BM_BytesForScrollingDown(benchmark::State& state) {
  Session s;
  CellArray before = s.After(scan::kDown, 18);  // cursor on the window's bottom row
  CellArray after = s.After(scan::kDown, 1);
  MeasureStep(state, before, after, false);
}
BENCHMARK(BM_BytesForScrollingDown);

void BM_BytesForFullRedraw(benchmark::State& state) {
  Session s;
  CellArray picture = s.After(scan::kDown, 1);
  MeasureStep(state, picture, picture, true);
}
BENCHMARK(BM_BytesForFullRedraw);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
