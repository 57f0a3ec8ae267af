// The one writer of files, on real temporary folders: what it replaces keeps its permissions,
// owner, links and names; what it creates cannot be hijacked; a failure leaves the old file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_replacement.h"
#include "platform/posix/posix_file_replacement.h"
#include "support/scenario.h"
#include "support/shell.h"

namespace albumist::testing {
namespace {

namespace fs = std::filesystem;

bool RunningAsRoot() {
  return Shell("id -u") == "0";
}

// Numeric ids, as in 1234:2345, so no account of that number has to exist. stat does not follow a
// link here: it reports the link itself.
std::string Owner(const fs::path& path) {
  return Shell("stat -c %u:%g '" + path.string() + "'");
}

fs::perms Mode(const fs::path& path) {
  return fs::symlink_status(path).permissions();
}

// Hidden names are listed too, so a temporary or lock file left behind makes a comparison fail.
// Sorting is needed because a folder is read in no particular order.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// One whole save: open the replacement, write the bytes from offset 0, commit. An error from any
// of the three steps leaves as an exception, and an uncommitted replacement is then destroyed.
void Replace(const std::string& path, std::string_view bytes, bool backup = false) {
  auto r = ReplaceFileOnDisk(path, ReplaceOptions{backup});
  r->WriteAt(0, bytes.data(), bytes.size());
  r->Commit();
}

// A child process that holds the file locked as a writer does, until it is killed.
pid_t HoldLocked(const std::string& path) {
  // The child reports through this pipe once it holds the lock. Without that, the caller could
  // start its save before the file is locked, and the test would depend on timing.
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0) (void)!::write(ready[1], "k", 1);
    // The child must never return from here: it is a copy of the test program and would go on to
    // run the remaining tests. It ends only by a signal, and its lock goes with it.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  const bool locked = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  // When fork fails, child is -1, and kill with -1 would signal every process this user may
  // signal; hence the test for child > 0.
  if (!locked && child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

// Returns the number of the DosError that a save throws, or 0 when it succeeds. Any other
// exception passes through and fails the test.
int ErrorOfReplace(const std::string& path) {
  try {
    Replace(path, "new");
  } catch (const DosError& e) {
    return e.number();
  }
  return 0;
}

TEST(FileNames, NamePartAndTemporaryNames) {
  for (const char* path : {"A.Stm", "sub/A.Stm", "/x", "a\\b", ".hidden"})
    EXPECT_TRUE(HasNamePart(path)) << path;
  for (const char* path : {"", "/", "sub/", "..", ".", "sub/..", "sub/.", "sub\\"})
    EXPECT_FALSE(HasNamePart(path)) << path;

  const std::string t = TemporaryName("A.Stm", "abcDEF012345");
  EXPECT_EQ(t, ".A.Stm.albumist-abcDEF012345");
  EXPECT_TRUE(IsTemporaryNameOf(t, "A.Stm"));
  EXPECT_FALSE(IsTemporaryNameOf(t, "B.Stm"));
  EXPECT_FALSE(IsTemporaryNameOf(t, "A"));
  // Each of these misses by a detail: a tag of 11 or 13 characters instead of 12, no leading dot,
  // a character that a tag cannot hold, no tag at all, or the temporary of the backup. Recognition
  // has to be this strict because a save deletes stale files by it.
  for (const char* other : {".A.Stm.albumist-abcDEF01234", ".A.Stm.albumist-abcDEF0123456",
                            "A.Stm.albumist-abcDEF012345", ".A.Stm.albumist-abcDEF01234.",
                            ".A.Stm.tmp", "A.Stm.tmp", ".A.Stm.bak.albumist-abcDEF012345"})
    EXPECT_FALSE(IsTemporaryNameOf(other, "A.Stm")) << other;
}

TEST(FileReplacement, NewFileGetsTheUsualModeAndNoTemporaryStays) {
  TempDir dir;
  // Written by an ordinary stream, so it shows the mode that the current umask gives. The test
  // then holds under any umask.
  std::ofstream(dir.File("usual")) << "x";
  Replace(dir.File("NEW.Stm"), "content");
  EXPECT_EQ(ReadFileBytes(dir.File("NEW.Stm")), "content");
  EXPECT_EQ(Mode(dir.File("NEW.Stm")), Mode(dir.File("usual")));
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"NEW.Stm", "usual"}));
}

