// Loading a worksheet file beside the tightest references, side by side in one run: a pread of
// the same bytes on a file already open, and open + pread + close. For 3000 and for 100 lines, so
// the fixed cost shows beside the cost per byte.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/startup.h"
#include "files/worksheet_file.h"
#include "model/stm_codec.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "ui/screen.h"
#include "worksheet/redraw.h"

namespace albumist {
namespace {

using bench::FillWorksheet;
using bench::Folder;

// A started program whose worksheet of `lines` lines has been saved as BENCH.Stm.
struct Saved {
  Folder folder;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);
  explicit Saved(int lines) {
    RunProgram(*program);  // start-up, then the empty script ends it
    FillWorksheet(*program, lines);
    StuffText(program->screen, "BENCH\r");
    SaveWorksheetFile(*program);
    program->screen.typeAhead.clear();
  }
  static std::size_t FileBytes(int lines) { return stm::kHeadSize + 128u * lines; }
};

// File / Load File as the user runs it: the name prompt, the reading, the redrawn window.
void BM_LoadCommand(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Saved s(lines);
  for (auto _ : state) {
    StuffText(s.program->screen, "BENCH\r");
    DrawAgain(*s.program, LoadWorksheetFile(*s.program));
    s.program->screen.typeAhead.clear();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(Saved::FileBytes(lines)));
}
BENCHMARK(BM_LoadCommand)->Arg(3000)->Arg(100);

// The reading part alone: open, the settings record, a new worksheet, the lines, close.
void BM_LoadFrom(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Saved s(lines);
  for (auto _ : state) {
    LoadWorksheetFrom(*s.program, "BENCH.Stm");
    benchmark::DoNotOptimize(s.program->sheet.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(Saved::FileBytes(lines)));
}
BENCHMARK(BM_LoadFrom)->Arg(3000)->Arg(100);

// Reference: one pread of the whole file into a buffer, on a file kept open.
void BM_Pread(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Saved s(lines);
  PosixFileSystem fs;
  std::unique_ptr<File> file = fs.Open("BENCH.Stm", OpenMode::kRead);
  std::vector<std::uint8_t> buffer(Saved::FileBytes(lines));
  for (auto _ : state) {
    benchmark::DoNotOptimize(file->ReadAt(0, buffer.data(), buffer.size()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(buffer.size()));
}
BENCHMARK(BM_Pread)->Arg(3000)->Arg(100);

// Reference: open, one pread of the whole file, close.
void BM_OpenPreadClose(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Saved s(lines);
  PosixFileSystem fs;
  std::vector<std::uint8_t> buffer(Saved::FileBytes(lines));
  for (auto _ : state) {
    std::unique_ptr<File> file = fs.Open("BENCH.Stm", OpenMode::kRead);
    benchmark::DoNotOptimize(file->ReadAt(0, buffer.data(), buffer.size()));
    file->Close();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(buffer.size()));
}
BENCHMARK(BM_OpenPreadClose)->Arg(3000)->Arg(100);

// The codec alone on bytes in memory (what albumist-csv does after reading the file).
void BM_Decode(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Saved s(lines);
  const std::vector<std::uint8_t> bytes =
      stm::Encode(s.program->settings, s.program->printer, s.program->sheet);
  for (auto _ : state) benchmark::DoNotOptimize(stm::Decode(bytes, 100));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_Decode)->Arg(3000)->Arg(100);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
