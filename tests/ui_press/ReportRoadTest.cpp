// The whole road through the window on the engine itself: a GEDCOM file loaded, a subject
// picked from the name lists, sections ticked, a PDF created and opened through the launcher.
#include "OwnReportFolders.h"
#include "PressWork.h"
#include "WindowTestSupport.h"
#include "dates/PrintQString.h"
#include "output/printer/PrinterTarget.h"
#include "support/LargePictures.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/ModalDriver.h"
#include "ui/base/WindowChecks.h"
#include "ui/press/ReportImportOptions.h"
#include "ui/press/ReportMainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>

#include <atomic>

namespace rw {
namespace {

// The window on a GEDCOM file with English texts, its reports going to outputFolder.
ReportWindowSetup EnglishSetup(const QString& gedcomFile, const QString& outputFolder)
{
    ReportWindowSetup setup;
    setup.text = &testing::RunLookedUpTexts();
    setup.gedcomFile = gedcomFile;
    setup.outputFolder = outputFolder;
    setup.reportLanguages = {QStringLiteral("English (US)")};
    return setup;
}

QString SampleFile()
{
    return rw::test::SourceDataPath("/samples/sample.ged");
}

// Starts the window on its file, picks the subject by id in the subject dialog (none: the
// first entry) and waits for the load and the analysis. The id picked; empty when the two did
// not finish.
QString StartOnSubject(ReportMainWindow& window, const QString& id = {})
{
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    QString subject;
    whenModalShown<QDialog>(
        [&subject, &id](QDialog* dialog) {
            auto* first = dialog->findChild<QComboBox*>(QStringLiteral("FirstNameCombo"));
            first->setCurrentIndex(id.isEmpty() ? 0 : first->findData(id));
            subject = first->currentData().toString();
            dialog->accept();
        },
        &window);
    window.start();
    for (int i = 0; i < 600 && finished.count() < 2; ++i)
        finished.wait(50);
    return finished.count() == 2 ? subject : QString();
}

TEST(ReportRoad, GedcomToPdfThroughTheWindow)
{
    QTemporaryDir out;
    // The printer prints into a file here, so that what it printed can be read.
    QStringList printersUsed;
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    PressWork work([&](const QString& printer) -> std::unique_ptr<OutputTarget> {
        printersUsed << printer;
        PrinterChoice choice;
        choice.printerName = printer;
        choice.outputFile = printed;
        return std::make_unique<PrinterTarget>(choice);
    });
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    desktop.printerNames = {QStringLiteral("Office"), QStringLiteral("Hall")};
    const ReportWindowSetup setup = EnglishSetup(SampleFile(), out.path());
    ReportMainWindow window(work, desktop, setup);
    const QString subject = StartOnSubject(window);
    ASSERT_FALSE(subject.isEmpty()) << desktop.calls.join(u'\n').toStdString();
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QString());
    ASSERT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->isEnabled());

    for (const char* box : {"Check25", "Check3"}) {
        auto* check = window.findChild<QCheckBox*>(QLatin1String(box));
        ASSERT_TRUE(check->isEnabled()) << box;
        check->click();
    }
    EXPECT_EQ(work.options().IncludeIndividualsIndex, 1);
    auto* type = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    type->setCurrentIndex(0);
    Q_EMIT type->activated(0);
    EXPECT_EQ(work.options().OutputFormat, 0);

    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_TRUE(desktop.calls.last().startsWith(QStringLiteral("message [Report Size Estimate]")));
    EXPECT_TRUE(desktop.calls.last().contains(QStringLiteral(" Index Entries ("))) << "ticked";

    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    ASSERT_EQ(desktop.openedFiles.size(), 1) << desktop.calls.join(u'\n').toStdString();
    const QString pdf = desktop.openedFiles.front();
    // Named after the subject, in the reports folder.
    const QString named = work.subjectFileName();
    EXPECT_FALSE(named.isEmpty());
    EXPECT_FALSE(named.contains(u'/'));
    EXPECT_EQ(pdf, out.filePath(named + QStringLiteral(".pdf")));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Index")) << "no index of individuals";
    EXPECT_FALSE(window.busy());
    // The window is ready for another report, its boxes as they were.
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("Check25"))->isEnabled());
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("Check25"))->isChecked());
    EXPECT_EQ(ShootWindow(&window, QStringLiteral("report-main-standalone-report-written")),
              QStringList{});

    // The same report on the second printer: printed, and no file to open.
    type->setCurrentIndex(3);
    Q_EMIT type->activated(3);
    auto* printers = window.findChild<QComboBox*>(QStringLiteral("cboPrinters"));
    ASSERT_TRUE(printers->isEnabled());
    printers->setCurrentIndex(1);
    Q_EMIT printers->activated(1);
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    EXPECT_EQ(printersUsed, QStringList{QStringLiteral("Hall")});
    EXPECT_EQ(desktop.openedFiles.size(), 1) << desktop.calls.join(u'\n').toStdString();
    QProcess printedText;
    printedText.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
    ASSERT_TRUE(printedText.waitForFinished(30000));
    EXPECT_TRUE(printedText.readAllStandardOutput().contains("Index"));
}

