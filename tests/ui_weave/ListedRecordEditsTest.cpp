// Records edited from the References and Change History windows: Edit shown for the rows that
// have an editor and a double click on a person doing nothing; an event edited (its owner
// marked, the record list's year and a family's married status following) or cancelled (every
// field back); a media item whose new file and primary mark reach the library and its owner's
// other pictures, or whose Cancel moves nothing; the edits nesting in the opener's edit scope; a
// place's references closing when an event leaves the place; the change history made again after an
// edit.
#include "WeaveTestSupport.h"

#include "edit/EditScope.h"
#include "store/Libraries.h"
#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/media/MediaItemWindow.h"
#include "ui/weave/records/ChangeHistoryDialog.h"
#include "ui/weave/records/ReferencesDialog.h"
#include "weave/RecordList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace rw::testing {
namespace {

class ListedRecordEditsTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        for (const char* name : {"a.png", "b.png", "c.png"})
            ASSERT_TRUE(picture.save(dir.filePath(QString::fromLatin1(name))));
        QByteArray ged =
            "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
            "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 SEX F\n1 BIRT\n2 DATE 1850\n2 PLAC Lund\n"
            "2 SOUR @S1@\n1 OBJE @M1@\n1 OBJE @M2@\n1 FAMS @F1@\n"
            "1 CHAN\n2 DATE 5 MAR 2009\n3 TIME 9:05:03\n"
            "0 @I2@ INDI\n1 NAME Lars /Berg/\n1 SEX M\n1 SOUR @S1@\n1 FAMS @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 MARR\n2 DATE 1875\n"
            "2 SOUR @S1@\n"
            "0 @M1@ OBJE\n1 FILE DIR/a.png\n1 NOTE @N1@\n"
            "0 @M2@ OBJE\n1 FILE DIR/b.png\n"
            "0 @N1@ NOTE About the picture\n"
            "0 @U1@ SUBM\n1 NAME Karin Holm\n1 CHAN\n2 DATE 4 MAR 2009\n3 TIME 8:00:00\n"
            "0 @S1@ SOUR\n1 TITL Parish book\n"
            "1 CHAN\n2 DATE 6 MAR 2009\n3 TIME 10:00:00\n0 TRLR\n";
        ged.replace("DIR", dir.path().toUtf8());
        ASSERT_TRUE(readGedcom(writeFile("family.ged", ged)));
        ASSERT_TRUE(LoadIndiList(editor->display, editor->recordList));
        ASSERT_TRUE(LoadFamList(editor->display, editor->recordList));
        media(2).Primary = "Y";
        editor->formStack.reset("Library");
    }
    SlotTables& t() { return editor->store.active(); }
    MediaRecord& media(Row m) { return t().MediaRecords[m]; }
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    std::unique_ptr<ReferencesDialog> references(qint16 kind, const char* id,
                                                 EditScope* scope = nullptr)
    {
        const QString key = QString::fromLatin1(id);
        auto w = std::make_unique<ReferencesDialog>(
            *windows, window.get(),
            ReferenceTargetInfo{kind, key, key, *TargetBackRefs(editor->store, kind, key)}, nullptr,
            scope);
        w->showModeless();
        QCoreApplication::processEvents();
        return w;
    }
    // The grid row whose key begins with the letter; -1 for none.
    static int rowOf(ReferencesDialog& w, QChar letter)
    {
        for (int r = 0; r < w.grid()->model()->rowCount(); ++r)
            if (w.rowKey(r).startsWith(letter))
                return r;
        return -1;
    }
    static QPushButton* command(QWidget& w, int index)
    {
        return w.findChild<QPushButton*>(QStringLiteral("Command2(%1)").arg(index));
    }
    // The event editor, once it is up: the date typed, then OK or Cancel.
    void answerEventEditor(const char* date, bool ok)
    {
        whenModal([date, ok](QWidget* form) {
            ASSERT_EQ(form->objectName(), "EventForm");
            form->findChild<QLineEdit*>("Text1(2)")->setText(QString::fromLatin1(date));
            form->findChild<QPushButton*>(ok ? "Command2(0)" : "Command2(1)")->click();
        });
    }
    static void whenModal(std::function<void(QWidget*)> then)
    {
        QTimer::singleShot(0, [then] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            then(modal);
        });
    }
};

