#include "Batch.h"

#include "editor/LoadDriver.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/ImportOptions.h"
#include "store/ProjectLoader.h"
#include "store/ProjectWriter.h"

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace rw::cli {

MessageResult BatchShell::messageBox(const QString& text, const QString& title,
                                     MessageButtons buttons, MessageIcon)
{
    messages_ << (title.isEmpty() ? text : title + QStringLiteral(": ") + text);
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageResult::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageResult::Abort;
    default:
        return MessageResult::Cancel;
    }
}

QString BatchShell::firstMessage() const
{
    if (messages_.isEmpty())
        return {};
    return messages_.front().simplified();
}

Batch::Batch()
{
    context.setShell(shell);
    // The commands are the editor's: the report engine counts as running inside it.
    context.flags().reportEmbedded = true;
}

void Batch::setProjectFile(const QString& path)
{
    const QFileInfo info(path);
    project.ProjectFile = info.absoluteFilePath();
    project.ProjectFolder = info.absolutePath() + u'/';
    project.ProjectBaseName = info.completeBaseName();
}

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

ImportOptions ReadImportOptions(const QString& optionsPath)
{
    ImportOptions options;
    if (optionsPath.isEmpty()) {
        SetDefaultImportOpts(options);
        return options;
    }
    if (!QFileInfo(optionsPath).isFile())
        throw CommandFailure{
            QStringLiteral("Cannot open the import options file %1: no such file").arg(optionsPath)};
    return LoadImportOptions(optionsPath);
}

void RequireFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw CommandFailure{
            QStringLiteral("Cannot open the GEDCOM file %1: no such file").arg(path)};
}

// The main window as an import sees it: nothing to show, only the status line kept.
class BatchWindow : public LoadWindow {
public:
    void statusError(const QString& text) override { status = text; }
    QString status;
};

} // namespace

void ImportGedcomFile(Batch& batch, const QString& gedcomPath, const QString& optionsPath)
{
    RequireFile(gedcomPath);
    CompanionLists lists;
    BatchWindow window;
    LoadDriver driver(batch.files(), lists, window);
    driver.setImportOptions(ReadImportOptions(optionsPath));
    LoadRequest request;
    request.ReadingGedcom = true;
    request.ImportGedFile = QFileInfo(gedcomPath).absoluteFilePath();
    if (driver.GetFileData(request) != LoadResult::Loaded)
        Fail(batch, window.status == u"Canceled" ? QString() : window.status,
             QStringLiteral("The GEDCOM file %1 was not read.").arg(gedcomPath));
    if (driver.droppedLines().total > 0)
        QTextStream(stderr) << "rwcli import: " << DroppedLinesLine(driver.droppedLines()) << '\n';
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

void ReadGedcomFile(Batch& batch, const QString& gedcomPath, QString& encodingName)
{
    RequireFile(gedcomPath);
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    GedcomReader reader(batch.store, load);
    if (!reader.ReadGEDCOMFile(gedcomPath))
        Fail(batch, reader.refusal(),
             QStringLiteral("The GEDCOM file %1 was not read.").arg(gedcomPath));
    encodingName =
        load.AnselInput ? QStringLiteral("ANSEL") : TextEncodingName(reader.readEncoding());
}

void LoadProjectFile(Batch& batch, const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw CommandFailure{
            QStringLiteral("Cannot open the project file %1: no such file").arg(path)};
    batch.setProjectFile(path);
    batch.context.flags().processActive = true;
    ProjectFiles files = batch.files();
    LoadProject(files);
    if (!batch.context.flags().processActive)
        Fail(batch, {}, QStringLiteral("The project file %1 was not loaded.").arg(path));
    batch.context.flags().processActive = false;
}

void SaveProjectFile(Batch& batch)
{
    batch.project.DataChanged = true;
    ProjectFiles files = batch.files();
    SaveProject(files);
    if (batch.project.DataChanged)
        Fail(batch, {},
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