TEST(FileReplacement, ReplacingKeepsThePermissionBits) {
  // 0400 lacks the write bit even for the owner: the save must still go through, and leave the
  // file read-only.
  for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0400)}) {
    TempDir dir;
    WriteFileBytes(dir.File("A.Stm"), "old");
    fs::permissions(dir.File("A.Stm"), mode);
    Replace(dir.File("A.Stm"), "new content");
    EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "new content");
    EXPECT_EQ(Mode(dir.File("A.Stm")), mode) << static_cast<int>(mode);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"A.Stm"});
  }
}

TEST(FileReplacement, ReplacingKeepsAnotherUsersOwnership) {
  if (!RunningAsRoot()) GTEST_SKIP() << "only root can give a file to another user";
  TempDir dir;
  WriteFileBytes(dir.File("A.Stm"), "old");
  ASSERT_EQ(std::system(("chown 1234:2345 '" + dir.File("A.Stm") + "'").c_str()), 0);
  fs::permissions(dir.File("A.Stm"), fs::perms(0640));
  Replace(dir.File("A.Stm"), "new", /*backup=*/true);
  EXPECT_EQ(Owner(dir.File("A.Stm")), "1234:2345");
  EXPECT_EQ(Mode(dir.File("A.Stm")), fs::perms(0640));
  EXPECT_EQ(Owner(dir.File("A.Stm.bak")), "1234:2345");
}

// A group the saving user may give a file to: root any, another user one of its supplementary
// groups. Without one, nothing here can tell a kept group from a dropped one.
std::optional<gid_t> GroupBesidesTheUsersOwn() {
  if (::geteuid() == 0) return 2345;
  // With a size of 0 getgroups only returns how many groups there are. A failure gives -1, which
  // max turns into 0, since the cast to size_t would make it a huge size.
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
  const int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
  for (int i = 0; i < n; ++i)
    if (groups[static_cast<std::size_t>(i)] != ::getegid())
      return groups[static_cast<std::size_t>(i)];
  return std::nullopt;
}

// What every user can check: a file given to another group of the user's keeps that group, and
// so does its backup, where a file made anew would get the user's own group.
TEST(FileReplacement, ReplacingKeepsTheGroupOfTheFile) {
  const std::optional<gid_t> group = GroupBesidesTheUsersOwn();
  if (!group) GTEST_SKIP() << "the user is in no group but its own";
  TempDir dir;
  WriteFileBytes(dir.File("A.Stm"), "old");
  // A uid of -1 leaves the owner as it is, so only the group changes, which needs no root for a
  // group the user belongs to.
  ASSERT_EQ(::chown(dir.File("A.Stm").c_str(), static_cast<uid_t>(-1), *group), 0);
  fs::permissions(dir.File("A.Stm"), fs::perms(0640));
  Replace(dir.File("A.Stm"), "new", /*backup=*/true);
  const std::string owner = std::to_string(::geteuid()) + ":" + std::to_string(*group);
  EXPECT_EQ(Owner(dir.File("A.Stm")), owner);
  EXPECT_EQ(Mode(dir.File("A.Stm")), fs::perms(0640));
  EXPECT_EQ(Owner(dir.File("A.Stm.bak")), owner);
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "new");
}

// A save through a link replaces the file at the end of the chain. Renaming over the link itself
// would turn it into a plain file and leave REAL.Stm with the old content.
TEST(FileReplacement, SymbolicLinksAreWrittenThrough) {
  TempDir dir;
  fs::create_directories(dir.path() / "elsewhere");
  fs::create_directories(dir.path() / "here");
  WriteFileBytes(dir.path() / "elsewhere/REAL.Stm", "old");
  fs::permissions(dir.path() / "elsewhere/REAL.Stm", fs::perms(0600));
  // A chain: here/LINKED.Stm -> MIDDLE.Stm -> ../elsewhere/REAL.Stm, both relative.
  fs::create_symlink("../elsewhere/REAL.Stm", dir.path() / "here/MIDDLE.Stm");
  // A relative target is resolved from the folder that holds the link, not from the working
  // folder, so each step must start from the link just read.
  fs::create_symlink("MIDDLE.Stm", dir.path() / "here/LINKED.Stm");

  Replace((dir.path() / "here/LINKED.Stm").string(), "new", /*backup=*/true);

  EXPECT_TRUE(fs::is_symlink(dir.path() / "here/LINKED.Stm"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "here/MIDDLE.Stm"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "elsewhere/REAL.Stm"), "new");
  EXPECT_EQ(Mode(dir.path() / "elsewhere/REAL.Stm"), fs::perms(0600));
  // The backup lies beside the file that was replaced.
  EXPECT_EQ(ReadFileBytes(dir.path() / "elsewhere/REAL.Stm.bak"), "old");
  EXPECT_EQ(Entries(dir.path() / "here"), (std::vector<std::string>{"LINKED.Stm", "MIDDLE.Stm"}));
  EXPECT_EQ(Entries(dir.path() / "elsewhere"),
            (std::vector<std::string>{"REAL.Stm", "REAL.Stm.bak"}));

  // A dangling link makes the file it names.
  fs::create_symlink("../elsewhere/FRESH.Stm", dir.path() / "here/DANGLING.Stm");
  Replace((dir.path() / "here/DANGLING.Stm").string(), "fresh");
  EXPECT_TRUE(fs::is_symlink(dir.path() / "here/DANGLING.Stm"));
  EXPECT_EQ(ReadFileBytes(dir.path() / "elsewhere/FRESH.Stm"), "fresh");
}

