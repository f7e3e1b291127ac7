// Switching the editor's interface language while windows are open: the main window's menus and
// an open dialog's frame, labels, buttons and fixed lists change at once, and back again; texts
// the windows build from values follow; a record's data stays as it is.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "edit/RecordEdits.h"
#include "i18n/LanguageTable.h"
#include "support/TestPaths.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/EditorLanguage.h"
#include "ui/weave/base/EntryListPanel.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/base/LatLongDialog.h"
#include "ui/weave/events/EventEditor.h"
#include "ui/weave/events/EventListDialog.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MainMenus.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/main/PersonDialogOpeners.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/media/MediaListWindow.h"
#include "ui/weave/preferences/EditorPreferencesDialog.h"
#include "ui/weave/records/RepositoryDialogs.h"
#include "ui/weave/records/SubmitterDialogs.h"
#include "ui/weave/tree/TreeWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace rw::testing {
namespace {

// Switches the interface language through EditorLanguage while windows are open and compares the
// texts their controls show before and after. Both fixtures fill a language folder under the
// test's own directory before they start the editor: one writes a tiny German table itself, the
// other copies the German files and loads a two-person family. The usual path of a test is to
// build an EditorLanguage over that folder, open windows, read them in English, switch to German,
// read again, and switch back to find the first texts restored.
const QString EnglishFolder = rw::test::FixturePath("/../../data/Languages/Interface/");

// Encodes text as little-endian UTF-16 behind its byte order mark. QString counts 16-bit units, so
// the byte length is twice size(): "Ab" becomes FF FE 41 00 62 00, six bytes. The units are copied
// as they lie in memory, which agrees with the mark on a little-endian machine.
QByteArray utf16(const QString& text)
{
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Uses a German made up of a few known words, so its expectations depend on the texts written here
// and not on the wording of the full translation.
class InterfaceLanguageSwitchTest : public WeaveTest {
protected:
    // The language files have to be in place before a test builds its EditorLanguage over the same
    // "common" folder.
    void SetUp() override
    {
        const QString folder = InterfaceLanguageFolder(dir.filePath("common"));
        // QFile::copy does not create directories, so the folder has to exist first.
        QDir().mkpath(folder);
        // File names are appended directly, so both folder strings have to end in a slash.
        for (const char* file : {"English_us.str", "English_us.gui"})
            QFile::copy(EnglishFolder + file, folder + file);
        QString german;
        // One entry per line: the quoted English text, a bell character, the quoted translation,
        // then CR LF. The two-argument form of arg fills both places in one pass, so a percent
        // sign inside a text would not be taken for a place marker.
        for (const auto& [english, translation] : Translations)
            german += QStringLiteral("\"%1\"\a\"%2\"\r\n").arg(english, translation);
        writeFile("common/Languages/Interface/Deutsch.str", utf16(german));
        // The layout file addresses a control by window section, control name and property. This
        // entry gives the paste button a tip that exists in German only, which lets a test see
        // that a tip also goes away again.
        writeFile("common/Languages/Interface/Deutsch.gui",
                  utf16("[LatLong]\r\npastbut.Tip=Koordinaten einf\u00fcgen\r\n"));
        startEditor();
        showAt(868, 600);
    }

    // Reads the title from the live menu bar, with the ampersand that marks its shortcut key.
    // Index 0 is the File menu.
    QString menuTitle(int i) const { return window->menuBar()->actions().at(i)->text(); }

    // The keys are the complete English texts, including the ampersand of "&File". A test that
    // expects a further German text from the string table needs its pair added here.
    static constexpr std::pair<const char16_t*, const char16_t*> Translations[] = {
        {u"&File", u"&Datei"},      {u"Geographic Coordinates", u"Geografische Koordinaten"},
        {u"Latitude:", u"Breite:"}, {u"Help", u"Hilfe"},
        {u"North", u"Nord"},        {u"South", u"S\u00fcd"},
    };
};

TEST_F(InterfaceLanguageSwitchTest, RelabelsTheMainWindowAndOpenDialogsAtOnce)
{
    // Declared before the dialog, so it is destroyed after it and outlives every control it
    // relabels.
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    // Latitude and longitude come in one string, separated by a bell character. The leading S is
    // what selects the second entry of the North/South list.
    LatLongDialog dialog(*windows, window.get(), QStringLiteral("S33.86\aE151.21"));
    dialog.showModeless();
    QCoreApplication::processEvents();
    auto* frame = dialog.findChild<QGroupBox*>("Frame1");
    auto* latitude = dialog.findChild<QLabel*>("Label1(4)");
    auto* help = dialog.findChild<QPushButton*>("HelpCommand");
    auto* paste = dialog.findChild<QPushButton*>("pastbut");
    auto* side = dialog.findChild<QComboBox*>("Combo1(0)");
    ASSERT_TRUE(frame && latitude && help && paste && side);
    // Starting on entry 1 gives the later check its worth: a combo box that was cleared and
    // refilled would fall back to entry 0.
    ASSERT_EQ(side->currentIndex(), 1);

    struct Shown {
        QString menu, frame, latitude, help, tip, north, south;
    };
    // Reads the controls anew at each call, so the same function serves before and after a switch.
    const auto shown = [&] {
        return Shown{menuTitle(0),     frame->title(),    latitude->text(), help->text(),
                     paste->toolTip(), side->itemText(0), side->itemText(1)};
    };
    // Compares field by field, so a failure names the text that stayed behind. The parameter hides
    // the EditorLanguage of the same name and only labels the message.
    const auto expect = [&](const Shown& want, const char* language) {
        const Shown is = shown();
        EXPECT_EQ(is.menu, want.menu) << language;
        EXPECT_EQ(is.frame, want.frame) << language;
        EXPECT_EQ(is.latitude, want.latitude) << language;
        EXPECT_EQ(is.help, want.help) << language;
        EXPECT_EQ(is.tip, want.tip) << language;
        EXPECT_EQ(is.north, want.north) << language;
        EXPECT_EQ(is.south, want.south) << language;
    };
    // Kept as the expected state for the way back. The literal check on the frame proves that this
    // starting state really is English.
    const Shown english = shown();
    EXPECT_EQ(english.frame, QStringLiteral("Geographic Coordinates"));

    language.switchTo("German");
    // No events are processed between the switch and this check, so the controls must already be
    // relabelled when switchTo returns.
    expect({"&Datei", "Geografische Koordinaten", "Breite:", "Hilfe", "Koordinaten einf\u00fcgen",
            "Nord", "S\u00fcd"},
           "German");
    EXPECT_EQ(side->currentIndex(), 1); // the choice is kept
    // The setting holds the language's English name, the one given to switchTo, and not the file
    // name Deutsch.
    EXPECT_EQ(editor->settings.GuiLanguage, QStringLiteral("German"));

    // An empty list is the passing result of the window check.
    EXPECT_EQ(ShootWindow(&dialog, "LatLong-german"), QStringList());

    language.switchTo("English (US)");
    expect(english, "English (US)"); // the tip only the German layout gives goes with it
    EXPECT_EQ(run.errorReporter().unexpectedCount(), 0);
}

// Here the switch comes before the dialog is built. The tip comes from the layout file and the
// label from the string table, so both sources are covered.
TEST_F(InterfaceLanguageSwitchTest, ADialogOpenedInALanguageShowsItsLayoutTextsAtOnce)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    language.switchTo("German");
    LatLongDialog dialog(*windows, window.get(), QStringLiteral("S33.86\aE151.21"));
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.findChild<QPushButton*>("pastbut")->toolTip(),
              QStringLiteral("Koordinaten einf\u00fcgen"));
    EXPECT_EQ(dialog.findChild<QLabel*>("Label1(4)")->text(), QStringLiteral("Breite:"));
}

