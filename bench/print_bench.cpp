// The printed report of a full 3000-line worksheet, written to a file, and the missing-number
// summary of the same worksheet.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/headless/headless_platform.h"
#include "reports/missing_numbers.h"
#include "reports/report_output.h"
#include "reports/report_writer.h"
#include "worksheet/store.h"

namespace albumist {
namespace {

// Times two jobs on 3000 filled lines: writing the report to a file in a temporary folder, and
// building the missing-number summary, whose result is only kept from being optimised away. Each
// benchmark sets up its own headless program, fills the sheet and finds the last used line before
// its loop, so none of that is timed.
constexpr int kLines = 3000;

void FillWorksheet(Program& p) {
  p.SetStampCount(kLines);
  p.sheet = Worksheet(kLines);
  p.state.currentFileName = "BENCH";
  for (int n = 1; n <= kLines; ++n) {
    StampRecord& r = p.sheet[n];
    char number[9];
    std::snprintf(number, sizeof number, "%8d", n * 3 / 2);
    // n * 3 / 2 runs 1, 3, 4, 6, 7, 9: every third number is skipped, which gives the summary gaps
    // to find. The width of 8 and the terminator fill the buffer exactly.
    r.setCatalogNo(number);
    r.setDescription("Stamp number " + std::to_string(n));
    r.setCountry("USA");
    r.setIssueMonth(static_cast<std::int16_t>(n % 12 + 1));
    r.setIssueYear(static_cast<std::int16_t>(n % 100));
    r.setFaceValue(0.05f * static_cast<float>(n % 40));
    r.setStampType("Definitive");
    r.setCondition("Mint");
    r.setNumberOwned(n % 7);
    r.setPurchasePrice(1.25 * (n % 90));
    r.setMarketValue(0.75 * (n % 130));
    if (n % 3 == 0) r.setComment("  block of four");
  }
}

void BM_PrintReportToFile(benchmark::State& state) {
  // The random suffix keeps runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("albumist-print-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "BENCH.Prt").string();
  HeadlessPlatform platform;
  Program p(platform);
  FillWorksheet(p);
  const int last = FindLastUsedLine(p.sheet);
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    auto sink = OpenFileSink(p, file);
    ColumnWriter out(*sink);
    WriteReport(p, out, {1, last, true});
    // Opening and closing the sink are part of the timed work.
    sink->Close();
  }
  // Read after the last close and before the folder goes. The rate multiplies this one size by the
  // iterations, so it relies on each pass leaving a file of equal size.
  bytes = std::filesystem::file_size(file);
  state.counters["lines"] = last;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrintReportToFile)->Unit(benchmark::kMillisecond);

void BM_MissingSummaryText(benchmark::State& state) {
  HeadlessPlatform platform;
  Program p(platform);
  FillWorksheet(p);
  const int last = FindLastUsedLine(p.sheet);
  for (auto _ : state)
    benchmark::DoNotOptimize(MissingSummaryText(p.sheet, last, "BENCH", "12-20-2026"));
}
BENCHMARK(BM_MissingSummaryText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace albumist

BENCHMARK_MAIN();