// Renaming a new file over A.Stm would split the pair: OTHER.Stm would keep the old content. So a
// file with several names stays the same file and gets new bytes.
TEST(FileReplacement, HardLinkedFileIsRewrittenInPlaceAfterItsBackup) {
  TempDir dir;
  // 23 bytes against the 3 of the new content: a rewrite that did not cut the file would leave 20
  // old bytes at its end.
  WriteFileBytes(dir.File("A.Stm"), "the old, longer content");
  fs::create_hard_link(dir.File("A.Stm"), dir.File("OTHER.Stm"));
  fs::permissions(dir.File("A.Stm"), fs::perms(0640));

  Replace(dir.File("A.Stm"), "new", /*backup=*/true);

  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "new");
  EXPECT_EQ(ReadFileBytes(dir.File("OTHER.Stm")), "new");
  EXPECT_EQ(fs::hard_link_count(dir.File("A.Stm")), 2u);
  EXPECT_TRUE(fs::equivalent(dir.File("A.Stm"), dir.File("OTHER.Stm")));
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm.bak")), "the old, longer content");
  EXPECT_EQ(Mode(dir.File("A.Stm.bak")), fs::perms(0640));
  // The backup has to be a copy. A second link to the old file would receive the new bytes in the
  // rewrite.
  EXPECT_EQ(fs::hard_link_count(dir.File("A.Stm.bak")), 1u);
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"A.Stm", "A.Stm.bak", "OTHER.Stm"}));
}

TEST(FileReplacement, BackupHoldsOneGenerationAndOnlyWhenAsked) {
  TempDir dir;
  Replace(dir.File("A.Stm"), "first", true);
  EXPECT_FALSE(fs::exists(dir.File("A.Stm.bak")));  // nothing was replaced
  Replace(dir.File("A.Stm"), "second", true);
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm.bak")), "first");
  Replace(dir.File("A.Stm"), "third", true);
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm.bak")), "second");
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "third");
  // The backup is a file of its own, not another name of the new one.
  EXPECT_FALSE(fs::equivalent(dir.File("A.Stm"), dir.File("A.Stm.bak")));

  Replace(dir.File("R.Prt"), "one");
  Replace(dir.File("R.Prt"), "two");
  EXPECT_FALSE(fs::exists(dir.File("R.Prt.bak")));
}