// The shipped German files, with windows whose texts are built from values or lists.
class ShippedGermanSwitchTest : public WeaveTest {
protected:
    // Copies are asserted here because the tests below rely on the real translations. A fatal
    // failure in SetUp keeps the test body from running.
    void SetUp() override
    {
        const QString folder = InterfaceLanguageFolder(dir.filePath("common"));
        QDir().mkpath(folder);
        for (const char* file : {"English_us.str", "English_us.gui", "Deutsch.str", "Deutsch.gui"})
            ASSERT_TRUE(QFile::copy(EnglishFolder + file, folder + file)) << file;
        startEditor();
        showAt(1000, 680);
        // A husband called "Ready" and a birth place called "Date": data that reads like texts of
        // the interface.
        QSignalSpy finished(window.get(), &WeaveMainWindow::loadFinished);
        // The wife is called Title for the same reason: the word also heads a column of the media
        // list. The family has exactly two individuals and one FAM record, which the status line
        // test counts.
        window->openFile(writeFile(
            "ready.ged",
            "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Ready\n1 SEX M\n1 BIRT\n2 DATE 29 MAY 1917\n2 PLAC Date\n"
            "1 FAMS @F1@\n"
            "0 @I2@ INDI\n1 NAME Title\n1 SEX F\n1 FAMS @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n"));
        ASSERT_EQ(waitForLoad(finished), LoadResult::Loaded);
        // Record ids are turned into table rows first, which works only once the load is finished.
        // Afterwards Ready is the current individual and the main window's panels show his events.
        window->recordPanels()->showLoaded(editor->store.GetITableInd(u"I1"),
                                           editor->store.GetFTableInd(u"F1"));
        QCoreApplication::processEvents();
    }
    // Finds a child by type and object name. A missing one is reported by name, but null is still
    // returned, because gtest's fatal assertions cannot be used in a function that returns a
    // value. That is why tests follow a group of lookups with an ASSERT_TRUE.
    template <class T> T* control(QWidget& in, const char* name)
    {
        T* found = in.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The window check looks at a window in the other languages through the run's lookup: the
    // run reads the language's tables through the test's recorder, which the look redirects.
    void lookThrough(const EditorLanguage& language)
    {
        lookedUp.answerFrom(&language.strings());
        run.setTextLookup(lookedUp);
    }
    // Takes back the pointer given by lookThrough, since the EditorLanguage behind it is a local
    // of the test body.
    void TearDown() override { lookedUp.answerFrom(nullptr); }
};

TEST_F(ShippedGermanSwitchTest, TextsBuiltFromValuesAndListsFollowTheSwitch)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    EditorPreferencesDialog preferences(*editor, desktop, {}, window.get());
    preferences.show();
    QCoreApplication::processEvents();
    auto* categories = control<QListWidget>(preferences, "OptSects");
    auto* systemFont = control<QLabel>(preferences, "ctlUniLabel2");
    auto* given = control<QLineEdit>(*window, "Text1(6)");
    auto* events = control<QTableView>(*window, "IndiEvGrid");
    ASSERT_TRUE(categories && systemFont && given && events);

