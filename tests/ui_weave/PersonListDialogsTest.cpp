// The names, name, aliases and alias link dialogs offscreen over the small Berg family: what OK
// stores, Cancel leaving every record as it was (field by field), the store consistent after
// each, and the windows in the screenshots.
#include "../ui/ModalDriver.h"
#include "WeaveTestSupport.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "i18n/GuiStrings.h"
#include "store/RefLists.h"
#include "support/StoreSnapshot.h"
#include "support/TestPaths.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/FinderDialog.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/merge/MergeCompareWindow.h"
#include "ui/weave/records/AliasDialogs.h"
#include "ui/weave/records/AssociateDialogs.h"
#include "ui/weave/records/NameDialogs.h"
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace rw::testing {
namespace {

// Drives the name, alias and association dialogs over a small family read from GEDCOM, and judges
// them by the records they leave in the store. SetUp starts the editor, reads the family and then
// makes the RecordEditing that the dialogs write through. A test shows a dialog modeless, lets
// events run, fills boxes by object name and presses buttons by index, 0 being OK and 1 Cancel. A
// dialog that opens modally from a click needs its answer registered with whenModalShown before
// that click. Cancel is judged by a StoreSnapshot taken beforehand, OK by the stored fields and
// the invariant check.
class PersonListDialogs : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        // A fatal failure here keeps the test body from running, so no test looks up I1 or F1 in a
        // store that was not filled.
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile(QStringLiteral("berg.ged"), FamilyGedcom)));
        edits = std::make_unique<RecordEditing>(editor->store, editor->project);
        ASSERT_TRUE(CheckStoreInvariants(editor->store).empty());
    }
    SlotTables& t() { return editor->store.active(); }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    // Finds the button by its indexed name, so index 1 looks for "Command2(1)", and a list
    // dialog's New, Up or Combine is pressed the same way. A disabled button ignores click(). The
    // events run afterwards so that work queued by the click is done before the caller checks
    // anything.
    template <class D> static void press(D& d, int index)
    {
        d.template findChild<QPushButton*>(QStringLiteral("Command2(%1)").arg(index))->click();
        QCoreApplication::processEvents();
    }
    // Reads column 0 of the grid's model from the top, so the result gives the order of the
    // entries as well as their texts.
    static QStringList gridTexts(QWidget& d)
    {
        const QAbstractItemModel* grid = d.findChild<QTableView*>(QStringLiteral("Grid"))->model();
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->index(r, 0).data().toString();
        return out;
    }
    bool consistent() { return CheckStoreInvariants(editor->store).empty(); }

    // Held by pointer because the store and project it refers to are there only once startEditor
    // has run.
    std::unique_ptr<RecordEditing> edits;
};

TEST_F(PersonListDialogs, TheNameEditorStoresThePartsAndRefusesASlash)
{
    LanguageSupport english;
    english.Start(rw::test::FixturePath("/../../data/Languages/Interface/English_us.gui"),
                  QString());
    // The layout texts are taken back as soon as the dialog stands, since english is local to this
    // test and forms must not go on pointing at it.
    forms.setLayoutTexts(&english);
    // Row 0 asks for a new name, and the last argument says that the individual itself is not new.
    NameDialog dialog(*windows, window.get(), *edits, 0, QStringLiteral("I3"), false);
    dialog.showModeless();
    QCoreApplication::processEvents();
    forms.setLayoutTexts(nullptr);
    // The frame names whose name it is, over the layout file's caption for a new individual.
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
              "Add name for Eva Berg");
    dialog.findChild<QLineEdit*>(QStringLiteral("Text1(6)"))->setText(QStringLiteral("Eva Maria"));
    // GEDCOM puts the surname between slashes, so this one would give "Eva Maria /B/erg/", where
    // the surname seems to end after the B. The dialog has to refuse it, say so in Label2 and add
    // no record.
    dialog.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("B/erg"));
    EXPECT_EQ(ShootWindow(&dialog, "AddName").join("\n").toStdString(), "");
    // Taken before the first OK, so that the refused and the accepted attempt are measured from
    // the same count.
    const Row count = t().NameRecords.count();
    press(dialog, 0);
    EXPECT_TRUE(dialog.isLoaded()) << "a slash keeps the dialog open";
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text().isEmpty());
    EXPECT_EQ(t().NameRecords.count(), count);

    dialog.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->setText(QStringLiteral("Berg"));
    press(dialog, 0);
    EXPECT_FALSE(dialog.isLoaded());
    // A new name is appended and rows count from 1, so with 3 names before, the new one is row 4.
    // The check is fatal because the next line uses that row.
    ASSERT_EQ(dialog.result(), count + 1);
    EXPECT_EQ(t().NameRecords[count + 1].Rare->NameValue, "Eva Maria /Berg/");
}

