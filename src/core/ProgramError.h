// ProgramError: the one exception type that engine code throws for an error the user must hear
// about. It carries what the common error reporter shows: the error number, its description and
// the source line reached. The guard at the boundary (an event handler, a command, a record of a
// load, a section of a report) adds the "Module:Procedure (arguments)" location and hands all four
// to ReportProgramError.
#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace rw {

// Error numbers with a meaning of their own to the reporter.
enum ErrorNumber : int {
    DiskFullError = 61,  // ends the program after "The disk is full."
    PrinterError = 482,  // shows the printer checklist and stops the running operation
    FileNotFoundError = 53,
    PathNotFoundError = 76,
    PermissionDeniedError = 70,
    InvalidArgumentError = 5,
    SubscriptOutOfRangeError = 9,
    InternalError = 51,
};

class ProgramError : public std::runtime_error {
public:
    ProgramError(int number, const QString& description,
                 std::source_location where = std::source_location::current());

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    int line() const noexcept { return static_cast<int>(where_.line()); }
    const std::source_location& where() const noexcept { return where_; }

private:
    int number_;
    QString description_;
    std::source_location where_;
};

} // namespace rw
