// Arbitrary bytes loaded as a worksheet file through the whole program (File / Load File), then
// shown, totalled, sorted, searched and paged; and the same bytes through the codec alone: nothing
// may crash or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/startup.h"
#include "fuzz_support.h"
#include "model/stm_codec.h"
#include "platform/keys.h"
#include "support/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace albumist;
  // The codec alone, as albumist-csv reads a file: decoded and encoded again.
  if (auto image = stm::Decode({data, size}, 100))
    stm::Encode(image->settings, image->printer, image->sheet);
  auto& dir = testing::FuzzFolder();
  testing::InstallScreenLibrary(dir.path());
  testing::WriteFileBytes(dir.path() / "FUZZ.Stm",
                          std::string_view(reinterpret_cast<const char*>(data), size));
  HeadlessPlatform platform;
  platform.PushKey(AltKey('F'));
  platform.PushText("\rFUZZ\r");
  for (int k : {scan::kEnd, scan::kF9, scan::kCtrlRight, scan::kPgDn, scan::kCtrlEnd, scan::kHome,
                scan::kCtrlHome})
    platform.PushExtended(k);
  platform.PushKey(AltKey('S'));
  platform.PushText("\r");
  platform.PushKey(AltKey('L'));
  platform.PushText("?\r");
  platform.PushKey(AltKey('D'));
  platform.PushKey(AltKey('K'));
  auto program = std::make_unique<Program>(platform);
  RunProgram(*program);
  return 0;
}