// The caption joins a translated text and the owner's name, so no table holds it whole: opened
// in German it reads German, and opened in English it follows a switch to German.
TEST_F(PersonListDialogs, TheNameEditorsCaptionReadsInTheInterfaceLanguage)
{
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    const auto caption = [](NameDialog& d) {
        return d.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title();
    };
    {
        // The lookup is set before the dialog is made, as the caption is built while it opens. It
        // is cleared at the end of the block so that the second dialog opens in English.
        lookedUp.answerFrom(&german);
        NameDialog dialog(*windows, window.get(), *edits, 0, QStringLiteral("I3"), false);
        dialog.showModeless();
        QCoreApplication::processEvents();
        EXPECT_EQ(caption(dialog), u"Namen hinzufügen für Eva Berg");
        dialog.close();
        lookedUp.answerFrom(nullptr);
    }
    // The list is text with a separator before each row number, so mid(1) leaves the bare number.
    // This relies on Eva having one name: with two, a separator would remain in the text and toInt
    // would give 0, which asks for a new name.
    const Row name = t().IndiRecords[indi("I3")].NameRows.view().mid(1).toInt();
    NameDialog dialog(*windows, window.get(), *edits, name, QStringLiteral("I3"), false);
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(caption(dialog), u"Edit name for Eva Berg");
    // The lookup must answer in German before the relabelling, because the caption has to be put
    // together again from its translated part and Eva's name.
    lookedUp.answerFrom(&german);
    const Translation toGerman = [&german](const QString& e) -> QString {
        return german.GuiStr(e);
    };
    RelabelWindow(dialog, ShownTexts(), toGerman);
    EXPECT_EQ(caption(dialog), u"Namen bearbeiten für Eva Berg");
    lookedUp.answerFrom(nullptr);
    dialog.close();
}

// Tab goes through the name's boxes as they are laid out, row by row: the nickname under the
// surname row comes after the suffix, the new individual's sex list last.
TEST_F(PersonListDialogs, TabTakesTheNameBoxesRowByRow)
{
    // The last argument makes this a new individual, without which the sex list at the end of the
    // order would not belong to the dialog.
    NameDialog dialog(*windows, window.get(), *edits, 0, QStringLiteral("I3"), true);
    dialog.showModeless();
    // Keyboard focus needs an active window; without one focusWidget() would not follow the Tab
    // presses.
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
    const char* const order[] = {"Text1(0)",  "Text1(6)", "Text1(10)", "Text1(1)",
                                 "Text1(11)", "Text1(4)", "cboSex"};
    dialog.findChild<QWidget*>(QString::fromLatin1(order[0]))->setFocus();
    for (size_t i = 1; i < std::size(order); ++i) {
        // The key goes to the widget that has the focus now, so one wrong stop would shift all
        // later ones. The fatal check ends the walk at the first difference and names the box
        // before it.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(dialog.focusWidget()->objectName().toStdString(), order[i])
            << "after " << order[i - 1];
    }
    dialog.close();
}

