// Searching a full 3000-line worksheet: a text found nowhere (every byte position of every record
// is tried), one with wildcards, and one found on the last line.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "model/stamp_record.h"
#include "reports/search.h"

namespace {

using albumist::StampRecord;

// Times SearchRecords over 3000 records with three texts that differ in how far a match gets. The
// records are built once before the timed loop, from a fixed seed, so each benchmark and each run
// searches the same data.
std::vector<StampRecord> MakeWorksheet(int lines) {
  const char* countries[] = {"USA", "Canada", "Mexico", "France", "Germany"};
  std::mt19937 random(7);
  std::vector<StampRecord> records(static_cast<std::size_t>(lines));
  for (auto& r : records) {
    std::string number = std::to_string(random() % 5000);
    // The number is below 5000, so at most four digits and the padding count stays positive: "42"
    // gets six spaces.
    r.setCatalogNo(std::string(8 - number.size(), ' ') + number);
    r.setDescription("Stamp " + std::to_string(random() % 100000));
    r.setCountry(countries[random() % 5]);
    r.setStampType("Definitive");
    r.setCondition("Mint");
    r.setNumberOwned(static_cast<std::int32_t>(random() % 20));
    r.setPurchasePrice(static_cast<double>(random() % 100000) / 100);
    r.setMarketValue(static_cast<double>(random() % 100000) / 100);
    r.setComment("comment text");
  }
  // Replaces the comment on the last record only, so a search for it must pass all the others
  // first. Needs at least one record.
  records.back().setComment("needle");
  return records;
}

void Search(benchmark::State& state, const char* text) {
  const std::vector<StampRecord> records = MakeWorksheet(3000);
  for (auto _ : state) {
    // A new string for each pass, so nothing done to it can carry over; making it is timed too.
    std::string t = text;
    benchmark::DoNotOptimize(albumist::SearchRecords(records.data(), StampRecord::kSize,
                                                     static_cast<int>(records.size()), t));
  }
}

void BM_SearchNotFound(benchmark::State& state) {
  Search(state, "ZQXJ");
}
void BM_SearchWildcards(benchmark::State& state) {
  // Each description begins with S, but no text set above has a Q.
  Search(state, "S?Q?X");
}
void BM_SearchLastLine(benchmark::State& state) {
  Search(state, "needle");
}

BENCHMARK(BM_SearchNotFound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchWildcards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchLastLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
