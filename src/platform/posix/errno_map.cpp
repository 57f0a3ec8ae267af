/*
 * Folds the system's errno values into the program's own smaller set of error numbers, so several
 * causes can share one number and the original value cannot be recovered from the result.
 */
#include <cerrno>

#include "platform/dos_error.h"

namespace albumist {

int ErrorNumberFromErrno(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
      return err::kDiskFull;
    case EMFILE:
    case ENFILE:
      return err::kTooManyFiles;
    case ENOENT:
      return err::kFileNotFound;
    case EINVAL:
    case ENAMETOOLONG:
    case EILSEQ:
      return err::kBadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return err::kPermissionDenied;
    case ENOTDIR:
    case ELOOP:
      return err::kPathNotFound;
    case EISDIR:
    case EEXIST:
    case EXDEV:
    case EBUSY:
      return err::kPathFileAccess;
    case EIO:
      return err::kDeviceIo;
    case ENXIO:
    case ENODEV:
      return err::kDeviceUnavailable;
    case ETIMEDOUT:
      return err::kDeviceTimeout;
    case EPIPE:
      return err::kDeviceFault;
    case ENOMEM:
      return err::kOutOfMemory;
    // Any value not listed ends here, including 0, so call this only after a real failure.
    default:
      return err::kInternal;
  }
}

}  // namespace albumist
