/*
 * Cuts, pads, trims, capitalises and counts texts byte by byte; the functions keep no state, and
 * all but TextEnd return a new string, while TextEnd gives a view into the caller's bytes.
 */
#include "model/text.h"

namespace albumist {

std::string_view TextEnd(std::string_view text, std::size_t width) {
  return text.size() <= width ? text : text.substr(text.size() - width);
}

std::string TextEndWithin(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // Below 3, width - 3 would wrap round as an unsigned value, so such widths get dots only: width
  // 2 gives "..".
  if (width <= 3) return std::string(width, '.');
  return "..." + std::string(text.substr(text.size() - (width - 3)));
}

std::string FitText(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, text.size() < width ? text.size() : width));
  out.resize(width, ' ');
  return out;
}

std::string TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = CapitalLetter(c);
  return out;
}

std::string CountOf(long long count, std::string_view singular) {
  std::string text = std::to_string(count) + " " + std::string(singular);
  if (count != 1) text += 's';
  return text;
}

}  // namespace albumist
