// Which character set report files get, from the locale and ALBUMIST_REPORT_CHARSET.
#include "platform/report_charset.h"

#include <gtest/gtest.h>

namespace albumist {
namespace {

TEST(ReportCharset, TheSettingOverridesTheLocale) {
  struct Case {
    bool localeUtf8;
    const char* setting;
    bool utf8;
  };
  // Each code-page or UTF-8 name is paired with the locale that would give the opposite answer, so
  // only the setting can produce the expected value. "latin1" runs under both locales and follows
  // each, as the empty setting does.
  const Case cases[] = {
      {true, "", true},         {false, "", false},    {true, "cp437", false},
      {true, "CP437", false},   {true, "437", false},  {true, "IBM437", false},
      {false, "utf-8", true},   {false, "UTF8", true}, {true, "latin1", true},
      {false, "latin1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + (c.localeUtf8 ? " in UTF-8" : " in C"));
    EXPECT_EQ(ReportFilesInUtf8(c.localeUtf8, c.setting), c.utf8);
  }
}

}  // namespace
}  // namespace albumist
