// The inside of the display routines: list reading that reports a damaged entry, and the trap
// that hands an error to the reporter under the routine's own location.
#pragma once

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "store/RefLists.h"

#include <QStringList>

namespace rw {

// The row of the first entry of a row list; 0 when the list is empty.
inline Row FirstListedRow(QStringView list)
{
    Row row = 0;
    ForEachListEntry(list, [&](QStringView entry, int) {
        row = RowOfEntry(entry);
        return false;
    });
    return row;
}

// Runs work; when it throws, reports the error under "Module:Procedure (arguments)" and
// returns neutral. arguments() is called only then.
template <class Result, class Arguments, class Work>
Result Trap(ReportProgramError& reporter, const char* module, const char* procedure,
            Arguments&& arguments, Result neutral, Work&& work)
{
    return GuardLazily(
        reporter,
        [&] {
            return ErrorSite(QString::fromLatin1(module), QString::fromLatin1(procedure),
                             QStringList(arguments()));
        },
        std::move(neutral), std::forward<Work>(work));
}

inline QString Arg(int number)
{
    return QString::number(number);
}
inline QString Arg(qint64 number)
{
    return QString::number(number);
}
inline QString Arg(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace rw
