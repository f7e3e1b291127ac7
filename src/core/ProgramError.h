// ProgramError: the one exception type that engine code throws for an error the user must hear
// about. It carries what the common error reporter shows: the error number, its description and
// the source line reached. The guard at the boundary (an event handler, a command, a record of a
// load, a section of a report) adds the "Module:Procedure (arguments)" location and hands all four
// to ReportProgramError.
#pragma once

#include <QString>

#include <stdexcept>
#include <version>

#ifdef __cpp_lib_source_location
#include <source_location>
#endif

namespace rw {

#ifdef __cpp_lib_source_location
using SourceLocation = std::source_location;
#else
// The place in the source that current() is called from, where the standard library has no
// std::source_location (clang with an older libstdc++): the same calls over the builtins.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE()) noexcept
    {
        SourceLocation where;
        where.file_ = file;
        where.function_ = function;
        where.line_ = line;
        return where;
    }
    constexpr unsigned line() const noexcept { return line_; }
    constexpr unsigned column() const noexcept { return 0; }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }

private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

// Error numbers with a meaning of their own to the reporter.
enum ErrorNumber : int {
    DiskFullError = 61, // ends the program after "The disk is full."
    PrinterError = 482, // shows the printer checklist and stops the running operation
    FileNotFoundError = 53,
    PathNotFoundError = 76,
    PermissionDeniedError = 70,
    InvalidArgumentError = 5,
    OverflowError = 6,
    OutOfMemoryError = 7,
    SubscriptOutOfRangeError = 9,
    TypeMismatchError = 13, // a text that must be a number is not one
    InternalError = 51,
    PathFileAccessError = 75, // a file or folder that is there could not be read or written
    // A string-file line whose texts cannot be cut out.
    MalformedStringFileError = InvalidArgumentError,
};

// The reporter's number for a file operation that failed with the system's error number: a
// full disk (or quota, or file size limit) is DiskFullError on every output alike.
int FileErrorNumber(int systemError);

class ProgramError : public std::runtime_error {
public:
    ProgramError(int number, const QString& description,
                 SourceLocation where = SourceLocation::current());

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    int line() const noexcept { return static_cast<int>(where_.line()); }
    const SourceLocation& where() const noexcept { return where_; }

private:
    int number_;
    QString description_;
    SourceLocation where_;
};

} // namespace rw
