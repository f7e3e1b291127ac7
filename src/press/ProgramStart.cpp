/*
 * Stores the program's numbers and folder through the registry, and moves one section file by
 * copy, check, rename and delete. The two public functions share only Fail, which fills the
 * optional why text. Until the rename has succeeded the old file stays untouched, so a failed move
 * can be tried again by a later call.
 */
#include "press/ProgramStart.h"

#include "core/RunContext.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace rw {
namespace {

// Returns false in every case, so a caller can set the text and leave in one expression; why may
// be null.
bool Fail(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool RecordReportProgram(Registry& registry, const QString& programFolder, QString* why)
{
    const QString program = QStringLiteral("Rootpress"), section = QStringLiteral("RTPS");
    // The && chain stops at the first failed write, so RunPath is stored only after both numbers
    // were.
    const bool written = registry.setValue(program, section, QStringLiteral("BuildNumber"),
                                           QString::number(ProgramBuild)) &&
                         registry.setValue(program, section, QStringLiteral("VersionNumber"),
                                           QString::number(ProgramVersion)) &&
                         registry.setValue(program, section, QStringLiteral("RunPath"),
                                           QDir::toNativeSeparators(programFolder));
    return written || Fail(why, registry.errorString());
}

bool MoveOldSectionFile(const QString& reportFolder, QString* why)
{
    const QDir folder(reportFolder);
    const QString old = folder.filePath(QStringLiteral("Configuration Files/appendix.con"));
    if (!QFileInfo(old).isFile())
        return true;
    const QString sets = folder.filePath(QStringLiteral("Custom Sections"));
    if (!QDir().mkpath(sets))
        return Fail(
            why,
            QStringLiteral("The folder %1 cannot be made").arg(QDir::toNativeSeparators(sets)));
    const QString target = QDir(sets).filePath(QStringLiteral("section.con"));
    const QString partial = target + QStringLiteral(".moving");
    // QFile::copy does not overwrite, so a partial file left by an interrupted run would block the
    // copy.
    QFile::remove(partial);
    // The size comparison catches a copy that came out short before it can replace the set.
    if (!QFile::copy(old, partial) || QFileInfo(partial).size() != QFileInfo(old).size()) {
        QFile::remove(partial);
        return Fail(why, QStringLiteral("%1 cannot be copied to %2")
                             .arg(QDir::toNativeSeparators(old), QDir::toNativeSeparators(sets)));
    }
    // The rename replaces a set of that name in one step.
    std::error_code error;
    std::filesystem::rename(partial.toStdString(), target.toStdString(), error);
    if (error) {
        QFile::remove(partial);
        return Fail(why,
                    QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(target)));
    }
    QFile::remove(old);
    return true;
}

} // namespace rw
