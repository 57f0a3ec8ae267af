#pragma once
#include <string>

#include "program/program.h"

namespace albumist {

void TypeIntoCell(Program& p, const std::string& key);
void EditCell(Program& p);
void FinishEdit(Program& p, std::string text, int code);
std::string FetchCell(Program& p);
void StoreCell(Program& p, const std::string& text);

}  // namespace albumist
