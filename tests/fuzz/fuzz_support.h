#pragma once
// The fuzz targets that run the program work in one temporary folder for the whole run: making a
// folder for every input would cost more than the input itself.
#include "support/scenario.h"

namespace albumist::testing {

inline TempDir& FuzzFolder() {
  static TempDir dir;
  return dir;
}

}  // namespace albumist::testing
