/*
 * Declares the disk-backed file system, which has no fields of its own: calls work from the paths
 * they are given, and what lasts between them lives in the objects Open and Replace return. A
 * reader calls FinishInterruptedSave before Open, so that it does not meet a half-rewritten file.
 */
#pragma once
#include "platform/file_system.h"

namespace albumist {

// The machine's own files, through POSIX calls. Used by both bindings.
class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override;
  std::unique_ptr<FileReplacement> Replace(const std::string& path,
                                           const ReplaceOptions& options) override;
  void FinishInterruptedSave(const std::string& path) override;
  std::optional<FileIdentity> Identify(const std::string& path) override;
  void Rename(const std::string& from, const std::string& to) override;
  void Remove(const std::string& path) override;
  void CreateDirectory(const std::string& path) override;
  std::vector<DirEntry> ListDirectory(const std::string& directory) override;
  std::string CurrentDirectory() override;
  bool IsDirectory(const std::string& path) override;
  bool IsRegularFile(const std::string& path) override;
  bool IsWritableDirectory(const std::string& path) override;
};

}  // namespace albumist
