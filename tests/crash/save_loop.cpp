// Test tool: saves a 3000-line worksheet over and over, alternating between two versions, so that
// a test can kill it at any moment and check what it left on disk.
//   albumist_save_loop DIR      writes DIR/A.ref and DIR/B.ref, then DIR/READY, then saves
//                               DIR/TARGET.Stm as A, B, A, ... until killed.
//   albumist_save_loop DIR linked  the same, with TARGET.Stm saved once first and given a second
//                               name, DIR/OTHER.Stm, so that every save rewrites it in place.
//   albumist_save_loop DIR load  loads DIR/TARGET.Stm as File / Load does and ends (after a kill).
//   albumist_save_loop DIR once  saves DIR/TARGET.Stm once as A and ends (after a kill).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/worksheet_file.h"
#include "model/default_configuration.h"
#include "platform/headless/headless_platform.h"
#include "program/command_table.h"
#include "program/program.h"
#include "worksheet/store.h"

namespace {

using albumist::Program;

void Fill(Program& p, char tag) {
  p.SetStampCount(3000);
  albumist::NewWorksheet(p);
  for (int line = 1; line <= 3000; ++line) {
    albumist::StampRecord& r = p.sheet[line];
    r.setCatalogNo(std::string(1, tag) + std::to_string(line));
    r.setDescription(std::string("Line ") + tag + " " + std::to_string(line));
    r.setNumberOwned(line);
    r.setMarketValue(line * (tag == 'A' ? 0.25 : 0.5));
  }
}

void Save(Program& p, const std::string& name) {
  // The name, Enter, and "Y" for the replace question when the file exists.
  std::string keys = name + "\r";
  if (std::filesystem::exists(name + ".Stm")) keys += "Y";
  albumist::StuffText(p.screen, keys);
  albumist::SaveWorksheetFile(p);
  p.screen.typeAhead.clear();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[2] : "";
  const bool once = mode == "once";
  if (argc < 2 || argc > 3 ||
      (mode != "" && mode != "once" && mode != "linked" && mode != "load")) {
    std::fprintf(stderr, "usage: albumist_save_loop DIR [linked|load|once]\n");
    return 2;
  }
  std::filesystem::current_path(argv[1]);
  albumist::HeadlessPlatform platform;
  Program a(platform);
  Program b(platform);
  for (Program* p : {&a, &b}) albumist::BuildMenuTable(p->menus, albumist::kVersionText);
  if (mode == "load") {
    albumist::LoadWorksheetFrom(a, "TARGET.Stm");
    return 0;
  }
  Fill(a, 'A');
  if (once) {
    Save(a, "TARGET");
    return 0;
  }
  Fill(b, 'B');
  Save(a, "A");
  Save(b, "B");
  std::filesystem::rename("A.Stm", "A.ref");
  std::filesystem::rename("B.Stm", "B.ref");
  if (mode == "linked") {
    Save(a, "TARGET");
    std::filesystem::create_hard_link("TARGET.Stm", "OTHER.Stm");
  }
  std::ofstream("READY") << "ready\n";
  for (long i = 0;; ++i) Save(i % 2 == 0 ? a : b, "TARGET");
}
