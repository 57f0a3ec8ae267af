// Test-only preload library: records the calls through which a program makes a file durable, one
// line each, into the file $ALBUMIST_TRACE_LOG, so that a test can check their order:
//   create NAME MODE      a file made by open(O_CREAT): MODE is the mode asked for, the umask
//   applied write NAME MODE       a write to a file opened here: MODE is the file's mode at that
//   moment fchmod NAME MODE sync NAME file|folder fsync or fdatasync, and what the descriptor is
//   rename FROM TO
// NAME is the path as the program gave it; modes are octal permission bits.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Descriptors index a fixed table. One at or above this limit still works for the program, but no
// name is kept for it, so its writes and syncs leave no line.
constexpr int kMostDescriptors = 1024;

// RTLD_NEXT finds the definition that comes after this library in the search order. A plain call
// to open or write would land in the wrappers below and recurse.
template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using OpenAtFn = int (*)(int, const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using SyncFn = int (*)(int);
using CloseFn = int (*)(int);
using RenameFn = int (*)(const char*, const char*);
using RenameAtFn = int (*)(int, const char*, int, const char*);
using RenameAt2Fn = int (*)(int, const char*, int, const char*, unsigned);
using FchmodFn = int (*)(int, mode_t);

// Guards names, which every thread of the traced program shares. It is held just for one entry's
// read or change, and is released before Record runs.
std::mutex lock;
std::array<std::string, kMostDescriptors> names;  // the path each traced descriptor was opened by
thread_local bool inside = false;                 // the tracer's own calls are not traced

// The log is opened, appended to and closed for each line, so no log descriptor stays open in the
// traced program. Without the environment variable nothing is recorded, while the wrapped calls
// still go through.
void Record(const std::string& line) {
  const char* path = std::getenv("ALBUMIST_TRACE_LOG");
  if (path == nullptr || inside) return;
  inside = true;
  static const OpenFn realOpen = Next<OpenFn>("open");
  static const WriteFn realWrite = Next<WriteFn>("write");
  static const CloseFn realClose = Next<CloseFn>("close");
  const int fd = realOpen(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd >= 0) {
    // The newline joins the text before the write, so that one O_APPEND write carries the whole
    // line and lines from several threads do not mix.
    const std::string text = line + "\n";
    (void)realWrite(fd, text.data(), text.size());
    realClose(fd);
  }
  inside = false;
}

std::string Octal(mode_t mode) {
  // The mask drops the file type bits that st_mode carries: 0100644 comes out as "0644".
  char text[16];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

mode_t CurrentUmask() {
  // umask can be read only by setting it, so the old value is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A failed open returns here before anything else is called, which leaves its errno as the caller
// must see it.
void Opened(int fd, const char* path, int flags, mode_t mode) {
  if (fd < 0 || fd >= kMostDescriptors) return;
  {
    const std::lock_guard<std::mutex> guard(lock);
    names[static_cast<std::size_t>(fd)] = path;
  }
  // The mode asked for is reduced by the umask as the kernel does it: 0666 under umask 0022 is
  // logged as 0644.
  if ((flags & O_CREAT) != 0)
    Record("create " + std::string(path) + " " + Octal(mode & ~CurrentUmask()));
}

// Returns a copy, because another thread may close the descriptor and clear the entry once the
// lock is released. An empty result means an untraced descriptor.
std::string NameOf(int fd) {
  if (fd < 0 || fd >= kMostDescriptors) return "";
  const std::lock_guard<std::mutex> guard(lock);
  return names[static_cast<std::size_t>(fd)];
}

// Runs before the real write, so the logged mode is the one in force when the data goes in, and a
// write that then fails has its line too. Pipes, terminals and other non-regular files are left
// out.
void Written(int fd) {
  const std::string name = NameOf(fd);
  struct stat st {};
  if (!name.empty() && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    Record("write " + name + " " + Octal(st.st_mode));
}

void Synced(int fd) {
  const std::string name = NameOf(fd);
  struct stat st {};
  // A folder's sync is told apart from a file's because a rename becomes durable through the
  // folder that holds the name.
  if (!name.empty() && ::fstat(fd, &st) == 0)
    Record("sync " + name + (S_ISDIR(st.st_mode) ? " folder" : " file"));
}

mode_t ModeArgument(int flags, va_list args) {
  // The caller passes a mode only with these flags, and reading an absent argument is undefined.
  // O_TMPFILE is compared whole since it contains the O_DIRECTORY bit, which a plain folder open
  // also sets.
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(args, unsigned))
             : 0;
}

int TracedOpen(const char* symbol, const char* path, int flags, mode_t mode) {
  static const OpenFn real64 = Next<OpenFn>("open64");
  static const OpenFn real = Next<OpenFn>("open");
  const int fd = (std::strcmp(symbol, "open64") == 0 ? real64 : real)(path, flags, mode);
  Opened(fd, path, flags, mode);
  return fd;
}

// The path is logged as given, relative to dir where it is relative; the folder behind dir is not
// looked up.
int TracedOpenAt(const char* symbol, int dir, const char* path, int flags, mode_t mode) {
  static const OpenAtFn real64 = Next<OpenAtFn>("openat64");
  static const OpenAtFn real = Next<OpenAtFn>("openat");
  const int fd = (std::strcmp(symbol, "openat64") == 0 ? real64 : real)(dir, path, flags, mode);
  Opened(fd, path, flags, mode);
  return fd;
}

}  // namespace

extern "C" {

// C linkage and the library's own name make the dynamic linker bind the program's calls here when
// this library is preloaded.
int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return TracedOpen("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return TracedOpen("open64", path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return TracedOpenAt("openat", dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return TracedOpenAt("openat64", dir, path, flags, mode);
}

ssize_t write(int fd, const void* buffer, size_t n) {
  static const WriteFn real = Next<WriteFn>("write");
  Written(fd);
  return real(fd, buffer, n);
}

ssize_t pwrite(int fd, const void* buffer, size_t n, off_t offset) {
  static const PwriteFn real = Next<PwriteFn>("pwrite");
  Written(fd);
  return real(fd, buffer, n, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t n, off_t offset) {
  static const PwriteFn real = Next<PwriteFn>("pwrite64");
  Written(fd);
  return real(fd, buffer, n, offset);
}

int fsync(int fd) {
  static const SyncFn real = Next<SyncFn>("fsync");
  const int r = real(fd);
  // Only a successful sync is logged, and after it returned, so a line's place in the log shows
  // that the data had been synced by then. On failure errno stays untouched.
  if (r == 0) Synced(fd);
  return r;
}

int fdatasync(int fd) {
  static const SyncFn real = Next<SyncFn>("fdatasync");
  const int r = real(fd);
  if (r == 0) Synced(fd);
  return r;
}

int fchmod(int fd, mode_t mode) {
  static const FchmodFn real = Next<FchmodFn>("fchmod");
  const int r = real(fd, mode);
  if (r == 0) Record("fchmod " + NameOf(fd) + " " + Octal(mode));
  return r;
}

int close(int fd) {
  static const CloseFn real = Next<CloseFn>("close");
  if (fd >= 0 && fd < kMostDescriptors) {
    const std::lock_guard<std::mutex> guard(lock);
    // The name goes before the real close: once the number is free, another thread's open may
    // receive it and store a new name, which a later clear would wipe.
    names[static_cast<std::size_t>(fd)].clear();
  }
  return real(fd);
}

int rename(const char* from, const char* to) {
  static const RenameFn real = Next<RenameFn>("rename");
  const int r = real(from, to);
  if (r == 0) Record("rename " + std::string(from) + " " + to);
  return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const RenameAtFn real = Next<RenameAtFn>("renameat");
  const int r = real(fromDir, from, toDir, to);
  if (r == 0) Record("rename " + std::string(from) + " " + to);
  return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static const RenameAt2Fn real = Next<RenameAt2Fn>("renameat2");
  const int r = real(fromDir, from, toDir, to, flags);
  if (r == 0) Record("rename " + std::string(from) + " " + to);
  return r;
}

}  // extern "C"