TEST(FileReplacement, PlantedLinksAndUsersFilesAreNeverWrittenThrough) {
  TempDir dir;
  fs::create_directories(dir.path() / "outside");
  WriteFileBytes(dir.path() / "outside/VICTIM", "victim");
  WriteFileBytes(dir.File("A.Stm"), "old");
  // The name the save used to write, as a link, and a user's own file of that name.
  fs::create_symlink(dir.path() / "outside/VICTIM", dir.File("A.Stm.tmp"));
  WriteFileBytes(dir.File("NOTES.Stm.tmp"), "the user's notes");
  // Links at the very names the writer will try first, for the file and for its backup.
  const std::vector<std::string> tags = {"planted00000", "planted11111", "free22222222",
                                         "planted33333", "free44444444"};
  fs::create_symlink(dir.path() / "outside/VICTIM", dir.File(TemporaryName("A.Stm", tags[0])));
  fs::create_symlink(dir.path() / "outside/VICTIM", dir.File(TemporaryName("A.Stm", tags[1])));
  fs::create_symlink(dir.path() / "outside/VICTIM", dir.File(TemporaryName("A.Stm.bak", tags[3])));
  // The tags are handed out in list order. For A.Stm the first two names are taken by links, so
  // free22222222 is the first usable one; a backup that asks next meets planted33333 and can
  // settle on free44444444. The modulo keeps the index in range if more tags are asked for.
  std::size_t next = 0;
  auto r = ReplaceFileOnDisk(dir.File("A.Stm"), ReplaceOptions{true},
                             [&] { return tags[next++ % tags.size()]; });
  r->WriteAt(0, "new", 3);
  r->Commit();
  Replace(dir.File("NOTES.Stm"), "notes worksheet", true);

  EXPECT_EQ(ReadFileBytes(dir.path() / "outside/VICTIM"), "victim");
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "new");
  EXPECT_FALSE(fs::is_symlink(dir.File("A.Stm")));
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm.bak")), "old");
  EXPECT_TRUE(fs::is_symlink(dir.File("A.Stm.tmp")));
  EXPECT_EQ(ReadFileBytes(dir.File("NOTES.Stm.tmp")), "the user's notes");
  // The planted links are not this writer's files: they stay as they are.
  EXPECT_TRUE(fs::is_symlink(dir.File(TemporaryName("A.Stm", tags[0]))));
  EXPECT_TRUE(fs::is_symlink(dir.File(TemporaryName("A.Stm", tags[1]))));
}

TEST(FileReplacement, NoFreeNameWritesNothing) {
  TempDir dir;
  WriteFileBytes(dir.path() / "VICTIM", "victim");
  // The generator repeats one tag, whose name is taken, so no attempt can succeed. The writer has
  // to give up with an error instead of trying for ever or using the link.
  fs::create_symlink(dir.path() / "VICTIM", dir.File(TemporaryName("A.Stm", "sameeveryday")));
  try {
    ReplaceFileOnDisk(dir.File("A.Stm"), {}, [] { return std::string("sameeveryday"); });
    ADD_FAILURE() << "no error";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number(), err::kPathFileAccess);
  }
  EXPECT_EQ(ReadFileBytes(dir.path() / "VICTIM"), "victim");
  EXPECT_FALSE(fs::exists(dir.File("A.Stm")));
}

TEST(FileReplacement, StaleTemporariesOfTheSameFileAreCleanedUp) {
  TempDir dir;
  const std::string stale = TemporaryName("A.Stm", "killedsave01");
  const std::string staleBackup = TemporaryName("A.Stm.bak", "killedsave02");
  const std::string otherFile = TemporaryName("B.Stm", "killedsave03");
  const std::string held = TemporaryName("A.Stm", "heldbyawrite");
  WriteFileBytes(dir.File(stale), std::string(5000, 'x'));
  WriteFileBytes(dir.File(staleBackup), "y");
  WriteFileBytes(dir.File(otherFile), "z");
  WriteFileBytes(dir.File(".A.Stm.albumist-short"), "not ours");
  WriteFileBytes(dir.File(held), "live");

  // A temporary file that a live writer holds locked (a program that knows no save lock) stays.
  const pid_t holder = HoldLocked(dir.File(held));
  // Stop here if the child holds no lock: -1 must not reach kill below.
  ASSERT_GT(holder, 0);
  Replace(dir.File("A.Stm"), "new", true);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_FALSE(fs::exists(dir.File(stale)));
  EXPECT_FALSE(fs::exists(dir.File(staleBackup)));
  EXPECT_TRUE(fs::exists(dir.File(otherFile)));
  EXPECT_TRUE(fs::exists(dir.File(".A.Stm.albumist-short")));
  EXPECT_EQ(ReadFileBytes(dir.File(held)), "live");
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "new");
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{held, ".A.Stm.albumist-short", otherFile, "A.Stm"}));
}

