// The report sent to a printer port that is a spool command, through the Linux printer ports.
#include <cstdlib>
#include <optional>
#include <string>

#include "files/error_recovery.h"
#include "platform/posix/posix_printer_ports.h"
#include "unit/reports/print_fixture.h"

namespace albumist::testing {
namespace {

// The headless machine with the real printer ports. Its scripted keys answer questions only:
// while the report goes out no key is waiting, however long a slow machine keeps the command
// from reading (a look for a key with a time limit is the sending loop's, a question waits).
class SpoolPlatform : public HeadlessPlatform {
 public:
  PrinterPorts& Printers() override { return ports; }
  std::optional<Key> NextKey(int timeoutMs) override {
    if (timeoutMs >= 0) return std::nullopt;
    return HeadlessPlatform::NextKey(timeoutMs);
  }
  PosixPrinterPorts ports;
};

class PrintSpool : public ::testing::Test {
 protected:
  PrintSpool() {
    FillSmallWorksheet(p);
    ::setenv("XDG_STATE_HOME", dir.File("state").c_str(), 1);
  }
  ~PrintSpool() override {
    ::unsetenv("ALBUMIST_LPT2");
    ::unsetenv("XDG_STATE_HOME");
  }
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) platform.PushKey(k);
  }

  TempDir dir;
  SpoolPlatform platform;
  Program p{platform};
};

TEST_F(PrintSpool, ScriptOnLpt2CapturesTheReportExactly) {
  const std::string script = dir.File("capture.sh");
  WriteFileBytes(script, "#!/bin/sh\ncat > \"$1\"\n");
  ::setenv("ALBUMIST_LPT2", ("|/bin/sh '" + script + "' '" + dir.File("job.bin") + "'").c_str(), 1);
  Keys({"A", "2", kEnter, "N"});
  PrintCommand(p);
  EXPECT_EQ(platform.PendingScript(), 0u);
  ExpectMatchesGolden(ReadFileBytes(dir.File("job.bin")), "small_all.Prt");
}

TEST_F(PrintSpool, FailingCommandOffersContinueOrQuit) {
  ::setenv("ALBUMIST_LPT2", "|cat > /dev/null; exit 1", 1);
  std::string errorLine;
  platform.beforeKey = [&] { errorLine = RowText(p.screen, 25); };
  Keys({"A", "2", kEnter, "N", "Q"});
  EXPECT_THROW(PrintCommand(p), AbandonCommand);
  const std::string expected = std::string("\xB3") + "Error: 25 (Printer LPT2).  Check it out.";
  EXPECT_EQ(errorLine.substr(0, expected.size()), expected);
  EXPECT_EQ(p.state.firstPaneColumn, Column::kCatalogNumber);
  EXPECT_EQ(p.sheet[1].description().substr(0, 12), "Liberty Bell");
}

// A job that failed at its end is never taken as printed: "C" runs the command again with the
// whole report, "Q" gives it up and the worksheet stays as it was.
TEST_F(PrintSpool, FailingCommandRunsAgainWithTheWholeReportAfterContinue) {
  const std::string job = dir.File("job.bin");
  const std::string runs = dir.File("runs");
  ::setenv("ALBUMIST_LPT2",
           ("|cat > '" + job + "'; echo run >> '" + runs + "'; echo 'no such queue' >&2; exit 3")
               .c_str(),
           1);
  Keys({"A", "2", kEnter, "N", "C", "Q"});
  EXPECT_THROW(PrintCommand(p), AbandonCommand);
  EXPECT_EQ(ReadFileBytes(runs), "run\nrun\n");
  ExpectMatchesGolden(ReadFileBytes(job), "small_all.Prt");
  EXPECT_EQ(ReadFileBytes(dir.File("state") + "/albumist/lpt2.log"), "no such queue\n");
  EXPECT_EQ(p.sheet[1].description().substr(0, 12), "Liberty Bell");
  EXPECT_EQ(p.state.firstPaneColumn, Column::kCatalogNumber);
}

}  // namespace
}  // namespace albumist::testing
