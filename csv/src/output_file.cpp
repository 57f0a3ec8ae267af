#include "output_file.h"

#include <fstream>
#include <iterator>

#include "platform/dos_error.h"
#include "platform/posix/posix_file_system.h"

namespace albumist::exchange {
namespace {

std::string Reason(const DosError& e) {
  switch (e.number()) {
    case err::kFileNotFound:
      return "file not found";
    case err::kDiskFull:
      return "disk full";
    case err::kPermissionDenied:
    case err::kPathFileAccess:
      return "permission denied";
    case err::kPathNotFound:
      return "no such directory";
    case err::kBadFileName:
      return "bad file name";
    case err::kNotRegularFile:
      return "not a regular file";
    default:
      return std::string(e.what()) + " failed (error " + std::to_string(e.number()) + ")";
  }
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw FileFailure(path.string() + ": file not found");
  if (std::filesystem::is_directory(path, ec))
    throw FileFailure(path.string() + ": is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileFailure(path.string() + ": cannot be opened");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileFailure(path.string() + ": read failed");
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         bool keepBackup) {
  PosixFileSystem files;
  try {
    auto file = files.Replace(path.string(), ReplaceOptions{.keepBackup = keepBackup});
    file->WriteAt(0, bytes.data(), bytes.size());
    file->Commit();
  } catch (const DosError& e) {
    throw FileFailure(path.string() + ": cannot be written: " + Reason(e));
  }
}

}  // namespace albumist::exchange
