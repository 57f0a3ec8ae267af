#include "files/rescue_place.h"

#include <exception>

namespace albumist {

void RemoveRescuedWork(FileSystem& fs) {
  for (const char* path : {kRescueWorksheet, kRescueName}) {
    if (!fs.IsRegularFile(path)) continue;
    try {
      fs.Remove(path);
    } catch (const std::exception&) {
      // Left behind, it is offered once more at the next start; nothing is lost.
    }
  }
}

}  // namespace albumist