    struct Shown {
        QString category, systemFont, hint, heading, status;
    };
    const auto shown = [&] {
        // The label is cut at its first bracket, so the part in brackets takes no part in the
        // comparison. The space before the bracket remains, which is why the expected texts end in
        // one.
        return Shown{categories->item(0)->text(), systemFont->text().section(u'(', 0, 0),
                     given->placeholderText(),
                     events->model()->headerData(1, Qt::Horizontal).toString(),
                     editor->status.StatusText()};
    };
    const auto expect = [&](const Shown& want, const char* language) {
        const Shown is = shown();
        EXPECT_EQ(is.category.toStdString(), want.category.toStdString()) << language;
        EXPECT_EQ(is.systemFont.toStdString(), want.systemFont.toStdString()) << language;
        EXPECT_EQ(is.hint.toStdString(), want.hint.toStdString()) << language;
        EXPECT_EQ(is.heading.toStdString(), want.heading.toStdString()) << language;
        EXPECT_EQ(is.status.toStdString(), want.status.toStdString()) << language;
    };
    // Puts the record counts into the status line, so that there is a text built from numbers to
    // follow. With two people and one family it needs the plural of one word and the singular of
    // the other, in both languages.
    window->StatusReady();
    const Shown english = shown();
    expect({"Operational", "Use system default ", "Given Name(s)", "Date",
            "2 Individuals in 1 Family"},
           "English (US)");

    // A picture button is read out by its tip: the two follow the switch together.
    auto* newChild = control<QToolButton>(*window, "Command1(14)");
    ASSERT_TRUE(newChild);
    EXPECT_EQ(newChild->accessibleName(), QStringLiteral("New Individual as Child"));

    language.switchTo("German");
    expect({"In Betrieb", "Systemstandard verwenden ", "Vorname(n)", "Datum",
            "2 Personen in 1 Familie"},
           "German");
    // Without this line the next one would also pass if tip and accessible name had both stayed
    // English.
    EXPECT_NE(newChild->toolTip(), QStringLiteral("New Individual as Child"));
    EXPECT_EQ(newChild->accessibleName(), newChild->toolTip());
    language.switchTo("English (US)");
    expect(english, "English (US) again");
    EXPECT_EQ(newChild->accessibleName(), QStringLiteral("New Individual as Child"));
    EXPECT_EQ(run.errorReporter().unexpectedCount(), 0);
}