// The report's work with its folder gone once the report's file is begun, so that the file
// cannot be put in place when the report ends.
class FolderGoesWork : public PressWork {
public:
    CreateOutcome create(const QString& outputFolder, const QString& baseName,
                         const WorkProgress& progress) override
    {
        WorkProgress going = progress;
        going.progress = [&](const QString& text, qint64 done, qint64 total) {
            if (!removed && !QDir(outputFolder).isEmpty(QDir::Files | QDir::Hidden))
                removed = QDir(outputFolder).removeRecursively();
            if (progress.progress)
                progress.progress(text, done, total);
        };
        return PressWork::create(outputFolder, baseName, going);
    }
    bool removed = false;
};

// A report whose file cannot be written when it ends is told in the window in the run's own
// line, as the headless road tells it, and never as an error of the program; the window is
// ready for the next report.
TEST(ReportRoad, AFileThatCannotBeWrittenIsToldInTheRunsOwnLine)
{
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("reports"));
    ASSERT_TRUE(QDir().mkpath(out));
    FolderGoesWork work;
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    const ReportWindowSetup setup = EnglishSetup(SampleFile(), out);
    ReportMainWindow window(work, desktop, setup);
    ASSERT_FALSE(StartOnSubject(window).isEmpty()) << desktop.calls.join(u'\n').toStdString();
    auto* type = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    type->setCurrentIndex(0);
    Q_EMIT type->activated(0);
    desktop.calls.clear();
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    QCoreApplication::processEvents();
    ASSERT_TRUE(work.removed);
    const QStringList messages = desktop.calls.filter(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1) << desktop.calls.join(u'\n').toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("[Rootpress] The report was not "
                                                         "finished: The PDF file \"")))
        << messages.first().toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("could not be written")))
        << messages.first().toStdString();
    EXPECT_FALSE(messages.first().contains(QStringLiteral("Unexpected Program Error")));
    EXPECT_TRUE(desktop.openedFiles.isEmpty());
    EXPECT_FALSE(window.busy());
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->isEnabled());
}

// With the Output File option asking for the file, a file that cannot be created where the save
// dialog named it (the folder named is a file; a folder of the system's where no file can be
// made, /proc) asks whether to try again, in the question's own words: Yes shows the save dialog
// again and the report is written where it says, No ends the report. Neither the File In Use
// question nor an error report of the program is shown.
TEST(ReportRoad, AChosenFileThatCannotBeCreatedAsksToRetry)
{
    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("reports"));
    ASSERT_TRUE(QDir().mkpath(out));
    QFile plain(home.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString chosen = home.filePath(QStringLiteral("Book.pdf"));
    const QString retry = QStringLiteral(
        "message [Cannot Create File] Filename is invalid or in use.\r\n\r\nRetry? (4, 48)");
    for (const auto& [refused, again] :
         {std::pair{home.filePath(QStringLiteral("plain/Book.pdf")), true},
          std::pair{home.filePath(QStringLiteral("plain/Book.pdf")), false},
          std::pair{QStringLiteral("/proc/Book.pdf"), true}}) {
        SCOPED_TRACE(::testing::Message() << refused.toStdString() << " " << again);
        QFile::remove(chosen);
        PressWork work;
        RecordingDesktopServices desktop;
        ReportMainWindow window(work, desktop, EnglishSetup(SampleFile(), out));
        ASSERT_FALSE(StartOnSubject(window).isEmpty()) << desktop.calls.join(u'\n').toStdString();
        auto* type = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
        type->setCurrentIndex(0);
        Q_EMIT type->activated(0);
        work.options().OutputFileNaming = 3;
        desktop.fileAnswers = {refused, chosen};
        desktop.answers[QStringLiteral("Cannot Create File")] =
            again ? MessageBoxAnswer::Yes : MessageBoxAnswer::No;
        bool fileInUse = false;
        whenModalShown<QDialog>(
            [&fileInUse](QDialog* dialog) {
                fileInUse = true;
                dialog->reject();
            },
            &window);
        desktop.calls.clear();
        window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
        ASSERT_TRUE(WaitForWork(window, again ? 2 : 1, 60000));
        QCoreApplication::processEvents();
        SCOPED_TRACE(desktop.calls.join(u'\n').toStdString());
        EXPECT_EQ(desktop.calls.filter(QStringLiteral("message")), QStringList{retry});
        EXPECT_EQ(desktop.calls.filter(QStringLiteral("file dialog [")).size(), again ? 2 : 1);
        EXPECT_LT(desktop.calls.indexOf(QRegularExpression(QStringLiteral("^file dialog"))),
                  desktop.calls.indexOf(retry));
        EXPECT_EQ(desktop.openedFiles, again ? QStringList{chosen} : QStringList{});
        EXPECT_FALSE(fileInUse);
        EXPECT_FALSE(window.busy());
    }
}

