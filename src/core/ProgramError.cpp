/*
 * Carries an error's number, text and source place, and maps system error codes to reporter
 * numbers. A missing file or folder gives PathNotFoundError, and codes not listed fall back to
 * PathFileAccessError.
 */
#include "core/ProgramError.h"

#include <cerrno>

namespace rw {

ProgramError::ProgramError(int number, const QString& description, SourceLocation where)
    : std::runtime_error(description.toStdString()), number_(number), description_(description),
      where_(where)
{
}

int FileErrorNumber(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return DiskFullError;
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDeniedError;
    case ENOENT:
    case ENOTDIR:
        return PathNotFoundError;
    default:
        return PathFileAccessError;
    }
}

} // namespace rw
