#pragma once
// What the layout test reads from a C++ source without compiling it: the names a header declares
// at namespace scope, and the identifiers a file uses. Comments, string and character literals and
// preprocessor lines are left out of both.
#include <set>
#include <string>

namespace layout {

// The classes, structs, unions and enums, the functions, variables and constants, the type aliases,
// the enumerators of unscoped enums and the macros that `header` declares outside any class or
// function body.
std::set<std::string> DeclaredNames(const std::string& header);

// Every identifier of `source` outside comments, literals and preprocessor lines.
std::set<std::string> UsedNames(const std::string& source);

}  // namespace layout
