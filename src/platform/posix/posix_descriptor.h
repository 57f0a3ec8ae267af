#pragma once
// Small pieces of POSIX file handling shared by the writer, its lock and its rewrite record. Every
// failure throws DosError.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace albumist {

[[noreturn]] void ThrowErrno(int e, const std::string& what);

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Reset(); }
  int get() const { return fd_; }
  void Reset(int fd = -1);
  // Closes and reports a late write error.
  void Close(const std::string& what);

 private:
  int fd_;
};

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);

void WriteAll(int fd, std::uint64_t offset, const void* buffer, std::size_t n);
// Reads up to n bytes; fewer only at the end of the file.
std::size_t ReadAll(int fd, std::uint64_t offset, void* buffer, std::size_t n);
// Copies `length` bytes (or up to the end of `from`) from offset `at` of `from` to the same offset
// of `to`; returns how many were copied.
std::uint64_t CopyRange(int from, std::uint64_t fromOffset, int to, std::uint64_t toOffset,
                        std::uint64_t length);
void SyncDescriptor(int fd, const std::string& what);
// Makes the folder's entries durable; a folder that cannot be opened or synced is let be.
void SyncFolder(const std::string& folder);

}  // namespace albumist