// Covers texts that a window writes into its own controls, which relabelling from the layout file
// alone would not reach.
TEST_F(ShippedGermanSwitchTest, ABoxOrHeadingAWindowFillsFollowsTheSwitch)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    RecordEditing edits(editor->store, editor->project);
    // The loaded file has no submitter record, so U7 leads nowhere and the dialog has to show its
    // "missing" wording. The id must be set before the dialog is built and reads it.
    editor->store.active().Subn.SubmId = QStringLiteral("U7");
    SubmissionDialog submission(*windows, window.get(), edits);
    submission.showModeless();
    MediaListWindow media(*windows, window.get(), edits, MediaOwner{0, "I1", "I", 1}, QString());
    media.showModeless();
    // A list of entries (the call numbers of a repository citation) is given its headings in
    // English and shows them in the language of the moment.
    RepoCiteDialog cite(*windows, window.get(), edits, 0);
    cite.showModeless();
    QCoreApplication::processEvents();
    auto* submitter = control<QLineEdit>(submission, "Text1(3)");
    QTableView* grid = media.findChild<QTableView*>();
    ASSERT_TRUE(submitter && grid);
    // Asks the models for their first headings at each call: the media list first, then the call
    // numbers of the citation.
    const auto heads = [&] {
        return QStringList{grid->model()->headerData(0, Qt::Horizontal).toString(),
                           cite.calls().grid().model()->headerData(0, Qt::Horizontal).toString()};
    };
    EXPECT_EQ(submitter->text(), "(missing) [U7]");
    EXPECT_EQ(heads(), QStringList({"Title", "Source Call Number"}));

    language.switchTo("German");
    // Only the word in round brackets is translated; the id in square brackets is data and stays.
    EXPECT_EQ(submitter->text(), "(fehlt) [U7]");
    EXPECT_EQ(heads(), QStringList({"Titel", "Signatur der Quelle"}));
    language.switchTo("English (US)");
    EXPECT_EQ(submitter->text(), "(missing) [U7]");
    EXPECT_EQ(heads(), QStringList({"Title", "Source Call Number"}));
}

// The finder brings back its last search: the line under it counts the rows it shows, in the
// language the finder opens in.
TEST_F(ShippedGermanSwitchTest, TheFindersCountLineFollowsTheSwitch)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    {
        // The inner block destroys the first finder before the switch, so the second one can only
        // get its row from the kept search.
        FinderDialog finder(*windows, window.get(), FinderMode::Husband);
        finder.showModeless();
        finder.searchBox()->setText("Ready");
        finder.search();
        ASSERT_EQ(finder.hitGrid()->model()->rowCount(), 1);
        EXPECT_EQ(finder.resultLine()->text(), "1 matches.");
    }
    language.switchTo("German");
    lookThrough(language);
    FinderDialog again(*windows, window.get(), FinderMode::Husband);
    again.showModeless();
    QCoreApplication::processEvents();
    // No search is started here: the row for "Ready" must be back from opening alone.
    EXPECT_EQ(again.hitGrid()->model()->rowCount(), 1);
    EXPECT_EQ(again.resultLine()->text(), "1 Treffer.");
    EXPECT_EQ(ShootWindow(&again, "Finder-kept-hits-German"), QStringList());
    again.reject();
    language.switchTo("English (US)");
}

// Texts a window words from its state keep what they name through a switch, over the layout
// file's caption of the same control: the Branches menu names the current individual.
TEST_F(ShippedGermanSwitchTest, TheBranchesMenuKeepsTheNameItGivesThroughASwitch)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    auto* analyze = window->findChild<QAction*>("menunewanalysis");
    ASSERT_NE(analyze, nullptr);
    ASSERT_EQ(analyze->text(), "Create Analysis for Ready");
    language.switchTo("German");
    // The sentence around the name is translated while "Ready" stays, although it reads like a
    // text of the interface.
    EXPECT_EQ(analyze->text(), "Analyse erstellen f\u00fcr Ready");
    language.switchTo("English (US)");
    EXPECT_EQ(analyze->text(), "Create Analysis for Ready");
}