TEST_F(PersonListDialogs, CancelOfTheNameEditorTakesBackWhatItsNotesDialogLinked)
{
    const Row eva = indi("I3");
    const Row name = t().IndiRecords[eva].NameRows.view().mid(1).toInt();
    // Taken before the dialog exists, so the comparison also covers whatever opening it might
    // write.
    const StoreSnapshot before(editor->store);
    NamePartDialogs children;
    // Stands in for the notes dialog and writes straight to the store. When the name editor is
    // cancelled, the note and its link to the name are therefore already there and have to be
    // undone, not just left unsaved.
    children.notes = [&](const QString&) {
        // The notes dialog makes a note and links it to the name at its own OK.
        const Row note = t().NoteRecords.append();
        t().NoteRecords[note].BackRefs = EntryText(u'V', name).view().toString();
        return ListEntry(note);
    };
    NameDialog dialog(*windows, window.get(), *edits, name, QStringLiteral("I3"), false, children);
    dialog.showModeless();
    QCoreApplication::processEvents();
    dialog.findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
    press(dialog, 1);
    // After Cancel the result is still the row the dialog was opened on, so a caller does not lose
    // the existing name.
    EXPECT_EQ(dialog.result(), name);
    EXPECT_TRUE(before.unchanged());
}

TEST_F(PersonListDialogs, NamingANewIndividualAsksAboutAnUnknownSexAndNoKeepsTheWindow)
{
    const Row eva = indi("I3");
    const Row name = t().IndiRecords[eva].NameRows.view().mid(1).toInt();
    NameDialog dialog(*windows, window.get(), *edits, name, QStringLiteral("I3"), true);
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShootWindow(&dialog, "AddName-NewIndividual").join("\n").toStdString(), "");
    // The answer is found by the question's text, so the key goes through the same GuiStr lookup
    // as the interface texts do.
    desktop.answers[editor->run.GuiStr(QStringLiteral("Are you sure?"))] = MessageBoxAnswer::No;
    editor->settings.CloseButtonIsOK = 1;
    dialog.close(); // the close box acts as OK, and a No at the question keeps the window open
    EXPECT_TRUE(dialog.isLoaded());
    // The OK button has to meet the same question as the close box did, and the No still holds.
    press(dialog, 0);
    EXPECT_TRUE(dialog.isLoaded());
    // With no answer set, the desktop's default reply lets the dialog close. The sex stays empty,
    // as the question only confirms it and does not fill it in.
    desktop.answers.clear();
    press(dialog, 0);
    EXPECT_FALSE(dialog.isLoaded());
    EXPECT_EQ(dialog.result(), name);
    EXPECT_EQ(t().IndiRecords[eva].Sex, "");
}

TEST_F(PersonListDialogs, TheNamesListOrdersAddsAndCancelsWhole)
{
    const Row anna = indi("I1");
    // Stands in for the name editor and saves at once: row 0 makes a new "Annika Lind", another
    // row is renamed "Anne Lind". The two given names show which way the list called it.
    const auto addName = [&](Row row, const QString& owner) {
        NameFields f;
        f.parts.given = row ? QStringLiteral("Anne") : QStringLiteral("Annika");
        f.parts.surname = QStringLiteral("Lind");
        return SaveName(*edits, row, owner, f).row;
    };
    const StoreSnapshot before(editor->store);
    {
        NamesDialog dialog(*windows, window.get(), *edits, anna, addName);
        dialog.showModeless();
        QCoreApplication::processEvents();
        EXPECT_EQ(gridTexts(dialog), QStringList{QStringLiteral("Anna Berg")});
        EXPECT_FALSE(dialog.findChild<QPushButton*>("Command2(3)")->isEnabled())
            << "the last name cannot be removed";
        // New puts Annika after Anna and leaves her highlighted, so that Up moves her, and not
        // Anna, to the top.
        press(dialog, PartListDialog::New);
        press(dialog, PartListDialog::Up);
        EXPECT_EQ(gridTexts(dialog),
                  (QStringList{QStringLiteral("Annika Lind"), QStringLiteral("Anna Berg")}));
        // Rows are counted from 1 here, so this is Anna, now second. Editing her gives Cancel
        // three things to undo: an added record, a changed order and a changed existing name.
        dialog.highlightRow(2);
        press(dialog, PartListDialog::Edit);
        EXPECT_EQ(ShootWindow(&dialog, "Names").join("\n").toStdString(), "");
        press(dialog, 1);
    }
    EXPECT_TRUE(before.unchanged());

    NamesDialog dialog(*windows, window.get(), *edits, anna, addName);
    dialog.showModeless();
    QCoreApplication::processEvents();
    press(dialog, PartListDialog::New);
    press(dialog, PartListDialog::Up);
    press(dialog, 0);
    // The added name is the last record, so its row equals the record count. If that is 4, Anna's
    // list must begin with the separator and 4, which proves that OK stored the order set with Up.
    EXPECT_TRUE(t().IndiRecords[anna].NameRows.view().startsWith(
        ListSep + QString::number(t().NameRecords.count())));
    EXPECT_TRUE(consistent());
}

