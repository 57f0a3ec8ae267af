#pragma once
// Files and directories as the program needs them. Every failure throws DosError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_replacement.h"

namespace albumist {

enum class OpenMode {
  kRead,            // existing file, read only
  kReadWrite,       // existing file, read and write
  kCreateTruncate,  // create, or cut an existing file to length zero; read and write
};

class File {
 public:
  virtual ~File() = default;
  // Reads up to n bytes at offset; returns how many were read (fewer at the end of the file).
  virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t n) = 0;
  virtual void WriteAt(std::uint64_t offset, const void* buffer, std::size_t n) = 0;
  virtual std::uint64_t Size() = 0;
  // Pushes written data to stable storage.
  virtual void Sync() = 0;
  // Closing reports late write errors; a file not closed explicitly is closed quietly on
  // destruction.
  virtual void Close() = 0;
};

// What tells one state of a file from another: a file put in its place, or written to, differs.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct DirEntry {
  std::string name;  // as the file system spells it
  bool isDirectory = false;
  bool isRegular = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::unique_ptr<File> Open(const std::string& path, OpenMode mode) = 0;
  // Starts writing new content for `path` (the one way the program writes a file). A symbolic
  // link is written through; what is replaced keeps its permissions and, where the process may
  // set them, its owner and group. Throws at once when the path names no file or something that
  // is not a regular file.
  virtual std::unique_ptr<FileReplacement> Replace(const std::string& path,
                                                   const ReplaceOptions& options) = 0;
  // Before a file is read: waits for a save of it that another program is running, and finishes
  // what a save cut short left (see FileReplacement). Throws DosError like a save.
  virtual void FinishInterruptedSave(const std::string& path) = 0;
  // The identity of the file the path names (links followed); nullopt when there is none.
  virtual std::optional<FileIdentity> Identify(const std::string& path) = 0;
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
  // Creates a directory; one that exists already is no failure.
  virtual void CreateDirectory(const std::string& path) = 0;
  // Entries of a directory, "." and ".." left out; throws when the directory cannot be read.
  virtual std::vector<DirEntry> ListDirectory(const std::string& directory) = 0;
  // Absolute path of the current directory, without a trailing slash (except for "/").
  virtual std::string CurrentDirectory() = 0;
  // Quiet probes: never throw.
  virtual bool IsDirectory(const std::string& path) = 0;
  virtual bool IsRegularFile(const std::string& path) = 0;
  // Whether this process may create files in the directory.
  virtual bool IsWritableDirectory(const std::string& path) = 0;
};

}  // namespace albumist
