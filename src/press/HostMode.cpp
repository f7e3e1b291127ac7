/*
 * Reads a host's command line, runs one report without a window and tells the host the outcome
 * through registry values and an exit status. RunHostMode builds a HostRun, whose run checks the
 * key text, takes Result through HostExchange::start and then calls report for the work itself.
 * Failures inside report leave it as exceptions: fail and cannotStart tell the host first and then
 * throw a HostRunEnd with the exit status, while a SessionFailure is passed on to fail by run.
 * Status "0" is written only after report has returned normally.
 */
#include "press/HostMode.h"

#include "core/RunContext.h"
#include "core/WriteTarget.h"
#include "platform/Registry.h"
#include "platform/RegistryFamily.h"
#include "press/ReportJob.h"
#include "press/ReportSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace rw {

namespace {

const QString ExchangeSection = QStringLiteral("RTPS_BNQ");

bool Enclosed(const QString& text, QChar open, QChar close)
{
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

} // namespace

StartArguments ParseStartArguments(const QStringList& words)
{
    StartArguments parsed;
    QStringList rest;
    for (const QString& word : words) {
        if (word == u"/BNQD") {
            parsed.hostMode = true;
            parsed.keywordsSwitch = true;
        } else if (word == u"/BNQ") {
            parsed.hostMode = true;
        } else if (word.startsWith(u"-K")) {
            // "-Kt1" gives the key "t1". When several "-K" or "{...}" words are given, the last
            // one counts.
            parsed.hasHostKey = true;
            parsed.hostKey = word.mid(2);
        } else if (Enclosed(word, u'{', u'}')) {
            parsed.hasSubject = true;
            parsed.subject = word.mid(1, word.size() - 2);
        } else {
            rest << word;
        }
    }
    // A caller that split an unquoted path at its blanks gets it back whole.
    QString path = rest.join(u' ');
    // The quotes are taken off after the joining, so a pair whose halves stood in different words
    // is recognised as well.
    if (Enclosed(path, u'"', u'"'))
        path = path.mid(1, path.size() - 2);
    parsed.gedcomPath = path;
    return parsed;
}

QString HostKeyProblem(const QString& key)
{
    for (const QChar c : key) {
        // HostExchangeSection puts a backslash between the section and the key, so a key with a
        // backslash of its own would name a deeper group.
        if (c == u'/' || c == u'\\' || c == u']')
            return QStringLiteral("The key text \"%1\" holds \"%2\", which cannot stand in the "
                                  "name of a group of the registry store")
                .arg(key, c);
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("The key text holds a control character");
    }
    return {};
}

QString HostExchangeSection(const StartArguments& arguments)
{
    // Goes by the text and not by hasHostKey: a bare "-K" uses the same section as no "-K" at all.
    return arguments.hostKey.isEmpty() ? ExchangeSection
                                       : ExchangeSection + u'\\' + arguments.hostKey;
}

HostExchange::HostExchange(Registry& store, QString section)
    : store_(store), section_(std::move(section))
{
}

QString HostExchange::errorString() const
{
    return store_.errorString();
}

bool HostExchange::write(const QString& name, const QString& value)
{
    return RegistryFamily::RTPS(store_).RegistryWrite(section_, name, value);
}

QString HostExchange::start(const QString& programFolder, bool* ok)
{
    RegistryFamily family = RegistryFamily::RTPS(store_);
    // Result has to be read before the loop below deletes it; from then on the returned text is
    // the only copy.
    const QString result = family.IniReadString(section_, QStringLiteral("Result"), {});
    // The chain stops at the first failure: the remaining values are then neither written nor
    // deleted, and ok becomes false. Result is returned all the same.
    bool written = write(QStringLiteral("BuildNumber"), QString::number(ProgramBuild)) &&
                   write(QStringLiteral("VersionNumber"), QString::number(ProgramVersion)) &&
                   write(QStringLiteral("RunPath"), QDir::toNativeSeparators(programFolder)) &&
                   write(QStringLiteral("ProcessSeq"), QStringLiteral("0"));
    // The Status of an earlier run goes too: the host must never read it as this run's.
    for (const char* name :
         {"ProcessText", "Result", "ErrorCode", "ErrorDesc", "ErrorLoc", "ErrorLine", "Status"})
        written = written && family.RegistryDeleteValue(section_, QLatin1String(name));
    if (ok)
        *ok = written;
    return result;
}

bool HostExchange::finished()
{
    return write(QStringLiteral("Status"), QStringLiteral("0"));
}

bool HostExchange::cannotStart(const QString& result)
{
    // Status is written before Result and its success kept aside, so that writing Result back is
    // tried even when Status failed. True means that both succeeded.
    const bool status = write(QStringLiteral("Status"), QStringLiteral("-2"));
    // An empty Result is deleted already; the registry layer writes no blank value.
    return (result.trimmed().isEmpty() || write(QStringLiteral("Result"), result)) && status;
}

bool HostExchange::failed(const QString& why)
{
    // The reason first, so that a host that sees the Status finds it.
    const bool described = write(QStringLiteral("ErrorDesc"), why);
    // The write stands to the left of the &&, so the host gets its Status even when the
    // description could not be stored.
    return write(QStringLiteral("Status"), QStringLiteral("-1")) && described;
}

bool HostExchange::stopped()
{
    return write(QStringLiteral("Status"), QStringLiteral("-3"));
}

// The checks run from the general to the particular and the first problem found is the one told. A
// relative path is taken from the current folder.
QString PdfPathProblem(const QString& path)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("The host left no path for the PDF file (the value Result)");
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("The folder %1 does not exist")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    if (file.isDir())
        return QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(path));
    if (file.exists() && !file.isWritable())
        return QStringLiteral("%1 cannot be replaced").arg(QDir::toNativeSeparators(path));
    // The file is written beside its final name and then put in its place.
    if (!folder.isWritable())
        return QStringLiteral("The folder %1 cannot be written into")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    return {};
}

