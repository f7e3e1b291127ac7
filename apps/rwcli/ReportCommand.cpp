// report: a whole report run with no window. The model is loaded as the report program loads
// it, the population analysed around the subject, and the sections of the section list written
// into the output folder; the paths of the files written are printed, one a line. Progress goes
// to standard error, as a line that updates on a terminal, once the run has taken a second.
#include "Batch.h"

#include "core/DataFolders.h"
#include "core/RunContext.h"
#include "output/printer/PrinterTarget.h"
#include "report/indexes/DescriptorFiles.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportSettingsFile.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace rw::cli {

namespace {

const char ReportUsage[] =
    "report IN.ged|PROJECT.rtwv --subject ID --out DIR [--format text|printer|pdf|html|docx] "
    "[--language NAME] [--options FILE]";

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

ReportFormat FormatNamed(const QString& name)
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
    throw CommandFailure{QStringLiteral("Unknown report format \"%1\": use text, printer, pdf, "
                                        "html or docx")
                             .arg(name)};
}

// The report language by its name ("English (US)", "German" ...), loaded into phrases.
void LoadLanguage(Batch& batch, const QString& name, const QString& commonFolder,
                  ReportPhrases& phrases)
{
    phrases.setReportLanguage(name.isEmpty() ? EnglishUSLanguage : name);
    const ReportLanguageSpec* spec = nullptr;
    for (const ReportLanguageSpec* candidate : ReportLanguagesInListOrder())
        if (phrases.reportLanguage() == QLatin1String(candidate->name))
            spec = candidate;
    if (!spec)
        throw CommandFailure{
            QStringLiteral("No report language is called \"%1\"").arg(phrases.reportLanguage())};
    if (!QFileInfo(ReportLanguageFilePath(commonFolder, *spec)).isFile())
        throw CommandFailure{
            QStringLiteral("The report language \"%1\" is not installed: %2 "
                           "is missing")
                .arg(phrases.reportLanguage(), ReportLanguageFilePath(commonFolder, *spec))};
    LanguageLoadServices services;
    services.commonFolder = commonFolder;
    services.text = &batch.context.textLookup();
    services.notice = [](const QString& text) { QTextStream(stderr) << text.simplified() << '\n'; };
    LanguageLoader loader(batch.context.errorReporter(), services);
    loader.LoadLangTexts(phrases);
}

QString WritableFolder(const QString& path)
{
    if (path.isEmpty())
        throw CommandFailure{QStringLiteral("No output folder given: ") +
                             QLatin1String(ReportUsage)};
    QDir dir(path);
    if (!dir.exists() && !QDir().mkpath(path))
        throw CommandFailure{QStringLiteral("Cannot make the output folder %1").arg(path)};
    if (!QFileInfo(dir.absolutePath()).isWritable())
        throw CommandFailure{QStringLiteral("Cannot write into the output folder %1").arg(path)};
    return dir.absolutePath();
}

} // namespace

ReportOptions ReadReportOptions(const Batch& batch, const QString& path, bool refuseProblems)
{
    ReportSettingsContext settings;
    settings.text = &batch.context.textLookup();
    QStringList warnings; // told once the file is known to read
    settings.warn = [&warnings](const QString& message) { warnings << message; };
    ReportOptions options;
    SetDefaultOpts(options, settings);
    if (!path.isEmpty()) {
        RequireReadableFile(path, "report options");
        const ReportSettingsRead read = ReadRTPSini(path, options, settings);
        if (refuseProblems && !read.problems.isEmpty())
            throw CommandFailure{QStringLiteral("The report options file %1 does not read: %2")
                                     .arg(path, read.problems.front())};
    }
    for (const QString& warning : warnings)
        QTextStream(stderr) << warning << '\n';
    return options;
}

QString SubjectOption(const Arguments& parsed, const QString& usage)
{
    QString subject = parsed.option(QStringLiteral("subject"));
    if (subject.size() > 2 && subject.startsWith(u'@') && subject.endsWith(u'@'))
        subject = subject.mid(1, subject.size() - 2);
    if (subject.isEmpty())
        throw CommandFailure{QStringLiteral("No subject given: ") + usage};
    return subject;
}

void AnalyseAroundSubject(Batch& batch, ReportModel& model, const ReportOptions& options,
                          const QString& file, const QString& subject, Population& population)
{
    // A report run falls back to the first person; a batch run names the mistake instead.
    if (FindSubject(model, subject) == 0)
        throw CommandFailure{
            QStringLiteral("No individual has the identifier %1 in %2").arg(subject, file)};
    PopulationAnalysis analysis(model, options, batch.context, population);
    if (!analysis.Run(subject))
        throw CommandFailure{batch.shell.firstMessage().isEmpty()
                                 ? QStringLiteral("The analysis was cancelled.")
                                 : batch.shell.firstMessage()};
}

qint32 FindSubject(const ReportModel& model, const QString& id)
{
    QString key = id;
    if (key.size() > 2 && key.startsWith(u'@') && key.endsWith(u'@'))
        key = key.mid(1, key.size() - 2);
    for (qint32 row = 1; row <= model.ReportIndis.count(); ++row)
        if (model.ReportIndis[row].IndiId.view() == key)
            return row;
    return 0;
}

