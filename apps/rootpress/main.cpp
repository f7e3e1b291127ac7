// Rootpress: the report engine on its own.
#include "PressWork.h"
#include "core/DataFolders.h"
#include "core/ErrorReporter.h"
#include "core/ProgramOptions.h"
#include "core/RunContext.h"
#include "gedcom/charset/Locale.h"
#include "output/printer/PrinterTarget.h"
#include "platform/Registry.h"
#include "press/HostMode.h"
#include "press/OldFilesMove.h"
#include "press/ProgramStart.h"
#include "press/ReportCommand.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageFiles.h"
#include "report/language/ReportLanguageList.h"
#include "report/options/ReportSettingsFile.h"
#include "store/EditorSettings.h"
#include "ui/base/DesktopMessages.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/EmailerWindow.h"
#include "ui/base/Form.h"
#include "ui/base/SignalCalls.h"
#include "ui/base/X11Frames.h"
#include "ui/press/MovingFilesDialog.h"
#include "ui/press/PressLanguage.h"
#include "ui/press/ReportImportOptions.h"
#include "ui/press/ReportMainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// "--folders [FILE]": the version line, the GEDCOM file when one is named, then every data
// folder the program resolved, one "Name: path" a line.
int printFolders(QTextStream& out, const QStringList& files)
{
    if (!files.isEmpty()) {
        const QFileInfo gedcom(files.front());
        if (!gedcom.isFile()) {
            QTextStream(stderr) << "Cannot open the GEDCOM file " << files.front()
                                << ": no such file\n";
            return 2;
        }
        out << "GEDCOM file: " << gedcom.absoluteFilePath() << '\n';
    }
    const rw::Registry registry;
    rw::DataFolders folders;
    rw::SetRTPSFileLocations(folders, rw::ReadDataFolderSettings(
                                          registry, QCoreApplication::applicationDirPath(), false));
    for (const auto& [name, path] : folders.listing()) {
        if (!path.isEmpty())
            out << name << ": " << path << '\n';
    }
    return 0;
}

const char Synopsis[] =
    "[FILE.ged] [{ID}]\n"
    "       rootpress /BNQ|/BNQD [-KKEY] FILE.ged [{ID}]   (a host's run: no window)\n"
    "       rootpress --folders [FILE]\n"
    "       rootpress --report IN.ged|PROJECT.rtwv --subject ID --out DIR\n"
    "                 [--format text|printer|pdf|html|docx] [--language NAME] [--options FILE]";

// The name rwcli starts this program under when it hands over a printed report (execv's first
// word), so that the run names rwcli as the program the user ran.
constexpr char CliName[] = "rwcli";

bool StartedForCli(char** argv)
{
    const char* slash = std::strrchr(argv[0], '/');
    return std::strcmp(slash ? slash + 1 : argv[0], CliName) == 0;
}

// "--report ...": the report command of "rwcli report", the paths of the files written on
// standard output; a printed report is printed here (rwcli hands it over).
int runReport(int argc, char** argv)
{
    const bool printer = [&] {
        for (int i = 2; i + 1 < argc; ++i)
            if (std::strcmp(argv[i], "--format") == 0 &&
                (std::strcmp(argv[i + 1], "printer") == 0 || std::strcmp(argv[i + 1], "pdf") == 0))
                return true;
        return false;
    }();
    if (printer && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app = printer
                                                ? std::make_unique<QGuiApplication>(argc, argv)
                                                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("Rootpress");
    int status = 1;
    try {
        status = rw::RunReportCommand(QCoreApplication::arguments().mid(2),
                                      [](const QString& path) -> std::unique_ptr<rw::OutputTarget> {
                                          return std::make_unique<rw::PrinterTarget>(
                                              rw::PrintIntoFile(path));
                                      });
    } catch (const rw::SessionFailure& failure) {
        const bool cli = rw::ThisProgram().fileName == QLatin1String(CliName);
        QTextStream(stderr) << (cli ? "rwcli report: " : "rootpress --report: ") << failure.message
                            << '\n';
    }
    return std::fflush(stdout) == 0 ? status : 1;
}

// A host-mode run stops at the engine's next yield once a signal asks the process to end, and
// so still leaves the Status the host waits for. The token's flag is a lock-free atomic, which a
// signal handler may set.
rw::CancelToken HostStop;
constexpr int HostStopSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnHostStop(int)
{
    HostStop.cancel();
}

bool IsHostStart(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "/BNQ") == 0 || std::strcmp(argv[i], "/BNQD") == 0)
            return true;
    return false;
}

