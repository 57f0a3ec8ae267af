#pragma once
// What the benchmarks share: a temporary folder to work in, and a worksheet of plausible lines.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/startup.h"
#include "platform/headless/headless_platform.h"
#include "program/program.h"
#include "worksheet/store.h"

namespace albumist::bench {

// A fresh temporary folder holding a screen library stand-in, current while the object lives.
class Folder {
 public:
  Folder() {
    previous_ = std::filesystem::current_path();
    path_ = std::filesystem::temp_directory_path() /
            ("albumist-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
    std::ofstream("ALBUMIST.ALB", std::ios::binary) << std::string(74, ' ');
  }
  ~Folder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

 private:
  std::filesystem::path path_, previous_;
};

// The program started headless in a fresh folder, at its main loop with no keys left.
struct Started {
  Folder folder;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);
  Started() { RunProgram(*program); }  // start-up, then the empty script ends it
};

// A new worksheet of at least `lines` lines, every column of lines 1..lines filled.
inline void FillWorksheet(Program& p, int lines) {
  p.SetStampCount(lines < 100 ? 100 : lines);
  NewWorksheet(p);
  for (int line = 1; line <= lines; ++line) {
    StampRecord& r = p.sheet[line];
    r.setCatalogNo("    " + std::to_string(1000 + line));
    r.setDescription("Harbour view " + std::to_string(line));
    r.setCountry("Norway");
    r.setIssueMonth(static_cast<std::int16_t>(line % 12 + 1));
    r.setIssueYear(static_cast<std::int16_t>(line % 100));
    r.setFaceValue(0.5f + static_cast<float>(line % 7));
    r.setAcqMonth(static_cast<std::int16_t>(line % 12 + 1));
    r.setAcqYear(87);
    r.setStampType("Definitive");
    r.setCondition("Mint");
    r.setNumberOwned(line % 5 + 1);
    r.setPurchasePrice(1.25 * (line % 40));
    r.setMarketValue(0.75 * (line % 90));
    r.setComment("Album page " + std::to_string(line / 20));
  }
}

}  // namespace albumist::bench
