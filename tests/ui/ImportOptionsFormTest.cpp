/*
 * Drives the import options dialog against a fake host that keeps the options as strings in a map.
 * A test sets the stored values, calls open() to build and show a fresh dialog, works its controls
 * by object name and then reads the map, the counters and the flags of the host. Opts_Command2
 * applies: the options are stored, a reload is asked for if one of them changed, and the host
 * saves. Opts_Command1 cancels and stores nothing. The last tests check the layout of the pages,
 * in German as well.
 */
#include "ui/base/ImportOptionsForm.h"
#include "support/TestPaths.h"

#include "ModalDriver.h"

#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/WindowChecks.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>

using namespace rw;

namespace {

// The options as the main window keeps them, by settings key, with its file and reload flag.
class FakeHost : public ImportOptionsHost {
public:
    // Gives each option of the editor's set an entry, because importOption() reads with at(),
    // which throws std::out_of_range for a missing key. IGNT has no entry until a test adds one.
    FakeHost()
    {
        for (const char* key : {"AJPD", "PUNT", "NOCO", "UNWC", "CVPS", "CVSL", "SUNC", "SPCO",
                                "HTMS", "HTKF", "IEVS"})
            options[key] = "0";
        options["ATTR"] = options["RPIN"] = options["IETC"] = "1";
        options["PSNT"] = "";
        options["PMEF"] = "/media/pictures";
    }

    QString importOption(const QString& key) const override { return options.at(key); }
    void storeImportOption(const QString& key, const QString& value) override
    {
        // An unknown key fails the test but does not stop it: the assignment below still adds the
        // entry.
        EXPECT_TRUE(options.count(key)) << key.toStdString();
        options[key] = value;
    }
    // One "key=value" line per option, such as "AJPD=0". The map iterates in key order, so equal
    // options give equal snapshots whatever order they were stored in.
    QString importOptionsSnapshot() const override
    {
        QString snapshot;
        for (const auto& [key, value] : options)
            snapshot += key + u'=' + value + u'\n';
        return snapshot;
    }
    void saveImportOptions() override
    {
        // Throws before anything is counted, so saves and savedSnapshot tell of successful writes
        // only.
        if (failSave)
            throw ProgramError(PermissionDeniedError, QStringLiteral("Permission denied"));
        ++saves;
        savedSnapshot = importOptionsSnapshot();
    }
    void setReloadNeeded() override { reloadNeeded = true; }
    bool reportProgram() const override { return report; }
    QRect mainWindowFrame() const override { return main; }
    int wheelScrollAction() const override { return wheelAction; }
    void hideTip() override { ++tipsHidden; }
    void showHelp(int context) override { helpShown.push_back(context); }