// "/BNQ ...": the host's run, with no window and no display; the exit status and the exchange
// values tell how it ended.
int runHostMode(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("Rootpress");
    for (const int signal : HostStopSignals)
        std::signal(signal, OnHostStop);
    // A host that closes the standard error it gave makes a line written there fail, not the
    // run end without its Status.
    std::signal(SIGPIPE, SIG_IGN);
    rw::Registry store;
    rw::HostRunSetup setup;
    setup.arguments = rw::ParseStartArguments(QCoreApplication::arguments().mid(1));
    setup.programFolder = QCoreApplication::applicationDirPath();
    setup.store = &store;
    setup.stop = &HostStop;
    setup.log = [](const QString& line) { QTextStream(stderr) << "rootpress: " << line << '\n'; };
    return static_cast<int>(rw::RunHostMode(setup));
}

// The files an old installation left in the program folder go to the user's folders, with
// their progress shown; false when the user cancelled, which ends the program.
bool moveOldFiles(const rw::DataFolders& folders)
{
    const auto moves = rw::FindOldFiles(QCoreApplication::applicationDirPath(), folders);
    if (moves.empty())
        return true;
    const rw::OldFilesOutcome outcome = rw::MoveOldFilesShown(moves);
    for (const QString& failure : outcome.failures)
        QTextStream(stderr) << "rootpress: " << failure << '\n';
    return !outcome.stopped;
}