TEST_F(PersonListDialogs, TheAliasLinkRefusesTheIndividualItself)
{
    QString found = QStringLiteral("I1");
    // The finder is replaced by a function that reads found by reference, so assigning to found
    // decides what the next find() brings back.
    AliasLinkDialog dialog(*windows, window.get(), indi("I1"), QString(), [&] { return found; });
    dialog.showModeless();
    QCoreApplication::processEvents();
    dialog.find();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
              "An individual cannot be an alias of themself.");
    // A valid choice after the refused one must also clear the message, not only fill the box.
    found = QStringLiteral("I3");
    dialog.find();
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(), "");
    EXPECT_TRUE(dialog.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text().contains("[I3]"));
    EXPECT_EQ(ShootWindow(&dialog, "AliasForm").join("\n").toStdString(), "");
    press(dialog, 0);
    EXPECT_EQ(dialog.value(), "I3");
}

// Drives the finder that the steps' dialog opens: searches the text, takes the first hit with OK
// and notes its caption.
static void ChooseInFinder(const QString& search, QStringList& captions, QObject* context)
{
    // This only registers the answer, so it has to be called before the click that opens the
    // finder, and captions must live until then. The search text is copied because the caller may
    // pass a temporary.
    whenModalShown<FinderDialog>(
        [&captions, search](FinderDialog* finder) {
            captions << finder->windowTitle();
            finder->searchBox()->setText(search);
            finder->search();
            QTableView* grid = finder->hitGrid();
            // With no hit nothing is chosen but the finder is still accepted, so a failed search
            // shows up in the caller's check of the box instead of leaving a modal window open.
            if (grid->model()->rowCount() > 0)
                grid->clicked(grid->model()->index(0, 0));
            finder->accept();
        },
        context);
}

TEST_F(PersonListDialogs, TheAliasListChoosesItsAliasWithTheFinder)
{
    const Row lars = indi("I2");
    QStringList captions, boxes;
    // No alias yet: the link dialog opens over the list at once; its Find opens the finder,
    // and the individual chosen there comes back into the list.
    whenModalShown<AliasLinkDialog>(
        [&](AliasLinkDialog* link) {
            // Registered inside the link dialog's own answer, just before its Find is clicked. The
            // click returns after the finder has closed, so the box can be read on the next line.
            ChooseInFinder(QStringLiteral("Eva"), captions, window.get());
            link->findChild<QPushButton*>(QStringLiteral("Command1(0)"))->click();
            boxes << link->findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text();
            press(*link, 0);
        },
        window.get());
    AliasesDialog dialog(*windows, window.get(), *edits, lars, {});
    dialog.showModeless();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(captions, QStringList{QStringLiteral("Find Alias")});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral("[I3]"))) << boxes[0].toStdString();
    EXPECT_EQ(gridTexts(dialog), QStringList{QStringLiteral("Eva Berg [I3]")});
    press(dialog, 0);
    // The alias was added in Lars's list but is checked on Eva's record: OK has to write the link
    // back to I2 on the other side as well.
    EXPECT_EQ(t().IndiRecords[indi("I3")].Rare->AliasIds.toString(),
              ListSep + QStringLiteral("I2"));
    EXPECT_TRUE(consistent());
}

