/*
 * Tests, sizes, clears and deletes files and folders, cuts path strings apart, and reads text
 * files as lines. The path cutters work on the text alone and never touch the disk. Sizing and
 * clearing list their folder twice, once for the total the progress display needs and once for the
 * work, and the work pass looks at the run's processActive flag after each CheckStop. Failures
 * come back as return values or are passed over in silence, except in ReadFromFile, which hands
 * them to the error reporter.
 */
#include "core/FileRoutines.h"

#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Every entry of folder but "." and "..": files, hidden files, sub-folders, broken links.
QFileInfoList folderEntries(const QString& folder)
{
    // The list is complete before the caller's loop starts, so deleting files inside the loop does
    // not disturb the walk. A folder that does not exist gives an empty list.
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isFolder(const QFileInfo& entry)
{
    return entry.isDir(); // a link to a folder counts as a folder and is never entered or deleted
}

double megabytes(const QFileInfo& entry)
{
    // The cast comes before the divisions, which keeps the fraction: a file of 524288 bytes adds
    // 0.5, where whole-number division would add 0.
    return static_cast<double>(entry.size()) / 1024.0 / 1024.0;
}

// The number as the pattern "#" writes it: the nearest whole number, no digit at all for zero.
// Whole megabytes; under one half is 0, not nothing.
QString wholeMegabytes(double value)
{
    return QString::number(std::llround(value));
}

// Word processors on the desktop mark an open document with a lock file beside it.
bool openInOfficeProgram(const QString& path)
{
    // For "/home/me/book.odt" the file looked for is "/home/me/.~lock.book.odt#". Its presence
    // alone decides, so a lock file left over from a crash also counts as open.
    const QFileInfo info(path);
    return QFileInfo::exists(info.absolutePath() + QStringLiteral("/.~lock.") + info.fileName() +
                             u'#');
}

bool openableForAppending(const QString& path)
{
    QFile file(path);
    return !openInOfficeProgram(path) && file.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace

bool FileExists(const QString& path)
{
    // A link is judged by its target, so a broken link counts as missing, and so does a folder.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Returns -1 when an existing file cannot be opened for writing or a volume name lacks its "_v", 1
// when at least one file exists and all those found can be opened, and 0 when none exists yet.
int FileWriteable(const QString& path, int volumeCount)
{
    auto probe = [](const QString& file, int& result) {
        // A missing file passes without an attempt to open it, because opening for append would
        // create it. For a file that is there, append mode leaves its contents untouched.
        if (file.trimmed().isEmpty() || !FileExists(file))
            return true;
        if (!openableForAppending(file))
            return false;
        result = 1;
        return true;
    };
    int result = 0;
    if (volumeCount > 0) {
        // The last "_v" is taken, so one earlier in a folder or file name does no harm.
        // "my_vault_v3.pdf" with a count of 2 probes "my_vault_v1.pdf" and "my_vault_v2.pdf".
        const qsizetype marker = path.lastIndexOf(QLatin1String("_v"));
        if (marker < 0)
            return -1;
        const QString extension = FileExt(path);
        for (int volume = 1; volume <= volumeCount; ++volume) {
            const QString name =
                path.left(marker) + QStringLiteral("_v%1.").arg(volume) + extension;
            if (!probe(name, result))
                return -1;
        }
        return result;
    }
    return probe(path, result) ? result : -1;
}

bool KillFile(RunContext& context, const QString& path, std::chrono::milliseconds wait)
{
    // A file that was not there gives false as well, so false does not mean that the file still
    // exists.
    if (!FileExists(path) || !QFile::remove(path))
        return false;
    QElapsedTimer waited;
    waited.start();
    // Success is reported once the name is really gone from the folder; if it is still visible
    // after wait, the result is false although remove() succeeded.
    while (FileExists(path)) {
        if (std::chrono::milliseconds(waited.elapsed()) > wait)
            return false;
        CheckStop(context);
    }
    return true;
}

QString FilePath(const QString& path, bool keepSeparator)
{
    // Both kinds of separator may be mixed in one path: "a/b\c.txt" gives "a/b\" with the
    // separator kept and "a/b" without it.
    const qsizetype last = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (last < 0)
        return {};
    return path.left(keepSeparator ? last + 1 : last);
}

QString FileFromPath(const QString& path)
{
    const qsizetype last = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    // With no separator last is -1, so mid(0) returns the whole text.
    return path.mid(last + 1);
}

QString FileExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // What follows the last dot, without the dot: "tree.tar.gz" gives "gz", and StripExt leaves
    // "tree.tar".
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString StripExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

void SizeFolderContents(RunContext& context, ProgressDisplay& progress, const QString& folder)
{
    progress.show(context.GuiStr(QStringLiteral("Sizing Image Store")) + QStringLiteral("..."), 0,
                  0);
    qint64 total = 0;
    for (const QFileInfo& entry : folderEntries(folder)) {
        Q_UNUSED(entry);
        CheckStop(context);
        if (!context.flags().processActive)
            return;
        ++total;
    }
    qint64 files = 0;
    double sizeMb = 0;
    for (const QFileInfo& entry : folderEntries(folder)) {
        CheckStop(context);
        if (!context.flags().processActive)
            return;
        progress.show(QString(), files, total);
        if (isFolder(entry))
            continue;
        sizeMb += megabytes(entry);
        ++files;
    }
    progress.unload();
    context.shell().messageBox(QString::number(files) + u' ' +
                                   context.GuiStr(QStringLiteral("files, ")) +
                                   wholeMegabytes(sizeMb) + context.GuiStr(QStringLiteral("MB.")),
                               context.GuiStr(QStringLiteral("Image Store Contents")),
                               MessageButtons::Ok, MessageIcon::Information);
}

void ClearFolderContents(RunContext& context, ProgressDisplay& progress, const QString& folder,
                         bool imageStore)
{
    qint64 total = 0;
    for (const QFileInfo& entry : folderEntries(folder)) {
        Q_UNUSED(entry);
        CheckStop(context);
        ++total;
    }
    // contentsbut.gif marks a folder that an earlier web report filled. The question is skipped
    // when it is there, when the folder is empty, and for the image store.
    if (!imageStore && total > 0 && !FileExists(folder + QStringLiteral("/contentsbut.gif"))) {
        const QString text =
            folder + CrLf + CrLf +
            context.GuiStr(QStringLiteral("The selected folder contains existing files and does")) +
            CrLf +
            context.GuiStr(QStringLiteral("not appear to contain a previous webfolder report.")) +
            CrLf + CrLf +
            context.GuiStr(
                QStringLiteral("Are you really sure that you want to clear this folder?"));
        const MessageResult answer = context.shell().messageBox(
            text, context.GuiStr(QStringLiteral("FOLDER CONTAINS EXISTING FILES")),
            MessageButtons::YesNo, MessageIcon::Stop);
        if (answer == MessageResult::No) {
            // Clearing the flag is how the refusal reaches the caller, as the function returns
            // nothing.
            context.flags().processActive = false;
            progress.unload();
            return;
        }
    }
    progress.show(context.GuiStr(QStringLiteral("Deleting files")) + QStringLiteral("..."), 0,
                  total);

    // From here on a file that cannot be deleted is passed over and the next one follows.
    qint64 done = 0;
    double sizeMb = 0;
    for (const QFileInfo& entry : folderEntries(folder)) {
        CheckStop(context);
        if (!context.flags().processActive) {
            progress.unload();
            return;
        }
        const bool subFolder = isFolder(entry);
        if (imageStore && subFolder)
            continue;
        ++done;
        progress.show(QString(), done, total);
        // Added before the deletion, since the size of a file already gone could read as 0.
        if (imageStore)
            sizeMb += megabytes(entry);
        // Sub-folders stay in place with all they hold. For a link to a file, the link is removed
        // and its target stays.
        if (!subFolder)
            QFile::remove(entry.absoluteFilePath());
    }
    if (imageStore) {
        // Rounds to two decimals, and the shortest form then drops trailing zeros: 3.14159 shows
        // as 3.14 and 2.5 as 2.5, with the decimal sign of the system's locale.
        const double rounded = std::round(sizeMb * 100.0) / 100.0;
        context.shell().messageBox(
            context.GuiStr(QStringLiteral("Deleted ")) + QString::number(done) + u' ' +
                context.GuiStr(QStringLiteral("files, ")) +
                QLocale::system().toString(rounded, 'g', QLocale::FloatingPointShortest) +
                context.GuiStr(QStringLiteral("MB.")),
            context.GuiStr(QStringLiteral("Image Store Deletion")), MessageButtons::Ok,
            MessageIcon::Information);
    }
    progress.unload();
}

void KillFolder(const QString& folder)
{
    // Removes an empty folder only; one that still holds anything stays, and the caller is not
    // told.
    QDir().rmdir(folder);
}

void CreatePath(const QString& path)
{
    // Makes the last level only, so the parent folder must already exist.
    if (!FolderExists(path))
        QDir().mkdir(path);
}

QStringList ReadFromFile(ReportProgramError& reporter, const QString& path, bool dropEmptyLines,
                         FileEncodingCode* encoding, const CodePage& ansi)
{
    const ErrorSite site(QStringLiteral("RTPSInternat"), QStringLiteral("ReadFromFile"),
                         {path, dropEmptyLines ? QStringLiteral("True") : QStringLiteral("False")});
    TextFileLines file = ReadTextFileLines(path, dropEmptyLines, ansi);
    if (encoding)
        *encoding = file.encoding;
    if (!file.read) {
        // Thrown inside Guard so that the error takes the reporter's usual route and control comes
        // back here. The caller then still gets whatever lines the reader returned, and can tell a
        // failure from an empty file only through the reporter.
        Guard(reporter, site, [&] {
            throw ProgramError(FileExists(path) ? PathFileAccessError : FileNotFoundError,
                               QStringLiteral("Cannot read %1: %2")
                                   .arg(QDir::toNativeSeparators(path), file.error));
        });
    }
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(file.lines);
}

namespace {

// "me@example.org": a name, "@", a domain with a dot, no folder and no blank.
bool IsEmailAddress(QStringView text)
{
    const qsizetype at = text.indexOf(u'@');
    // Rejects a missing "@" (-1), one in first place (0) and a second one further on.
    if (at <= 0 || text.lastIndexOf(u'@') != at)
        return false;
    for (const QChar c : text)
        if (c == u'/' || c == u'\\' || c.isSpace())
            return false;
    const QStringView domain = text.mid(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    return dot > 0 && dot < domain.size() - 1;
}

} // namespace

bool IsWebAddressMedia(QStringView reference, QStringView format)
{
    // The format alone is enough here, whatever the reference holds, even nothing.
    if (format.trimmed().compare(u"URL", Qt::CaseInsensitive) == 0)
        return true;
    const QStringView text = reference.trimmed();
    for (const char16_t* scheme : {u"http://", u"https://", u"ftp://", u"mailto:", u"www."})
        if (text.startsWith(QStringView(scheme), Qt::CaseInsensitive))
            return true;
    return IsEmailAddress(text);
}

} // namespace rw
