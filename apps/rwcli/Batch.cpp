#include "Batch.h"

#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "store/ProjectWriter.h"
#include "weave/LoadDriver.h"
#include "weave/ProjectRecognition.h"
#include "weave/RecordList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTextStream>

namespace rw::cli {

namespace {

QString TextEncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi:
        return QStringLiteral("ANSI");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    }
    return QStringLiteral("ANSI");
}

// The reason a step failed: its own words when it has them, else what the run showed.
[[noreturn]] void Fail(const Batch& batch, const QString& ownWords, const QString& fallback)
{
    QString message = ownWords.simplified();
    if (message.isEmpty())
        message = batch.shell.firstMessage();
    if (message.isEmpty())
        message = fallback;
    throw CommandFailure{message};
}

} // namespace

namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The import options of the file at optionsPath over the defaults; a file with a line whose
// value is bad, or with no option at all, is refused (and left as it is).
ImportOptions ReadImportOptions(const QString& optionsPath)
{
    ImportOptions options;
    SetDefaultImportOpts(options);
    if (optionsPath.isEmpty())
        return options;
    RequireReadableFile(optionsPath, "import options");
    const ImportIniRead read = ReadImportINI(optionsPath, options);
    if (!read.problems.isEmpty())
        throw CommandFailure{QStringLiteral("The import options file %1 is not valid: the line "
                                            "\"%2\" holds no value that option takes")
                                 .arg(Native(optionsPath), read.problems.front().simplified())};
    if (read.keysRead == 0)
        throw CommandFailure{QStringLiteral("The import options file %1 holds no import option "
                                            "(lines such as \"%2=1\")")
                                 .arg(Native(optionsPath), ImportOptionKeys().front())};
    return options;
}

// The main window as an import sees it: nothing to show, only the status line kept.
class BatchWindow : public LoadWindow {
public:
    void statusError(const QString& text) override { status = text; }
    QString status;
};

} // namespace

void RequireWriteTarget(const QString& target, std::initializer_list<ReadFile> inputs)
{
    if (const QString problem = WriteTargetProblem(target, inputs); !problem.isEmpty())
        throw CommandFailure{problem};
}

void ImportGedcomFile(Batch& batch, const QString& gedcomPath, const QString& optionsPath)
{
    RequireReadableFile(gedcomPath, "GEDCOM");
    CompanionLists lists;
    BatchWindow window;
    // The person list is a part of the project file: built as the editor's import builds it, so
    // that the project holds the same bytes whichever program imported it.
    DisplayContext display(batch.store);
    RecordListState recordList;
    batch.hooks.LoadIndiList = [&] { LoadIndiList(display, recordList); };
    const auto unhook = qScopeGuard([&] { batch.hooks.LoadIndiList = nullptr; });
    LoadDriver driver(batch.files(), lists, window);
    driver.setImportOptions(ReadImportOptions(optionsPath));
    LoadRequest request;
    request.ReadingGedcom = true;
    request.ImportGedFile = QFileInfo(gedcomPath).absoluteFilePath();
    if (driver.GetFileData(request) != LoadResult::Loaded) {
        const QString why =
            window.status == u"Canceled" ? batch.shell.firstText() : window.status.simplified();
        throw CommandFailure{
            why.isEmpty()
                ? QStringLiteral("The GEDCOM file %1 was not read.").arg(Native(gedcomPath))
                : Native(gedcomPath) + QStringLiteral(": ") + why};
    }
    QTextStream err(stderr);
    const bool dropped = driver.droppedLines().total > 0;
    for (const QString& notice : EnglishOf(driver.gedcomNotices())) {
        // The lines left out have a shorter line of their own below.
        if (!dropped || !notice.startsWith(u"Lines with unrecognised tags left out:"))
            err << "rwcli import: " << notice.simplified() << '\n';
    }
    if (dropped)
        err << "rwcli import: " << DroppedLinesLine(driver.droppedLines()) << '\n';
}

QString DroppedLinesLine(const DroppedLines& dropped)
{
    const QLocale numbers(QLocale::English);
    QStringList tags;
    for (const auto& [tag, count] : dropped.byTag)
        tags << tag + u' ' + numbers.toString(count);
    return QStringLiteral("dropped %1 lines with unrecognised tags: %2; %3")
        .arg(numbers.toString(dropped.total), tags.join(QStringLiteral(", ")),
             dropped.preserving ? QStringLiteral("nothing above them can keep them")
                                : QStringLiteral("keep them with PUNT=1"));
}

void ReadGedcomFile(Batch& batch, const char* command, const QString& gedcomPath,
                    QString& encodingName)
{
    RequireReadableFile(gedcomPath, "GEDCOM");
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    GedcomReader reader(batch.store, load);
    if (!reader.ReadGEDCOMFile(gedcomPath))
        Fail(batch,
             reader.refusal().isEmpty()
                 ? QString()
                 : Native(gedcomPath) + QStringLiteral(": ") + reader.refusal(),
             QStringLiteral("The GEDCOM file %1 was not read.").arg(gedcomPath));
    // As an import would, a file with no one in it that does not start as GEDCOM is refused.
    if (batch.store.active().IndiRecords.count() == 0 && !HoldsGedcomText(gedcomPath))
        throw CommandFailure{Native(gedcomPath) +
                             QStringLiteral(": No individuals.  Possibly not a valid GEDCOM file")};
    // A file cut short is told on every road, not only by an import.
    if (!load.TrailerSeen)
        QTextStream(stderr) << "rwcli " << command << ": "
                            << MissingTrailerNotice().english().simplified() << '\n';
    encodingName =
        load.AnselInput ? QStringLiteral("ANSEL") : TextEncodingName(reader.readEncoding());
}

void SaveProjectFile(Batch& batch)
{
    batch.project.DataChanged = true;
    ProjectFiles files = batch.files();
    SaveProject(files);
    // The save's own message ("Project was not saved." and why) is the last one shown.
    if (batch.project.DataChanged)
        Fail(batch, batch.shell.lastText(),
             QStringLiteral("The project file %1 was not saved.").arg(batch.project.ProjectFile));
}

qint16 ProjectEncodingNamed(const QString& name)
{
    const QString key = name.toLower();
    if (key == u"ansi")
        return 0;
    if (key == u"utf8" || key == u"utf-8")
        return 2;
    if (key == u"utf16" || key == u"utf-16" || key == u"unicode")
        return 3;
    throw CommandFailure{
        QStringLiteral("Unknown encoding \"%1\": use ansi, utf8 or utf16").arg(name)};
}

QString ProjectEncodingName(qint16 encoding)
{
    switch (encoding) {
    case 2:
        return QStringLiteral("UTF-8");
    case 3:
        return QStringLiteral("UTF-16LE");
    default:
        return QStringLiteral("ANSI");
    }
}

} // namespace rw::cli
