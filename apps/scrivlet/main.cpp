// Scrivlet: the line editor for GEDCOM text files.
#include "FileCheck.h"
#include "gedcom/charset/Locale.h"

#include "core/ProgramOptions.h"
#include "core/RunContext.h"
#include "core/UpdateCheck.h"
#include "platform/Email.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "textedit/ScrivletErrors.h"
#include "textedit/ScrivletSettings.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/SignalCalls.h"
#include "ui/base/X11Frames.h"
#include "ui/scrivlet/ScrivletDialogs.h"
#include "ui/scrivlet/ScrivletLanguage.h"
#include "ui/scrivlet/ScrivletWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// The application whose event handlers' unexpected errors go to Scrivlet's error reporter
// instead of ending the program unannounced.
class ScrivletApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Not owned, and null until main() has built the reporter, which comes late because its hooks
    // use the window; users test it first.
    rw::textedit::ScrivletErrorReporter* reporter = nullptr;

    // Qt delivers events through here, so a standard exception thrown in a handler is caught
    // before it reaches the event loop, and the run goes on with the event counted as not handled.
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            // bad_alloc is itself a std::exception, so its handler has to come first or it would
            // be reported as number 5.
            report(7, QStringLiteral("Out of memory"), receiver);
        } catch (const std::exception& error) {
            report(5, QString::fromLocal8Bit(error.what()), receiver);
        }
        return false;
    }

private:
    // Names the receiver as the place: an object called editor gives "Scrvmain:editor", an unnamed
    // one just "Scrvmain:". The line is given as 0.
    void report(qint64 number, const QString& description, QObject* receiver)
    {
        if (reporter)
            reporter->ReportProgramError(number, description,
                                         QStringLiteral("Scrvmain:") + receiver->objectName(), 0);
    }
};

} // namespace

// The answers that need no window come first: help and version, then --check; only after them is a
// display required. The objects the window and the reporter refer to are locals declared ahead of
// them, and so are destroyed after them.
int main(int argc, char** argv)
{
    // Text in the ANSI code page is read and written in the one of the user's locale.
    rw::AdoptSystemLocale();
    rw::SetThisProgram(
        {rw::Program::Scrivlet, QStringLiteral("Scrivlet"), QStringLiteral("scrivlet")});
    const rw::ProgramText text{
        "Scrivlet", "scrivlet", "[FILE.ged] | --check FILE.ged",
        "The line editor for GEDCOM text files; it needs a display. With --check it prints the "
        "findings of every check, one a line (LINE, CHECK and TEXT separated by tabs), and exits "
        "0 when there are none, 1 when there are some, 2 when the file cannot be read and 3 when "
        "the findings could not be written."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        // The core application is enough for the checks, so they run without a display; this
        // branch has to stay above RefuseWithoutDisplay.
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        // The program, --check and one path make 3; a second path makes 4 and is refused, with the
        // same status as an unreadable file.
        if (argc != 3) {
            err << "scrivlet: --check takes one GEDCOM file" << Qt::endl;
            return 2;
        }
        return rw::scrivlet::CheckFile(QString::fromLocal8Bit(argv[2]), out, err);
    }
    // This comes before the application is made, since the QApplication constructor ends the
    // process itself when it can reach no display.
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    ScrivletApplication app(argc, argv);
    rw::KeepPlacesWhileFraming(app);
    QApplication::setApplicationName("Scrivlet");

    const QString helpFolder = QDir(rw::ShippedDataFolder()).filePath(QStringLiteral("help"));
    rw::SystemDesktopServices desktop(helpFolder);
    // The suite's interface language, with the desktop's interface font.
    const rw::Registry registry;
    // Made after the application, which the font database and applicationDirPath() both need.
    const rw::scrivlet::ScrivletLanguage language(
        rw::scrivlet::SuiteInterfaceLanguage(registry),
        rw::scrivlet::SuiteCommonFolder(registry, QCoreApplication::applicationDirPath()),
        QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    rw::scrivlet::ScrivletServices services;
    services.desktop = &desktop;
    services.text = &language.strings();
    services.language = &language.support();
    services.setClipboard = [](const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
    };
    services.sendEmail = [](const rw::EmailMessage& message) {
        rw::EmailHandOffOptions options;
        options.saveFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return rw::HandEmailToDesktop(message, options);
    };
    services.beep = [] { QApplication::beep(); };
    // The reporter does not exist yet, so it is looked up through app at each call; a copy of the
    // pointer taken here would stay null.
    services.reportError = [&app](qint64 number, const QString& description,
                                  const QString& location, qint64 line) {
        if (app.reporter)
            app.reporter->ReportProgramError(number, description, location, line);
    };
    services.settingsPath = rw::textedit::ScrivletSettingsPath();
    services.helpFile = QDir(helpFolder).filePath(QString::fromLatin1(rw::scrivlet::HelpPage));
    services.homePage = QStringLiteral("https://www.rootweave.example/scrivlet.htm");
    services.supportAddress =
        rw::ReadOnlineAddresses(registry, QStringLiteral("Scrivlet"), QStringLiteral("Scrivlet"))
            .supportAddress;

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    rw::scrivlet::ScrivletWindow window(services);
    // SIGTERM (the end of a desktop session) closes the window as its close box does.
    rw::RunOnSignals(window, {SIGTERM}, [&window] {
        QApplication::closeAllWindows();
        window.close();
    });
    rw::textedit::ErrorReporterHooks hooks;
    hooks.message = [&](const QString& title, const QString& report) {
        desktop.message(&window, report, title, 0, 16);
    };
    hooks.clipboard = [](const QString& report) { QGuiApplication::clipboard()->setText(report); };
    hooks.showEmailer = [&](const QString& report) {
        // exec() returns once the dialog is closed, so the hook does not return before then and
        // the local dialog lives long enough.
        rw::scrivlet::EmailWindow email(services, rw::scrivlet::EmailWindow::ErrorReport, report,
                                        window.editor().document().fileName(), &window);
        email.exec();
    };
    hooks.recoveryWrite = [&] { rw::textedit::WriteRecoveryCopy(window.editor()); };
    // std::exit does not unwind main(), so its locals, the window among them, are not destroyed on
    // this way out.
    hooks.exit = [](int status) { std::exit(status); };
    hooks.supportAddress = services.supportAddress;
    hooks.text = services.text;
    rw::textedit::ScrivletErrorReporter reporter(std::move(hooks));
    // Set before the settings are read and the window is shown, so that notify() and
    // services.reportError both reach the reporter from then on.
    app.reporter = &reporter;
    window.readSettings();
    window.show();
    // Queued ahead of the start below, to run once the event loop does. The captured references
    // still hold then, because main() is inside exec().
    if (!language.warning().isEmpty())
        QTimer::singleShot(0, &window, [&] {
            desktop.message(&window, language.warning(), QStringLiteral("Scrivlet"), 0, 48);
        });
    // The start runs inside the event loop, so that a close during the first read ends the run.
    const QString file = rw::scrivlet::FileFromCommandLine(arguments);
    QTimer::singleShot(0, &window, [&window, file] { window.start(file); });
    return app.exec();
}
