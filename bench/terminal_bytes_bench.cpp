// Bytes sent to the terminal for typical screen changes, beside the number of cells that changed,
// and the writer's time per frame: one Down key inside the window, one Down key that scrolls, one
// PgDn and a full redraw. bench/ncurses_frames_bench.cpp paints the same frames with ncurses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_floor.h"
#include "platform/terminal/terminal_output.h"
#include "screen_frames.h"

namespace albumist {
namespace {

// The frames on varied lines (0-3), then on similar lines (4-7).
const std::vector<bench::FrameStep>& Steps() {
  static const std::vector<bench::FrameStep> steps = [] {
    std::vector<bench::FrameStep> all = bench::MakeFrameSteps(false);
    for (auto& step : bench::MakeFrameSteps(true)) all.push_back(step);
    return all;
  }();
  return steps;
}

// Renders `before`, then measures the bytes that bring the terminal to `after`.
void BM_Bytes(benchmark::State& state) {
  const bench::FrameStep& step = Steps()[static_cast<std::size_t>(state.range(0))];
  const CursorState cursor = bench::CellLineCursor();
  std::size_t bytes = 0;
  std::string first;
  for (auto _ : state) {
    ScreenWriter writer{OutputOptions{}};
    first = writer.Render(step.before, cursor);
    if (step.fullRedraw) writer.Invalidate();
    std::string out = writer.Render(step.after, cursor);
    bytes = out.size();
    if (std::getenv("ALBUMIST_SHOW_BYTES") && bytes < 4000) {
      std::fprintf(stderr, "%s: ", step.name);
      for (unsigned char ch : out) std::fprintf(stderr, ch < 32 || ch > 126 ? "\\x%02x" : "%c", ch);
      std::fprintf(stderr, "\n");
      unsetenv("ALBUMIST_SHOW_BYTES");
    }
    benchmark::DoNotOptimize(out);
  }
  const int changed = step.fullRedraw ? kScreenCells : bench::ChangedCells(step.before, step.after);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = changed;
  state.counters["bytes_per_cell"] = changed ? static_cast<double>(bytes) / changed : 0.0;
  // The floor, from the terminal as the first picture left it (nothing known after an
  // invalidation).
  bench::FloorState from;
  if (!step.fullRedraw) {
    from.cells = step.before;
    from.known.fill(true);
    from.row = cursor.row;
    from.col = cursor.col;
    from.styleKnown = true;
    from.style = bench::StyleAfter(first, CellStyle{});
  }
  const bench::ByteFloor floor =
      bench::FloorCalculator(OutputOptions{}).Compute(from, step.after, cursor);
  state.counters["floor"] = floor.Total();
  state.counters["floor_glyphs"] = floor.glyphs;
  state.counters["floor_scroll"] = floor.scroll;
  state.counters["floor_runs"] = floor.runs;
  state.counters["over_floor_pct"] = 100.0 * (static_cast<double>(bytes) / floor.Total() - 1);
  if (static_cast<int>(bytes) < floor.Total()) state.SkipWithError("the floor is no floor");
  state.SetLabel(step.name);
}
BENCHMARK(BM_Bytes)->DenseRange(0, 7)->Iterations(1);  // the bytes are the same every time

// The writer's CPU for one frame: the two pictures in turn (a Down and an Up, a PgDn and a PgUp),
// or the full redraw again and again.
void BM_WriterFrame(benchmark::State& state) {
  const bench::FrameStep& step = Steps()[static_cast<std::size_t>(state.range(0))];
  const CursorState cursor = bench::CellLineCursor();
  ScreenWriter writer{OutputOptions{}};
  writer.Render(step.before, cursor);
  bool forth = true;
  for (auto _ : state) {
    if (step.fullRedraw) writer.Invalidate();
    std::string out = writer.Render(forth ? step.after : step.before, cursor);
    benchmark::DoNotOptimize(out);
    forth = !forth;
  }
  state.SetLabel(step.name);
}
BENCHMARK(BM_WriterFrame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
