// Rootweave: the editor of a family-history project.
#include "core/DataFolders.h"
#include "core/ProgramOptions.h"
#include "core/RunContext.h"
#include "editor/EditorContext.h"
#include "editor/StartUp.h"
#include "platform/Registry.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/Form.h"
#include "ui/base/WidgetShell.h"
#include "ui/weave/EditorLanguage.h"
#include "ui/weave/WeaveMainWindow.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM (the end of a desktop session) and SIGINT close the window as its close box does,
// unsaved-changes question included: the handler only writes a byte, which the event loop reads.
int SignalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

void CloseOnSignals(QWidget& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(SignalPipe[1], &byte, 1);
        window.close();
    });
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
}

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
    const rw::ProgramText text{"Rootweave", "rootweave", "[PROJECT.rtwv | FILE.ged]",
                               "The editor of a family-history project; it needs a display."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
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
        rw::SystemDesktopServices desktop(QDir(reportFolders.RTPSCommonFolder).filePath("help"));

        rw::WeaveMainWindow window({editor, forms, desktop});
        language.applyTo(window);
        CloseOnSignals(window);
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
