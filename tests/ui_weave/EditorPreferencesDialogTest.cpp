// The editor's Preferences offscreen: every page in the screenshot gallery, every option stored
// through its control, Cancel and the close box, the defaults buttons, the folder override, the
// wheel over the sections and the dictionary buttons.
#include "WeaveTestSupport.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/PreferencesCommands.h"
#include "ui/weave/media/MapWindow.h"
#include "ui/weave/preferences/EditorPreferencesDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace rw {
namespace {

using testing::WeaveTest;

// Opens the editor's Preferences on a given page, works its controls and checks what reaches the
// settings, the settings file and the registry. Changes stay in the dialog's controls until Apply,
// or until the close box when that is set to mean OK; Cancel drops them all. The test desktop
// records the help, file and folder requests and gives back scripted answers, so no real chooser
// or message box appears. The fixture turns DevMode on before a dialog is opened, because the
// number of sections is settled from it when the dialog is made.
class EditorPreferencesDialogTest : public WeaveTest {
protected:
    EditorPreferencesDialogTest()
    {
        startEditor();
        editor->start.DevMode = true;
        editor->start.SystemFontName = QStringLiteral("DejaVu Sans");
    }
    // The spelling callback only counts its calls, but it holds a pointer to the fixture, so a
    // dialog must not outlive the test that opened it.
    std::unique_ptr<EditorPreferencesDialog> open(int page = PrefsOperational)
    {
        EditorPreferencesSetup setup;
        setup.page = page;
        setup.restartSpelling = [this] { ++spellingRestarts; };
        auto dialog =
            std::make_unique<EditorPreferencesDialog>(*editor, desktop, setup, window.get());
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    template <class T> static T* control(QWidget* w, const char* name)
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString sectionName(QWidget* w, int page)
    {
        return control<QListWidget>(w, "OptSects")->item(page)->text();
    }
    // One notch of an ordinary wheel is 120, negative for down. The event is delivered directly,
    // so its effect can be checked on the next line.
    void wheel(QWidget* target, bool down, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF at(5, 5);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    int spellingRestarts = 0;
};

TEST_F(EditorPreferencesDialogTest, EveryPageShowsUnderItsCaptionAndFitsTheScreen)
{
    auto dialog = open();
    const QStringList english = PrefsSectionNames(true);
    ASSERT_EQ(control<QListWidget>(dialog.get(), "OptSects")->count(), 10);
    for (int page = 0; page < PrefsPageCount; ++page) {
        // Row and page number are the same thing: choosing row n in the section list must show
        // page n.
        control<QListWidget>(dialog.get(), "OptSects")->setCurrentRow(page);
        EXPECT_EQ(dialog->page(), page);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Preferences\u2022") + english[page]);
        // Blanks are taken out for the picture's name, so "Media Caching" is saved under
        // "RTWVOpts-MediaCaching".
        const QString name = QStringLiteral("RTWVOpts-%1").arg(english[page]).remove(u' ');
        EXPECT_EQ(ShootWindow(dialog.get(), name).join(u'\n').toStdString(), "") << page;
    }
    editor->start.DevMode = false;
    // Without DevMode a newly opened dialog has two sections fewer. The unnamed dialog lives to
    // the end of the statement, long enough for its list to be counted.
    EXPECT_EQ(control<QListWidget>(open().get(), "OptSects")->count(), 8);
}

TEST_F(EditorPreferencesDialogTest, FramesTooWideSideBySideGoInOneColumn)
{
    auto dialog = open(PrefsDatasheets);
    auto* longest = control<QCheckBox>(dialog.get(), "chkwksensureband");
    // The frames are reached through a check box known to sit in each, as that box's parent
    // widget.
    const auto frameOf = [&](const char* name) {
        return control<QWidget>(dialog.get(), name)->parentWidget();
    };
    QWidget* individual = frameOf("chkwksensureband");
    QWidget* family = frameOf("chkwksensureBMD");
    const auto oneColumn = [&] {
        // A longer text first changes the size its frame asks for, and only then are the frames
        // placed again, so one round of events is not enough to see the result.
        for (int pass = 0; pass < 3; ++pass) // the new texts' room, then the frames' places
            QCoreApplication::processEvents();
        return individual->x() == family->x();
    };
    ASSERT_FALSE(oneColumn()) << "two columns in English";
    const QString english = longest->text();
    // Doubling the longest text makes its frame too wide to stand beside the other. Putting the
    // text back must restore two columns, so the layout is decided anew each time.
    longest->setText(english + u' ' + english);
    EXPECT_TRUE(oneColumn());
    QWidget* page = individual->parentWidget();
    EXPECT_LE(page->width(), page->parentWidget()->width()) << "no scrolling sideways";
    EXPECT_EQ(ShootWindow(dialog.get(), "RTWVOpts-Datasheets-one-column").join(u'\n').toStdString(),
              "");
    longest->setText(english);
    EXPECT_FALSE(oneColumn());
}

// Every control of every page changed by the user, then Apply: each option has the new value.
TEST_F(EditorPreferencesDialogTest, ApplyStoresEveryOptionFromItsControl)
{
    // A known starting value, so that one step on in the list has a known result, "ANSEL", checked
    // at the end.
    editor->settings.ExportCharSet = QStringLiteral("ASCII");
    // A copy by value, taken before the dialog exists, to compare every stored option against.
    const EditorSettings before = editor->settings;
    auto dialog = open();
    // Opts_Check76 is left out because ticking it asks for a folder, which has a test of its own.
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        if (box->objectName() != QLatin1String("Opts_Check76"))
            box->click();
    for (QButtonGroup* group : dialog->findChildren<QButtonGroup*>()) {
        for (QAbstractButton* b : group->buttons())
            if (!b->isChecked()) {
                b->click();
                // Stopping after one click is essential. In a pair whose second button is checked,
                // clicking the first unchecks the second, and going on would click that too and
                // undo the change.
                break;
            }
    }
    for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
        if (list->objectName() == QLatin1String("ctlUniComboBoxXP1") ||
            list->objectName() == QLatin1String("cboDict"))
            continue;
        // Steps to the next entry and wraps from the last to the first. The option only changes if
        // the list has at least two entries, and an empty list would divide by zero.
        const int next = (list->currentIndex() + 1) % list->count();
        list->setCurrentIndex(next);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so it is sent by hand to act like a real choice.
        Q_EMIT list->activated(next);
    }
    dialog->applyCommand();
    ASSERT_TRUE(dialog->applied());
    EXPECT_FALSE(dialog->isVisible());
    for (const SettingKey& key : SettingKeys()) {
        // Keys with a negative page and text options are passed over; for the rest, a value equal
        // to the old one means its control was not stored.
        if (key.page < 0 || key.kind == OptionKind::Text)
            continue;
        EXPECT_NE(OptionNumber(editor->settings, key), OptionNumber(before, key)) << key.key;
    }
    // The delay opened on entry 1, which is 500, and one step on is 750: the entry's value is
    // stored, not its index.
    EXPECT_EQ(editor->settings.SearchKeyDelay, 750);
    EXPECT_EQ(editor->settings.ExportCharSet, QStringLiteral("ANSEL"));
    EXPECT_TRUE(QFile::exists(editor->settingsFile()));
}

TEST_F(EditorPreferencesDialogTest, CancelAndTheCloseBoxLeaveEveryOptionAsItWas)
{
    // Removed first, so that a file found later can only have been written by the dialog under
    // test.
    QFile::remove(editor->settingsFile());
    // Every key is noted as text, those without a page included, so that a stray change to any
    // option is noticed.
    const QStringList before = [&] {
        QStringList values;
        for (const SettingKey& key : SettingKeys())
            values << SettingText(editor->settings, key);
        return values;
    }();
    auto sameAsBefore = [&] {
        for (int i = 0; i < int(SettingKeys().size()); ++i)
            if (SettingText(editor->settings, SettingKeys()[size_t(i)]) != before[i])
                return false;
        return true;
    };
    for (const bool closeBox : {false, true}) {
        auto dialog = open(PrefsMerge);
        control<QCheckBox>(dialog.get(), "OptSonorill")->click();
        // Resetting all pages and then changing one more option gives Cancel the most to throw
        // away; none of it may reach the settings or write the file.
        dialog->allDefaultsCommand();
        control<QCheckBox>(dialog.get(), "chkshowmergeprefs")->click();
        if (closeBox)
            dialog->close();
        else
            dialog->cancelCommand();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->applied());
        EXPECT_TRUE(sameAsBefore());
        EXPECT_FALSE(QFile::exists(editor->settingsFile()));
    }
    // The close box set to mean OK stores like Apply.
    editor->settings.CloseButtonIsOK = 1;
    auto dialog = open(PrefsMerge);
    // The same click that was dropped twice above is now kept, because the close box means OK.
    control<QCheckBox>(dialog.get(), "OptSonorill")->click();
    dialog->close();
    EXPECT_TRUE(dialog->applied());
    EXPECT_EQ(editor->settings.MergeUseSonorill, 1);
}

TEST_F(EditorPreferencesDialogTest, CategoryDefaultsResetThePageShownOnly)
{
    // All four values are away from their defaults. The first two belong to the page shown and
    // must be reset; the threshold and the id display are on other pages and must survive, in
    // their controls and after Apply.
    editor->settings.CloseButtonIsOK = 1;
    editor->settings.WinCascadeMode = 0;
    editor->settings.MergeThresholdIndex = 9;
    editor->settings.ShowIdsMode = 2;
    auto dialog = open();
    dialog->categoryDefaultsCommand();
    EXPECT_TRUE(control<QRadioButton>(dialog.get(), "optclose0")->isChecked());
    EXPECT_EQ(control<QComboBox>(dialog.get(), "cboCascade")->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>(dialog.get(), "cbothreshold")->currentIndex(), 9);
    EXPECT_TRUE(control<QRadioButton>(dialog.get(), "optidshow2")->isChecked());
    dialog->applyCommand();
    EXPECT_EQ(editor->settings.CloseButtonIsOK, 0);
    EXPECT_EQ(editor->settings.WinCascadeMode, 2);
    EXPECT_EQ(editor->settings.MergeThresholdIndex, 9);
    EXPECT_EQ(editor->settings.ShowIdsMode, 2);
}

TEST_F(EditorPreferencesDialogTest, AStoredValueOutOfItsListOpensAtTheDefaultAndSpoilsNothing)
{
    // 2000 is not among the delays offered and 40 is past the end of the threshold list. Both open
    // at their default entries, 1 and 2.
    editor->settings.SearchKeyDelay = 2000;
    editor->settings.MergeThresholdIndex = 40;
    editor->settings.ExportSensitiveText = 1;
    auto dialog = open();
    EXPECT_EQ(control<QComboBox>(dialog.get(), "Combo1")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>(dialog.get(), "cbothreshold")->currentIndex(), 2);
    // Applying without touching anything replaces the two bad values by those defaults, 500 and 2,
    // and leaves the valid option beside them alone.
    dialog->applyCommand();
    EXPECT_EQ(editor->settings.SearchKeyDelay, 500);
    EXPECT_EQ(editor->settings.MergeThresholdIndex, 2);
    EXPECT_EQ(editor->settings.ExportSensitiveText, 1);
}

TEST_F(EditorPreferencesDialogTest, TheFolderOverrideAsksForAFolderWhenItHasNone)
{
    auto dialog = open();
    auto* box = control<QCheckBox>(dialog.get(), "Opts_Check76");
    auto* specify = control<QPushButton>(dialog.get(), "Command9");
    EXPECT_FALSE(specify->isVisible());
    // No answer has been scripted yet, so the chooser counts as cancelled. The box must untick
    // itself, or the override would be on with no folder behind it.
    box->click(); // the folder browser is cancelled
    ASSERT_EQ(desktop.folderRequests.size(), 1u);
    EXPECT_TRUE(desktop.folderRequests[0].startFolder.isEmpty());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(specify->isVisible());
    EXPECT_FALSE(box->text().contains(u'.'));

    const QString home = dir.filePath("home");
    desktop.folderAnswers = {home};
    box->click();
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(specify->isVisible());
    EXPECT_TRUE(box->text().endsWith(QStringLiteral("..."))) << box->text().toStdString();
    box->click(); // unticked and ticked again: the folder is kept, no chooser
    box->click();
    // Two requests in all, one cancelled and one answered. Ticking the box again added none, since
    // a folder was already known.
    EXPECT_EQ(desktop.folderRequests.size(), 2u);
    dialog->applyCommand();
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "FolderOverride"), "1");
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "FolderLocation"), home);
}

