// Arbitrary bytes as the screen library: every help screen is looked up and shown, and every help
// chain is walked. No library, however broken, may read or write outside its buffers or the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "support/scenario.h"
#include "ui/help_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace albumist;
  auto& dir = testing::FuzzFolder();
  testing::WriteFileBytes(dir.path() / "ALBUMIST.ALB",
                          std::string_view(reinterpret_cast<const char*>(data), size));
  HeadlessPlatform platform;
  Screen screen(platform);
  for (const char* name : {"GENERAL3", "general1", "EDITOPT3 ", "LaserJet", "", "NOSUCH"})
    (void)LoadScreen(screen, name);
  for (int i = 0; i < 40; ++i) platform.PushText("x");
  try {
    for (int item = 1; item <= 5; ++item) ShowHelpTopic(screen, item);
  } catch (const ScriptEnded&) {
  }
  return 0;
}
