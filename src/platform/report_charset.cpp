/*
 * Picks the report encoding by matching the lowercased setting whole against fixed spellings.
 */
#include "platform/report_charset.h"

#include <string>

namespace albumist {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // Shifts ASCII letters only, whatever the C locale: 'A' (65) becomes 'a' (97).
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

bool ReportFilesInUtf8(bool localeUtf8, std::string_view setting) {
  const std::string name = Lower(setting);
  if (name == "cp437" || name == "437" || name == "ibm437") return false;
  if (name == "utf-8" || name == "utf8") return true;
  // Nothing is trimmed, so "utf8 " with a trailing space also lands here.
  return localeUtf8;
}

}  // namespace albumist