// The map types' tile servers are typed on the Media Caching page: Apply keeps them in the
// editor's registry section, where the map window reads them; an emptied one is none again.
TEST_F(EditorPreferencesDialogTest, TheMapTypesTileServersAreSetHere)
{
    const QString satellite = QStringLiteral("https://tiles.example.org/sat/{z}/{x}/{y}.jpg");
    {
        auto dialog = open(PrefsMediaCaching);
        auto* road = control<QLineEdit>(dialog.get(), "txtTileServer0");
        auto* sat = control<QLineEdit>(dialog.get(), "txtTileServer2");
        ASSERT_TRUE(road && sat);
        // The field shows only what the user has set. It is empty here even though the road map
        // has a default server, as the check of servers[0] below shows.
        EXPECT_TRUE(road->text().isEmpty());
        // Typed with blanks on both sides, yet the registry must hold the bare address.
        QTest::keyClicks(sat, QStringLiteral("  ") + satellite + QStringLiteral(" "));
        dialog->applyCommand();
    }
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "MapTileServerSatellite"), satellite);
    MapTypeServers servers = UserTileServers(registry);
    // The field's number is not the map type's place in the list: txtTileServer2 sets entry 3.
    EXPECT_EQ(servers[3].urlTemplate, satellite);   // the satellite view
    EXPECT_TRUE(servers[2].urlTemplate.isEmpty());  // no terrain server: not offered
    EXPECT_FALSE(servers[0].urlTemplate.isEmpty()); // the road map's own default
    {
        auto dialog = open(PrefsMediaCaching);
        // A new dialog reads the address back from the registry. Emptying the field and cancelling
        // must leave the stored one; the block after this does the same with Apply, which clears
        // it.
        auto* sat = control<QLineEdit>(dialog.get(), "txtTileServer2");
        EXPECT_EQ(sat->text(), satellite);
        EXPECT_EQ(ShootWindow(dialog.get(), "RTWVOpts-MediaCaching-tiles"), QStringList());
        sat->selectAll();
        QTest::keyClick(sat, Qt::Key_Delete);
        dialog->cancelCommand();
    }
    EXPECT_EQ(registry.value("Rootweave", "RTWV", "MapTileServerSatellite"), satellite);
    {
        auto dialog = open(PrefsMediaCaching);
        auto* sat = control<QLineEdit>(dialog.get(), "txtTileServer2");
        sat->selectAll();
        QTest::keyClick(sat, Qt::Key_Delete);
        dialog->applyCommand();
    }
    EXPECT_TRUE(UserTileServers(registry)[3].urlTemplate.isEmpty());
}