ReportRunRequest ReportRequestFrom(const DataFolders& folders, const QString& reportLanguage)
{
    ReportRunRequest request;
    request.sectionFile = QDir(folders.IniPath()).filePath(QStringLiteral("rtps.sec"));
    request.defaultSectionSet =
        QDir(folders.RTPSUserFolder).filePath(QStringLiteral("Custom Sections/custom.con"));
    request.customFolder = QDir(folders.RTPSUserFolder).filePath(QStringLiteral("Custom Sections"));
    request.introTemplate = IntroTemplatePath(GetIntroFilename(reportLanguage, false),
                                              folders.CustomFilesFolder, folders.RTPSCommonFolder);
    request.volumeFootFile = QDir(folders.CustomFilesFolder).filePath(QStringLiteral("volume.txt"));
    request.htmlTemplatesFolder =
        QDir(folders.RTPSCommonFolder).filePath(QStringLiteral("HTML Templates"));
    request.customFilesFolder = folders.CustomFilesFolder;
    request.noPictureFile = QDir(folders.RTPSCommonFolder).filePath(QStringLiteral("nopic.jpg"));
    return request;
}

int RunReport(const QStringList& args)
{
    const QString usage = QLatin1String(ReportUsage);
    const Arguments parsed =
        ParseArguments(args,
                       {QStringLiteral("subject"), QStringLiteral("out"), QStringLiteral("format"),
                        QStringLiteral("language"), QStringLiteral("options")},
                       1, usage);
    const QString subject = SubjectOption(parsed, usage);
    const ReportFormat format = FormatNamed(parsed.option(QStringLiteral("format")));
    if (parsed.options.contains(QStringLiteral("language")) &&
        parsed.option(QStringLiteral("language")).trimmed().isEmpty())
        throw CommandFailure{QStringLiteral("No report language given after --language: ") + usage};
    if (format == ReportFormat::PrinterPdf &&
        !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw CommandFailure{QStringLiteral("Printing needs the graphical libraries, which this "
                                            "program was started without")};

    Batch batch;
    const DataFolders folders = ReportDataFolders();
    ReportOptions options =
        ReadReportOptions(batch, parsed.option(QStringLiteral("options")), true);
    // The file reported is the data file whose folder holds the pictures it names.
    options.CurrentGedFile = QFileInfo(parsed.positional[0]).absoluteFilePath();
    // The index choices that the descriptor files of the custom-files folder cannot serve.
    ApplyDescPresence(CheckDescsExist(folders.CustomFilesFolder), options);
    // A PDF keeps the options' choice of links ("OUTP" 1, "PDF File with hyperlinks"), the
    // HTML folder its choice of frames ("OUTP" 5).
    if (format == ReportFormat::Text)
        options.OutputFormat = 6;
    else if (format == ReportFormat::Pdf)
        options.OutputFormat = options.OutputFormat == 1 ? 1 : 0;
    else if (format == ReportFormat::Html)
        options.OutputFormat = options.OutputFormat == 5 ? 5 : 4;
    else if (format == ReportFormat::Docx)
        options.OutputFormat = 2;
    else
        options.OutputFormat = 3;
    ReportPhrases phrases;
    LoadLanguage(batch,
                 parsed.option(QStringLiteral("language")).isEmpty()
                     ? options.ReportLanguage
                     : parsed.option(QStringLiteral("language")),
                 folders.RTPSCommonFolder, phrases);
    const QString outFolder = WritableFolder(parsed.option(QStringLiteral("out")));

    TerminalProgress progress;
    progress.show(QStringLiteral("Loading report data..."), 0, 0);
    auto modelHolder = std::make_unique<ReportModel>();
    ReportModel& model = *modelHolder;
    const LoadOutcome loaded =
        LoadReportModel(batch, parsed.positional[0], LoaderOptions(options), model);
    // What the load left out (a picture that cannot be found ...) is told as the run's warnings
    // are; a model restored from the cache was told when the file was first loaded.
    for (const QString& line : loaded.log)
        QTextStream(stderr) << line.simplified() << '\n';
    ThrowUnlessLoaded(loaded);
    progress.show(QStringLiteral("Analysing the population..."), 0, 0);
    auto populationHolder = std::make_unique<Population>();
    Population& population = *populationHolder;
    AnalyseAroundSubject(batch, model, options, parsed.positional[0], subject, population);

    ReportRunRequest request = ReportRequestFrom(folders, phrases.reportLanguage());
    request.format = format;
    request.outputFolder = outFolder;
    request.makePrinterTarget = [](const QString& path) -> std::unique_ptr<OutputTarget> {
        PrinterChoice choice;
        choice.outputFile = path;
        return std::make_unique<PrinterTarget>(choice);
    };
    ReportRunHooks hooks;
    hooks.progress = [&progress](const QString& caption, qint64 done, qint64 total) {
        progress.show(caption, done, total);
    };
    const ReportRunOutcome outcome =
        DoReport(batch.context, model, population, options, phrases, request, hooks);
    for (const QString& warning : outcome.warnings)
        QTextStream(stderr) << warning.simplified() << '\n';
    if (!outcome.ok) // the outcome tells why in one line; the reporter's text is for a window
        throw CommandFailure{outcome.error.isEmpty() ? batch.shell.firstText() : outcome.error};
    QTextStream out(stdout);
    for (const QString& file : outcome.files)
        out << QDir::toNativeSeparators(file) << '\n';
    LeaveToProcessEnd(std::move(populationHolder));
    LeaveToProcessEnd(std::move(modelHolder));
    return 0;
}

} // namespace rw::cli
