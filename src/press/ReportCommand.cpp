// report: a whole report run with no window. The model is loaded as the report program loads
// it, the population analysed around the subject, and the sections of the section list written
// into the output folder; the paths of the files written are printed, one a line. Progress goes
// to standard error, as a line that updates on a terminal, once the run has taken a second.
#include "press/ReportCommand.h"

#include "press/CommandArguments.h"
#include "press/ReportJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace rw {

namespace {

// The progress of a long run: nothing in its first second, then on a terminal one line that
// is rewritten, elsewhere a line per caption.
class TerminalProgress {
public:
    TerminalProgress() : terminal_(isatty(fileno(stderr)) != 0) { clock_.start(); }
    ~TerminalProgress()
    {
        if (shown_ && terminal_)
            std::fputs("\n", stderr);
    }

    void show(const QString& caption, qint64 done, qint64 total)
    {
        if (!caption.isEmpty())
            caption_ = caption;
        if (clock_.elapsed() < 1000)
            return;
        // Called for every person: what would draw the same line again returns before any text
        // is made.
        const qint64 percent = total > 0 ? qMin<qint64>(100, done * 100 / total) : -1;
        if (caption.isEmpty() && caption_ == drawnCaption_ &&
            (percent == drawnPercent_ || (!terminal_ && (percent < 0) == (drawnPercent_ < 0))))
            return;
        QString line = caption_;
        if (percent >= 0)
            line += QStringLiteral(" %1%").arg(percent);
        if (line == last_ ||
            (terminal_ && lastDraw_.isValid() && lastDraw_.elapsed() < 100 && caption.isEmpty()))
            return;
        if (!terminal_ && line.section(u' ', 0, -2) == last_.section(u' ', 0, -2) &&
            caption.isEmpty())
            return; // a percentage alone is not worth a line in a log
        last_ = line;
        drawnCaption_ = caption_;
        drawnPercent_ = percent;
        lastDraw_.start();
        shown_ = true;
        const QByteArray bytes = line.toLocal8Bit();
        if (terminal_)
            std::fprintf(stderr, "\r%-79s", bytes.constData());
        else
            std::fprintf(stderr, "%s\n", bytes.constData());
        std::fflush(stderr);
    }

private:
    bool terminal_;
    bool shown_ = false;
    QElapsedTimer clock_;
    QElapsedTimer lastDraw_;
    QString caption_;
    QString last_;
    QString drawnCaption_; // the caption and percentage of last_
    qint64 drawnPercent_ = -1;
};

} // namespace

const char ReportUsage[] =
    "report IN.ged|PROJECT.rtwv --subject ID --out DIR [--format text|printer|pdf|html|docx] "
    "[--language NAME] [--options FILE]";

ReportFormat ReportFormatNamed(const QString& name)
{
    if (name.isEmpty() || name == u"text")
        return ReportFormat::Text;
    if (name == u"printer")
        return ReportFormat::PrinterPdf;
    if (name == u"pdf")
        return ReportFormat::Pdf;
    if (name == u"html")
        return ReportFormat::Html;
    if (name == u"docx")
        return ReportFormat::Docx;
    throw SessionFailure{QStringLiteral("Unknown report format \"%1\": use text, printer, pdf, "
                                        "html or docx")
                             .arg(name)};
}

Arguments ParseReportArguments(const QStringList& args)
{
    return ParseArguments(args,
                          {QStringLiteral("subject"), QStringLiteral("out"),
                           QStringLiteral("format"), QStringLiteral("language"),
                           QStringLiteral("options")},
                          1, QLatin1String(ReportUsage));
}

int RunReportCommand(const QStringList& args, const PrinterTargetMaker& makePrinterTarget)
{
    const QString usage = QLatin1String(ReportUsage);
    const Arguments parsed = ParseReportArguments(args);
    const QString subject = SubjectOption(parsed, usage);
    const ReportFormat format = ReportFormatNamed(parsed.option(QStringLiteral("format")));
    if (parsed.options.contains(QStringLiteral("language")) &&
        parsed.option(QStringLiteral("language")).trimmed().isEmpty())
        throw SessionFailure{QStringLiteral("No report language given after --language: ") + usage};
    if (format == ReportFormat::PrinterPdf &&
        (!makePrinterTarget || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())))
        throw SessionFailure{QStringLiteral("Printing needs the graphical libraries, which this "
                                            "program was started without")};

    ReportSession session;
    session.useOptions(parsed.option(QStringLiteral("options")), true);
    session.admitSubject(subject);
    session.chooseFormat(format);
    session.loadLanguage(parsed.option(QStringLiteral("language")));
    ReportOutput output;
    output.format = format;
    output.folder = parsed.option(QStringLiteral("out"));
    if (output.folder.isEmpty())
        throw SessionFailure{QStringLiteral("No output folder given: ") + usage};
    output.makePrinterTarget = makePrinterTarget;
    output.endsTheProcess = true;

    TerminalProgress progress;
    ReportJobCallbacks callbacks;
    callbacks.job.progress = [&progress](const QString& caption, qint64 done, qint64 total) {
        progress.show(caption, done, total);
    };
    callbacks.notice = [](const QString& line) { QTextStream(stderr) << line << '\n'; };
    ReportJob job(session, {parsed.positional[0], subject, output}, callbacks);
    const ReportJobOutcome outcome = job.run();
    if (!outcome.ok)
        throw SessionFailure{outcome.error};
    QTextStream out(stdout);
    for (const QString& file : outcome.files)
        out << QDir::toNativeSeparators(file) << '\n';
    session.leaveToProcessEnd();
    return 0;
}

} // namespace rw