TEST(FileReplacement, OneSaveOfAFileAtATimeAndTheSecondIsToldWhy) {
  TempDir dir;
  WriteFileBytes(dir.File("A.Stm"), "old");
  // Kept open on purpose: the lock lasts from here to the Commit below. Both saves run in one
  // process, so it must also hold between two replacements of the same program.
  auto running = ReplaceFileOnDisk(dir.File("A.Stm"), ReplaceOptions{true});
  running->WriteAt(0, "running", 7);
  // Through another name of the same file, too: the lock belongs to the file the names lead to.
  fs::create_symlink("A.Stm", dir.File("LINK.Stm"));
  for (const char* name : {"A.Stm", "LINK.Stm"}) {
    try {
      // The wait is cut to 50 milliseconds, because the running save cannot finish while this
      // thread waits for it.
      ReplaceFileOnDisk(dir.File(name), ReplaceOptions{.keepBackup = true, .waitMs = 50});
      ADD_FAILURE() << name << ": the second save started";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), err::kFileBusy) << name;
      EXPECT_NE(std::string(e.what()).find("A.Stm is being saved by another program"),
                std::string::npos)
          << e.what();
    }
    // A load waits for it the same way.
    try {
      FinishInterruptedSaveOnDisk(dir.File(name), 50);
      ADD_FAILURE() << name << ": the load did not wait";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), err::kFileBusy) << name;
    }
  }
  // Another file in the same folder is not held up.
  Replace(dir.File("B.Stm"), "other");
  running->Commit();
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "running");
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm.bak")), "old");
  // running is still in scope, so it is Commit, not its destructor, that has released the file.
  Replace(dir.File("A.Stm"), "after", true);
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm.bak")), "running");
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{"A.Stm", "A.Stm.bak", "B.Stm", "LINK.Stm"}));
}

TEST(FileReplacement, LockFileLeftByAKilledSaveIsTakenOver) {
  TempDir dir;
  // An empty lock file with no process holding it. The name alone must not block a save, and the
  // file must be gone afterwards.
  WriteFileBytes(dir.File(LockName("A.Stm")), "");
  Replace(dir.File("A.Stm"), "new", true);
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "new");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"A.Stm"});
}

TEST(FileReplacement, BackupThatCannotBeKeptDoesNotStopTheSave) {
  TempDir dir;
  WriteFileBytes(dir.File("A.Stm"), "old");
  // A file cannot be renamed over a folder, so the backup has nowhere to go. A.Stm takes the
  // ordinary way and L.Stm, with its second name, the rewrite in place; both must still save.
  fs::create_directories(dir.path() / "A.Stm.bak/inside");
  WriteFileBytes(dir.File("L.Stm"), "old");
  fs::create_hard_link(dir.File("L.Stm"), dir.File("L2.Stm"));
  fs::create_directories(dir.path() / "L.Stm.bak");
  for (const char* name : {"A.Stm", "L.Stm"}) {
    auto r = ReplaceFileOnDisk(dir.File(name), ReplaceOptions{true});
    r->WriteAt(0, "new", 3);
    r->Commit();
    // A lost backup throws nothing; the caller learns of it here, after Commit.
    EXPECT_FALSE(r->BackupKept()) << name;
    EXPECT_EQ(ReadFileBytes(dir.File(name)), "new") << name;
  }
  EXPECT_EQ(ReadFileBytes(dir.File("L2.Stm")), "new");
  EXPECT_TRUE(fs::is_directory(dir.path() / "A.Stm.bak/inside"));
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{"A.Stm", "A.Stm.bak", "L.Stm", "L.Stm.bak", "L2.Stm"}));

  auto kept = ReplaceFileOnDisk(dir.File("L2.Stm"), ReplaceOptions{true});
  kept->WriteAt(0, "newer", 5);
  kept->Commit();
  EXPECT_TRUE(kept->BackupKept());
  EXPECT_EQ(ReadFileBytes(dir.File("L2.Stm.bak")), "new");
}

