#pragma once
// Every failing file, device, printer or memory operation throws this one type; the number is the
// error number the recovery handler understands (53 file not found, 61 disk full, ...).
#include <stdexcept>
#include <string>

namespace albumist {

class DosError : public std::runtime_error {
 public:
  explicit DosError(int number, const std::string& what = "")
      : std::runtime_error(what.empty() ? "error " + std::to_string(number) : what),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Error numbers used by the platform bindings.
namespace err {
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
// Another program is saving the same file and did not finish within the wait.
inline constexpr int kFileBusy = 55;
// A folder, device or pipe where a regular file was wanted.
inline constexpr int kNotRegularFile = 54;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kMediumError = 72;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kInternal = 51;
}  // namespace err

// Maps a POSIX errno value onto the error numbers above.
int ErrorNumberFromErrno(int errnoValue);

}  // namespace albumist