TEST_F(ListedRecordEditsTest, ReferencesEditAnEventAndMarkItsOwner)
{
    auto w = references(ReferenceTarget::Source, "S1");
    ASSERT_EQ(w->grid()->model()->rowCount(), 3);
    const int person = rowOf(*w, u'I'), birth = rowOf(*w, u'E'), marriage = rowOf(*w, u'e');
    ASSERT_GE(person, 0);
    ASSERT_GE(birth, 0);
    ASSERT_GE(marriage, 0);
    w->chooseRow(person);
    EXPECT_FALSE(command(*w, 3)->isVisible());
    EXPECT_TRUE(command(*w, 0)->isVisible());
    // A double click on a person leads nowhere.
    Q_EMIT w->grid()->doubleClicked(w->grid()->model()->index(person, 1));
    EXPECT_FALSE(w->goTo().has_value());
    EXPECT_TRUE(w->isVisible());
    w->chooseRow(birth);
    EXPECT_TRUE(command(*w, 3)->isVisible());
    EXPECT_FALSE(command(*w, 0)->isVisible());
    EXPECT_EQ(ShootWindow(w.get(), "References-event").join(u"\n").toStdString(), "");

    // Cancel in the event editor leaves everything as it was.
    const StoreSnapshot before(editor->store);
    answerEventEditor("1852", false);
    command(*w, 3)->click();
    EXPECT_TRUE(before.unchanged());

    answerEventEditor("1851", true);
    Q_EMIT w->grid()->doubleClicked(w->grid()->model()->index(birth, 1));
    const Row anna = indi("I1");
    const Row annaLine = editor->store.GetIndLisTableInd(u"I1");
    EXPECT_EQ(ListLines(editor->store, ListKind::Individuals)[size_t(annaLine)].BirthYear, u"1851");
    EXPECT_EQ(t().ChanRecords[t().IndiRecords[anna].ChanRow].ChangeDate.size() > 2, true);
    EXPECT_TRUE(editor->project.DataChanged);
    // The list is made again with the same row chosen.
    EXPECT_EQ(w->grid()->model()->rowCount(), 3);
    EXPECT_TRUE(command(*w, 3)->isVisible());

    // A family's married status follows its dated marriage, whatever the panel's list said.
    const Row f1 = editor->store.GetFTableInd(u"F1");
    t().FamRecords[f1].Married = -1;
    w->chooseRow(rowOf(*w, u'e'));
    answerEventEditor("1876", true);
    command(*w, 3)->click();
    const Row f1Line = editor->store.GetFamLisTableInd(u"F1");
    EXPECT_EQ(ListLines(editor->store, ListKind::Families)[size_t(f1Line)].BirthYear, u"1876");
    EXPECT_EQ(t().FamRecords[f1].Married, 1);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

// The references of a place close when an edited event leaves the place, and stay open when
// the place stays.
TEST_F(ListedRecordEditsTest, APlacesReferencesCloseWhenTheEventMovesAway)
{
    QString key;
    for (Row r = 1; r <= t().PlaceLibrary.count(); ++r)
        if (t().PlaceLibrary[r].Place == u"Lund")
            key = t().PlaceLibrary[r].PlaceKey.toString();
    ASSERT_FALSE(key.isEmpty());
    auto w = std::make_unique<ReferencesDialog>(
        *windows, window.get(),
        ReferenceTargetInfo{ReferenceTarget::Place, QStringLiteral("Lund"), QString(),
                            *TargetBackRefs(editor->store, ReferenceTarget::Place, key)});
    w->showModeless();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->grid()->model()->rowCount(), 1);
    const auto edit = [&](const char* place) {
        w->chooseRow(rowOf(*w, u'E'));
        whenModal([place](QWidget* form) {
            form->findChild<QLineEdit*>("Text1(4)")->setText(QString::fromLatin1(place));
            form->findChild<QPushButton*>("Command2(0)")->click();
        });
        command(*w, 3)->click();
    };
    edit("Lund");
    EXPECT_TRUE(w->isVisible());
    edit("Malmo");
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->goTo().has_value());
    // Other lists stay open when an event's place changes.
    auto source = references(ReferenceTarget::Source, "S1");
    source->chooseRow(rowOf(*source, u'E'));
    whenModal([](QWidget* form) {
        form->findChild<QLineEdit*>("Text1(4)")->setText("Ystad");
        form->findChild<QPushButton*>("Command2(0)")->click();
    });
    command(*source, 3)->click();
    EXPECT_TRUE(source->isVisible());
}

