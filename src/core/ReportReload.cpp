#include "core/ReportReload.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "platform/Process.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace rw {
namespace {

ErrorSite RoutineSite(const char* procedure)
{
    return ErrorSite(QStringLiteral("RTPSRoutineLib"), QString::fromLatin1(procedure));
}

// Fills the field codes of one command-line word: %f %F %u %U become the file, %% a percent
// sign, and the codes that do not apply here are dropped. False when the word was nothing but
// a dropped code.
bool FillFieldCodes(QString& word, const QString& file, bool& fileUsed)
{
    static const QString fileCodes = QStringLiteral("fFuU");
    QString filled;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
            filled += word[i];
            continue;
        }
        const QChar code = word[++i];
        if (code == QLatin1Char('%')) {
            filled += code;
        } else if (fileCodes.contains(code)) {
            filled += file;
            fileUsed = true;
        }
    }
    const bool keep = !filled.isEmpty() || word.isEmpty();
    word = filled;
    return keep;
}

EditorCommand CommandFromLine(const QString& commandLine, const QString& file)
{
    QStringList words = QProcess::splitCommand(commandLine);
    EditorCommand command;
    if (words.isEmpty())
        return command;
    command.program = words.takeFirst();
    bool fileUsed = false;
    for (QString& word : words)
        if (FillFieldCodes(word, file, fileUsed))
            command.arguments << word;
    if (!fileUsed)
        command.arguments << file;
    return command;
}

struct DesktopEntry {
    QString exec;
    bool terminal = false;
};

// The keys of a .desktop file's main group that say how to start its program.
DesktopEntry ReadDesktopEntry(const QString& text)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(QLatin1String("Exec="))) {
            entry.exec = line.mid(5);
        } else if (inMainGroup && line.startsWith(QLatin1String("Terminal="))) {
            entry.terminal = line.mid(9).trimmed() == QLatin1String("true");
        }
    }
    return entry;
}

// The Exec value of the desktop's default application for plain text, when that application
// opens its own window.
QString DefaultTextEditorExec()
{
    ProcessOptions quick;
    quick.timeoutMs = 5000;
    const ProcessResult query = RunProcess(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")}, quick);
    const QString desktopId = QString::fromUtf8(query.standardOutput).trimmed();
    if (!query.succeeded() || desktopId.isEmpty() || desktopId.contains(QLatin1Char('/')))
        return {};
    const QString entryPath =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (entryPath.isEmpty())
        return {};
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const DesktopEntry fields = ReadDesktopEntry(QString::fromUtf8(entry.readAll()));
    return fields.terminal ? QString() : fields.exec;
}

} // namespace

EditorCommand DesktopExecCommand(const QString& exec, const QString& file)
{
    return CommandFromLine(exec, file);
}

EditorCommand TextEditorCommand(const QString& configured, const QString& file)
{
    if (!configured.trimmed().isEmpty())
        return CommandFromLine(configured, file);
    const QString exec = DefaultTextEditorExec();
    if (!exec.isEmpty()) {
        EditorCommand command = DesktopExecCommand(exec, file);
        if (!FindProgram(command.program).isEmpty())
            return command;
    }
    return {QStringLiteral("xdg-open"), {file}};
}

void CheckEditChange(RunContext& context, ReportReloadHost& host)
{
    Guard(context.errorReporter(), RoutineSite("CheckEditChange"), [&] {
        const bool changed = host.keepReportCache()
                                 ? !host.canRecover()
                                 : host.readGedFileTime() != host.loadedGedFileTime();
        if (!changed)
            return;
        const MessageResult answer =
            context.shell().messageBox(context.GuiStr(QStringLiteral("Re-import GEDCOM data?")),
                                       context.GuiStr(QStringLiteral("GEDCOM file has changed")),
                                       MessageButtons::YesNo, MessageIcon::Question);
        if (answer == MessageResult::Yes)
            DoReload(context, host);
    });
}

void DoReload(RunContext& context, ReportReloadHost& host)
{
    Guard(context.errorReporter(), RoutineSite("DoReload"), [&] {
        KillFile(context, host.recoveryFileName());
        host.setDataLoaded(false);
        host.setSubjectChosen(false);
        host.enableRTPSLoad(false);
        host.enableRTPSAnalyze(false);
        host.enableRTPSCreate(false);
        host.checkNextActions();
    });
}

void DoWordPadEdit(RunContext& context, ReportReloadHost& host)
{
    Guard(context.errorReporter(),
          ErrorSite(QStringLiteral("RTPSSystem"), QStringLiteral("DoWordPadEdit")), [&] {
              // However it ends, the notice closes and the report window is usable again.
              struct Restore {
                  ReportReloadHost& host;
                  bool noticeOpen = false;
                  bool windowDisabled = false;
                  ~Restore()
                  {
                      try {
                          if (noticeOpen)
                              host.closeWaitingNotice();
                          if (windowDisabled)
                              host.setReportWindowEnabled(true);
                      } catch (...) {
                      }
                  }
              } restore{host};

              const EditorCommand editor =
                  TextEditorCommand(host.textEditorSetting(), host.currentGedFile());
              host.showWaitingNotice(
                  context.GuiStr(QStringLiteral("Waiting for the text editor to exit.")),
                  context.GuiStr(QStringLiteral("Waiting")) + QStringLiteral("..."));
              restore.noticeOpen = true;
              host.setReportWindowEnabled(false);
              restore.windowDisabled = true;
              context.shell().runPendingEvents();

              // The user edits for as long as needed; the windows keep repainting meanwhile.
              // An editor that cannot be started ends the wait at once.
              host.runAndWait(editor.program, editor.arguments);

              host.closeWaitingNotice();
              restore.noticeOpen = false;
              CheckEditChange(context, host);
          });
}

} // namespace rw
