/*
 * Adds or strips one leading apostrophe. Both directions consult the same character set, which
 * keeps them inverse.
 */
#include "formula_guard.h"

namespace albumist::exchange {
namespace {

bool NeedsGuard(char first) {
  switch (first) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string GuardFormula(std::string text) {
  if (!text.empty() && NeedsGuard(text.front())) text.insert(text.begin(), '\'');
  return text;
}

std::string_view UnguardFormula(std::string_view cell) {
  // "'=A1" gives "=A1", while "'abc" stays whole because "a" is not a guarded character.
  if (cell.size() >= 2 && cell[0] == '\'' && NeedsGuard(cell[1])) cell.remove_prefix(1);
  return cell;
}

}  // namespace albumist::exchange
