// Scrivlet: the line editor for GEDCOM text files.
#include "FileCheck.h"

#include "core/ErrorReporter.h"
#include "core/ProgramOptions.h"
#include "core/RunContext.h"
#include "platform/Email.h"
#include "platform/SpecialFolders.h"
#include "textedit/ScrivletSettings.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/SignalCalls.h"
#include "ui/scrivlet/ScrivletWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

#include <csignal>
#include <cstring>

int main(int argc, char** argv)
{
    const rw::ProgramText text{
        "Scrivlet", "scrivlet", "[FILE.ged] | --check FILE.ged",
        "The line editor for GEDCOM text files; it needs a display. With --check it prints the "
        "findings of every check, one a line (LINE, CHECK and TEXT separated by tabs), and exits "
        "0 when there are none."};
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (argc != 3) {
            err << "scrivlet: --check takes one GEDCOM file" << Qt::endl;
            return 2;
        }
        return rw::scrivlet::CheckFile(QString::fromLocal8Bit(argv[2]), out, err);
    }
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Scrivlet");

    const QString helpFolder = QDir(rw::ShippedDataFolder()).filePath(QStringLiteral("help"));
    rw::SystemDesktopServices desktop(helpFolder);
    rw::scrivlet::ScrivletServices services;
    services.desktop = &desktop;
    services.setClipboard = [](const QString& clip) {
        QGuiApplication::clipboard()->setText(clip);
    };
    services.sendEmail = [](const rw::EmailMessage& message) {
        rw::EmailHandOffOptions options;
        options.saveFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return rw::HandEmailToDesktop(message, options);
    };
    services.beep = [] { QApplication::beep(); };
    services.settingsPath = rw::textedit::ScrivletSettingsPath();
    services.helpFile = QDir(helpFolder).filePath(QStringLiteral("index.html"));
    services.homePage = QStringLiteral("https://www.rootweave.example/scrivlet.htm");
    services.supportAddress = QString::fromLatin1(rw::DefaultSupportAddress);

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    rw::scrivlet::ScrivletWindow window(services);
    // SIGTERM (the end of a desktop session) closes the window as its close box does.
    rw::RunOnSignals(window, {SIGTERM}, [&window] {
        QApplication::closeAllWindows();
        window.close();
    });
    window.show();
    window.start(rw::scrivlet::FileFromCommandLine(arguments));
    return app.exec();
}