// A printer that cannot start: the printer checklist alone, never a question
// about the file that only names the print job.
TEST(ReportRoad, APrinterThatCannotStartAsksNothingAboutAFile)
{
    QTemporaryDir out;
    PressWork work([](const QString& printer) -> std::unique_ptr<OutputTarget> {
        PrinterChoice choice;
        choice.printerName = printer;
        return std::make_unique<PrinterTarget>(choice);
    });
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    desktop.printerNames = {QStringLiteral("No Such Printer")};
    const ReportWindowSetup setup = EnglishSetup(SampleFile(), out.path());
    ReportMainWindow window(work, desktop, setup);
    ASSERT_FALSE(StartOnSubject(window).isEmpty()) << desktop.calls.join(u'\n').toStdString();
    auto* type = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    type->setCurrentIndex(3);
    Q_EMIT type->activated(3);
    bool askedAboutAFile = false;
    whenModalShown<QDialog>(
        [&askedAboutAFile](QDialog* dialog) {
            askedAboutAFile = true;
            dialog->reject();
        },
        &window);
    desktop.calls.clear();
    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(askedAboutAFile);
    // The printer checklist is the one box: the window adds no second one of its own.
    const QStringList messages = desktop.calls.filter(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("[Printer Error]")))
        << messages.join(u'\n').toStdString();
    EXPECT_FALSE(messages.first().contains(QStringLiteral(".pdf")));
    EXPECT_EQ(QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList{});
    EXPECT_FALSE(window.busy());
}

// The Admin menu's commands on the program's own folders: the image store sized and cleared
// with what each tells, the section control file removed after the question.
// A file that is no GEDCOM is refused in one message, the reader's own, and the window waits.
TEST(ReportRoad, AFileThatIsNoGedcomIsRefusedInOneMessage)
{
    QTemporaryDir out;
    const QString bad = out.filePath(QStringLiteral("bad.ged"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a gedcom\nhello\n");
    }
    PressWork work;
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    const ReportWindowSetup setup = EnglishSetup(bad, out.path());
    ReportMainWindow window(work, desktop, setup);
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    window.start();
    for (int i = 0; i < 400 && finished.count() < 1; ++i)
        finished.wait(50);
    ASSERT_EQ(finished.count(), 1);
    const QStringList messages = desktop.calls.filter(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("This does not appear to be a valid GEDCOM")))
        << messages[0].toStdString();
    EXPECT_FALSE(window.busy());
}

TEST(ReportRoad, AdminCommandsOnTheImageStoreAndTheSectionFile)
{
    PressWork work;
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    ReportWindowSetup setup;
    setup.text = &testing::RunLookedUpTexts();
    setup.reportLanguages = {QStringLiteral("English (US)")};
    ReportMainWindow window(work, desktop, setup);
    const QDir store(work.imageStoreFolder());
    ASSERT_TRUE(QDir().mkpath(store.path()));
    ASSERT_TRUE(store.mkpath(QStringLiteral("kept")));
    for (const char* name : {"a.jpg", "b.jpg", "c.png"}) {
        QFile file(store.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300 * 1024, 'x'));
    }
    const auto run = [&window](const char* action) {
        window.findChild<QAction*>(QLatin1String(action))->trigger();
        return WaitForWork(window);
    };

    ASSERT_TRUE(run("menuistoresize"));
    ASSERT_FALSE(desktop.calls.isEmpty());
    EXPECT_TRUE(desktop.calls.last().startsWith(
        QStringLiteral("message [Image Store Contents] 3 files, 1MB.")))
        << desktop.calls.last().toStdString();
    ASSERT_TRUE(run("menuistoredelete"));
    EXPECT_TRUE(desktop.calls.last().startsWith(
        QStringLiteral("message [Image Store Deletion] Deleted 3 files, 0.88MB.")))
        << desktop.calls.last().toStdString();
    EXPECT_EQ(store.entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(store.exists(QStringLiteral("kept"))) << "sub-folders stay";
    EXPECT_FALSE(window.busy());

    window.findChild<QAction*>(QStringLiteral("menuistorebrowse"))->trigger();
    EXPECT_EQ(desktop.openedFiles.value(0), store.path());

    const QString sections =
        QDir(work.session().folders().IniPath()).filePath(QStringLiteral("rtps.sec"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sections).path()));
    QFile file(sections);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    desktop.answers.insert(QStringLiteral("Are you sure?"), MessageBoxAnswer::No);
    window.findChild<QAction*>(QStringLiteral("menuResetSect"))->trigger();
    EXPECT_TRUE(QFile::exists(sections)) << "No keeps the file";
    desktop.answers.insert(QStringLiteral("Are you sure?"), MessageBoxAnswer::Yes);
    window.findChild<QAction*>(QStringLiteral("menuResetSect"))->trigger();
    EXPECT_FALSE(QFile::exists(sections));
}

