/*
 * Opens the report windows from inside the editor: the report window on the open project, the
 * report Preferences, and the import options, which need no report session. The first two fill a
 * session's options through ReadReportSettings before showing anything, and turn an exception into
 * a desktop message. For the report window, the session, settings and forms live in one heap
 * object that ends up as a child of the window, so the callbacks given to the window can still
 * point into it after the opening function has returned.
 */
#include "EmbeddedReport.h"

#include "PressWork.h"
#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "output/printer/PrinterTarget.h"
#include "press/ProgramStart.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageFiles.h"
#include "report/language/ReportLanguageList.h"
#include "report/options/ReportSettingsFile.h"
#include "store/ChangeTests.h"
#include "ui/base/DesktopMessages.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/EmailerWindow.h"
#include "ui/press/PreferencesDialog.h"
#include "ui/press/ReportImportOptions.h"
#include "ui/press/ReportMainWindow.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <memory>

namespace rw {

namespace {

// The report engine's work on the editor's project: every load is of the project, from the
// editor's store.
class EmbeddedWork : public PressWork {
public:
    // The printer factory captures nothing: it is handed to the base class before projectFile_ is
    // initialised, so it must not depend on this object's members.
    EmbeddedWork(const RecordStore& store, QString projectFile, KeptReportModel* kept)
        : PressWork([](const QString& printer) -> std::unique_ptr<OutputTarget> {
              PrinterChoice choice;
              choice.printerName = printer;
              return std::make_unique<PrinterTarget>(choice);
          }),
          projectFile_(std::move(projectFile))
    {
        // Done here, before a load can be asked for; kept may be null, as it is by default in
        // OpenEmbeddedReport.
        session().useEditorStore(&store, kept);
    }
    LoadedData load(const QString&, bool fullLoad, const QString& admittedSubject,
                    const WorkProgress& progress) override
    {
        // The path asked for is ignored, so whatever file the caller names, the project file given
        // at construction is loaded; the other arguments pass through unchanged.
        return PressWork::load(projectFile_, fullLoad, admittedSubject, progress);
    }

private:
    QString projectFile_;
};

// What the report window works with, for as long as it is open. A model it built completely
// is kept for the next window, the edits it took in are then no longer pending.
class ReportRun : public QObject {
public:
    // The members' order matters: settings holds a pointer into work's session, so work is
    // declared first and destroyed last.
    ReportRun(EditorContext& editor, KeptReportModel* kept)
        : work(editor.store, editor.project.ProjectFile, kept), store_(editor.store)
    {
    }
    ~ReportRun() override
    {
        // This must stay in the destructor body, where work and its session still exist. The
        // store's changes are marked as built only when the session did keep its model; otherwise
        // they stay pending.
        if (work.session().keepModel())
            ReportModelBuilt(store_.changes());
    }
    EmbeddedWork work;
    ReportSettingsContext settings;
    FormRegistry forms; // the support e-mail window's

private:
    RecordStore& store_;
};

// The report settings as the report program keeps them: its folders and "rtps.ini", read in the
// editor's interface language, which the front page's default subtitle lines follow.
void ReadReportSettings(ReportSession& session, ReportSettingsContext& settings,
                        const TextLookup& text)
{
    // The order counts: the folders are made first, the defaults are set next, and the ini file is
    // read over them, so an option missing from the file keeps its default. The subtitles come
    // last because they work on what the file left in the options.
    const DataFolders& folders = session.folders();
    QDir().mkpath(folders.IniPath());
    QDir().mkpath(folders.RTPSUserFolder);
    settings.optionsFolder = folders.IniPath();
    settings.reportDataFolder = folders.RTPSUserFolder;
    // These are pointers, not copies: the session and the text lookup must both outlive settings.
    settings.importOptions = &session.importOptions();
    settings.text = &text;
    SetDefaultOpts(session.options(), settings);
    ReadRTPSini(ReportSettingsPath(settings), session.options(), settings);
    FollowDefaultSubtitles(session.options(), DefaultSubtitlesIn(nullptr),
                           DefaultSubtitlesIn(&text));
    // A failed move is only logged; the settings already read stay in use.
    if (QString why; !MoveOldSectionFile(folders.RTPSUserFolder, &why))
        QTextStream(stderr) << "rootweave: report: " << why << '\n';
}

} // namespace

void OpenReportPreferencesFromEditor(EditorContext& editor, DesktopServices& desktop,
                                     QWidget* owner)
{
    try {
        ReportSession session;
        ReportSettingsContext settings;
        ReadReportSettings(session, settings, editor.run.textLookup());
        PreferencesDialogSetup preferences;
        preferences.options = &session.options();
        preferences.settings = &settings;
        preferences.fromEditor = true;
        preferences.setting.printerAvailable = !desktop.defaultPrinter().isEmpty();
        preferences.setting.reportDataFolder = settings.reportDataFolder;
        preferences.setting.guiStr = [&editor](const QString& english) {
            return editor.run.GuiStr(english);
        };
        // This callback refers to the local session and settings, so it may be called only until
        // this function returns.
        preferences.saveSettings = [&] {
            SaveRTPSini(ReportSettingsPath(settings), session.options(), settings);
        };
        OpenReportPreferences(desktop, std::move(preferences), 0, owner);
    } catch (const std::exception& error) {
        desktop.message(owner, QString::fromLocal8Bit(error.what()), QStringLiteral("Rootpress"), 0,
                        16);
    } catch (const SessionFailure& failure) {
        desktop.message(owner, failure.message, QStringLiteral("Rootpress"), 0, 16);
    }
}

void OpenImportOptionsFromEditor(EditorContext& editor, DesktopServices& desktop,
                                 QWidget* mainWindow, const LanguageSupport& layoutTexts)
{
    ShowImportOptions(mainWindow, editor.run, editor.importOptions, editor.importOptionsFile(),
                      ImportOptionsOwner::Editor, editor.settings.WheelScrollMode, &layoutTexts,
                      [&desktop](int context) { desktop.showHelp(context); });
}

QWidget* OpenEmbeddedReport(EditorContext& editor, DesktopServices& desktop, QWidget* owner,
                            KeptReportModel* kept)
{
    try {
        // Until the window takes it over, run is owned here, so an early return or an exception
        // destroys the whole set.
        auto run = std::make_unique<ReportRun>(editor, kept);
        PressWork& work = run->work;
        ReportSettingsContext& settings = run->settings;
        ReadReportSettings(work.session(), settings, editor.run.textLookup());
        const DataFolders& folders = work.session().folders();
        // The current individual is the subject the report starts with.
        const SlotTables& slot = editor.store.active();
        const qint32 current = editor.project.View.CurrentIndi;
        // Comes after the settings are read, so the editor's current individual replaces a subject
        // they set. When the store has no such record, the option is left as it was.
        if (slot.IndiRecords.holds(current))
            work.options().SubjectIndiId = slot.IndiRecords[current].Id;
        work.options().CurrentGedFile = editor.project.ProjectFile;

        ReportWindowSetup setup;
        setup.embedded = true;
        setup.reportProgramInstalled = editor.start.RTPSInstalled;
        setup.projectName = editor.project.ProjectBaseName;
        setup.subjectFromCommandLine = true;
        setup.outputFolder = folders.RTPSUserFolder;
        setup.webReportsFolder = folders.WebReportsFolder;
        setup.programFolder = QCoreApplication::applicationDirPath();
        // The installed languages in the order of their names, Custom among them once "custom.txt"
        // is there.
        const ReportLanguageChoice languages = ListReportLanguages(
            folders.RTPSCommonFolder, work.options().ReportLanguage, editor.run.textLookup());
        if (languages.englishMissing) { // a broken installation: the editor goes on without
            DesktopMessages shown(editor.run, desktop, owner);
            ShowEnglishLanguageMissing(shown, editor.run.textLookup());
            return nullptr;
        }
        setup.reportLanguages = ReportLanguageNames(languages);
        // Lists the folder anew at each call, so languages added while the window is open are
        // found. The folder name is copied into the callback.
        setup.installedReportLanguages = [common = folders.RTPSCommonFolder, &editor] {
            return ReportLanguageNames(ListReportLanguages(common, {}, editor.run.textLookup()));
        };
        setup.flagsFolder = InterfaceLanguageFolder(folders.RTPSCommonFolder);
        // The language the listing settled on goes back into the options, from where saveSettings
        // and introFileName take it.
        work.options().ReportLanguage = languages.reportLanguage;
        setup.text = &editor.run.textLookup();
        // From here on kept means the settings, no longer the model parameter. It points into the
        // heap object, so callbacks that copy it stay valid after this function returns.
        ReportSettingsContext* kept = &settings;
        // The report engine's errors go to support as the editor's do, with the project file.
        RunContext& engine = work.session().context;
        InstallErrorEmailer(run->forms, engine, desktop);
        // The clipboard belongs to the GUI thread: a call from another thread is queued to it with
        // its own copy of the text, one from the GUI thread runs at once.
        work.session().shell.setClipboard([](const QString& text) {
            QMetaObject::invokeMethod(qApp, [text] { QApplication::clipboard()->setText(text); });
        });
        SupportEmailSettings& email = engine.errorReporter().sources().supportEmail;
        // Project and settings paths are looked up when asked for, whereas the support address is
        // copied now.
        email.currentGedFile = [&editor] { return editor.project.ProjectFile; };
        email.supportAddress = editor.run.errorReporter().sources().supportEmail.supportAddress;
        setup.online.supportAddress = email.supportAddress;
        email.settingsFile = [kept] { return ReportSettingsPath(*kept); };
        setup.emailSupport = [forms = &run->forms, &engine, &desktop] {
            clickmenuemail(*forms, engine, desktop);
        };
        setup.saveSettings = [&work, kept] {
            SaveRTPSini(ReportSettingsPath(*kept), work.options(), *kept);
        };
        setup.settings = kept;
        setup.settingsFolder = folders.IniPath();
        setup.reportFolder = folders.RTPSUserFolder;
        setup.customFilesFolder = folders.CustomFilesFolder;
        setup.templatesFolder = QDir(folders.RTPSCommonFolder).filePath("Languages/Reports");
        setup.introFileName = [&work, kept] {
            return GetIntroFilename(work.options().ReportLanguage, kept->customLangActive);
        };
        setup.recoverSubjectConfig = [&work, kept](const QString& copy) {
            return RecoverSubjectConfig(copy, work.options(), *kept).found;
        };
        setup.log = [](const QString& line) {
            QTextStream(stderr) << "rootweave: report: " << line << '\n';
        };
        auto* window = new ReportMainWindow(work, desktop, setup, owner);
        // With a parent, the widget would otherwise be drawn inside owner; the flag makes it a
        // separate window that owner still deletes.
        window->setWindowFlag(Qt::Window);
        // Ownership passes to the window before it starts. Qt deletes children in the base
        // destructor, after the window's own destructor has run, so work outlives the code that
        // uses it.
        run.release()->setParent(window);
        window->start();
        return window;
    } catch (const std::exception& error) {
        desktop.message(owner, QString::fromLocal8Bit(error.what()), QStringLiteral("Rootpress"), 0,
                        16);
    } catch (const SessionFailure& failure) {
        desktop.message(owner, failure.message, QStringLiteral("Rootpress"), 0, 16);
    }
    return nullptr;
}

} // namespace rw
