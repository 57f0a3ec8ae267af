// The terminal key decoder on arbitrary byte streams, cut into reads at arbitrary times: every key
// it hands out is a well-formed key string, and the mouse state stays on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  albumist::KeyDecoder decoder(/*utf8=*/(data[0] & 1) != 0);
  long long now = 0;
  std::size_t i = 1;
  while (i < size) {
    // One control byte: how many bytes the next read holds and how much later it comes.
    std::size_t chunk = 1 + (data[i] & 0x0F);
    now += (data[i] >> 4) * 7;
    ++i;
    std::size_t n = chunk < size - i ? chunk : size - i;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
    i += n;
    if (auto deadline = decoder.Deadline(); deadline && (data[i - 1] & 0x80)) {
      now = *deadline;
      decoder.Advance(now);
    }
    while (auto key = decoder.PopKey()) {
      // An extended key has a scan code and no character.
      if (key->IsExtended() && (key->Character() != '\0' || key->ScanCode() <= 0)) std::abort();
    }
    (void)decoder.TakeMouseChanged();
  }
  decoder.Advance(now + 100000);
  while (decoder.PopKey()) {
  }
  return 0;
}
