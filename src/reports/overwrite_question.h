#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

// The overwrite question for an output file (a report, a summary): true when the file does not
// exist or the user answered Y; every other key means no.
bool ConfirmOverwrite(Program& p, const std::string& fileName);

}  // namespace albumist