// The report program's import options through their dialog: the tags to ignore stored in the
// session's options and in "rtpsimp.ini", a change asking for the file to be read again.
TEST(ReportRoad, ImportOptionsDialogStoresTheReportProgramsFile)
{
    PressWork work;
    const OwnReportFolders ownFolders(work.session());
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rtpsimp.ini"));
    QObject timers;
    whenModalShown<QWidget>(
        [](QWidget* dialog) {
            auto* tags = dialog->findChild<QLineEdit*>(QStringLiteral("tagignore"));
            ASSERT_NE(tags, nullptr);
            tags->setText(QStringLiteral(" _uid "));
            dialog->findChild<QPushButton*>(QStringLiteral("Opts_Command2"))->click();
        },
        &timers);
    EXPECT_TRUE(ShowReportImportOptions(nullptr, work.session().context,
                                        work.session().importOptions(), file, nullptr));
    EXPECT_EQ(work.session().importOptions().IGNT, QStringLiteral("_UID"));
    ImportOptions read;
    ASSERT_TRUE(ReadImportINI(file, read, ImportOptionsOwner::ReportProgram).found);
    EXPECT_EQ(read.IGNT, QStringLiteral("_UID"));
}

// The report program's work, held while a large picture is being read and again once it was,
// so that the test can look at the progress window in between.
class HeldAtLargePictures : public PressWork {
public:
    QSemaphore reading, read, goOn;

    CreateOutcome create(const QString& folder, const QString& baseName,
                         const WorkProgress& progress) override
    {
        WorkProgress held = progress;
        held.largePicture.starts = [this, &progress](double megaPix) {
            progress.largePicture.starts(megaPix);
            reading.release();
            goOn.acquire();
        };
        held.largePicture.ends = [this, &progress] {
            progress.largePicture.ends();
            read.release();
            goOn.acquire();
        };
        return PressWork::create(folder, baseName, held);
    }
};

// Waits for the semaphore while the window's events go on.
bool Reached(QSemaphore& semaphore)
{
    return QTest::qWaitFor([&] { return semaphore.tryAcquire(); }, 30000);
}

// The label's text once it shows what is wanted (or after half a minute, whatever it shows).
QString LineShown(QProgressDialog& progress, const std::function<bool(const QString&)>& wanted)
{
    QLabel* line = progress.findChild<QLabel*>();
    (void)QTest::qWaitFor([&] { return wanted(line->text()); }, 30000);
    return line->text();
}

