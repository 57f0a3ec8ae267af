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
    for (int line = 1; line <= 100; ++line) {
      StampRecord& r = p.sheet[line];
      r.setCatalogNo("    " + std::to_string(2000 + line));
      r.setDescription("Mountain lake " + std::to_string(line));
      r.setCountry("Canada");
      r.setIssueMonth(static_cast<std::int16_t>(line % 12 + 1));
      r.setIssueYear(static_cast<std::int16_t>(50 + line % 40));
      r.setFaceValue(0.25f * static_cast<float>(line % 9 + 1));
      r.setStampType("Single Stamp");
      r.setCondition("Mint Fine");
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
    if (std::getenv("ALBUMIST_SHOW_BYTES") && bytes < 400) {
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