namespace {

// Whether a write failed for want of room: a full disk or a used-up quota.
bool NoRoomLeft(int systemError)
{
    // A lostWrite of 0, meaning that no write was refused, matches neither value.
    return systemError == ENOSPC || systemError == EDQUOT;
}

// A run whose failure has been told to the host and on standard error.
struct HostRunEnd {
    HostExit exit;
};

class HostRun {
public:
    // Dereferences setup.store, which therefore must not be null. The setup is held by reference
    // and has to outlive this object.
    explicit HostRun(const HostRunSetup& setup)
        : setup_(setup), exchange_(*setup.store, HostExchangeSection(setup.arguments))
    {
    }

    HostExit run();

private:
    void log(const QString& line) const
    {
        if (setup_.log)
            setup_.log(line);
    }
    bool stopRequested() const { return setup_.stop && setup_.stop->cancelled(); }
    // Logs before it touches the exchange, so the reason reaches the log even when the store
    // cannot be written. It ends the run from any depth of report by throwing.
    [[noreturn]] void fail(const QString& why)
    {
        log(why);
        if (!exchange_.failed(why))
            log(QStringLiteral("The exchange values could not be written: ") +
                exchange_.errorString());
        throw HostRunEnd{HostExit::Failed};
    }
    [[noreturn]] void cannotStart(const QString& why)
    {
        log(why);
        // Gives the host back the path that start deleted from the store.
        exchange_.cannotStart(result_);
        throw HostRunEnd{HostExit::CannotStart};
    }
    void report();
    void putInPlace(const QStringList& files);