TEST_F(PersonListDialogs, TheAliasLinkFindsOnAKeyInItsBoxAndKeepsTheBoxWhenTheFinderIsCancelled)
{
    int finds = 0;
    QString found = QStringLiteral("I3");
    // The dialog starts with I2 while the finder gives I3, so the value at the end shows whether a
    // find really replaced the first choice.
    AliasLinkDialog dialog(*windows, window.get(), indi("I1"), QStringLiteral("I2"), [&] {
        ++finds;
        return found;
    });
    dialog.showModeless();
    QCoreApplication::processEvents();
    auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
    // A key that types something finds; the keys that move on, and a Shift or an arrow on its
    // own (the Shift of a Shift+Tab), find nothing.
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int finds;
    } keys[] = {
        {"a letter", Qt::Key_A, Qt::NoModifier, 1},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, 0},
        {"an arrow", Qt::Key_Right, Qt::NoModifier, 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 0},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        // Counted afresh for each key; otherwise the 1 from the letter would still stand when
        // Shift, the arrow and Tab are expected to give 0.
        finds = 0;
        box->setFocus();
        QTest::keyClick(box, k.key, k.modifiers);
        EXPECT_EQ(finds, k.finds);
    }
    finds = 0;
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(finds, 1);
    EXPECT_TRUE(box->text().endsWith(QStringLiteral("[I3]")));
    found.clear(); // the finder cancelled
    dialog.find();
    EXPECT_TRUE(box->text().endsWith(QStringLiteral("[I3]")));
    // The cancelled find returned an empty id, and OK must still give the I3 chosen before it,
    // neither an empty value nor the I2 from the start.
    press(dialog, 0);
    EXPECT_EQ(dialog.value(), "I3");
}

TEST_F(PersonListDialogs, AliasesStandOnBothSidesAndACombineSurvivesCancel)
{
    const Row lars = indi("I2"), eva = indi("I3");
    AliasDialogHooks hooks;
    // Answers for the link dialog, so the list gets Eva without a second window.
    hooks.link = [](const QString&) { return QStringLiteral("I3"); };
    {
        AliasesDialog dialog(*windows, window.get(), *edits, lars, hooks);
        dialog.showModeless();
        QCoreApplication::processEvents(); // an empty list opens the link dialog at once
        QCoreApplication::processEvents();
        EXPECT_EQ(gridTexts(dialog), QStringList{QStringLiteral("Eva Berg [I3]")});
        press(dialog, 0);
    }
    EXPECT_EQ(t().IndiRecords[lars].Rare->AliasIds.toString(), ListSep + QStringLiteral("I3"));
    EXPECT_EQ(t().IndiRecords[eva].Rare->AliasIds.toString(), ListSep + QStringLiteral("I2"));
    EXPECT_TRUE(consistent());

    // Eva is Lars recorded twice: combined into him with his record as it is, she goes with
    // every link to her, and Cancel of the dialog afterwards brings back no link to her.
    hooks.compare = [](const QString&, const QString& current) { return current; };
    AliasesDialog dialog(*windows, window.get(), *edits, lars, hooks);
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(ShootWindow(&dialog, "Aliases").join("\n").toStdString(), "");
    press(dialog, PartListDialog::Combine);
    EXPECT_TRUE(t().IndiRecords[eva].Deleted);
    EXPECT_TRUE(gridTexts(dialog).isEmpty());
    // The combine is already carried out in the store, so Cancel must not restore the list as it
    // was at opening: that list held I3, which is now a deleted record.
    press(dialog, 1);
    EXPECT_EQ(t().IndiRecords[lars].Rare->AliasIds, "");
    const FamRecord& f1 = t().FamRecords[editor->store.GetFTableInd(u"F1")];
    // Eva leaves the family's children and Lars does not take her place there, while he remains
    // its husband.
    EXPECT_EQ(f1.ChildIds, "");
    EXPECT_EQ(f1.HusbandId, "I2");
    EXPECT_TRUE(consistent());
}

