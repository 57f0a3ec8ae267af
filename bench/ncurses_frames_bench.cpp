// The reference for the terminal writer: ncurses painting the same frames as
// bench/terminal_bytes_bench.cpp (each cell put with its colour pair, then wnoutrefresh and
// doupdate), its output going to a file whose growth gives the bytes of each frame.
#define NCURSES_WIDECHAR 1
#include <benchmark/benchmark.h>
#include <ncursesw/curses.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal/terminal_output.h"
#include "screen_frames.h"

namespace albumist {
namespace {

const std::vector<bench::FrameStep>& Steps() {
  static const std::vector<bench::FrameStep> steps = bench::MakeFrameSteps();
  return steps;
}

// One ncurses screen on xterm-256color writing to a temporary file.
class NcursesScreen {
 public:
  NcursesScreen() {
    std::setlocale(LC_ALL, "C.UTF-8");
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm("xterm-256color", out_, in_);
    set_term(screen_);
    start_color();
    // A pair per attribute without blink: DOS foreground and background as ANSI colours.
    for (int attr = 0; attr < 128; ++attr)
      init_pair(static_cast<short>(attr + 1), static_cast<short>(DosToAnsiColour(attr & 15)),
                static_cast<short>(DosToAnsiColour((attr >> 4) & 7)));
    resizeterm(kScreenRows, kScreenCols);
  }
  ~NcursesScreen() {
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  void Put(const CellArray& cells) {
    for (int i = 0; i < kScreenCells; ++i) {
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(
                             CellChar(cells[i]) ? CellChar(cells[i]) : ' '))),
                         0};
      cchar_t cell;
      const int attr = CellAttr(cells[i]);
      setcchar(&cell, text, (attr & 0x80) ? A_BLINK : A_NORMAL,
               static_cast<short>((attr & 0x7F) + 1), nullptr);
      if (i == kScreenCells - 1)
        mvwins_wch(stdscr, kScreenRows - 1, kScreenCols - 1, &cell);  // no scroll at the last cell
      else
        mvwadd_wch(stdscr, i / kScreenCols, i % kScreenCols, &cell);
    }
    wmove(stdscr, 1, 8);  // the cursor on the cell line
  }
  void Refresh() {
    wnoutrefresh(stdscr);
    doupdate();
  }
  long Written() {
    std::fflush(out_);
    struct stat st {};
    fstat(fileno(out_), &st);
    return static_cast<long>(st.st_size);
  }

 private:
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  SCREEN* screen_ = nullptr;
};

// Bytes ncurses sends to go from `before` to `after` (after a clear when redrawing in full).
void BM_NcursesBytes(benchmark::State& state) {
  const bench::FrameStep& step = Steps()[static_cast<std::size_t>(state.range(0))];
  long bytes = 0;
  for (auto _ : state) {
    NcursesScreen screen;
    screen.Put(step.before);
    screen.Refresh();
    if (step.fullRedraw) clearok(stdscr, TRUE);
    const long start = screen.Written();
    screen.Put(step.after);
    screen.Refresh();
    bytes = screen.Written() - start;
  }
  const int changed = step.fullRedraw ? kScreenCells : bench::ChangedCells(step.before, step.after);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = changed;
  state.counters["bytes_per_cell"] = changed ? static_cast<double>(bytes) / changed : 0.0;
  state.SetLabel(step.name);
}
BENCHMARK(BM_NcursesBytes)->DenseRange(0, 3)->Iterations(1);

// CPU per frame: the two pictures in turn, as bench_terminal_bytes_bench's BM_WriterFrame.
// Put: every cell into the window; Refresh: wnoutrefresh and doupdate.
void NcursesFrame(benchmark::State& state, bool refreshOnly) {
  const bench::FrameStep& step = Steps()[static_cast<std::size_t>(state.range(0))];
  NcursesScreen screen;
  screen.Put(step.before);
  screen.Refresh();
  bool forth = true;
  for (auto _ : state) {
    if (refreshOnly) state.PauseTiming();
    screen.Put(forth ? step.after : step.before);
    if (step.fullRedraw) clearok(stdscr, TRUE);
    if (refreshOnly) state.ResumeTiming();
    screen.Refresh();
    forth = !forth;
  }
  state.SetLabel(step.name);
}
void BM_NcursesPutAndRefresh(benchmark::State& state) {
  NcursesFrame(state, false);
}
void BM_NcursesRefresh(benchmark::State& state) {
  NcursesFrame(state, true);
}
BENCHMARK(BM_NcursesPutAndRefresh)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NcursesRefresh)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