    std::map<QString, QString> options;
    bool report = false; // the report program's set: IGNT in place of PUNT and NOCO
    bool failSave = false;
    int saves = 0;
    QString savedSnapshot;
    bool reloadNeeded = false;
    // Null unless a test sets it.
    QRect main;
    // With 0 the wheel over the page list changes the page, with 1 it does not.
    int wheelAction = 0;
    int tipsHidden = 0;
    std::vector<int> helpShown;
};

class ImportOptionsFormTest : public ::testing::Test {
protected:
    // Builds the new dialog before the assignment destroys the one before it. Options and flags of
    // the host have to be set before this call to show in the controls.
    ImportOptionsForm& open()
    {
        form = std::make_unique<ImportOptionsForm>(forms, context, host, language);
        form->showModeless();
        WaitForFrame(*form);
        return *form;
    }
    // The object name carries the index: box(57) looks for "Opts_Check(57)". The result is null
    // when there is no such control, and the tests use it unchecked.
    QCheckBox* box(int index) const
    {
        return form->findChild<QCheckBox*>(elementName("Opts_Check", index));
    }
    QRadioButton* textCode(int index) const
    {
        return form->findChild<QRadioButton*>(elementName("textcodes", index));
    }
    QCheckBox* eventsBox() const { return form->findChild<QCheckBox*>("evnocc"); }
    QLineEdit* text(const char* name) const { return form->findChild<QLineEdit*>(name); }
    QListWidget* pageList() const { return form->findChild<QListWidget*>("OptSects"); }
    QWidget* shownPage() const { return form->findChild<QStackedWidget*>()->currentWidget(); }
    void click(const char* button) const
    {
        QPushButton* found = form->findChild<QPushButton*>(button);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    // Clicks only when the state differs, so asking for the present state sends no signal. A
    // click, unlike setChecked, also emits clicked() as a user's would, and it does nothing on a
    // disabled box.
    void tick(int index, bool ticked) const
    {
        if (box(index)->isChecked() != ticked)
            box(index)->click();
    }
    void wheel(bool down, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* viewport = pageList()->viewport();
        const QPointF at(viewport->width() / 2.0, 5);
        // An angle delta of 120 is one notch of a common mouse wheel; a negative one turns it
        // down. The event goes to the viewport, which is where a scroll area receives its wheel
        // events, and sendEvent handles it before it returns.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    RunContext context;
    FormRegistry forms;
    LanguageSupport language;
    FakeHost host;
    // Declared last and so destroyed first, while the host, registry, context and language it was
    // built with still exist.
    std::unique_ptr<ImportOptionsForm> form;
};

TEST_F(ImportOptionsFormTest, OpensOnTheGeneralPageWithTheStoredOptions)
{
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    host.options["HTMS"] = host.options["HTKF"] = "1";
    host.options["PSNT"] = " _text _memo ";
    host.options["IETC"] = "4";
    host.options["IEVS"] = "1";
    host.main = QRect(30, 20, 740, 760); // within the test's screen
    open();

    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Preferences•Importing•General"));
    EXPECT_EQ(shownPage()->objectName(), "Picture1(0)");
    EXPECT_EQ(pageList()->count(), 3);
    EXPECT_EQ(pageList()->item(1)->text(), "Notes & Texts");
    // Boxes 7 and 8 show HTMS and HTKF, both set above; 86 and 2 are ticked by the host's initial
    // "1" values, and box 1 shows PUNT, which is "0".
    EXPECT_TRUE(box(7)->isChecked());
    EXPECT_TRUE(box(8)->isChecked() && box(8)->isEnabled());
    EXPECT_TRUE(box(86)->isChecked() && box(2)->isChecked());
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_TRUE(textCode(4)->isChecked());
    EXPECT_TRUE(eventsBox()->isChecked());
    // Tags stored in lower case with a blank at each end are shown upper-cased and trimmed.
    EXPECT_EQ(text("Text1")->text(), "_TEXT _MEMO");
    EXPECT_EQ(text("Text2")->text(), "/media/pictures");
    EXPECT_FALSE(form->findChild<QLineEdit*>("tagignore")->parentWidget()->isVisible());
    // Centred on the main window (the frame's decorations are known only once it is shown).
    EXPECT_NEAR(form->frameGeometry().center().x(), 30 + 370, 4);
    // The expected centre is 400 both ways: 30 + 740 / 2 and 20 + 760 / 2. The height gets the
    // wider tolerance, 16 against 4.
    EXPECT_NEAR(form->frameGeometry().center().y(), 20 + 380, 16);
    EXPECT_TRUE(host.helpShown.empty());

    // Page 0 comes last, so the walk ends on the page the dialog opened with and the title must
    // read as before. Each page asks for a help context of its own, recorded in the order visited:
    // 30300 is page 1, 34500 page 2 and 26100 page 0.
    for (int page : {1, 2, 0}) {
        pageList()->setCurrentRow(page);
        EXPECT_EQ(shownPage()->objectName(), elementName("Picture1", page));
        click("Opts_Command3");
    }
    EXPECT_EQ(host.helpShown, std::vector<int>({30300, 34500, 26100}));
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Preferences•Importing•General"));
}

TEST_F(ImportOptionsFormTest, OpeningAppliesTheTickRulesToTheStoredValues)
{
    host.options["UNWC"] = host.options["SUNC"] = "1"; // partial unwrap is loaded last and wins
    host.options["CVSL"] = "1";                        // without CVPS it opens cleared
    host.options["HTKF"] = "1";                        // without HTMS it stays off
    host.options["IETC"] = "9";
    open();
    // UNWC and SUNC belong to boxes 57 and 0, which exclude each other, so just one of the two
    // stored ticks survives the opening.
    EXPECT_FALSE(box(57)->isChecked());
    EXPECT_TRUE(box(0)->isChecked());
    EXPECT_FALSE(box(6)->isChecked());
    EXPECT_FALSE(box(6)->isEnabled());
    // Box 8 keeps its stored tick and is merely disabled while box 7 is off, whereas box 6 above
    // is cleared as well.
    EXPECT_TRUE(box(8)->isChecked());
    EXPECT_FALSE(box(8)->isEnabled());
    // The stored 9 selects no text code of its own; the choice falls back to 1.
    EXPECT_TRUE(textCode(1)->isChecked());
}

TEST_F(ImportOptionsFormTest, TickRulesBetweenBoxes)
{
    open();
    // Ticking either of 57 and 0 clears the other, so the last click wins in both directions.
    tick(57, true);
    EXPECT_FALSE(box(0)->isChecked());
    tick(0, true);
    EXPECT_FALSE(box(57)->isChecked());
    tick(57, true);
    EXPECT_FALSE(box(0)->isChecked());
    // Clicking a box passes the focus on to the Apply button. focusWidget() answers for the form
    // even when its window is not the active one.
    EXPECT_EQ(form->focusWidget()->objectName(), "Opts_Command2");

    tick(5, true);
    EXPECT_TRUE(box(6)->isEnabled());
    tick(6, true);
    tick(5, false); // only disables: the tick stays and is stored
    EXPECT_FALSE(box(6)->isEnabled());
    EXPECT_TRUE(box(6)->isChecked());

    EXPECT_FALSE(box(8)->isEnabled());
    tick(7, true);
    EXPECT_TRUE(box(8)->isEnabled());
    tick(8, true);
    pageList()->setCurrentRow(1);
    click("Opts_Command4"); // the defaults of this page
    EXPECT_FALSE(box(7)->isChecked());
    // Box 8 loses its tick here, not just its use: restoring the defaults clears both boxes, while
    // unticking a master box by hand leaves the dependent tick alone.
    EXPECT_FALSE(box(8)->isChecked());
    EXPECT_FALSE(box(8)->isEnabled());
    EXPECT_FALSE(box(57)->isChecked());
    EXPECT_TRUE(textCode(1)->isChecked());

    click("Opts_Command2");
    EXPECT_EQ(host.options["CVPS"], "0");
    // The tick of box 6 outlived both the unticking of box 5 and the defaults of page 1, so CVSL
    // is stored as "1" beside a CVPS of "0".
    EXPECT_EQ(host.options["CVSL"], "1");
    EXPECT_EQ(host.options["UNWC"], "0");
}

TEST_F(ImportOptionsFormTest, ApplyAsksForAReloadOnlyWhenAStoredOptionChanged)
{
    open();
    // Apply with nothing changed still saves and closes the dialog, but asks for no reload.
    click("Opts_Command2");
    EXPECT_FALSE(host.reloadNeeded);
    EXPECT_EQ(host.saves, 1);
    EXPECT_FALSE(form->isLoaded());

    // The tags are stored upper-cased, trimmed, inner blanks kept, a blank at each end.
    open();
    // Two clicks bring the box back to its stored state, so the reload asked for below is owed to
    // the tags alone.
    box(1)->click();
    box(1)->click();
    text("Text1")->setText("  _text  _memo ");
    click("Opts_Command2");
    EXPECT_TRUE(host.reloadNeeded);
    EXPECT_EQ(host.options["PSNT"], " _TEXT  _MEMO ");
    EXPECT_EQ(host.saves, 2);
    // The host saved after the last option was stored: the snapshot taken at the save equals the
    // present one.
    EXPECT_EQ(host.savedSnapshot, host.importOptionsSnapshot());

    host.reloadNeeded = false;
    open();
    // Clicking there and back leaves the values as stored. The reload depends on a comparison of
    // values, not on controls having been touched, and the tags read back from PSNT come out the
    // same too.
    box(1)->click();
    box(1)->click();
    click("Opts_Command2");
    EXPECT_FALSE(host.reloadNeeded);

    open();
    textCode(5)->click();
    eventsBox()->click();
    click("Opts_Command2");
    EXPECT_TRUE(host.reloadNeeded);
    EXPECT_EQ(host.options["IETC"], "5");
    EXPECT_EQ(host.options["IEVS"], "1");
    // Four dialogs were opened and applied in this test, which makes at least one hidden tip for
    // each on average.
    EXPECT_GE(host.tipsHidden, 4);
}

// The report program's dialog shows its tags to ignore in place of the editor's two options,
// stores them upper-cased and trimmed, and never touches PUNT or NOCO.
TEST_F(ImportOptionsFormTest, TheReportProgramsSetIgnoresTagsInPlaceOfTheEditorsTwo)
{
    host.report = true;
    // Without these entries, reading either option throws from at() and storing it fails the check
    // in storeImportOption().
    host.options.erase("PUNT");
    host.options.erase("NOCO");
    host.options["IGNT"] = "_UID";
    open();
    EXPECT_EQ(text("tagignore")->text(), "_UID");
    EXPECT_TRUE(text("tagignore")->isVisible());
    EXPECT_FALSE(box(1)->isVisible());
    EXPECT_FALSE(box(3)->isVisible());
    QApplication::processEvents(); // the page laid out again for the frames it shows
    EXPECT_EQ(ShootWindow(form.get(), QStringLiteral("import-options-report-program")),
              QStringList{});
    text("tagignore")->setText("  _uid  _fsftid ");
    click("Opts_Command2");
    EXPECT_TRUE(host.reloadNeeded);
    // Trimmed and upper-cased with the inner blanks kept, but without the blank at each end that
    // PSNT gets.
    EXPECT_EQ(host.options["IGNT"], "_UID  _FSFTID");
    EXPECT_EQ(host.options.count("PUNT"), 0u);
    EXPECT_EQ(host.options.count("NOCO"), 0u);

    // The editor's dialog keeps its two and hides the tags to ignore.
    host.report = false;
    // Both entries have to be back before open(), since the editor's dialog reads them.
    host.options["PUNT"] = "1";
    host.options["NOCO"] = "0";
    open();
    EXPECT_FALSE(text("tagignore")->isVisible());
    EXPECT_TRUE(box(1)->isVisible() && box(1)->isChecked());
    click("Opts_Command2");
    EXPECT_EQ(host.options["IGNT"], "_UID  _FSFTID") << "the editor leaves the list alone";
}

TEST_F(ImportOptionsFormTest, FailedWriteIsReportedAndKeepsTheDialogOpen)
{
    host.failSave = true;
    open();
    tick(1, true);
    click("Opts_Command2");
    // The ProgramError of the save ends as one reported error and not as an exception out of the
    // click. The option and the reload flag were set before the save was tried, so they stand
    // although nothing was written, and the dialog stays loaded for another attempt.
    EXPECT_EQ(context.errorReporter().errorsSeen(), 1u);
    EXPECT_TRUE(form->isLoaded());
    EXPECT_EQ(host.options["PUNT"], "1"); // stored before the write failed
    EXPECT_TRUE(host.reloadNeeded);
}

TEST_F(ImportOptionsFormTest, CancelAndDefaultsStoreNothing)
{
    host.options["PUNT"] = "1";
    host.options["CVPS"] = host.options["CVSL"] = "1";
    // A full copy of the map, so the comparison at the end notices a change to any option.
    const auto before = host.options;
    open();
    click("Opts_Command5");           // all defaults, in the controls only
    EXPECT_TRUE(box(1)->isChecked()); // a default import keeps unrecognised lines
    EXPECT_FALSE(box(5)->isChecked());
    EXPECT_FALSE(box(6)->isChecked());
    EXPECT_EQ(text("Text2")->text(), "/media/pictures");
    click("Opts_Command1");
    EXPECT_EQ(host.options, before);
    EXPECT_EQ(host.saves, 0);
    EXPECT_FALSE(host.reloadNeeded);
    EXPECT_FALSE(form->isLoaded());
}

TEST_F(ImportOptionsFormTest, BrowseStartsAtTheStoredFolderAndCancelKeepsTheText)
{
    if (rw::testing::UnderThreadSanitizer)
        GTEST_SKIP() << FileDialogThreadUnseen;
    QTemporaryDir stored, chosen;
    ASSERT_TRUE(stored.isValid() && chosen.isValid());
    host.options["PMEF"] = stored.path();
    open();
    // Differs from the stored folder, so the start folder shows which of the two the browse button
    // uses.
    text("Text2")->setText("typed");
    QString startedIn;
    // Set up before the click, because the click does not return until the file dialog has been
    // closed by this handler.
    whenModalShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            startedIn = dialog->directory().absolutePath();
            dialog->reject();
        },
        form.get());
    click("Command1");
    EXPECT_EQ(startedIn, stored.path());
    EXPECT_EQ(text("Text2")->text(), "typed");

