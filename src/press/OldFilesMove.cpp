/*
 * Finds the files an old installation left in the program folder and moves them out one at a time.
 * FindOldFiles only reads the folders and builds the list of moves. MoveOldFiles walks that list,
 * hands each file to MoveFileVerified and gathers the reasons for failure. A failed file does not
 * end the run; a cancel does, and the outcome then tells what was done up to that point.
 */
#include "press/OldFilesMove.h"

#include "core/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace rw {

namespace {

QStringList FilesIn(const QString& folder, const QStringList& patterns = {})
{
    // Gives bare names, not paths, and looks at the folder itself, not below it. Without patterns
    // every file matches. A folder that does not exist gives an empty list, so callers need no
    // check of their own.
    return QDir(folder).entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

std::vector<OldFilesMove> FindOldFiles(const QString& programFolder, const DataFolders& folders)
{
    std::vector<OldFilesMove> moves;
    const QDir program(programFolder);
    const auto add = [&moves](OldFilesMove move) {
        // A move without files is dropped, so a missing or empty folder leaves no entry.
        if (!move.files.isEmpty())
            moves.push_back(std::move(move));
    };
    const QString pictures = program.filePath(QStringLiteral("PDFImages"));
    add({QStringLiteral("From: PDFImages"), QStringLiteral("   To: Image Store"), pictures,
         folders.ImageStoreFolder, FilesIn(pictures)});
    const QString webReports = program.filePath(QStringLiteral("Web Reports"));
    for (const QString& site : QDir(webReports).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Each subfolder becomes a move of its own, with its name kept on both sides.
        add({QStringLiteral("From: Web Reports/") + site,
             QStringLiteral("   To: Web Report Folders/") + site, QDir(webReports).filePath(site),
             QDir(folders.WebReportsFolder).filePath(site),
             FilesIn(QDir(webReports).filePath(site))});
    }
    QStringList settings =
        FilesIn(programFolder, {QStringLiteral("*.rln"), QStringLiteral("*.ini")});
    settings.removeAll(QStringLiteral("rtpsbnq.ini")); // the host's, which stays with the program
    add({QStringLiteral("From: Installation Folder"), QStringLiteral("   To: Application Data"),
         programFolder, folders.RTPSAppDataFolder, settings});
    return moves;
}

bool MoveFileVerified(const QString& file, const QString& toFolder, QString* why)
{
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const QFileInfo source(file);
    if (!source.isFile())
        return fail(QStringLiteral("%1 is no file").arg(QDir::toNativeSeparators(file)));
    if (!QDir().mkpath(toFolder))
        return fail(
            QStringLiteral("The folder %1 cannot be made").arg(QDir::toNativeSeparators(toFolder)));
    const QString target = QDir(toFolder).filePath(source.fileName());
    // A copy beside the target first: the target of that name is replaced only by a whole copy.
    const QString partial = target + QStringLiteral(".moving");
    // A leftover of an interrupted run must go first, as QFile::copy refuses to write over an
    // existing file.
    QFile::remove(partial);
    // A rename within one file system; across them (where a rename fails) a copy.
    std::error_code error;
    std::filesystem::rename(file.toStdString(), partial.toStdString(), error);
    if (!error || QFile::copy(file, partial)) {
        // Tells the two ways apart: after a rename the original is gone and has to be put back on
        // failure; after a copy it is still there and has to be deleted on success.
        const bool renamed = !QFileInfo::exists(file);
        if (QFileInfo(partial).size() != source.size()) {
            if (renamed)
                QFile::rename(partial, file);
            QFile::remove(partial);
            return fail(QStringLiteral("The copy of %1 is incomplete").arg(source.fileName()));
        }
        // QFile::rename does not overwrite, so the earlier file must be gone before the partial
        // one can take its name.
        QFile::remove(target);
        if (!QFile::rename(partial, target)) {
            if (renamed)
                QFile::rename(partial, file);
            QFile::remove(partial);
            return fail(
                QStringLiteral("%1 cannot be put in place").arg(QDir::toNativeSeparators(target)));
        }
        // The target is already complete here: a failure leaves the file in both folders and is
        // reported as not moved.
        if (!renamed && !QFile::remove(file))
            return fail(QStringLiteral("%1 was copied but cannot be deleted")
                            .arg(QDir::toNativeSeparators(file)));
        return true;
    }
    QFile::remove(partial);
    return fail(QStringLiteral("%1 cannot be copied to %2")
                    .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(toFolder)));
}

OldFilesOutcome MoveOldFiles(const std::vector<OldFilesMove>& moves,
                             const OldFilesProgress& progress)
{
    OldFilesOutcome outcome;
    qint64 total = 0, done = 0;
    for (const OldFilesMove& move : moves)
        total += move.files.size();
    for (const OldFilesMove& move : moves) {
        if (progress.folder && !move.files.isEmpty())
            progress.folder(move);
        for (const QString& name : move.files) {
            if (progress.cancelled()) {
                outcome.stopped = true;
                return outcome;
            }
            // The count is passed before it is raised: with three files the calls get 0, 1 and 2
            // of 3. Files that fail are counted too.
            progress.show(name, done++, total);
            QString why;
            if (MoveFileVerified(QDir(move.fromFolder).filePath(name), move.toFolder, &why))
                ++outcome.moved;
            else
                outcome.failures << why;
        }
    }
    return outcome;
}

} // namespace rw
