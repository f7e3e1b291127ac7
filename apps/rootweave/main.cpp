// Rootweave: the editor of a family-history project.
#include "EmbeddedReport.h"
#include "core/DataFolders.h"
#include "core/ErrorReporter.h"
#include "core/ProgramOptions.h"
#include "core/RunContext.h"
#include "gedcom/charset/Locale.h"
#include "media/MapSession.h"
#include "platform/HelpPages.h"
#include "platform/Registry.h"
#include "press/ReportSession.h"
#include "report/model/ReportModel.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/EmailerWindow.h"
#include "ui/base/Form.h"
#include "ui/base/SignalCalls.h"
#include "ui/base/WidgetShell.h"
#include "ui/base/X11Frames.h"
#include "ui/weave/base/EditorLanguage.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/main/CheckCommands.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MainMenus.h"
#include "ui/weave/main/MediaCommands.h"
#include "ui/weave/main/PersonDialogOpeners.h"
#include "ui/weave/main/PreferencesCommands.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "weave/EditorContext.h"
#include "weave/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <csignal>

namespace {

// The desktop session's end: the unsaved-changes question when the session lets us ask (Cancel
// cancels the log-out), else the unsaved work goes to the recovery copy.
void AskAtSessionEnd(rw::WeaveMainWindow& window)
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager& manager) {
                         if (!manager.allowsInteraction()) {
                             window.saveRecoveryCopy();
                             return;
                         }
                         if (!window.confirmDiscard())
                             manager.cancel();
                         manager.release();
                     });
}

} // namespace

int main(int argc, char** argv)
{
    // Text in the ANSI code page is read and written in the one of the user's locale.
    rw::AdoptSystemLocale();
    const rw::ProgramText text{"Rootweave", "rootweave", "[PROJECT.rtwv | FILE.ged]",
                               "The editor of a family-history project; it needs a display."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
    rw::KeepPlacesWhileFraming(app);
    QApplication::setApplicationName("Rootweave");
    try {
        rw::RunContext run;
        rw::Registry registry;
        rw::EditorContext editor(run, registry);
        rw::RunEditorStartUp(editor, QCoreApplication::applicationDirPath(),
                             QCoreApplication::arguments().mid(1));

        rw::FormRegistry forms;
        rw::WidgetShell shell(forms);
        run.setShell(shell);
        rw::DataFolders reportFolders;
        rw::SetRTPSFileLocations(reportFolders, editor.start.RTPSFolders);
        // The window is built in the interface language, then re-labelled from its layout texts.
        rw::EditorLanguage language(editor, forms, reportFolders.RTPSCommonFolder);
        language.switchTo(editor.start.GuiLanguage);
        // The editor's windows open the editor's help pages; the report program's windows
        // opened from the editor keep the report program's.
        rw::SystemDesktopServices desktop(rw::EditorHelpFolder());
        rw::SystemDesktopServices reportDesktop(
            QDir(reportFolders.RTPSCommonFolder).filePath(QStringLiteral("help")));
        // After the first unexpected error the report goes to support by e-mail, with the
        // project file when the user asks.
        rw::InstallErrorEmailer(forms, run, desktop);
        rw::SupportEmailSettings& email = run.errorReporter().sources().supportEmail;
        email.currentGedFile = [&editor] { return editor.project.ProjectFile; };
        email.settingsFile = [&reportFolders] {
            return QDir(reportFolders.IniPath()).filePath(QStringLiteral("rtps.ini"));
        };

        // The report model outlives its window (and so is made before the windows): the next
        // report window rebuilds only what was edited.
        rw::KeptReportModel keptReport;
        rw::RecordDialogOpeners dialogOpeners;
        rw::MapSession maps;
        rw::WeaveMainWindow window({editor, forms, desktop, &dialogOpeners, &maps});
        language.applyTo(window);
        language.showFlagWith([&window](const QPixmap& flag) {
            if (QAction* button = window.commands().tool(QStringLiteral("glang")))
                rw::ShowLanguageFlag(*button, flag);
        });
        // An error that ends the program keeps the unsaved edits in the recovery copy first.
        run.errorReporter().sources().writeRecoverySet = [&window] {
            if (QThread::currentThread() == window.thread())
                window.saveRecoveryCopy();
            else
                QMetaObject::invokeMethod(
                    &window, [&window] { window.saveRecoveryCopy(); },
                    Qt::BlockingQueuedConnection);
        };
        window.commands().setOnlineAddresses(
            rw::ReadOnlineAddresses(registry, QLatin1String(rw::EditorRegistryProgram),
                                    QLatin1String(rw::EditorRegistrySection)));
        window.commands().setReportWindowMaker(
            [&editor, &reportDesktop, &keptReport](QWidget* owner) {
                return rw::OpenEmbeddedReport(editor, reportDesktop, owner, &keptReport);
            });
        window.commands().registerOpener("menuRTPSoptions", [&editor, &reportDesktop, &window] {
            rw::OpenReportPreferencesFromEditor(editor, reportDesktop, &window);
        });
        const rw::EditorWindows editorWindows{editor, forms, desktop, nullptr, &maps};
        // The windows of the main window's menus are given what its own dialogs are.
        const rw::EditorWindows& withDialogs = window.windows();
        rw::RegisterMediaOpeners(dialogOpeners, withDialogs, &window);
        rw::RegisterMediaEntries(window.commands(), withDialogs, &window);
        rw::RegisterRepositoryDialogs(dialogOpeners, withDialogs);
        rw::CheckCommands checks(window, withDialogs);
        checks.registerEntries(window.commands());
        window.commands().registerOpener("menuLibrariesRepositories", [&withDialogs] {
            rw::OpenRepositoryLibrary(withDialogs);
        });
        rw::RegisterPreferencesCommands(window, editorWindows);
        window.commands().registerOpener(
            "menuguilang", [&language, &window, &desktop] { language.choose(window, desktop); });
        window.commands().registerOpener("menuimport", [&editor, &window, &desktop, &language] {
            rw::OpenImportOptionsFromEditor(editor, desktop, &window, language.layoutTexts());
        });
        // SIGTERM (the end of a desktop session) and SIGINT end the program without a question,
        // the unsaved edits kept in the recovery copy.
        rw::RunOnSignals(window, {SIGTERM, SIGINT}, [&window] { window.endWithoutQuestions(); });
        AskAtSessionEnd(window);
        window.restorePlacement();
        window.show();
        QTimer::singleShot(0, &window, [&window] { window.startUp(); });
        return app.exec();
    } catch (const std::exception& error) {
        QTextStream(stderr) << "rootweave: the editor could not start: " << error.what() << '\n';
    }
    return 1;
}
