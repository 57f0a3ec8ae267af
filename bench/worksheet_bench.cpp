// The worksheet screen on the headless binding: redrawing the 19-line window of each pane page,
// and one cursor key (Down) through the handlers a main-loop pass runs, with and without a scroll.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_support.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "ui/screen.h"
#include "worksheet/frame.h"
#include "worksheet/navigation.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

struct Sheet {
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);

  explicit Sheet(int lines) {
    Program& p = *program;
    bench::FillWorksheet(p, lines);
    DrawScreenFrame(p);
  }
};

// Argument: the pane page's first column (1, 11 or 16).
void BM_RedrawWindow(benchmark::State& state) {
  Sheet s(3000);
  Program& p = *s.program;
  p.state.firstPaneColumn = ColumnNumbered(static_cast<int>(state.range(0)));
  p.state.topLine = 1000;
  p.state.currentLine = 1000;
  for (auto _ : state) {
    RedrawWindow(p);
    benchmark::DoNotOptimize(p.screen.cells.data());
  }
}
BENCHMARK(BM_RedrawWindow)->Arg(1)->Arg(11)->Arg(16);

// One pass as the main loop makes it: "Ready", the cursor, the highlight, the picture presented
// (the wait for the key), then the handler.
void OnePass(Program& p, void (*handler)(Program&)) {
  PutText(p.screen, 3, 74, p.screen.attrs.frameAttr, "Ready");
  PlaceCursor(p.screen, 2, 9);
  SetCursorVisible(p.screen, true);
  HighlightCell(p);
  Flush(p.screen);
  handler(p);
}

// Down inside the window: Down and Up alternate, neither scrolls.
void BM_DownKeyWithoutScroll(benchmark::State& state) {
  Sheet s(3000);
  Program& p = *s.program;
  p.state.currentLine = p.state.topLine = 100;
  RedrawWindow(p);
  for (auto _ : state) {
    OnePass(p, MoveDown);
    OnePass(p, MoveUp);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_DownKeyWithoutScroll);

// Down on the window's bottom row: every key scrolls both panes and draws the new bottom line.
void BM_DownKeyWithScroll(benchmark::State& state) {
  Sheet s(3000);
  Program& p = *s.program;
  p.state.firstPaneColumn = p.state.currentColumn =
      Column::kNumberOwned;  // page 2: the most numbers per line
  DrawHeadings(p, 2);
  p.state.topLine = 1;
  p.state.currentLine = 19;
  RedrawWindow(p);
  for (auto _ : state) {
    if (p.state.currentLine >= p.sheet.LastLine()) {
      // Back to the bottom row of the first page; the work of a key does not depend on it.
      p.state.topLine = 1;
      p.state.currentLine = 19;
    }
    OnePass(p, MoveDown);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DownKeyWithScroll);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