TEST_F(EditorPreferencesDialogTest, TheWheelStepsThroughTheSectionsUnlessItScrolls)
{
    auto dialog = open(PrefsDatasheets);
    // An item view gets its wheel events through its viewport, so the event is sent there and not
    // to the list itself.
    QWidget* list = control<QListWidget>(dialog.get(), "OptSects")->viewport();
    wheel(list, true); // the last section: nothing to step to
    EXPECT_EQ(dialog->page(), PrefsDatasheets);
    wheel(list, false);
    EXPECT_EQ(dialog->page(), PrefsBackup);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Preferences\u2022Backup"));
    // With Shift held the wheel does not step through the sections, and neither does it once
    // WheelScrollMode is 1. That setting is read at each turn, as the dialog is already open when
    // it changes.
    wheel(list, false, Qt::ShiftModifier);
    EXPECT_EQ(dialog->page(), PrefsBackup);
    editor->settings.WheelScrollMode = 1;
    wheel(list, false);
    EXPECT_EQ(dialog->page(), PrefsBackup);
}

TEST_F(EditorPreferencesDialogTest, HelpAndTheDictionaryButtonsAskTheDesktop)
{
    auto dialog = open(PrefsLanguages);
    dialog->helpCommand();
    dialog->showPage(PrefsBackup);
    dialog->helpCommand(); // no help page
    // A single entry: the Backup page has no help, so its request must not reach the desktop at
    // all.
    EXPECT_EQ(desktop.calls, QStringList{"help 28000"});

    editor->settings.SpellDictionary = QStringLiteral("en_us.jsp");
    // The added words' file takes the dictionary's base name with another ending and lies in the
    // application data folder: en_us.jsp gives en_us.jsu.
    const QString words = dialog->addedWordsFile();
    EXPECT_EQ(words, editor->folders.AppDataFolder + "/en_us.jsu");
    // The helper writes into the test's own folder, so the file is then copied to where the dialog
    // looks for it.
    writeFile(QFileInfo(words).fileName(), "Berg\n");
    QFile::copy(dir.filePath("en_us.jsu"), words);
    desktop.calls.clear();
    control<QPushButton>(dialog.get(), "Command2_0")->click();
    EXPECT_EQ(desktop.calls, QStringList{"open " + words});

    // Answers are looked up by the question's text. No must leave both the file and the spelling
    // alone; Yes deletes the file and restarts the spelling exactly once.
    desktop.answers["Are you sure?"] = MessageBoxAnswer::No;
    control<QPushButton>(dialog.get(), "Command2_1")->click();
    EXPECT_TRUE(QFile::exists(words));
    EXPECT_EQ(spellingRestarts, 0);
    desktop.answers["Are you sure?"] = MessageBoxAnswer::Yes;
    control<QPushButton>(dialog.get(), "Command2_1")->click();
    EXPECT_FALSE(QFile::exists(words));
    EXPECT_EQ(spellingRestarts, 1);
}

// The menu entry and the datasheet commands open the dialog, each on its own page.
TEST_F(EditorPreferencesDialogTest, TheOpenersShowTheirPages)
{
    RegisterPreferencesCommands(*window, *windows);
    std::vector<int> pages;
    // Arms a single timer, so it has to be called before each open, which blocks until the dialog
    // is closed. The callback notes the page and cancels, and that lets the opener return.
    const auto cancelWhenShown = [&pages] {
        QTimer::singleShot(0, [&pages] {
            // The cast gives null both when no modal window is up and when it is some other
            // dialog, so the check below covers the two together.
            auto* shown = qobject_cast<EditorPreferencesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            pages.push_back(shown->page());
            shown->cancelCommand();
        });
    };
    cancelWhenShown();
    window->commands().openers().open(QStringLiteral("menuPrefGeneral"));
    cancelWhenShown();
    window->commands().openers().open(QString::fromLatin1(ExportPreferencesEntry));
    cancelWhenShown();
    window->commands().openers().open(QString::fromLatin1(DatasheetPreferencesEntry));
    EXPECT_EQ(pages, (std::vector<int>{PrefsOperational, PrefsExport, PrefsDatasheets}));
}

} // namespace
} // namespace rw