TEST_F(PersonListDialogs, ACombineBuildsTheRecordInTheMergeComparisonWindow)
{
    const Row lars = indi("I2"), eva = indi("I3");
    // Both sides are written by hand, as an OK of the alias dialog would leave them, so the test
    // starts from a consistent pair.
    t().IndiRecords[lars].Rare.edit().AliasIds = ListSep + QStringLiteral("I3");
    t().IndiRecords[eva].Rare.edit().AliasIds = ListSep + QStringLiteral("I2");
    AliasesDialog dialog(*windows, window.get(), *edits, lars, {});
    dialog.showModeless();
    QCoreApplication::processEvents();
    dialog.highlightRow(1);
    QStringList shown;
    // With no compare hook given, Combine opens the real comparison window, so its answer has to
    // be waiting before the button is pressed.
    whenModalShown<MergeCompare>(
        [&](MergeCompare* compare) {
            shown << compare->objectName();
            compare->acceptDialog(); // Lars's record as it stands
        },
        window.get());
    press(dialog, PartListDialog::Combine);
    EXPECT_EQ(shown, QStringList{QStringLiteral("MergeCompare")});
    EXPECT_TRUE(t().IndiRecords[eva].Deleted);
    EXPECT_TRUE(gridTexts(dialog).isEmpty());
    press(dialog, 0);
    EXPECT_EQ(t().IndiRecords[lars].Rare->AliasIds, "");
    EXPECT_TRUE(consistent());
}

TEST_F(PersonListDialogs, TheAssociationEditorKeepsTheInverseAndTheListCancelsWhole)
{
    const Row anna = indi("I1"), lars = indi("I2");
    AssocDialogHooks hooks;
    // The hooks are indexed by kind, and 0 is the individual, the kind the form starts with.
    hooks.choose[0] = [](const QString&) { return QStringLiteral("I2"); };
    AssocDialog form(*windows, window.get(), *edits, anna, 0, hooks);
    form.showModeless();
    QCoreApplication::processEvents();
    form.find();
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text().contains("[I2]"));
    form.findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText(QStringLiteral("Wife"));
    form.findChild<QLineEdit*>(QStringLiteral("Text1(2)"))->setText(QStringLiteral("Husband"));
    EXPECT_EQ(ShootWindow(&form, "AssocForm").join("\n").toStdString(), "");
    form.setKind(7); // the submission: no record box
    EXPECT_FALSE(form.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->isVisible());
    // Going back to kind 0 does not bring the earlier choice back, so find() has to run again
    // before OK.
    form.setKind(0);
    EXPECT_TRUE(form.findChild<QLineEdit*>(QStringLiteral("Text1(1)"))->text().isEmpty())
        << "a change of kind drops the chosen record";
    form.find();
    press(form, 0);
    const AssocSave saved = form.result();
    ASSERT_GE(saved.row, 1);
    // Anna's association also wrote its inverse on Lars, and touched names him so that the caller
    // knows which other record changed.
    EXPECT_EQ(saved.touched, QList<Row>{lars});

    // Taken after the first association is saved, so Cancel must bring back a list with one entry,
    // not an empty one.
    const StoreSnapshot before(editor->store);
    AssociatesHooks listHooks;
    // Stands in for the association editor and saves at once, so the new record and its inverse on
    // Eva are in the store before the list's own OK or Cancel.
    listHooks.editor = [&](Row row) {
        AssocFields f{QStringLiteral("I3"),
                      QStringLiteral("INDI"),
                      QStringLiteral("Aunt"),
                      QStringLiteral("Niece"),
                      {},
                      {}};
        return SaveAssociation(*edits, lars, row, f);
    };
    {
        // Lars's own list: the inverse made above, then a new association with Eva and its
        // inverse; Cancel brings every list and association back.
        AssociatesDialog dialog(*windows, window.get(), *edits, lars, listHooks);
        dialog.showModeless();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.entries().size(), 1);
        press(dialog, PartListDialog::New);
        EXPECT_EQ(dialog.entries().size(), 2);
        EXPECT_EQ(ShootWindow(&dialog, "Associates").join("\n").toStdString(), "");
        // Removing an entry before Cancel makes the undo cover a deletion as well as an addition.
        press(dialog, PartListDialog::Remove);
        press(dialog, 1);
    }
    EXPECT_TRUE(before.unchanged());
    EXPECT_TRUE(t().IndiRecords[indi("I3")].Rare->AssoRows.isEmpty());

    AssociatesDialog dialog(*windows, window.get(), *edits, lars, listHooks);
    dialog.showModeless();
    QCoreApplication::processEvents();
    press(dialog, PartListDialog::New);
    press(dialog, 0);
    // Each entry begins with one separator, so counting separators counts entries: Lars has the
    // inverse of Anna's association and the one with Eva, which makes 2, and Eva has only her
    // inverse, 1.
    EXPECT_EQ(t().IndiRecords[lars].Rare->AssoRows.view().count(ListSep), 2);
    EXPECT_EQ(t().IndiRecords[indi("I3")].Rare->AssoRows.view().count(ListSep), 1);
    EXPECT_TRUE(consistent());
}

