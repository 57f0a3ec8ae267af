// Keys per second through the main loop on the headless binding, and load/save of a 3000-line
// worksheet beside a raw read and write of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "files/worksheet_file.h"
#include "platform/headless/headless_platform.h"
#include "worksheet/redraw.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

using bench::FillWorksheet;
using bench::Folder;
using bench::Started;

// `panePages` Ctrl-Right keys first turn the right pane to a later page (the second holds the
// most numbers per line). With a `backCode`, the keys turn to it and back every 100, so that a
// Page Down never stands at the end of the worksheet.
void KeysThroughMainLoop(benchmark::State& state, int scanCode, int panePages = 0,
                         int backCode = 0) {
  Started s;
  FillWorksheet(*s.program, 3000);
  const int kKeys = 1000;
  for (auto _ : state) {
    // From the top and the first column each time, so that every key has somewhere to go.
    s.platform.PushExtended(scan::kHome);
    s.platform.PushExtended(scan::kCtrlHome);
    for (int i = 0; i < panePages; ++i) s.platform.PushExtended(scan::kCtrlRight);
    for (int i = 2 + panePages; i < kKeys; ++i)
      s.platform.PushExtended(backCode != 0 && i / 100 % 2 == 1 ? backCode : scanCode);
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
  KeysThroughMainLoop(state, scan::kPgDn, 0, scan::kPgUp);
}
void BM_MainLoopPgDnSecondPage(benchmark::State& state) {
  KeysThroughMainLoop(state, scan::kPgDn, 1, scan::kPgUp);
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
  StuffText(p.screen, keys);
  SaveWorksheetFile(p);
  p.screen.typeAhead.clear();
}

void BM_Save3000(benchmark::State& state) {
  Started s;
  FillWorksheet(*s.program, 3000);
  SaveAs(*s.program, "BENCH");  // so that every timed save replaces the file and keeps a backup
  for (auto _ : state) SaveAs(*s.program, "BENCH");
  state.SetBytesProcessed(state.iterations() * 128 * 3002);
}
BENCHMARK(BM_Save3000);

void BM_Load3000(benchmark::State& state) {
  Started s;
  FillWorksheet(*s.program, 3000);
  SaveAs(*s.program, "BENCH");
  for (auto _ : state) {
    StuffText(s.program->screen, "BENCH\r");
    DrawAgain(*s.program, LoadWorksheetFile(*s.program));
    s.program->screen.typeAhead.clear();
  }
  state.counters["lines_loaded"] = FindLastUsedLine(s.program->sheet);
  state.SetBytesProcessed(state.iterations() * 128 * 3002);
}
BENCHMARK(BM_Load3000);

// The reference: the same bytes written and read back with plain streams.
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

// The references for a save: the durable work the program's writer does, with plain system calls
// and nothing else. The same bytes (the file a save wrote) into the same folder: a new temporary
// file created exclusively, one write, fsync, close, rename over the target, fsync of the folder.
// A save also keeps the replaced version as NAME.bak: a second name for the old file (link),
// renamed into place before the new content takes the file's own name.
void CheckCall(bool ok, const char* what) {
  if (!ok) {
    std::perror(what);
    std::abort();
  }
}

void WriteSyncRename(const std::vector<char>& bytes, bool keepBackup) {
  const int fd = ::open(".BENCH.Stm.tmp", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  CheckCall(fd >= 0, "open");
  CheckCall(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
            "pwrite");
  CheckCall(::fsync(fd) == 0, "fsync");
  CheckCall(::close(fd) == 0, "close");
  if (keepBackup) {
    CheckCall(::link("BENCH.Stm", ".BENCH.Stm.bak.tmp") == 0, "link");
    CheckCall(::rename(".BENCH.Stm.bak.tmp", "BENCH.Stm.bak") == 0, "rename backup");
  }
  CheckCall(::rename(".BENCH.Stm.tmp", "BENCH.Stm") == 0, "rename");
  const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  CheckCall(folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0, "fsync folder");
}

// A folder in which the program has saved its 3000-line worksheet as BENCH.Stm, and those bytes.
struct SavedBytes {
  Started s;
  std::vector<char> bytes;
  SavedBytes() {
    FillWorksheet(*s.program, 3000);
    SaveAs(*s.program, "BENCH");
    std::ifstream in("BENCH.Stm", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

void BM_RawWriteSyncRename3000(benchmark::State& state) {
  SavedBytes saved;
  for (auto _ : state) WriteSyncRename(saved.bytes, false);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(saved.bytes.size()));
}
BENCHMARK(BM_RawWriteSyncRename3000);

void BM_RawWriteSyncRenameBackup3000(benchmark::State& state) {
  SavedBytes saved;
  for (auto _ : state) WriteSyncRename(saved.bytes, true);
  state.SetBytesProcessed(state.iterations() * static_cast<long>(saved.bytes.size()));
}
BENCHMARK(BM_RawWriteSyncRenameBackup3000);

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