TEST_F(ListedRecordEditsTest, AMediaItemFromReferencesBringsItsLibraryAndOwnerAlong)
{
    auto w = references(ReferenceTarget::Note, "N1");
    ASSERT_EQ(w->grid()->model()->rowCount(), 1);
    w->chooseRow(0);
    ASSERT_TRUE(command(*w, 3)->isVisible());
    whenModal([this](QWidget* modal) {
        auto* item = qobject_cast<MediaItemWindow*>(modal);
        ASSERT_NE(item, nullptr);
        item->findChild<QCheckBox*>("Check1(0)")->click(); // Primary
        item->processMedia(dir.filePath("c.png"), false);
        item->findChild<QPushButton*>("Command2(0)")->click();
    });
    command(*w, 3)->click();
    EXPECT_EQ(media(1).File, dir.filePath("c.png"));
    EXPECT_EQ(media(1).Primary, u"Y");
    EXPECT_TRUE(media(2).Primary.isEmpty()); // one primary picture an individual
    const Row entry = ChopMediaLibFor(editor->store, MediaFileKey(dir.filePath("c.png")));
    ASSERT_GT(entry, 0);
    EXPECT_TRUE(t().MediaLibrary[entry].Referrers.toString().contains(
        QStringLiteral("I%1").arg(indi("I1"))));
    EXPECT_LE(ChopMediaLibFor(editor->store, MediaFileKey(dir.filePath("a.png"))), 0);
    EXPECT_NE(t().IndiRecords[indi("I1")].ChanRow, 0);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(ListedRecordEditsTest, AMediaItemFromReferencesCancelledMovesNothing)
{
    const StoreSnapshot before(editor->store);
    auto w = references(ReferenceTarget::Note, "N1");
    w->chooseRow(0);
    whenModal([this](QWidget* modal) {
        auto* item = qobject_cast<MediaItemWindow*>(modal);
        ASSERT_NE(item, nullptr);
        item->processMedia(dir.filePath("c.png"), false);
        item->findChild<QPushButton*>("Command2(1)")->click();
    });
    command(*w, 3)->click();
    EXPECT_TRUE(before.unchanged());
}

TEST_F(ListedRecordEditsTest, EditsFromReferencesAreUndoneByTheOpenersCancel)
{
    const StoreSnapshot before(editor->store);
    {
        EditScope opener(editor->store);
        auto w = references(ReferenceTarget::Source, "S1", &opener);
        w->chooseRow(rowOf(*w, u'E'));
        // The birth's place: a row the list itself never reads.
        whenModal([](QWidget* form) {
            form->findChild<QLineEdit*>("Text1(4)")->setText("Malmo");
            form->findChild<QPushButton*>("Command2(0)")->click();
        });
        command(*w, 3)->click();
        w->cancelDialog();
        opener.rollback();
    }
    EXPECT_TRUE(before.unchanged());
}

TEST_F(ListedRecordEditsTest, TheChangeHistoryEditsASourceAndListsAgain)
{
    editor->formStack.reset("View");
    ChangeHistoryDialog w(*windows, window.get());
    w.showModeless();
    QCoreApplication::processEvents();
    QTableView* grid = w.grid();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "Parish book"); // newest first
    w.chooseRow(1);                                                         // Anna
    EXPECT_FALSE(command(w, 3)->isVisible());
    Q_EMIT grid->doubleClicked(grid->model()->index(1, 0));
    EXPECT_FALSE(w.goTo().has_value());
    w.sortByHeading(0); // oldest first: the source is row 3 now
    w.chooseRow(2);
    ASSERT_TRUE(command(w, 3)->isVisible());
    EXPECT_EQ(ShootWindow(&w, "AllChanges-source").join(u"\n").toStdString(), "");
    whenModal([](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "AddSource");
        modal->findChild<QLineEdit*>("Text1(0)")->setText("Parish book of Ystad");
        modal->findChild<QPushButton*>("Command2(0)")->click();
    });
    command(w, 3)->click();
    EXPECT_EQ(t().SourceRecords[1].Title, u"Parish book of Ystad");
    // Made again, newest first, with the first row chosen: the source just changed.
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "Parish book of Ystad");
    EXPECT_EQ(grid->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_TRUE(StoreConsistent(editor->store));
}

TEST_F(ListedRecordEditsTest, ASubmitterIsEditedThroughTheDialogItsCodeRegisters)
{
    editor->formStack.reset("View");
    ChangeHistoryDialog w(*windows, window.get());
    w.showModeless();
    QCoreApplication::processEvents();
    w.chooseRow(2);                           // the submitter, the oldest change
    EXPECT_FALSE(command(w, 3)->isVisible()); // no submitter dialog is registered
    RecordDialogOpeners openers;
    int opened = 0;
    openers.submitter = [this, &opened](StackedDialog&, EditScope&, Row row, Row) {
        ++opened;
        t().SubmRecords[row].Name = "Karin Holm-Berg";
        return row;
    };
    windows->dialogs = &openers;
    w.chooseRow(2);
    ASSERT_TRUE(command(w, 3)->isVisible());
    command(w, 3)->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(t().SubmRecords[1].Name, u"Karin Holm-Berg");
    windows->dialogs = nullptr;
}

} // namespace
} // namespace rw::testing