    const HostRunSetup& setup_;
    HostExchange exchange_;
    QString result_; // as the host left it
};

HostExit HostRun::run()
{
    const StartArguments& arguments = setup_.arguments;
    if (const QString why = HostKeyProblem(arguments.hostKey); !why.isEmpty()) {
        // Comes before start, because the key is part of the section name: with a bad key no
        // exchange value is read, written or deleted.
        log(why);
        return HostExit::BadCommand;
    }
    bool started = false;
    result_ = exchange_.start(setup_.programFolder, &started);
    if (!started) {
        log(QStringLiteral("The exchange values cannot be written: ") + exchange_.errorString());
        return HostExit::NoExchange;
    }
    try {
        report();
    } catch (const HostRunEnd& end) {
        return end.exit;
    } catch (const SessionFailure& failure) {
        // fail throws a HostRunEnd, and an exception thrown inside a handler is not caught by the
        // other handlers of the same try. Without this inner try it would leave run and no exit
        // status would be returned.
        try {
            fail(failure.message);
        } catch (const HostRunEnd& end) {
            return end.exit;
        }
    }
    if (!exchange_.finished()) {
        log(QStringLiteral("The exchange values could not be written: ") + exchange_.errorString());
        return HostExit::NoExchange;
    }
    return HostExit::Done;
}

void HostRun::report()
{
    const StartArguments& arguments = setup_.arguments;
    // The second check runs only when the first found nothing, and why holds the reason of
    // whichever failed. Both come before the GEDCOM path is looked at, so an unusable Result ends
    // as "-2" even when no GEDCOM file was named.
    if (QString why = PdfPathProblem(result_);
        !why.isEmpty() ||
        !(why = WriteTargetProblem(result_, {{arguments.gedcomPath, "GEDCOM file"}})).isEmpty())
        cannotStart(QStringLiteral("The PDF file cannot be written: ") + why);
    if (arguments.gedcomPath.isEmpty())
        fail(QStringLiteral("No GEDCOM file was named on the command line"));

    ReportSession session;
    session.enterHostMode(setup_.programFolder);
    session.useOptions(session.hostSettingsFile());
    // The options must be loaded by now, since without a "{...}" word the subject comes from them.
    const QString subject =
        arguments.hasSubject ? arguments.subject : session.options().SubjectIndiId;
    // An empty "{}" counts as a subject given on the command line, so it ends here instead of
    // falling back to the settings.
    if (subject.trimmed().isEmpty())
        fail(QStringLiteral("No subject was named on the command line or in the settings"));
    if (arguments.hasSubject)
        session.admitSubject(subject);
    session.loadLanguage();

    const QFileInfo target(result_);
    ReportOutput output;
    output.format = ReportFormat::Pdf;
    output.folder = target.absolutePath();
    // "tree.pdf" gives the base name "tree". "tree.out" is kept whole, is written as
    // "tree.out.pdf" and gets its wanted name in putInPlace.
    output.baseName = target.suffix().compare(u"pdf", Qt::CaseInsensitive) == 0
                          ? target.completeBaseName()
                          : target.fileName();
    ReportJobCallbacks callbacks;
    callbacks.job.cancel = setup_.stop;
    callbacks.notice = [this](const QString& line) { log(line); };
    ReportJob job(session, {arguments.gedcomPath, subject, output}, callbacks);
    const ReportJobOutcome outcome = job.run();
    // Asked before outcome.ok, so a run with a stop request is told as stopped even if the job had
    // already finished or failed.
    if (outcome.cancelled || stopRequested()) {
        log(QStringLiteral("The report was stopped."));
        exchange_.stopped();
        throw HostRunEnd{HostExit::Stopped};
    }
    if (!outcome.ok) {
        // The file may have become unwritable since the start, or was never so (a read-only
        // file system shows only when written).
        if (const QString why = PdfPathProblem(result_); !why.isEmpty())
            cannotStart(QStringLiteral("The PDF file cannot be written: ") + why);
        // A file that could not be opened, or a write of it that the system refused (a disk
        // that filled up on the way, say): the host hears that the PDF cannot be written, not
        // that the report failed.
        if (!outcome.unopenedFile.isEmpty() || outcome.lostWrite != 0)
            cannotStart(
                QStringLiteral("The PDF file cannot be written: ") +
                (NoRoomLeft(outcome.lostWrite) ? QStringLiteral("the disk is full. ") : QString()) +
                outcome.error);
        // What remains is a failure of the report itself; the host always gets some text, even
        // when the job left none.
        fail(outcome.error.isEmpty() ? QStringLiteral("The report was not written")
                                     : outcome.error);
    }
    // Still part of report, so a failed renaming ends as Status "-1" before "0" can be written.
    putInPlace(outcome.files);
    session.leaveToProcessEnd();
}

// The writer names a file "<name>.pdf": a Result with another ending gets the file renamed.
void HostRun::putInPlace(const QStringList& files)
{
    const QString wanted = QFileInfo(result_).absoluteFilePath();
    // Only a single file can take the name in Result; a report of several files keeps the names
    // the writer gave them.
    if (files.size() != 1 || QFileInfo(files.front()).absoluteFilePath() == wanted)
        return;
    // QFile::rename does not overwrite an existing file, so an older one must go first. If it
    // cannot be removed, the renaming fails and is reported below.
    QFile::remove(wanted);
    if (!QFile::rename(files.front(), wanted))
        fail(QStringLiteral("The report %1 could not be renamed to %2")
                 .arg(QDir::toNativeSeparators(files.front()), QDir::toNativeSeparators(wanted)));
}

} // namespace

HostExit RunHostMode(const HostRunSetup& setup)
{
    return HostRun(setup).run();
}

} // namespace rw