TEST(FileNames, EveryLegalNameGetsSideNamesThatFit) {
  TempDir dir;
  // The names below have 240 + 10 + 4 = 254 bytes. Adding .bak would make 258, so they must be
  // shortened, and the part they share would give both the same side name if nothing else told
  // them apart.
  const std::string a(240, 'a');
  // Names that differ only past the part kept still get side names of their own.
  const std::string b1 = a + std::string(10, 'b') + ".Stm";  // 254 bytes
  const std::string b2 = a + std::string(10, 'c') + ".Stm";
  EXPECT_NE(BackupName(b1), BackupName(b2));
  EXPECT_NE(TemporaryName(b1, "abcDEF012345"), TemporaryName(b2, "abcDEF012345"));
  EXPECT_TRUE(IsTemporaryNameOf(TemporaryName(b1, "abcDEF012345"), b1));
  EXPECT_FALSE(IsTemporaryNameOf(TemporaryName(b1, "abcDEF012345"), b2));
  EXPECT_EQ(BackupName("A.Stm"), "A.Stm.bak");
  EXPECT_EQ(LockName("A.Stm"), ".A.Stm.albumist-lock");

  // The lengths lie on both sides of the points where side names must be shortened. A temporary
  // name adds 23 bytes, so 232 gives 255 and 233 gives 256; .bak adds 4, so 251 gives 255 and 252
  // gives 256, one more than a file name usually may have.
  for (std::size_t length : {200u, 232u, 233u, 240u, 251u, 252u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".Stm";
    for (const std::string& side :
         {BackupName(name), TemporaryName(name, "abcDEF012345"),
          TemporaryName(BackupName(name), "abcDEF012345"), LockName(name), JournalName(name)})
      EXPECT_LE(side.size(), kLongestFileName) << length;
    Replace(dir.File(name), "first", true);
    Replace(dir.File(name), "second", true);
    EXPECT_EQ(ReadFileBytes(dir.File(name)), "second") << length;
    EXPECT_EQ(ReadFileBytes(dir.File(BackupName(name))), "first") << length;
  }
  // A file of the longest name with a second name: rewritten in place, its record fits too.
  const std::string longest = std::string(251, 'h') + ".Stm";
  WriteFileBytes(dir.File(longest), "old");
  fs::create_hard_link(dir.File(longest), dir.File("SHORT.Stm"));
  Replace(dir.File(longest), "new", true);
  EXPECT_EQ(ReadFileBytes(dir.File("SHORT.Stm")), "new");
  // Seven lengths with a file and a backup each, then the longest file, its backup and SHORT.Stm:
  // 17. No lock, journal or temporary may be left.
  EXPECT_EQ(Entries(dir.path()).size(), 2u * 7 + 3);
}

TEST(FileReplacement, AbandonedReplacementLeavesTheOldFile) {
  TempDir dir;
  WriteFileBytes(dir.File("A.Stm"), "old");
  {
    // No Commit: leaving the block destroys the replacement, which must remove its temporary file
    // and lock and keep no backup.
    auto r = ReplaceFileOnDisk(dir.File("A.Stm"), ReplaceOptions{true});
    r->WriteAt(0, std::string(100000, 'n').data(), 100000);
  }
  {
    auto r = ReplaceFileOnDisk(dir.File("NEW.Stm"), {});
    r->WriteAt(0, "n", 1);
  }
  EXPECT_EQ(ReadFileBytes(dir.File("A.Stm")), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"A.Stm"});
}

TEST(FileReplacement, NamesWithoutANamePartAreRefusedAndNothingIsWritten) {
  TempDir dir;
  fs::create_directories(dir.path() / "sub");
  for (const char* name : {"", "/", "sub/", "..", ".", "sub/.", "sub/.."}) {
    EXPECT_EQ(ErrorOfReplace(name), err::kBadFileName) << name;
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(dir.path() / "sub"));
}

TEST(FileReplacement, WhatIsNotARegularFileIsRefusedWithoutBeingOpened) {
  TempDir dir;
  ASSERT_EQ(std::system(("mkfifo '" + dir.File("PIPE.Stm") + "'").c_str()), 0);
  fs::create_directories(dir.path() / "FOLDER.Stm");
  fs::create_symlink("PIPE.Stm", dir.File("TOPIPE.Stm"));
  // The link's target ends in a slash. It must still be reported as not a regular file, not as a
  // bad name.
  fs::create_symlink("FOLDER.Stm/", dir.File("TOFOLDER.Stm"));
  fs::create_symlink("LOOP2.Stm", dir.File("LOOP1.Stm"));
  fs::create_symlink("LOOP1.Stm", dir.File("LOOP2.Stm"));
  // A pipe nobody reads would block an open for writing for ever.
  for (const char* name : {"PIPE.Stm", "FOLDER.Stm", "TOPIPE.Stm", "TOFOLDER.Stm"})
    EXPECT_EQ(ErrorOfReplace(dir.File(name)), err::kNotRegularFile) << name;
  // A device. Run as root, a save that renamed a new file over it would replace the device with a
  // plain file for the whole system.
  EXPECT_EQ(ErrorOfReplace("/dev/null"), err::kNotRegularFile);
  EXPECT_EQ(ErrorOfReplace(dir.File("LOOP1.Stm")), err::kPathNotFound);
  EXPECT_EQ(ErrorOfReplace(dir.File("NOFOLDER/A.Stm")), err::kFileNotFound);
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{"FOLDER.Stm", "LOOP1.Stm", "LOOP2.Stm", "PIPE.Stm",
                                      "TOFOLDER.Stm", "TOPIPE.Stm"}));
}