// A report whose media section places a picture of 10.1 megapixels: while it is read the
// progress window's text line says so, and after it the line shows the step's caption again.
TEST(ReportRoad, TheProgressLineTellsOfALargePictureWhileItIsRead)
{
    QTemporaryDir out;
    const QString picture = out.filePath(QStringLiteral("large.png"));
    const QString gedcom = out.filePath(QStringLiteral("pictures.ged"));
    ASSERT_TRUE(test::WriteGreyPicture(picture, test::LargePictureSize));
    ASSERT_TRUE(test::WriteGedcomShowing(gedcom, {picture}));
    HeldAtLargePictures work;
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    const ReportWindowSetup setup = EnglishSetup(gedcom, out.filePath(QStringLiteral("report")));
    ReportMainWindow window(work, desktop, setup);
    // However the test ends, the held work goes on, so that the window can close.
    const auto goOn = qScopeGuard([&work] { work.goOn.release(2); });
    ASSERT_EQ(StartOnSubject(window, QStringLiteral("I1")), QStringLiteral("I1"))
        << desktop.calls.join(u'\n').toStdString();
    auto* media = window.findChild<QCheckBox*>(QStringLiteral("Check5"));
    ASSERT_TRUE(media->isEnabled());
    if (!media->isChecked())
        media->click();
    ASSERT_EQ(work.options().IncludeMediaSection, 1);

    window.findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_TRUE(Reached(work.reading)) << "the large picture was never read";
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("Progress"));
    ASSERT_NE(progress, nullptr);
    const QString notice = QStringLiteral("Processing large image (10.1 MPix)...");
    EXPECT_EQ(LineShown(*progress, [&](const QString& text) { return text == notice; }), notice);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(ShootWindow(progress, QStringLiteral("report-progress-large-image")), QStringList{});
    work.goOn.release();

    ASSERT_TRUE(Reached(work.read));
    const QString after = LineShown(*progress, [&](const QString& text) { return text != notice; });
    EXPECT_NE(after, notice);
    EXPECT_TRUE(after.endsWith(QStringLiteral("..."))) << after.toStdString();
    work.goOn.release();

    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    EXPECT_FALSE(work.reading.tryAcquire()) << "one large picture, told of once";
    ASSERT_EQ(desktop.openedFiles.size(), 1) << desktop.calls.join(u'\n').toStdString();
    EXPECT_FALSE(window.busy());
}

// The report program's work, held while the load shows "Sorting places..." (as long as `hold`
// is set), so that the test can look at the window and press Cancel meanwhile.
class HeldAtSortingPlaces : public PressWork {
public:
    QSemaphore sorting, goOn;
    std::atomic<bool> hold{true};

    LoadedData load(const QString& file, bool fullLoad, const QString& admitted,
                    const WorkProgress& progress) override
    {
        WorkProgress held = progress;
        held.progress = [this, &progress](const QString& caption, qint64 done, qint64 total) {
            progress.progress(caption, done, total);
            if (hold && caption == u"Sorting places...") {
                sorting.release();
                goOn.acquire();
            }
        };
        return PressWork::load(file, fullLoad, admitted, held);
    }
};

// While a file loads, the progress window names each sort of the index lists and the data
// frame counts each list's rows; Cancel during a sort ends the load with nothing loaded and no
// message, and the window loads the file again at the next command.
TEST(ReportRoad, ALoadShowsItsSortsAndCountsAndCancelInASortGivesTheWindowBack)
{
    QTemporaryDir out;
    HeldAtSortingPlaces work;
    const OwnReportFolders ownFolders(work.session());
    RecordingDesktopServices desktop;
    const ReportWindowSetup setup = EnglishSetup(SampleFile(), out.path());
    ReportMainWindow window(work, desktop, setup);
    const auto goOn = qScopeGuard([&work] {
        work.hold = false;
        work.goOn.release();
    });
    window.start();
    ASSERT_TRUE(Reached(work.sorting)) << "the places were never sorted";
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("Progress"));
    ASSERT_NE(progress, nullptr);
    const QString sorting = QStringLiteral("Sorting places...");
    EXPECT_EQ(LineShown(*progress, [&](const QString& text) { return text == sorting; }), sorting);
    auto* places = window.findChild<QLabel*>(QStringLiteral("Label26"));
    auto* dates = window.findChild<QLabel*>(QStringLiteral("Label24"));
    (void)QTest::qWaitFor([&] { return !places->text().isEmpty(); }, 30000);
    const QString placesCounted = places->text();
    EXPECT_GT(placesCounted.toInt(), 0);
    EXPECT_GT(dates->text().toInt(), 0);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QString())
        << "the persons are counted once the load is done";

    progress->findChild<QPushButton*>()->click();
    work.hold = false;
    work.goOn.release();
    ASSERT_TRUE(WaitForWork(window, 1, 60000));
    EXPECT_FALSE(window.busy());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(places->text(), QString());
    EXPECT_FALSE(desktop.calls.join(u'\n').contains(QStringLiteral("message")))
        << desktop.calls.join(u'\n').toStdString();

    // Loaded again, whole: the counts are the load's own.
    QSignalSpy finished(&window, &ReportMainWindow::workFinished);
    whenModalShown<QDialog>([](QDialog* dialog) { dialog->accept(); }, &window);
    window.recentFiles().update(setup.gedcomFile);
    window.openRecentFile(1);
    for (int i = 0; i < 600 && finished.count() < 2; ++i)
        finished.wait(50);
    ASSERT_EQ(finished.count(), 2) << desktop.calls.join(u'\n').toStdString();
    EXPECT_EQ(places->text(), placesCounted);
    EXPECT_NE(window.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QString());
}

} // namespace
} // namespace rw
