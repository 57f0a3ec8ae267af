#pragma once
// The screens the terminal benchmarks paint: a worksheet of 100 varied lines on the headless
// binding, and the pictures the main loop leaves after cursor and page keys.
#include <memory>
#include <string>
#include <utility>

#include "bench_support.h"
#include "core/main_loop.h"
#include "core/startup.h"
#include "platform/headless/headless_platform.h"
#include "worksheet/render.h"
#include "worksheet/store.h"

namespace albumist::bench {

struct Session {
  Folder folder;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program = std::make_unique<Program>(platform);
  // similar: lines as bench_support.h's FillWorksheet makes them, neighbours differing in a few
  // digits; otherwise varied lines.
  explicit Session(bool similar = false) {
    RunProgram(*program);
    Program& p = *program;
    if (similar) {
      FillWorksheet(p, 100);
      RedrawWindow(p);
      return;
    }
    // Lines as a collection has them: neighbours differ in most of their cells.
    static constexpr const char* kSubjects[] = {"Mountain lake", "Harbour",   "Queen", "Airmail",
                                                "Tulip",         "Steam tug", "Arms",  "Glacier"};
    static constexpr const char* kCountries[] = {"Canada", "USA",   "GB",
                                                 "Sweden", "Swiss", "France"};
    static constexpr const char* kTypes[] = {"Single Stamp", "Sheet", "Plate Block", "Line Pair"};
    static constexpr const char* kConditions[] = {"Mint Fine", "Used Avg.", "NH Fine", "Hinged F"};
    for (int line = 1; line <= 100; ++line) {
      StampRecord& r = p.sheet[line];
      const int k = line * 7919;
      r.setCatalogNo("    " + std::to_string(100 + k % 9000));
      r.setDescription(std::string(kSubjects[k % 8]) + " " + std::to_string(k % 97) + "c");
      r.setCountry(kCountries[(k / 8) % 6]);
      r.setIssueMonth(static_cast<std::int16_t>(k % 12 + 1));
      r.setIssueYear(static_cast<std::int16_t>(20 + k % 80));
      r.setFaceValue(0.01f * static_cast<float>(k % 500));
      r.setAcqMonth(static_cast<std::int16_t>((k / 3) % 12 + 1));
      r.setAcqYear(static_cast<std::int16_t>(70 + k % 30));
      r.setStampType(kTypes[(k / 5) % 4]);
      r.setCondition(kConditions[(k / 7) % 4]);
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

inline int ChangedCells(const CellArray& a, const CellArray& b) {
  int n = 0;
  for (int i = 0; i < kScreenCells; ++i) n += a[i] != b[i];
  return n;
}

// A step from one picture to the next; fullRedraw: the terminal is cleared in between.
struct FrameStep {
  const char* name;
  CellArray before, after;
  bool fullRedraw;
};

// One Down inside the window, one Down that scrolls, one PgDn, one full redraw; on varied lines,
// or on similar ones.
inline std::vector<FrameStep> MakeFrameSteps(bool similar = false) {
  std::vector<FrameStep> steps;
  {
    Session s(similar);
    CellArray before = s.After(scan::kDown, 1);
    steps.push_back({similar ? "Down, similar" : "Down", before, s.After(scan::kDown, 1), false});
  }
  {
    Session s(similar);
    CellArray before = s.After(scan::kDown, 18);  // cursor on the window's bottom row
    steps.push_back({similar ? "ScrollingDown, similar" : "ScrollingDown", before,
                     s.After(scan::kDown, 1), false});
  }
  {
    Session s(similar);
    CellArray before = s.After(scan::kDown, 1);
    steps.push_back({similar ? "PgDn, similar" : "PgDn", before, s.After(scan::kPgDn, 1), false});
  }
  {
    Session s(similar);
    CellArray picture = s.After(scan::kDown, 1);
    steps.push_back({similar ? "FullRedraw, similar" : "FullRedraw", picture, picture, true});
  }
  return steps;
}

// Where the program leaves the cursor in those pictures: on the cell line.
inline CursorState CellLineCursor() {
  CursorState cursor;
  cursor.row = 2;
  cursor.col = 9;
  cursor.visible = true;
  return cursor;
}

}  // namespace albumist::bench
