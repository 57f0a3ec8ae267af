// Ctrl-S at the worksheet: the save under the worksheet's name, through the checks of every save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/scenario.h"

namespace albumist {
namespace {

using testing::ReadFileBytes;
using testing::Scenario;
using testing::WriteFileBytes;

const std::string kEnter = "\r";
const std::string kCtrlS(1, chr::kCtrlS);

// What the screen showed each time the program waited for a key.
struct Screens {
  std::vector<std::string> seen;
  bool Showed(std::string_view text) const {
    for (const std::string& s : seen)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST(SaveKey, WritesANamedWorksheetWithoutAskingAndSaysSo) {
  Scenario sc;
  Screens screens;
  sc.platform.beforeKey = [&] { screens.seen.push_back(sc.Picture()); };
  sc.Type("5" + kEnter).Key(scan::kRight).Type("Penny Black" + kEnter).SaveAs("STAMPS");
  sc.Type("Penny Red" + kEnter).Raw(kCtrlS);
  sc.Run();
  EXPECT_NE(ReadFileBytes(sc.dir.path() / "STAMPS.Stm").find("Penny Red"), std::string::npos);
  EXPECT_FALSE(screens.Showed("Replace it?"));
  EXPECT_FALSE(sc.program->sheet.Changed());
  EXPECT_NE(sc.Row(3).find(" Saved STAMPS.Stm: 1 line "), std::string::npos) << sc.Row(3);
  EXPECT_NE(sc.Row(3).find(" STAMPS.Stm \xE2\x94\xA4Ready"), std::string::npos) << sc.Row(3);
}

// A file another program wrote since the last save is not replaced unasked: N keeps it.
TEST(SaveKey, AsksBeforeReplacingAFileAnotherProgramChanged) {
  for (const char answer : {'N', 'Y'}) {
    SCOPED_TRACE(answer);
    Scenario sc;
    Screens screens;
    const std::string theirs = std::string(256, 'x');
    bool written = false;
    sc.platform.beforeKey = [&] {
      screens.seen.push_back(sc.Picture());
      // Once the new text is stored after the save, before Ctrl-S: the other program writes.
      if (!written && sc.program->sheet[1].description().starts_with("Penny Red")) {
        WriteFileBytes(sc.dir.path() / "STAMPS.Stm", theirs);
        written = true;
      }
    };
    sc.Type("5" + kEnter).Key(scan::kRight).Type("Penny Black" + kEnter).SaveAs("STAMPS");
    sc.Type("Penny Red" + kEnter).Raw(kCtrlS).Raw(std::string(1, answer));
    sc.Run();
    EXPECT_TRUE(screens.Showed("STAMPS.Stm was changed by")) << sc.Picture();
    const std::string bytes = ReadFileBytes(sc.dir.path() / "STAMPS.Stm");
    if (answer == 'N') {
      EXPECT_EQ(bytes, theirs);
      EXPECT_TRUE(sc.program->sheet.Changed());
    } else {
      EXPECT_NE(bytes.find("Penny Red"), std::string::npos);
      EXPECT_FALSE(sc.program->sheet.Changed());
    }
  }
}

}  // namespace
}  // namespace albumist