    whenModalShown<QFileDialog>(
        [&](QFileDialog* dialog) {
            dialog->setDirectory(chosen.path());
            dialog->selectFile(chosen.path());
            // accept() is protected in QFileDialog but public in QDialog; the call through the
            // base class is virtual.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept runs
        },
        form.get());
    click("Command1");
    EXPECT_EQ(text("Text2")->text(), chosen.path());
}

TEST_F(ImportOptionsFormTest, MouseWheelOverTheListMovesBetweenPages)
{
    open();
    wheel(true);
    EXPECT_EQ(form->currentPage(), 1);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Preferences•Importing•Notes & Texts"));
    wheel(true);
    // A second turn past the last page, 2, has no effect: the list does not wrap round.
    wheel(true);
    EXPECT_EQ(form->currentPage(), 2);
    wheel(false);
    EXPECT_EQ(form->currentPage(), 1);
    // From page 1 a plain turn up would lead to page 0, so staying on 1 shows that the wheel is
    // ignored with Shift held.
    wheel(false, Qt::ShiftModifier);
    EXPECT_EQ(form->currentPage(), 1);
    host.wheelAction = 1; // "Normal scroll"
    wheel(false);
    EXPECT_EQ(form->currentPage(), 1);
}

} // namespace

// Each of the three pages passes the layout check of every window.
// The dialog is captioned from the program's layout texts, and grows with their longer words.
TEST_F(ImportOptionsFormTest, TheLayoutTextsOfTheLanguageCaptionEveryPage)
{
    // Has to come before open() for the captions to be in German when the dialog is built.
    language.Start(rw::test::FixturePath("/../../data/Languages/Interface/Deutsch.gui"), QString());
    open();
    QApplication::processEvents();
    EXPECT_EQ(form->findChild<QGroupBox*>("Frame(3)")->title(), u"Ereignisse nicht eingetreten...");
    EXPECT_EQ(eventsBox()->text(),
              u"Wenn weder Datum noch Ort angegeben und nicht mit \"Y\" markiert");
    EXPECT_EQ(textCode(3)->text(), u"\"Sensible\" Texte stehen in geschweiften Klammern {...}");
    EXPECT_EQ(box(5)->text(), u"In gemeinsame Bibliotheksquellen umwandeln");
    for (int page = 0; page < 3; ++page) {
        pageList()->setCurrentRow(page);
        // Lets the posted layout requests run, so the page is measured in its final geometry. Each
        // page needs its own turn, as only the current one is shown.
        QApplication::processEvents();
        EXPECT_EQ(WindowGeometryProblems(form.get()).join(u'\n').toStdString(), "") << page;
    }
}

TEST_F(ImportOptionsFormTest, EveryPageIsLaidOutWithoutOverlapsOrCutText)
{
    open();
    for (int page = 0; page < 3; ++page) {
        pageList()->setCurrentRow(page);
        QApplication::processEvents();
        EXPECT_EQ(ShootWindow(form.get(), QStringLiteral("import-options-page%1").arg(page))
                      .join(u'\n')
                      .toStdString(),
                  "")
            << page;
    }
}
