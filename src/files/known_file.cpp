/*
 * Keeps one path in the program state together with the file identity read from disk for it, and
 * later compares a fresh identity with that record. The record has to be renewed after the
 * program's own load or save, or its own write would look like a foreign one.
 */
#include "files/known_file.h"

#include "model/text.h"
#include "platform/cp437.h"
#include "ui/message_box.h"
#include "ui/question.h"

namespace albumist {
namespace {

constexpr std::string_view kChangedBy = " was changed by";
constexpr std::string_view kAnotherProgram = "another program.  Replace it?";
constexpr std::size_t kBoxLine = 38;

}  // namespace

void RememberWorksheetFile(Program& p, const std::string& path) {
  p.state.knownFilePath = path;
  p.state.knownFile = p.platform.Files().Identify(path);
}

bool ChangedSinceKnown(Program& p, const std::string& path) {
  // Paths are compared as text, so another spelling of the same file gives false.
  if (path != p.state.knownFilePath || !p.state.knownFile) return false;
  const std::optional<FileIdentity> now = p.platform.Files().Identify(path);
  return now && *now != *p.state.knownFile;
}

bool ConfirmReplaceChanged(Program& p, const std::string& shownName) {
  Screen& s = p.screen;
  // The fixed words take 15 of the 38 columns, which leaves 23 for the name.
  const std::string line1 =
      TextEndWithin(Utf8ToCp437(shownName), kBoxLine - kChangedBy.size()) + std::string(kChangedBy);
  // The question takes two lines of the box: drawn once here, the answer typed after them.
  DrawMessageBox(s, {line1, kYesNoLine, kEscCancel});
  PutText(s, 11, 22, s.attrs.highlightAttr, kAnotherProgram);
  const Question replace{.box = {},
                         .answers = "YN\x1b",
                         .backdrop = Backdrop::kLeave,
                         .inField = true,
                         .fieldRow = 12,
                         .fieldCol = 23 + static_cast<int>(kYesNoLine.size())};
  return Ask(s, replace) == 'Y';
}

}  // namespace albumist
