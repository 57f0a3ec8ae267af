#pragma once
// A program on the headless binding in a temporary folder, set up as start-up leaves it, for
// calling the file commands directly with a scripted keyboard.
#include <memory>
#include <string>

#include "model/default_configuration.h"
#include "platform/headless/headless_platform.h"
#include "program/command_table.h"
#include "program/program.h"
#include "support/scenario.h"
#include "worksheet/store.h"

namespace albumist::testing {

struct FilesFixture {
  FilesFixture() : program(std::make_unique<Program>(platform)) {
    Program& p = *program;
    for (int c = 1; c <= 31; ++c)
      if (c != 8 && c != 13) p.state.controlChars += static_cast<char>(c);
    p.SetStampCount(100);
    NewWorksheet(p);
    BuildMenuTable(p.menus, kVersionText);
  }
  Program& p() { return *program; }
  std::string Row(int row, int from = 1, int to = 80) const {
    return RowText(program->screen, row, from, to - from + 1);
  }
  // Keys: each character one key.
  FilesFixture& Type(std::string_view text) {
    platform.PushText(text);
    return *this;
  }
  FilesFixture& Key(int scanCode) {
    platform.PushExtended(scanCode);
    return *this;
  }

  TempDir dir;
  HeadlessPlatform platform;
  std::unique_ptr<Program> program;
};

}  // namespace albumist::testing