// A small file system of its own, when the tests may mount one (they run as root in CI).
class MountedFolder {
 public:
  // mounted_ becomes true only when the mount command ends with 0. A user who may not mount gets
  // false, and the tests skip themselves.
  explicit MountedFolder(const std::string& options) {
    fs::create_directories(dir_.path() / "mnt");
    mounted_ =
        std::system(
            ("mount -t tmpfs -o " + options + " tmpfs '" + Path() + "' 2>/dev/null").c_str()) == 0;
  }
  // This body runs before dir_ is destroyed, so the file system is unmounted while its mount point
  // still exists.
  ~MountedFolder() {
    if (mounted_) (void)std::system(("umount '" + Path() + "'").c_str());
  }
  bool mounted() const { return mounted_; }
  std::string Path() const { return (dir_.path() / "mnt").string(); }
  std::string File(const std::string& name) const { return Path() + "/" + name; }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

TEST(FileReplacement, FullDiskLeavesTheOldFileAndNothingElse) {
  MountedFolder disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  WriteFileBytes(disk.File("A.Stm"), "old");
  // 256 KiB can never fit into 64 KiB. Replace covers both WriteAt and Commit, so the test does
  // not care which of them reports the full disk.
  const std::string big(256 * 1024, 'n');
  for (const char* name : {"A.Stm", "NEW.Stm"}) {
    try {
      Replace(disk.File(name), big, true);
      ADD_FAILURE() << name << ": no error";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), err::kDiskFull) << name;
    }
  }
  EXPECT_EQ(ReadFileBytes(disk.File("A.Stm")), "old");
  EXPECT_EQ(Entries(disk.Path()), std::vector<std::string>{"A.Stm"});
}

TEST(FileReplacement, HardLinkedFileOnAFullDiskKeepsItsOldContentUnderEveryName) {
  // 600k is 614400 bytes. The new content of 384256 bytes fits once beside the old file and its
  // backup of 8064 bytes each, 400384 in all, but two copies of it need 768512. So the disk can
  // only run out once the file itself has to grow, when its old content is most at risk.
  MountedFolder disk("size=600k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  const std::string old(8064, 'o');
  WriteFileBytes(disk.File("A.Stm"), old);
  fs::create_hard_link(disk.File("A.Stm"), disk.File("OTHER.Stm"));
  // Room for the new content once, but not for the temporary file and the grown file together.
  const std::string big(384256, 'n');
  for (bool backup : {true, false}) {
    try {
      Replace(disk.File("A.Stm"), big, backup);
      ADD_FAILURE() << "no error";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), err::kDiskFull);
    }
    EXPECT_EQ(ReadFileBytes(disk.File("A.Stm")), old);
    EXPECT_EQ(ReadFileBytes(disk.File("OTHER.Stm")), old);
  }
  // Left by the first round, which asked for a backup: the failed save does not take it away, and
  // the second round leaves it alone.
  EXPECT_EQ(ReadFileBytes(disk.File("A.Stm.bak")), old);
  EXPECT_EQ(Entries(disk.Path()), (std::vector<std::string>{"A.Stm", "A.Stm.bak", "OTHER.Stm"}));
  // What fits is written, under both names.
  const std::string fits(150000, 'f');
  Replace(disk.File("A.Stm"), fits, true);
  EXPECT_EQ(ReadFileBytes(disk.File("OTHER.Stm")), fits);
  EXPECT_EQ(Entries(disk.Path()), (std::vector<std::string>{"A.Stm", "A.Stm.bak", "OTHER.Stm"}));
}

TEST(FileReplacement, ReadOnlyFileSystemIsAPermissionError) {
  MountedFolder disk("ro,size=64k");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  // A read-only mount refuses root as well, which permission bits do not, so the case is tested by
  // mounting.
  EXPECT_EQ(ErrorOfReplace(disk.File("A.Stm")), err::kPermissionDenied);
  EXPECT_TRUE(Entries(disk.Path()).empty());
}

}  // namespace
}  // namespace albumist::testing
