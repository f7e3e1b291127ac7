/*
 * Drives the preferences dialog through its own controls, found by object name, and checks what
 * reaches the options, the settings file and the desktop services. The dialogs built from setup()
 * share the fixture's options, which must stay untouched until Apply or a template command
 * succeeds. File, folder and message dialogs go to a recording desktop: a test fills in the
 * answers beforehand and reads the logged calls afterwards. The last test goes the other way round
 * and lets the report window open the dialog modally.
 */
#include "ui/press/PreferencesDialog.h"

#include "WindowTestSupport.h"
#include "ui/press/ReportMainWindow.h"

#include "dates/PrintQString.h"
#include "i18n/GuiStrings.h"
#include "report/options/ReportSettingsFile.h"
#include "support/LookedUpTexts.h"
#include "support/RecordingDesktopServices.h"
#include "support/TestPaths.h"
#include "ui/ModalDriver.h"
#include "ui/base/WindowChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWheelEvent>

#include <ctime>

namespace rw {
namespace {

// The processor time this thread has used, in seconds.
double ThreadSeconds()
{
    // Zeroed first, so a failing clock call gives 0 instead of an indeterminate value.
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole seconds plus the nanoseconds as a fraction: 2 s and 500000000 ns give 2.5.
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct PreferencesDialogTest : ::testing::Test {
    QTemporaryDir folder;
    RecordingDesktopServices desktop;
    // Dialogs get a pointer to these options, so a test compares this object before and after to
    // see what was applied.
    ReportOptions options;
    ReportSettingsContext settings;
    // How often the save hook of setup() has run; a cancelled or refused dialog must leave it at
    // 0.
    int saves = 0;

    void SetUp() override
    {
        // Both folders are the fixture's temporary one, so written settings go away with the test.
        settings.optionsFolder = folder.path();
        settings.reportDataFolder = folder.path();
        // A known file and subject, so that the template test can tell whether either was written
        // out or overwritten.
        options.CurrentGedFile = QStringLiteral("/data/family.ged");
        options.SubjectIndiId = QStringLiteral("I7");
    }
    // Gives a fresh setup bound to this fixture's options, settings and save counter. A test may
    // alter the returned copy, such as its word lookup or folder hook, before it builds a dialog.
    PreferencesDialogSetup setup()
    {
        PreferencesDialogSetup s;
        s.setting.guiStr = testing::LookedUp;
        s.options = &options;
        s.settings = &settings;
        // A fixed list instead of the machine's own fonts, so the font counts checked below are
        // the same everywhere.
        s.setting.installedFonts = {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"),
                                    QStringLiteral("Times New Roman")};
        // Counts the save and also writes the file, so a test can check both that it happened and
        // what was stored.
        s.saveSettings = [this] {
            ++saves;
            SaveRTPSini(ReportSettingsPath(settings), options, settings);
        };
        // Answers at once with pure green and opens no dialog. Red and blue are both 0, so the
        // value reads as #00ff00 in either byte order.
        s.choosers.colour = [](QWidget*, ColourValue, CustomColours&) { return 0x00FF00u; };
        return s;
    }
    // Both the type and the full object name must match, or the result is null. The index in
    // brackets, as in "MarDoub(1)", is part of the name.
    template <class W> W* find(PreferencesDialog& dialog, const char* name)
    {
        return dialog.findChild<W*>(QLatin1String(name));
    }
};

TEST_F(PreferencesDialogTest, EveryPanelOpensWithItsCaptionAndPassesTheGeometryCheck)
{
    for (int panel = 0; panel < PrefPanelCount; ++panel) {
        SCOPED_TRACE(PrefPanelName(panel));
        // The work the opening costs this thread, not the wall clock, which a busy machine
        // stretches.
        const double before = ThreadSeconds();
        // A new dialog for each panel, built inside the measured span, so each panel is charged
        // with the whole construction and not just a page change.
        PreferencesDialog dialog(desktop, setup(), panel);
        dialog.show();
        // Showing posts layout and paint events; handling them here counts their cost too and
        // settles the geometry before it is checked.
        QApplication::processEvents();
        const double opened = ThreadSeconds() - before;
        EXPECT_LT(opened, 0.150);
        EXPECT_EQ(dialog.windowTitle(),
                  QStringLiteral("Preferences\u2022") + QLatin1String(PrefPanelName(panel)));
        EXPECT_EQ(find<QListWidget>(dialog, "OptSects")->currentRow(), panel);
        // The number is padded to two digits, so panel 5 gives "preferences-05".
        const QString name = QStringLiteral("preferences-%1").arg(panel, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(ShootWindow(&dialog, name), QStringList{});
    }
    // The margins in centimetres, as the unit list shows them.
    options.MetricUnits = 1;
    // The unit switch is set before this dialog is built, so the margins are converted as the
    // fields are filled: one inch shows as 2.54.
    PreferencesDialog dialog(desktop, setup(), 21);
    dialog.show();
    EXPECT_EQ(find<QLineEdit>(dialog, "MarDoub(1)")->text(), QLatin1String("2.54"));
    EXPECT_EQ(find<QLabel>(dialog, "Opts_Label13")->text(), QLatin1String("Units: Centimeters"));
    EXPECT_EQ(ShootWindow(&dialog, QStringLiteral("preferences-21-metric")), QStringList{});
}

// A page of two columns whose German captions do not fit side by side stands in one column and
// scrolls down; in English the same page keeps its two columns.
TEST_F(PreferencesDialogTest, APageTooWideForTwoColumnsScrollsDownNotSideways)
{
    if (QGuiApplication::primaryScreen()->availableGeometry().width() > 1024)
        GTEST_SKIP() << "a wider screen has room for the German columns side by side";
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    // Gives the page on show, or null if it is not a scroll area.
    const auto page = [this](PreferencesDialog& dialog) {
        return qobject_cast<QScrollArea*>(
            find<QStackedWidget>(dialog, "Opts_Panel")->currentWidget());
    };
    // Counts the different left edges of the frames, which is the number of columns: frames at 10,
    // 10 and 10 give 1, frames at 10, 10 and 400 give 2.
    const auto frameLefts = [](const QScrollArea& scroll) {
        QSet<int> lefts;
        for (const QGroupBox* box : scroll.widget()->findChildren<QGroupBox*>())
            lefts.insert(box->x());
        return lefts.size();
    };
    for (int panel : {9, 11}) {
        SCOPED_TRACE(panel);
        PreferencesDialogSetup s = setup();
        // The lookup keeps a reference to the German strings, which are declared outside the loop
        // and so outlive the dialog.
        s.setting.guiStr = [&german](const QString& english) { return german.GuiStr(english); };
        PreferencesDialog dialog(desktop, std::move(s), panel);
        dialog.show();
        QApplication::processEvents();
        const QScrollArea* scroll = page(dialog);
        ASSERT_NE(scroll, nullptr);
        // A maximum of 0 means that the page has nothing to scroll sideways.
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        for (const QGroupBox* box : scroll->widget()->findChildren<QGroupBox*>())
            EXPECT_LE(box->geometry().right(), scroll->viewport()->width())
                << box->title().toStdString();
        EXPECT_EQ(frameLefts(*scroll), 1);
        EXPECT_EQ(WindowGeometryProblems(&dialog), QStringList{});

        // The same panel in English is the counter-check: two columns here show that the German
        // captions, not the page itself, caused the single column.
        PreferencesDialog english(desktop, setup(), panel);
        english.show();
        QApplication::processEvents();
        EXPECT_EQ(frameLefts(*page(english)), 2);
    }
}

TEST_F(PreferencesDialogTest, ApplyWritesTheSettingsFileAndCancelChangesNothing)
{
    const ReportOptions before = options;
    {
        // Each cancelled dialog has its own scope, so the comparison below also covers its
        // destruction.
        PreferencesDialog dialog(desktop, setup(), 0);
        find<QCheckBox>(dialog, "Opts_Check(1)")->click(); // NOEX
        dialog.reject();
    }
    {
        PreferencesDialog dialog(desktop, setup(), 5);
        // Resetting everything and then changing one value is the widest edit the dialog offers,
        // and reject must still drop all of it.
        dialog.allDefaultsCommand();
        find<QSpinBox>(dialog, "VScroll2")->setValue(4);
        dialog.reject();
    }
    EXPECT_EQ(options, before);
    EXPECT_EQ(saves, 0);

    PreferencesDialog dialog(desktop, setup(), 5);
    find<QSpinBox>(dialog, "VScroll2")->setValue(4);
    find<QCheckBox>(dialog, "Check2")->click();
    EXPECT_TRUE(dialog.applyCommand());
    EXPECT_EQ(options.EarlierGenLimit, 4);
    EXPECT_EQ(options.GenerationLimits, 1);
    // The two follow-up flags are separate: new generation limits ask for another analysis, but
    // not for the file to be loaded again.
    EXPECT_TRUE(dialog.reanalysisNeeded());
    EXPECT_FALSE(dialog.reloadNeeded());
    EXPECT_EQ(saves, 1);
    // What was applied must have reached the file as well: the 4 from the spin box is stored under
    // GEAR.
    QFile ini(ReportSettingsPath(settings));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(ini.readAll().constData()))
                    .contains(QLatin1String("GEAR=4")));
}

TEST_F(PreferencesDialogTest, ARefusedFieldKeepsTheDialogOpenAndChangesNothing)
{
    const ReportOptions before = options;
    PreferencesDialog dialog(desktop, setup(), 0);
    // A valid change on another panel. The refused margin must hold this one back too, so options
    // are applied all together or not at all.
    find<QCheckBox>(dialog, "Opts_Check(1)")->click();
    dialog.showPanel(21);
    auto* top = find<QLineEdit>(dialog, "MarSing(0)");
    top->setText(QStringLiteral("9"));
    // QLineEdit sends textEdited only for typing, not for setText, so the signal is sent by hand
    // to make this count as the user's edit.
    Q_EMIT top->textEdited(top->text());
    EXPECT_FALSE(dialog.applyCommand());
    EXPECT_EQ(options, before);
    EXPECT_EQ(saves, 0);
    // Leave the margins panel before applying again, so that being on 21 afterwards can only come
    // from the refusal.
    dialog.showPanel(0);
    dialog.applyCommand();
    EXPECT_EQ(dialog.panel(), 21); // the refused control is shown
    ASSERT_FALSE(desktop.calls.isEmpty());
    EXPECT_TRUE(desktop.calls.last().contains(QLatin1String("Margins, Standard Margins, Top")))
        << desktop.calls.last().toStdString();
}

TEST_F(PreferencesDialogTest, TemplatesHoldWhatTheUserSetAndNeverTheFileOrSubject)
{
    // Chosen without a suffix; the file is looked for below as book.opt, so the dialog has to add
    // the ending.
    const QString chosen = folder.filePath(QStringLiteral("book"));
    desktop.fileAnswers = {chosen};
    {
        PreferencesDialog dialog(desktop, setup(), 9);
        find<QCheckBox>(dialog, "Opts_Check(12)")->click(); // RIND, not applied before
        dialog.saveTemplateCommand();
        // Saving a template also applies the edits and closes the dialog, which is why the option
        // is set and one save is counted below.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(options.ShowIndiCodes, 1);
    EXPECT_EQ(saves, 1);
    QFile file(chosen + QStringLiteral(".opt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The template is UTF-16, two bytes to a unit, so the byte count is halved to get the length.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    EXPECT_TRUE(text.contains(QLatin1String("RIND=1")));
    for (const char* key : {"INFI=", "INr1=", "INDI="})
        EXPECT_FALSE(text.contains(QLatin1String(key))) << key;

    // Retrieving it elsewhere brings the option, not the file or the subject.
    options.ShowIndiCodes = 0;
    // Differs from the file in use when the template was saved, so a template that carried the
    // file name would be noticed.
    options.CurrentGedFile = QStringLiteral("/data/other.ged");
    desktop.fileAnswers = {chosen + QStringLiteral(".opt")};
    PreferencesDialog dialog(desktop, setup(), 9);
    // Retrieving takes effect at once: the options are checked without any applyCommand.
    dialog.retrieveTemplateCommand();
    EXPECT_EQ(options.ShowIndiCodes, 1);
    EXPECT_EQ(options.CurrentGedFile, QLatin1String("/data/other.ged"));
    EXPECT_EQ(options.SubjectIndiId, QLatin1String("I7"));

    // A template with a bad value: the rest is taken, the bad line is named.
    const QString partly = folder.filePath(QStringLiteral("partly.opt"));
    QFile part(partly);
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    // The bad number stands between two good lines, so both the line before it and the line after
    // it must be taken. RIND=0 undoes the 1 retrieved above. The text is single-byte, unlike a
    // saved template, and must be readable too.
    part.write("RIND=0\r\nSOLL=many\r\nRRIN=1\r\n");
    part.close();
    desktop.fileAnswers = {partly};
    PreferencesDialog partial(desktop, setup(), 9);
    partial.retrieveTemplateCommand();
    EXPECT_EQ(options.ShowIndiCodes, 0);
    EXPECT_EQ(options.ShowRinCodes, 1);
    EXPECT_TRUE(desktop.calls.last().contains(QLatin1String("SOLL=many")))
        << desktop.calls.last().toStdString();

    // A file that is no template is refused and changes nothing.
    const QString damaged = folder.filePath(QStringLiteral("damaged.opt"));
    QFile bad(damaged);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Starts like a PNG picture and holds no key=value line.
    bad.write("\x89PNG\r\n garbage");
    bad.close();
    const ReportOptions before = options;
    desktop.fileAnswers = {damaged};
    PreferencesDialog again(desktop, setup(), 9);
    again.retrieveTemplateCommand();
    EXPECT_EQ(options, before);
    EXPECT_NE(again.result(), QDialog::Accepted);
}

TEST_F(PreferencesDialogTest, ColourExamplesRedrawAndFontListsFollowTheEngine)
{
    PreferencesDialog dialog(desktop, setup(), 25);
    dialog.show();
    auto* html = find<QLabel>(dialog, "Opts_Picture1");
    // Command8 asks for a colour and gets the green of setup(); Command9 with the same index
    // brings back #3333cc.
    find<QPushButton>(dialog, "Opts_Command8(2)")->click();
    EXPECT_TRUE(html->text().contains(QLatin1String("#00ff00")));
    find<QPushButton>(dialog, "Opts_Command9(2)")->click();
    EXPECT_TRUE(html->text().contains(QLatin1String("#3333cc")));
    find<QPushButton>(dialog, "Opts_Command8(4)")->click(); // the page background
    // The background is painted through the label's palette, not its text, so it has to be checked
    // there.
    EXPECT_EQ(html->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(ShootWindow(&dialog, QStringLiteral("preferences-colours-changed")), QStringList{});

    dialog.showPanel(26);
    auto* report = find<QComboBox>(dialog, "Opts_Combo6");
    // Two of the three installed fonts are offered until the engine is changed.
    EXPECT_EQ(report->count(), 2); // "ANSI Only"
    dialog.form().setValue("cboPDFEngine", 1);
    // If the defaults also reset the engine, the list would fall back to two fonts; the count of 3
    // below shows that it did not.
    dialog.categoryDefaultsCommand(); // on Fonts: the engine stays
    find<QCheckBox>(dialog, "Opts_Check(45)");
    EXPECT_EQ(report->count(), 3);
    EXPECT_EQ(report->currentText(), QLatin1String("Times New Roman"));
}

// The colour strips are drawn with looked-up words: another interface language redraws them.
TEST_F(PreferencesDialogTest, AnotherInterfaceLanguageRedrawsTheColourExamples)
{
    bool french = false;
    PreferencesDialogSetup s = setup();
    // The flag is captured by reference, so the one lookup changes language while the dialog is
    // open.
    s.setting.guiStr = [&french](const QString& english) {
        if (!french)
            return english;
        return english == u"Hyperlink" ? QStringLiteral("Lien hypertexte")
               : english == u"Example" ? QStringLiteral("Exemple")
                                       : english;
    };
    PreferencesDialog dialog(desktop, s, 25);
    auto* pdf = find<QLabel>(dialog, "Opts_Picture2");
    french = true;
    // Changing the flag redraws nothing by itself; relabel is the call that must build the strip
    // again from the new words.
    dialog.relabel(s.setting.guiStr);
    EXPECT_TRUE(pdf->text().contains(u"Lien hypertexte</span> Exemple"))
        << pdf->text().toStdString();
    french = false;
    // By now the first lookup and this one both give English, so the result is the same whichever
    // of them the strip is drawn with.
    dialog.relabel([](const QString& english) { return english; });
    EXPECT_TRUE(pdf->text().contains(u"Hyperlink</span> Example")) << pdf->text().toStdString();
}

TEST_F(PreferencesDialogTest, TheFolderOverrideIsKeptApartAndAsksForAReload)
{
    // Each call of the folder hook, in order; the test expects a single one with the chosen
    // folder.
    std::vector<std::pair<bool, QString>> kept;
    PreferencesDialogSetup s = setup();
    s.keepFolders = [&kept](bool on, const QString& folder) { kept.push_back({on, folder}); };
    PreferencesDialog dialog(desktop, s, 0);
    auto* box = find<QCheckBox>(dialog, "Opts_Check(76)");
    box->click(); // the browser is cancelled: no folder, no override
    EXPECT_FALSE(box->isChecked());
    // The dialog is never shown here, so isVisible would be false in any case. isVisibleTo tells
    // whether the button would appear along with the dialog.
    EXPECT_FALSE(find<QPushButton>(dialog, "Command9")->isVisibleTo(&dialog));
    ASSERT_EQ(desktop.folderRequests.size(), 1u);
    EXPECT_EQ(desktop.folderRequests[0].title,
              QStringLiteral("Select Folder for User and Application Files:"));
    const QString answer = folder.filePath(QStringLiteral("mine"));
    ASSERT_TRUE(QDir().mkpath(answer));
    // With an answer waiting, the same click now succeeds: the box stays ticked and its button
    // appears.
    desktop.folderAnswers = {answer};
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(find<QPushButton>(dialog, "Command9")->isVisibleTo(&dialog));
    ASSERT_TRUE(dialog.applyCommand());
    // The override goes through the hook at Apply, and one entry shows that the cancelled attempt
    // left nothing behind.
    EXPECT_EQ(kept, (std::vector<std::pair<bool, QString>>{{true, answer}}));
    EXPECT_TRUE(dialog.reloadNeeded());
}

// A box whose ticking shows a button marks it: its caption runs on in dots towards the button,
// and a cleared box shows its caption bare and no button; the dots always fit the box.
TEST_F(PreferencesDialogTest, TheBoxesWithAButtonMarkItWithDots)
{
    // Makes the resume box come up cleared, so that the first click below ticks it.
    options.SaveAndResume = 0;
    PreferencesDialogSetup s = setup();
    s.setting.folderOverride = true; // but no folder: the box comes up cleared
    PreferencesDialog dialog(desktop, s, 0);
    dialog.show();
    auto* resume = find<QCheckBox>(dialog, "Opts_Check(47)");
    auto* override = find<QCheckBox>(dialog, "Opts_Check(76)");
    auto* explore = find<QPushButton>(dialog, "Opts_Command6");
    EXPECT_FALSE(override->isChecked());
    EXPECT_EQ(override->text(), u"Override folder locations");
    EXPECT_FALSE(find<QPushButton>(dialog, "Command9")->isVisibleTo(&dialog));
    // The doubled ampersand is how Qt writes a literal one in a caption.
    EXPECT_EQ(resume->text(), u"Enable Save && Resume");
    EXPECT_FALSE(explore->isVisibleTo(&dialog));

    resume->click();
    const QString marked = resume->text();
    EXPECT_TRUE(marked.startsWith(u"Enable Save && Resume..")) << marked.toStdString();
    // Without its dots the caption is unchanged, so marking only adds to it.
    EXPECT_TRUE(QString(marked).remove(u'.') == u"Enable Save && Resume");
    EXPECT_TRUE(explore->isVisibleTo(&dialog));
    // The longer caption asks for a new layout, which must be done before the width is compared.
    QApplication::processEvents();
    EXPECT_GE(resume->width(), resume->sizeHint().width());
    resume->click();
    EXPECT_EQ(resume->text(), u"Enable Save && Resume");
    EXPECT_FALSE(explore->isVisibleTo(&dialog));
    resume->click();
    // Ticking again gives exactly the same text, so dots do not pile up from one click to the
    // next.
    EXPECT_EQ(resume->text(), marked);
    EXPECT_EQ(ShootWindow(&dialog, QStringLiteral("preferences-00-resume")), QStringList{});
}

// A folder that takes no files is refused where it is chosen and again at Apply, with the
// folder named, and nothing is kept.
TEST_F(PreferencesDialogTest, TheFolderOverrideRefusesAFolderItCannotWrite)
{
    const QString file = folder.filePath(QStringLiteral("a file"));
    // Creates an empty file; its path exists but is no folder. The "gone" path below does not
    // exist at all.
    QFile(file).open(QIODevice::WriteOnly);
    QStringList unwritable = {file, folder.filePath(QStringLiteral("gone"))};
    const QString proc = QStringLiteral("/proc"); // no files even for root
    // Tried out instead of assumed: /proc joins the list only if a temporary file really cannot be
    // created in it.
    if (!QTemporaryFile(proc + QStringLiteral("/XXXXXX")).open())
        unwritable << proc;
    std::vector<std::pair<bool, QString>> kept;
    PreferencesDialogSetup s = setup();
    s.keepFolders = [&kept](bool on, const QString& where) { kept.push_back({on, where}); };
    PreferencesDialog dialog(desktop, s, 0);
    auto* box = find<QCheckBox>(dialog, "Opts_Check(76)");
    for (const QString& bad : unwritable) {
        SCOPED_TRACE(bad.toStdString());
        desktop.folderAnswers = {bad};
        desktop.calls.clear();
        box->click();
        EXPECT_FALSE(box->isChecked());
        // The whole log is compared: one folder request, then one message naming the folder, and
        // nothing else.
        EXPECT_EQ(
            desktop.calls,
            QStringList({"folder dialog [Select Folder for User and Application Files:]",
                         "message [Preferences] Files cannot be written in the folder \"" + bad +
                             "\". Choose another folder for user and application files. "
                             "(0, 48)"}));
        EXPECT_TRUE(dialog.form().overrideFolder().isEmpty());

        // A folder that went bad after it was chosen is refused at Apply.
        dialog.form().setOverrideFolder(bad);
        // Set through the form, folder and tick bypass the browser and its check, so only the
        // check at Apply is left to refuse them.
        dialog.form().setValue("Opts_Check(76)", 1);
        desktop.calls.clear();
        EXPECT_FALSE(dialog.applyCommand());
        // A single call, the refusal itself: Apply does not open the folder browser again.
        ASSERT_EQ(desktop.calls.size(), 1);
        EXPECT_TRUE(desktop.calls[0].contains(": Files cannot be written in the folder"))
            << desktop.calls[0].toStdString();
        EXPECT_TRUE(kept.empty());
        // Back to a cleared box and no folder, or the click of the next round would untick the box
        // instead of asking for a folder.
        dialog.form().setValue("Opts_Check(76)", 0);
        dialog.form().setOverrideFolder(QString());
    }
}

TEST_F(PreferencesDialogTest, HelpAndAllDefaultsWorkOnThePanelOnShow)
{
    options.ReportFontSize = 12;
    options.TintTreeBoxes = 1;
    // Opened from the editor, the dialog puts the program's name before its title.
    PreferencesDialogSetup fromEditor = setup();
    fromEditor.fromEditor = true;
    PreferencesDialog dialog(desktop, fromEditor, 26);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rootpress\u2022Preferences\u2022Fonts"));
    dialog.helpCommand();
    EXPECT_EQ(desktop.calls.last(), QLatin1String("help 15700"));
    dialog.allDefaultsCommand();
    EXPECT_EQ(dialog.panel(), 26);
    EXPECT_EQ(find<QComboBox>(dialog, "Opts_Combo7")->currentIndex(), 4);
    // The defaults also reach panels that are not on show: this box comes up cleared although
    // TintTreeBoxes was 1.
    dialog.showPanel(25);
    EXPECT_FALSE(find<QCheckBox>(dialog, "Opts_Check(50)")->isChecked());

    // The wheel over the list moves one entry, and nothing past the ends.
    QWidget* list = find<QListWidget>(dialog, "OptSects")->viewport();
    auto wheel = [list](int delta) {
        // One wheel notch is 120 in Qt's angle units, and a negative value turns towards the end
        // of the list. The event goes to the viewport, where an item view receives its mouse
        // input.
        QWheelEvent event(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &event);
    };
    wheel(-120);
    EXPECT_EQ(dialog.panel(), 26);
    // Two more notches from 26: the first reaches 27, the end of the list, and the second must
    // stay there.
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(dialog.panel(), 27);
    dialog.showPanel(0);
    wheel(120);
    EXPECT_EQ(dialog.panel(), 0);
    // Cancelling drops the defaults too, so both options keep the values set at the start.
    dialog.reject();
    EXPECT_EQ(options.ReportFontSize, 12);
    EXPECT_EQ(options.TintTreeBoxes, 1);
}

TEST_F(PreferencesDialogTest, TheReportWindowOpensItOnThePanelOfItsStateAndTakesTheOptions)
{
    CannedWork work;
    ReportWindowSetup s;
    s.text = &testing::RunLookedUpTexts();
    s.outputFolder = folder.filePath(QStringLiteral("reports"));
    s.settings = &settings;
    int windowSaves = 0;
    // The window has its own save hook, separate from the fixture's counter, and it must run when
    // the dialog applies.
    s.saveSettings = [&windowSaves] { ++windowSaves; };
    ReportMainWindow window(work, desktop, s);
    window.start(); // no file: the file dialog is cancelled
    // The splash stands while the dialog builds its panels and is gone when the dialog shows.
    struct SplashWatch : QObject {
        QStringList shown;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // An application-wide filter sees the events of all objects, so everything but widgets
            // being shown is passed over first. The widget test also makes the cast below valid.
            if (event->type() != QEvent::Show || !watched->isWidgetType())
                return false;
            if (watched->objectName() == u"Initialize")
                shown << static_cast<QWidget*>(watched)->windowTitle();
            if (qobject_cast<PreferencesDialog*>(watched)) {
                shown << QStringLiteral("dialog");
                // Looks for a splash at the very moment the dialog is shown. A visible one adds an
                // entry, and the comparison of the list fails.
                for (const QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == u"Initialize" && top->isVisible())
                        shown << QStringLiteral("splash still up");
            }
            // The filter only watches; returning true would swallow the event.
            return false;
        }
    } splash;
    qApp->installEventFilter(&splash);
    int shownPanel = -1;
    // Armed first, because preferencesCommand does not return until the dialog has closed.
    whenModalShown<PreferencesDialog>(
        [&shownPanel](PreferencesDialog* dialog) {
            shownPanel = dialog->panel();
            dialog->findChild<QCheckBox*>(QStringLiteral("Opts_Check(13)"))->click(); // PRIV
            dialog->applyCommand();
        },
        &window);
    window.driver().preferencesCommand(0);
    // Taken off before the second opening, so the list holds the first one only.
    qApp->removeEventFilter(&splash);
    EXPECT_EQ(splash.shown,
              QStringList({"Initializing Preference Selector...", QStringLiteral("dialog")}));
    EXPECT_EQ(shownPanel, 1); // "Loading (Filters)" before the data is loaded
    EXPECT_EQ(work.opts.IgnorePrivateData, 1);
    EXPECT_EQ(windowSaves, 1);

    // The window's own switches follow what was applied.
    whenModalShown<PreferencesDialog>(
        [](PreferencesDialog* dialog) {
            dialog->showPanel(5);
            dialog->findChild<QCheckBox*>(QStringLiteral("Opts_Check(87)"))->click(); // SHAO
            dialog->applyCommand();
        },
        &window);
    window.driver().preferencesCommand(0);
    // The window keeps this switch in its own flags, so applying must refresh them as well as the
    // options.
    EXPECT_TRUE(window.driver().flags().ShowAnalysisOptions);
}

} // namespace
} // namespace rw