// The tool bar's Language button shows the flag of the interface language, from the start and
// through every switch; a language without a flag shows a plain picture.
TEST_F(ShippedGermanSwitchTest, TheLanguageButtonShowsTheLanguagesFlag)
{
    const QString folder = InterfaceLanguageFolder(dir.filePath("common"));
    // The fixture copies no pictures, so German gets its flag here, before the EditorLanguage is
    // built. English is left without one for the plain case.
    ASSERT_TRUE(QFile::copy(EnglishFolder + "Deutsch.png", folder + "Deutsch.png"));
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    QAction* entry = window->commands().tool(QStringLiteral("glang"));
    ASSERT_NE(entry, nullptr);
    QToolButton* button = nullptr;
    // The button is found through its default action, the link between a tool button and the
    // command it shows.
    for (QToolButton* b : window->findChildren<QToolButton*>())
        if (b->defaultAction() == entry)
            button = b;
    ASSERT_NE(button, nullptr);
    // The handler receives the flag, which may be a null pixmap for a language that has none, and
    // puts the picture on the action. The button follows because the action is its default action.
    language.showFlagWith([entry](const QPixmap& flag) { ShowLanguageFlag(*entry, flag); });
    // QIcon has no equality operator, so the icon is drawn at the picture's own size and the
    // pixels are compared.
    const auto shows = [button](const QPixmap& picture) {
        const QSize size = picture.size();
        return button->icon().pixmap(size).toImage() == picture.toImage();
    };
    ASSERT_TRUE(language.flag().isNull()) << "English (US) has no flag here";
    // Taken before the first switch, as the picture that must return together with English.
    const QPixmap plain = button->icon().pixmap(QSize(20, 20));
    language.switchTo("German");
    ASSERT_FALSE(language.flag().isNull());
    EXPECT_TRUE(shows(language.flag()));
    language.switchTo("English (US)");
    EXPECT_TRUE(shows(plain));
}

// The repository library from the Library menu reads as the library, frame and caption, over
// the chooser's caption that the layout texts give the frame: opened in English, through a
// switch to German while it is open, and opened in German.
TEST_F(ShippedGermanSwitchTest, TheRepositoryLibraryReadsAsTheLibrary)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    const auto frameTitle = [this](RepositoryLibrary* library) {
        return control<QGroupBox>(*library, "LibraryFrame")->title();
    };
    // Counts the handlers that ran. Their checks sit inside callbacks, so without the count the
    // test would pass even if no library had opened.
    int shown = 0;
    // The handler is set up before the library is opened, because it has to act while the modal
    // window is up. Its cancelDialog closes the window so that OpenRepositoryLibrary can return.
    whenModalShown<RepositoryLibrary>(
        [&](RepositoryLibrary* library) {
            ++shown;
            EXPECT_EQ(library->windowTitle(), u"Library•Repositories");
            EXPECT_EQ(frameTitle(library), "Repository Library");
            // The language stays German after this handler, so the second library below is built
            // in German from the start.
            language.switchTo("German");
            EXPECT_EQ(frameTitle(library), "Archivbibliothek");
            library->cancelDialog();
        },
        window.get());
    OpenRepositoryLibrary(*windows);
    lookThrough(language);
    whenModalShown<RepositoryLibrary>(
        [&](RepositoryLibrary* library) {
            ++shown;
            EXPECT_EQ(frameTitle(library), "Archivbibliothek");
            EXPECT_EQ(ShootWindow(library, "RepositoryLibrary-German"), QStringList());
            library->cancelDialog();
        },
        window.get());
    OpenRepositoryLibrary(*windows);
    EXPECT_EQ(shown, 2);
    language.switchTo("English (US)");
}

// The panels phrase their dates again in the language switched to, not from what they cached.
TEST_F(ShippedGermanSwitchTest, DatesTakeTheMonthNamesOfTheLanguageSwitchedTo)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    auto* events = control<QTableView>(*window, "IndiEvGrid");
    ASSERT_TRUE(events);
    // Reads the cell from the model each time. Row 0 is the birth, the only event in Ready's
    // record, and column 1 its date.
    const auto date = [&] { return events->model()->index(0, 1).data().toString(); };
    EXPECT_EQ(date(), "29 May 1917");
    language.switchTo("German");
    EXPECT_EQ(date(), "29 Mai 1917");
    language.switchTo("English (US)");
    EXPECT_EQ(date(), "29 May 1917");
}

