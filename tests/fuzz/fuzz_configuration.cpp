// Arbitrary bytes as the configuration file: start-up loads it, the Type and Condition menus show
// its names, and the options editor opens on it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/startup.h"
#include "fuzz_support.h"
#include "platform/keys.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace albumist;
  auto& dir = testing::FuzzFolder();
  testing::InstallScreenLibrary(dir.path());
  testing::WriteFileBytes(dir.path() / "Albumist.Stm",
                          std::string_view(reinterpret_cast<const char*>(data), size));
  HeadlessPlatform platform;
  platform.PushKey(AltKey('T'));
  platform.PushText("U\r");
  platform.PushKey(AltKey('C'));
  platform.PushText("C\r");
  platform.PushKey(AltKey('O'));
  platform.PushText("E\r");
  platform.PushExtended(scan::kDown);
  platform.PushExtended(scan::kDown);
  platform.PushText("\x1b");
  auto program = std::make_unique<Program>(platform);
  RunProgram(*program);
  return 0;
}