TEST_F(PersonListDialogs, TheAssociationEditorChoosesIndividualsAndFamiliesWithTheFinder)
{
    const Row anna = indi("I1");
    QStringList captions;
    // Without hooks the form falls back on its own choosers, here the finder.
    AssocDialog form(*windows, window.get(), *edits, anna, 0, {});
    form.showModeless();
    QCoreApplication::processEvents();
    auto* record = form.findChild<QLineEdit*>(QStringLiteral("Text1(1)"));
    auto* find = form.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    ChooseInFinder(QStringLiteral("Lars"), captions, window.get());
    find->click();
    EXPECT_TRUE(record->text().endsWith(QStringLiteral("[I2]"))) << record->text().toStdString();
    form.setKind(6); // a submitter is chosen in the submitter list
    EXPECT_TRUE(find->isEnabled());
    // Kind 1 is the family. The change drops Lars, so the F1 expected below can only come from the
    // second finder.
    form.setKind(1);
    EXPECT_TRUE(find->isEnabled());
    ChooseInFinder(QStringLiteral("Berg"), captions, window.get());
    QTest::mouseDClick(record, Qt::LeftButton); // the box opens the chooser as Find does
    EXPECT_TRUE(record->text().endsWith(QStringLiteral("[F1]"))) << record->text().toStdString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Find Associate"),
                                     QStringLiteral("Find Associate Family")}));
    press(form, 0);
    const AssoRecord& saved = t().AssoRecords[form.result().row];
    EXPECT_EQ(saved.AssocType, "FAM");
    EXPECT_EQ(saved.AssocId, "F1");
    EXPECT_TRUE(consistent());
}

TEST_F(PersonListDialogs, ThePersonPanelOpensTheNamesAndAssociatesDialogs)
{
    window->recordPanels()->showLoaded(indi("I1"), 1);
    QCoreApplication::processEvents();
    QStringList opened;
    // Registered before the panel button is clicked, because the click does not return until the
    // dialog it opens is closed.
    whenModalShown<NamesDialog>(
        [&](NamesDialog* names) {
            opened << names->windowTitle();
            press(*names, 1);
        },
        window.get());
    window->recordPanels()->button(15)->click();
    // No associations yet: the editor of a new one opens over the list at once.
    whenModalShown<AssocDialog>(
        [&](AssocDialog* form) {
            opened << form->windowTitle();
            press(*form, 1);
            // The editor lies over the list, so it is answered first; the list's answer is
            // registered from inside, ready for when the editor has gone.
            whenModalShown<AssociatesDialog>(
                [&](AssociatesDialog* list) {
                    opened << list->windowTitle();
                    press(*list, 1);
                },
                window.get());
        },
        window.get());
    window->recordPanels()->button(4)->click();
    // Three titles mean that each dialog opened once, and the check is fatal because the lines
    // below index the list. Their order shows the editor of a new association before the list
    // under it.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("Name"))) << opened[0].toStdString();
    EXPECT_TRUE(opened[1].endsWith(QStringLiteral("New"))) << opened[1].toStdString();
    EXPECT_TRUE(opened[2].endsWith(QStringLiteral("Associate"))) << opened[2].toStdString();
    EXPECT_TRUE(consistent());
}

} // namespace
} // namespace rw::testing