// Captions built from a name and the words a grid composes are built again on a switch, with
// the dates in the new language's month names.
TEST_F(ShippedGermanSwitchTest, CaptionsAndGridWordsBuiltFromRecordsFollowTheSwitch)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    const Row ready = editor->store.GetITableInd(u"I1");
    // Both windows are opened on the same person, so one switch has to rebuild two captions and
    // the composed words of a grid row.
    EventForm event(*windows, window.get(), EventOpening{false, ready, 0, {}});
    event.showModeless();
    EventListDialog events(*windows, window.get(), false, ready);
    events.showModeless();
    QCoreApplication::processEvents();
    auto* eventCaption = control<QLabel>(event, "Frame1Caption");
    auto* listCaption = control<QLabel>(events, "Frame1Caption");
    auto* grid = control<QTableView>(events, "Grid");
    // The row count is tested last, after the pointers it needs, and guards the cell reads in the
    // function below.
    ASSERT_TRUE(eventCaption && listCaption && grid && grid->model()->rowCount() > 0);
    const auto shown = [&] {
        return QStringList{eventCaption->text(), listCaption->text(),
                           grid->model()->index(0, 0).data().toString(),
                           grid->model()->index(0, 1).data().toString()};
    };
    const QStringList english{"New Event/Attribute for Ready", "Events and Attributes for Ready",
                              "Birth", "29 May 1917"};
    EXPECT_EQ(shown(), english);

    language.switchTo("German");
    EXPECT_EQ(shown(), QStringList({"Neues Ereignis/Merkmal für Ready",
                                    "Ereignisse und Merkmale für Ready", "Geburt", "29 Mai 1917"}));
    // The German caption is longer than the English one, so the label must have grown with it or
    // its end would be cut off.
    EXPECT_GE(eventCaption->width(), eventCaption->sizeHint().width());
    language.switchTo("English (US)");
    EXPECT_EQ(shown(), english);
}

// The family view, which phrases with a display of its own, follows the switch too.
TEST_F(ShippedGermanSwitchTest, TheFamilyTreeFollowsTheSwitch)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    window->ShowTreeViewFrame();
    QCoreApplication::processEvents();
    // A reference, so the checks below see the caption the view holds at that moment. The English
    // caption is copied, because the original is about to change.
    const FamilyTree& tree = window->familyTree()->view().tree();
    const QString english = tree.caption;
    EXPECT_TRUE(english.startsWith("Family Tree of ")) << english.toStdString();
    language.switchTo("German");
    // The expected caption is derived from the English one: only the leading words differ and the
    // rest must stay the same. The extra QString is needed because replace changes the string it
    // is called on.
    EXPECT_EQ(tree.caption, QString(english).replace("Family Tree of", "Stammbaum von"));
    language.switchTo("English (US)");
    EXPECT_EQ(tree.caption, english);
}

// The counterpart to the tests above: names and places must not pass through the translation, even
// when they are spelled like interface words.
TEST_F(ShippedGermanSwitchTest, ARecordsDataKeepsItsTextsInEveryLanguage)
{
    EditorLanguage language(*editor, forms, dir.filePath("common"));
    auto* husband = control<QLabel>(*window, "TreeView4");
    auto* wife = control<QLabel>(*window, "TreeView5");
    auto* events = control<QTableView>(*window, "IndiEvGrid");
    ASSERT_TRUE(husband && wife && events);
    const QString husbandShown = husband->text(), wifeShown = wife->text();
    // The label may show more than the name, so only its start is fixed here. The later checks
    // compare the whole text.
    ASSERT_TRUE(husbandShown.startsWith(u"Ready")) << husbandShown.toStdString();
    ASSERT_TRUE(wifeShown.startsWith(u"Title")) << wifeShown.toStdString();
    const auto place = [&] { return events->model()->index(0, 2).data().toString(); };
    ASSERT_EQ(place(), "Date");

    language.switchTo("German");
    EXPECT_EQ(husband->text(), husbandShown);
    EXPECT_EQ(wife->text(), wifeShown);
    // The column heading "Date" turns into "Datum" in German. A place cell that was looked up like
    // a heading would change in the same way.
    EXPECT_EQ(place(), "Date");
    EXPECT_EQ(ShootWindow(window.get(), "RTWVMain-german-data"), QStringList());
    language.switchTo("English (US)");
    EXPECT_EQ(husband->text(), husbandShown);
    EXPECT_EQ(wife->text(), wifeShown);
}

} // namespace
} // namespace rw::testing
