/*
 * Handles worksheet keys until an exception other than AbandonCommand ends it.
 */
#pragma once
#include "program/program.h"

namespace albumist {

void MainLoop(Program& p);

}  // namespace albumist