// The report window, on the file of the command line or the one reported on last. A start that
// fails is told on standard error and ends the program, so that no process is left without a
// window.
int runWindow(int argc, char** argv, const rw::ProgramText& text)
{
    if (const auto status = rw::RefuseWithoutDisplay(text))
        return *status;
    QApplication app(argc, argv);
    rw::KeepPlacesWhileFraming(app);
    QApplication::setApplicationName("Rootpress");
    // "[FILE.ged] [{ID}]": the file and the subject to start with; "-K" matters to a host only.
    const QStringList words = QCoreApplication::arguments().mid(1);
    for (const QString& word : words) {
        if (word.startsWith(QStringLiteral("--"))) {
            QTextStream(stderr) << "Unknown option '" << word.mid(2) << "'.\nUsage: rootpress "
                                << Synopsis << '\n';
            return 2;
        }
    }
    const rw::StartArguments start = rw::ParseStartArguments(words);
    try {
        rw::PressWork work([](const QString& printer) -> std::unique_ptr<rw::OutputTarget> {
            rw::PrinterChoice choice;
            choice.printerName = printer;
            return std::make_unique<rw::PrinterTarget>(choice);
        });
        const rw::DataFolders& folders = work.session().folders();
        QDir().mkpath(folders.IniPath());
        QDir().mkpath(folders.RTPSUserFolder);
        if (!moveOldFiles(folders))
            return 0; // Cancel in the moving window ends the program
        rw::ReportSettingsContext settings;
        settings.optionsFolder = folders.IniPath();
        settings.reportDataFolder = folders.RTPSUserFolder;
        settings.importOptions = &work.session().importOptions();
        QStringList warnings;
        settings.warn = [&warnings](const QString& message) { warnings << message; };
        rw::SetDefaultOpts(work.options(), settings);
        const QString iniFile = rw::ReportSettingsPath(settings);
        const rw::ReportSettingsRead read = rw::ReadRTPSini(iniFile, work.options(), settings);
        if (!read.warning.isEmpty())
            warnings << read.warning;
        if (QString why; !rw::MoveOldSectionFile(folders.RTPSUserFolder, &why))
            warnings << why;

        rw::SystemDesktopServices desktop(QDir(folders.RTPSCommonFolder).filePath("help"));
        // After the first unexpected error the report goes to support by e-mail, with the
        // GEDCOM file when the user asks.
        rw::FormRegistry forms;
        rw::RunContext& engine = work.session().context;
        rw::InstallErrorEmailer(forms, engine, desktop);
        // The report it puts on the clipboard, from whichever thread the error came on.
        work.session().shell.setClipboard([](const QString& text) {
            QMetaObject::invokeMethod(qApp, [text] { QApplication::clipboard()->setText(text); });
        });
        rw::SupportEmailSettings& email = engine.errorReporter().sources().supportEmail;
        email.currentGedFile = [&work] { return work.options().CurrentGedFile; };
        email.settingsFile = [&settings] { return rw::ReportSettingsPath(settings); };
        rw::ReportWindowSetup setup;
        if (!start.gedcomPath.isEmpty())
            setup.gedcomFile = QFileInfo(start.gedcomPath).absoluteFilePath();
        else if (work.options().LoadPreviousOnStart != 0)
            setup.gedcomFile = work.options().CurrentGedFile;
        if (start.hasSubject) {
            work.options().SubjectIndiId = start.subject;
            setup.subjectFromCommandLine = true;
        }
        setup.outputFolder = folders.RTPSUserFolder;
        setup.webReportsFolder = folders.WebReportsFolder;
        setup.programFolder = QCoreApplication::applicationDirPath();
        // The installed languages in the order of their names, Custom among them once "custom.txt"
        // is there.
        const rw::ReportLanguageChoice languages =
            rw::ListReportLanguages(folders.RTPSCommonFolder, work.options().ReportLanguage,
                                    work.session().context.textLookup());
        if (languages.englishMissing) { // a broken installation: no report can be made
            rw::DesktopMessages shown(engine, desktop, nullptr);
            rw::ShowEnglishLanguageMissing(shown, engine.textLookup());
            return 1;
        }
        setup.reportLanguages = rw::ReportLanguageNames(languages);
        setup.installedReportLanguages = [common = folders.RTPSCommonFolder, &work] {
            return rw::ReportLanguageNames(
                rw::ListReportLanguages(common, {}, work.session().context.textLookup()));
        };
        setup.flagsFolder = rw::InterfaceLanguageFolder(folders.RTPSCommonFolder);
        work.options().ReportLanguage = languages.reportLanguage;
        // After a change of the folder override the settings file goes to the new folder.
        setup.saveSettings = [&] {
            rw::SaveRTPSini(rw::ReportSettingsPath(settings), work.options(), settings);
        };
        setup.settings = &settings;
        rw::Registry registry;
        rw::DataFolderSettings folderSettings =
            rw::ReadDataFolderSettings(registry, QCoreApplication::applicationDirPath(), false);
        setup.emailSupport = [&forms, &engine, &desktop] {
            rw::clickmenuemail(forms, engine, desktop);
        };
        setup.online =
            rw::ReadOnlineAddresses(registry, QStringLiteral("Rootpress"), QStringLiteral("RTPS"));
        email.supportAddress = setup.online.supportAddress;
        setup.folderOverride = folderSettings.RTPSFolderOverride;
        setup.folderLocation = folderSettings.RTPSFolderLocation;
        setup.keepFolders = [&](bool override, const QString& folder) {
            const QString program = QStringLiteral("Rootpress"), section = QStringLiteral("RTPS");
            bool kept = registry.setValue(program, section, QStringLiteral("FolderOverride"),
                                          override ? QStringLiteral("1") : QStringLiteral("0"));
            if (!folder.trimmed().isEmpty())
                kept =
                    registry.setValue(program, section, QStringLiteral("FolderLocation"), folder) &&
                    kept;
            if (!kept)
                desktop.message(nullptr, registry.errorString(), QStringLiteral("Rootpress"), 0,
                                48);
            folderSettings.RTPSFolderOverride = override;
            folderSettings.RTPSFolderLocation = folder;
            rw::DataFolders moved;
            rw::SetRTPSFileLocations(moved, folderSettings);
            settings.optionsFolder = moved.IniPath();
            settings.reportDataFolder = moved.RTPSUserFolder;
            work.session().moveFolders(moved);
            return moved;
        };
        setup.settingsFolder = folders.IniPath();
        setup.reportFolder = folders.RTPSUserFolder;
        setup.customFilesFolder = folders.CustomFilesFolder;
        setup.templatesFolder = QDir(folders.RTPSCommonFolder).filePath("Languages/Reports");
        setup.introFileName = [&] {
            return rw::GetIntroFilename(work.options().ReportLanguage, settings.customLangActive);
        };
        setup.recoverSubjectConfig = [&](const QString& copy) {
            return rw::RecoverSubjectConfig(copy, work.options(), settings).found;
        };
        // The interface language: the stored one from the start, the Language entry's choice
        // kept in the settings file.
        rw::PressLanguage language(work.session().context, work.options(), folders.RTPSCommonFolder,
                                   setup.saveSettings);
        language.switchTo(work.options().GuiLanguage);
        // The editor finds the report program by what it records here.
        if (QString why; !rw::RecordReportProgram(registry, setup.programFolder, &why))
            QTextStream(stderr) << "rootpress: " << why << '\n';
        setup.importOptions = [&work, &settings, &language](QWidget* window) {
            return rw::ShowReportImportOptions(
                window, work.session().context, work.session().importOptions(),
                rw::ImportOptionsFileBeside(rw::ReportSettingsPath(settings)),
                &language.layoutTexts());
        };
        setup.text = &language.strings();
        setup.interfaceLanguageFlag = [&language] { return language.flag(); };
        setup.chooseInterfaceLanguage = [&language, &desktop] { return language.choose(desktop); };
        setup.log = [](const QString& line) {
            QTextStream(stderr) << "rootpress: " << line << '\n';
        };
        rw::ReportMainWindow window(work, desktop, setup);
        language.attach(window);
        // SIGTERM (the end of a desktop session) closes the window as the Exit command does; a
        // dialog of the window (the subject's, say) closes first, as Cancel would.
        rw::RunOnSignals(window, {SIGTERM}, [&window] {
            QApplication::closeAllWindows();
            window.close();
            QCoreApplication::quit();
        });
        window.start();
        if (!warnings.isEmpty())
            desktop.message(&window, warnings.join(QStringLiteral("\r\n")),
                            QStringLiteral("Rootpress"), 0, 48);
        return app.exec();
    } catch (const std::exception& error) {
        QTextStream(stderr) << "rootpress: the window could not start: " << error.what() << '\n';
    } catch (const rw::SessionFailure& failure) {
        QTextStream(stderr) << "rootpress: the window could not start: " << failure.message << '\n';
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Text in the ANSI code page is read and written in the one of the user's locale.
    rw::AdoptSystemLocale();
    rw::SetThisProgram({rw::Program::Rootpress, QStringLiteral("Rootpress"),
                        QLatin1String(StartedForCli(argv) ? CliName : "rootpress")});
    const rw::ProgramText text{
        "Rootpress", "rootpress", Synopsis,
        "The report engine: narrative reports of a GEDCOM file or project; without --report\n"
        "or --folders it opens its window, which needs a display."};
    if (argc > 1 && std::strcmp(argv[1], "--report") == 0)
        return runReport(argc, argv);
    if (IsHostStart(argc, argv))
        return runHostMode(argc, argv);
    if (const auto status = rw::AnswerHelpOrVersion(argc, argv, text))
        return *status;
    bool folders = false;
    for (int i = 1; i < argc; ++i)
        folders = folders || std::strcmp(argv[i], "--folders") == 0;
    if (!folders)
        return runWindow(argc, argv, text);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Rootpress");
    QTextStream out(stdout);
    out << "Rootpress " << rw::ProgramVersion << " (" << rw::ProgramBuild << ")\n";

    QCommandLineParser parser;
    parser.addOption({"folders", "Print the data folders the program uses."});
    parser.addPositionalArgument("file", "The GEDCOM file to report on.", "[FILE]");
    if (!parser.parse(QCoreApplication::arguments())) {
        out.flush();
        QTextStream(stderr) << parser.errorText() << "\n" << parser.helpText();
        return 2;
    }
    if (parser.isSet("folders"))
        return printFolders(out, parser.positionalArguments());
    return 0;
}
