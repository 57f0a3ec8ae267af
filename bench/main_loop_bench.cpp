// Keys per second through the main loop on the headless binding, and load/save of a 3000-line
// worksheet beside a raw read and write of the same bytes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "bench_support.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "files/worksheet_file.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_file_system.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

using bench::FillWorksheet;
using bench::Folder;

struct Started {
  Folder folder;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);
  Started() { RunProgram(*program); }  // start-up, then the empty script ends it
};

// `panePages` Ctrl-Right keys first turn the right pane to a later page (the second holds the
// most numbers per line).
void KeysThroughMainLoop(benchmark::State& state, int scanCode, int panePages = 0) {
  Started s;
  FillWorksheet(*s.program, 3000);
  const int kKeys = 1000;
  for (auto _ : state) {
    // From the top and the first column each time, so that every key has somewhere to go.
    s.platform.PushExtended(scan::kHome);
    s.platform.PushExtended(scan::kCtrlHome);
    for (int i = 0; i < panePages; ++i) s.platform.PushExtended(scan::kCtrlRight);
    for (int i = 2 + panePages; i < kKeys; ++i) s.platform.PushExtended(scanCode);
    try {
      MainLoop(*s.program);
    } catch (const ScriptEnded&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
void BM_MainLoopDown(benchmark::State& state) {
  KeysThroughMainLoop(state, scan::kDown);
}
void BM_MainLoopPgDn(benchmark::State& state) {
  KeysThroughMainLoop(state, scan::kPgDn);
}
void BM_MainLoopPgDnSecondPage(benchmark::State& state) {
  KeysThroughMainLoop(state, scan::kPgDn, 1);
}
void BM_MainLoopTab(benchmark::State& state) {
  KeysThroughMainLoop(state, scan::kCtrlRight);
}
BENCHMARK(BM_MainLoopDown);
BENCHMARK(BM_MainLoopPgDn);
BENCHMARK(BM_MainLoopPgDnSecondPage);
BENCHMARK(BM_MainLoopTab);

void SaveAs(Program& p, const std::string& name) {
  std::string keys = name + "\r";
  if (std::filesystem::exists(name + ".Stm")) keys += "Y";
  StuffKeys(p.screen, keys);
  SaveWorksheetFile(p);
  p.screen.typeAhead.clear();
}

void BM_Save3000(benchmark::State& state) {
  Started s;
  FillWorksheet(*s.program, 3000);
  for (auto _ : state) SaveAs(*s.program, "BENCH");
  state.SetBytesProcessed(state.iterations() * 128 * 3002);
}
BENCHMARK(BM_Save3000);

void BM_Load3000(benchmark::State& state) {
  Started s;
  FillWorksheet(*s.program, 3000);
  SaveAs(*s.program, "BENCH");
  for (auto _ : state) {
    StuffKeys(s.program->screen, "BENCH\r");
    LoadWorksheetFile(*s.program);
    s.program->screen.typeAhead.clear();
  }
  state.counters["lines_loaded"] = FindLastUsedLine(s.program->sheet);
  state.SetBytesProcessed(state.iterations() * 128 * 3002);
}
BENCHMARK(BM_Load3000);

// The reference: the same bytes written and read back with plain streams.
PosixFileSystem& PosixFs() {
  static PosixFileSystem fs;
  return fs;
}

void BM_RawWrite3000(benchmark::State& state) {
  Folder folder;
  std::string bytes(128 * 3002, 'x');
  for (auto _ : state) {
    std::ofstream out("RAW.Stm", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_RawWrite3000);

// The same with what a save must do to survive a crash: a temporary file, flushed to the disk,
// renamed over the target.
void BM_RawWriteSyncRename3000(benchmark::State& state) {
  Folder folder;
  std::string bytes(128 * 3002, 'x');
  auto& files = PosixFs();
  for (auto _ : state) {
    auto file = files.Open("RAW.tmp", OpenMode::kCreateTruncate);
    file->WriteAt(0, bytes.data(), bytes.size());
    file->Sync();
    file->Close();
    files.Rename("RAW.tmp", "RAW.Stm");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_RawWriteSyncRename3000);

void BM_RawRead3000(benchmark::State& state) {
  Folder folder;
  std::string bytes(128 * 3002, 'x');
  std::ofstream("RAW.Stm", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  for (auto _ : state) {
    std::ifstream in("RAW.Stm", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    benchmark::DoNotOptimize(all.str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_RawRead3000);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
