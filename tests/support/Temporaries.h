// The temporary files that a save or an export of a target leaves beside it: every file of the
// target's folder named "<target's name>.<...>.tmp" or "<target's name>.tmp".
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace rw {

inline QStringList TemporariesOf(const QString& target)
{
    const QFileInfo info(target);
    return info.absoluteDir().entryList(
        {info.fileName() + QStringLiteral(".tmp"), info.fileName() + QStringLiteral(".*.tmp")},
        QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace rw
