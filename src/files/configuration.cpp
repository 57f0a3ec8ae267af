#include "files/configuration.h"

#include <cstring>
#include <vector>

#include "files/error_recovery.h"
#include "model/default_configuration.h"
#include "model/text.h"
#include "platform/cp437.h"
#include "platform/quiet_files.h"
#include "program/command_table.h"
#include "ui/message_box.h"

namespace albumist {
namespace {

constexpr std::uint64_t kRecordsSize = SettingsRecord::kSize + PrinterRecord::kSize;

void RepairActivePrinter(PrinterRecord& printer) {
  if (printer.activePrinter() > 3 || printer.activePrinter() < 1) printer.setActivePrinter(1);
}

// Reads one 128-byte record over `bytes`: what the file holds replaces, what it lacks stays.
template <class Record>
void ReadRecordOver(Program& p, File& file, int recordNumber, Record& record) {
  Record copy = record;
  WithRetry(p, OnFailure::kRestart, [&] {
    return file.ReadAt(static_cast<std::uint64_t>(recordNumber - 1) * Record::kSize,
                       copy.bytes.data(), Record::kSize);
  });
  record = copy;
}

void TellFolderUnwritable(Program& p, const std::string& folder) {
  constexpr std::string_view kCannot = "Can't write in ";
  const std::string line1 =
      std::string(kCannot) + TextEndWithin(Utf8ToCp437(folder), 38 - kCannot.size() - 1) + ".";
  ShowNotice(p.screen, line1, "Start elsewhere or set ALBUMIST_HOME.", true);
  p.platform.TellUser("cannot write in " + folder +
                      ": start Albumist in a folder where you may write, or set ALBUMIST_HOME to "
                      "one");
}

}  // namespace

void LoadConfiguration(Program& p) {
  FileSystem& fs = p.platform.Files();
  if (!FileExists(fs, kConfigurationFileName)) {
    p.settings.setReservedWord(1);
    const std::string folder = fs.CurrentDirectory();
    if (!fs.IsWritableDirectory(folder)) {
      // Nothing could be saved here: said once, in words, instead of a disk error on an empty
      // screen. The program goes on (files elsewhere can still be loaded and saved).
      TellFolderUnwritable(p, folder);
      return;
    }
    try {
      SaveConfiguration(p);
    } catch (const AbandonCommand&) {
      // The file could not be created (a write-protected folder): the program goes on with the
      // records in memory rather than restarting into the same failure for ever.
    }
    return;
  }
  const std::string path = ResolveForCreate(fs, kConfigurationFileName);
  // Only read here, so a write-protected configuration file still loads.
  std::unique_ptr<File> file =
      WithRetry(p, OnFailure::kRestart, [&] { return fs.Open(path, OpenMode::kRead); });

  SettingsRecord settings = p.settings;
  ReadRecordOver(p, *file, 1, settings);
  if (settings.stampCount() < 100) settings.setStampCount(100);
  if (settings.stampCount() > 3000) settings.setStampCount(3000);
  settings.setVersionText(kVersionText);
  p.settings = settings;
  for (int i = 0; i < kUserNameCount; ++i) {
    if (KeyCode(settings.userTypeName(i)) > 0)
      UserName(p.menus, UserNames::kTypes, i) = std::string(settings.userTypeName(i));
    if (KeyCode(settings.userConditionName(i)) > 0)
      UserName(p.menus, UserNames::kConditions, i) = std::string(settings.userConditionName(i));
  }

  ReadRecordOver(p, *file, 2, p.printer);
  RepairActivePrinter(p.printer);
  WithRetry(p, OnFailure::kRestart, [&] { file->Close(); });
}

void RefreshSettingsRecord(Program& p) {
  p.settings.setVersionText(kVersionText);
  for (int i = 0; i < kUserNameCount; ++i) {
    p.settings.setUserTypeName(i, UserName(p.menus, UserNames::kTypes, i));
    p.settings.setUserConditionName(i, UserName(p.menus, UserNames::kConditions, i));
  }
}

void SaveConfiguration(Program& p) {
  FileSystem& fs = p.platform.Files();
  const std::string path = ResolveForCreate(fs, kConfigurationFileName);
  // Records after the second (the lines of a worksheet saved as ALBUMIST) go into the new file
  // as they were.
  std::vector<std::uint8_t> rest;
  if (fs.IsRegularFile(path)) {
    rest = WithRetry(p, OnFailure::kAbandon, [&] {
      std::unique_ptr<File> old = fs.Open(path, OpenMode::kRead);
      const std::uint64_t size = old->Size();
      std::vector<std::uint8_t> bytes(size > kRecordsSize ? size - kRecordsSize : 0);
      bytes.resize(old->ReadAt(kRecordsSize, bytes.data(), bytes.size()));
      return bytes;
    });
  }
  std::unique_ptr<FileReplacement> file =
      WithRetry(p, OnFailure::kAbandon, [&] { return fs.Replace(path, ReplaceOptions{}); });

  if (p.StampCount() < 100) p.SetStampCount(100);
  RefreshSettingsRecord(p);
  RepairActivePrinter(p.printer);

  WithRetry(p, OnFailure::kAbandon,
            [&] { file->WriteAt(0, p.settings.bytes.data(), SettingsRecord::kSize); });
  WithRetry(p, OnFailure::kAbandon, [&] {
    file->WriteAt(SettingsRecord::kSize, p.printer.bytes.data(), PrinterRecord::kSize);
  });
  if (!rest.empty())
    WithRetry(p, OnFailure::kAbandon,
              [&] { file->WriteAt(kRecordsSize, rest.data(), rest.size()); });
  WithRetry(p, OnFailure::kAbandon, [&] { file->Commit(); });
}

}  // namespace albumist
