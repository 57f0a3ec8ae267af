// ReadNumber and FormatNumber on arbitrary texts: no crash, no undefined behaviour, and the
// formatter always answers with exactly the picture's length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/number_format.h"
#include "model/number_limits.h"

// The input bytes form one text for ReadNumber. Its double goes through each narrowing conversion,
// is written back as text in both precisions, and each of those texts is then formatted with each
// picture and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double v = albumist::ReadNumber(text);
  (void)albumist::ToInt16(v);
  (void)albumist::ToInt32(v);
  (void)albumist::ToSingle(v);
  // Only the length is compared: "###.##" has to give six characters, whatever number is put in
  // it.
  static constexpr std::string_view kPictures[] = {"##",         "###.##",    "#####",       "####",
                                                   "#######.##", "######.##", "########,.##"};
  const std::string numberTexts[] = {albumist::NumberText(albumist::ToFiniteDouble(v)),
                                     albumist::NumberTextSingle(albumist::ToSingle(v))};
  for (const std::string& t : numberTexts) {
    for (std::string_view picture : kPictures) {
      // A wrong length writes and reads no bad memory, so only this abort turns it into a crash
      // the fuzzer can report.
      if (albumist::FormatNumber(t, picture).size() != picture.size()) std::abort();
    }
    (void)albumist::ReadNumber(t);
  }
  return 0;
}
