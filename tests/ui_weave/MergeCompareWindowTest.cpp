// The comparison and alternatives windows of a merge offscreen: what each opener offers, the
// line actions through the buttons and keys, the answers of OK, Cancel and Next, a nested
// comparison stored into the incoming record it names, and the choice of another candidate.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"
#include "i18n/GuiStrings.h"
#include "merge/RecordComparison.h"
#include "support/MergeFixture.h"
#include "support/TextsChecked.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/merge/MergeCompareWindow.h"
#include "ui/weave/merge/MergeImpactDialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

namespace rw::testing {
namespace {

// Merges two small GEDCOM texts into one editor store, then drives the comparison and alternatives
// windows through their buttons, keys and grids. The fixture runs the merge once per test, and its
// helpers turn record ids into rows and build the request a window opens on. A test shows a
// window, acts on it, then reads both the window's answer and the shared match tables or store,
// because some effects land there and not in the answer. Expectations follow processEvents, so
// that pending updates have run first.
const QByteArray Head = "0 HEAD\r\n1 CHAR UTF-8\r\n";
// I1 and I4 share name and sex and differ in their births, so each incoming John has a second
// candidate for the alternatives list. DEAT stands only on this side.
const QByteArray Project = Head + "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                                  "1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 PLAC Boston\r\n"
                                  "1 DEAT\r\n2 DATE 1970\r\n1 FAMC @F1@\r\n"
                                  "0 @I4@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                                  "1 BIRT\r\n2 DATE 1901\r\n"
                                  "0 @I2@ INDI\r\n1 NAME Adam /Smith/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                                  "0 @I3@ INDI\r\n1 NAME Eve /Smith/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                                  "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n"
                                  "1 MARR\r\n2 DATE 1890\r\n"
                                  "0 TRLR\r\n";
// Differs from the project in three places: I1 has a burial in 1971, I1 has no death, and F1's
// marriage has the place Salem. The tests find their lines by these texts, so a change here must
// be carried into the searches for "1 BURI" and "2 PLAC Salem".
const QByteArray Incoming = Head +
                            "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                            "1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 PLAC Boston\r\n"
                            "1 BURI\r\n2 DATE 1971\r\n1 FAMC @F1@\r\n"
                            "0 @I4@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n"
                            "1 BIRT\r\n2 DATE 1901\r\n"
                            "0 @I2@ INDI\r\n1 NAME Adam /Smith/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
                            "0 @I3@ INDI\r\n1 NAME Eve /Smith/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
                            "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n"
                            "1 MARR\r\n2 DATE 1890\r\n2 PLAC Salem\r\n"
                            "0 TRLR\r\n";

// Slot 0 holds the project and slot 1 the incoming data. The windows get the fixture's MergeData
// itself, so what they write to its tables can be read back through data.
class MergeCompareWindows : public WeaveTest {
protected:
    // The merge windows read whole in every language, their heads and captions too.
    TextsChecked textsChecked;
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
        // A fatal failure in SetUp keeps the test body from running, so no test works on tables
        // that were never filled.
        ASSERT_TRUE(RunMerge(editor->store, data, Project, Incoming));
        editor->store.setActiveSlot(0);
    }
    Row incoming(MergeKind kind, const char* id)
    {
        // Incoming records are stored under a prefixed id: "I1" is looked up as "#I1", the form
        // the window heads show. Without the prefix the search in slot 1 would ask for the
        // project's form of the id.
        return FindRecord(editor->store.slot(1), kind, data.MergeIdPrefix + QString::fromUtf8(id));
    }
    Row project(MergeKind kind, const char* id)
    {
        return FindRecord(editor->store.slot(0), kind, QString::fromUtf8(id));
    }
    ComparisonRequest john()
    {
        // The project row and the score are read from the match table, so the request describes
        // the pair the merge itself made and is only meaningful after RunMerge.
        const Row m = incoming(MergeKind::Indi, "I1");
        return MergePairRequest(editor->store,
                                {MergeKind::Indi, m, data.tables.row(MergeKind::Indi, m).ProjectRow,
                                 data.tables.row(MergeKind::Indi, m).ShownScore});
    }
    // The aliases dialog's comparison: I4 as an alias of the current individual I1.
    ComparisonRequest aliasI4OfI1()
    {
        MergeRenderer renderer(editor->store);
        const Row i1 = project(MergeKind::Indi, "I1"), i4 = project(MergeKind::Indi, "I4");
        ComparisonRequest request;
        // Both texts come from slot 0, so mergeRow is a project row here and not a row of the
        // incoming slot. The closing true is the alias flag, which changes the window's buttons
        // and captions.
        request.pair = {MergeKind::Indi,
                        i4,
                        i1,
                        renderer.render(0, MergeKind::Indi, i4),
                        renderer.render(0, MergeKind::Indi, i1),
                        true};
        return request;
    }
    template <class W> static QPushButton* button(W& w, const QString& name)
    {
        auto* b = w.template findChild<QPushButton*>(name);
        // EXPECT is used because the ASSERT macros cannot stand in a function that returns a
        // value. Callers use the pointer at once, so the name must exist in the window.
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    template <class W> static void press(W& w, const QString& name)
    {
        button(w, name)->click();
        QCoreApplication::processEvents();
    }
    // Selects the grid row whose merge side reads text (the first one).
    static void selectMerge(MergeCompare& w, const QString& text)
    {
        // Cells are trimmed before the prefix is compared, so leading blanks do not matter. When
        // no row fits, the failure is recorded and the earlier selection stays.
        QAbstractItemModel* m = w.grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString().trimmed().startsWith(text)) {
                w.grid()->selectRow(r);
                QCoreApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    static QStringList column(QTableView* grid, int c)
    {
        // The list has one entry per grid row, blank cells included, so its indexes are also row
        // numbers of the grid.
        QStringList cells;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            cells << grid->model()->index(r, c).data().toString().trimmed();
        return cells;
    }
    QString rendered(int slot, MergeKind kind, Row row)
    {
        // A fresh renderer reads the store at each call, so text taken after a nested comparison
        // shows what that comparison stored.
        return MergeRenderer(editor->store).render(slot, kind, row);
    }

    MergeData data;
};

TEST_F(MergeCompareWindows, TheReportsComparisonCancelsAndStepsWithTheEditedRecord)
{
    const ComparisonRequest request = john();
    // A reference into the live table: the later checks of ConfirmFlag see what the window wrote,
    // not a copy taken before it opened.
    MatchRow& row = data.tables.row(MergeKind::Indi, request.pair.mergeRow);
    row.ConfirmFlag = 0;
    {
        MergeCompare w(*windows, window.get(), data, request);
        w.showModeless();
        QCoreApplication::processEvents();
        // Only "%1" is replaced and the percent sign after it stays, so a score of 95 would read
        // "(95%)".
        EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(),
                  QStringLiteral("GEDCOM Comparison (%1%)...").arg(request.score));
        EXPECT_TRUE(w.windowTitle().endsWith("Compare"));
        // isHidden looks at the button's own state, whereas isVisible would also depend on its
        // parents being shown.
        for (const char* shown : {"cmdAction(0)", "cmdAction(1)", "cmdAction(4)", "cmdAction(5)",
                                  "Command2(0)", "Command2(2)", "CommandAdv(0)", "CommandAdv(1)"})
            EXPECT_FALSE(button(w, shown)->isHidden()) << shown;
        for (const char* hidden : {"cmdAction(2)", "cmdAction(3)", "Command3(0)"})
            EXPECT_TRUE(button(w, hidden)->isHidden()) << hidden;
        EXPECT_FALSE(button(w, "cmdAction(0)")->isEnabled()) << "no row yet";
        EXPECT_TRUE(button(w, "Command2(0)")->isEnabled());
        EXPECT_FALSE(button(w, "Command2(2)")->isEnabled());
        // The confirmation and a removal, then Cancel: nothing is kept.
        press(w, "Command2(0)");
        // Confirming swaps the pair: Command2(0) goes grey and Command2(2), grey until now,
        // becomes available.
        EXPECT_FALSE(button(w, "Command2(0)")->isEnabled());
        EXPECT_TRUE(button(w, "Command2(2)")->isEnabled());
        selectMerge(w, "1 BURI");
        press(w, "cmdAction(0)");
        // Removing the level-1 line takes its date along. The match is on the whole trimmed cell,
        // so the 1970 death date could not be mistaken for it.
        EXPECT_FALSE(column(w.grid(), 0).contains("2 DATE 1971"));
        // An empty list is the pass. Joining the entries into one string makes a failure print
        // them.
        EXPECT_EQ(ShootWindow(&w, "MergeCompare").join("\n").toStdString(), "");
        press(w, "Command2(1)");
        EXPECT_EQ(w.answer().value, NoChange);
        EXPECT_EQ(w.answer().navigation, 0);
        // The flag reports true even though Cancel left ConfirmFlag at 0, so it does not by itself
        // mean that a confirmation was stored.
        EXPECT_TRUE(w.answer().flagsChanged);
        EXPECT_EQ(row.ConfirmFlag, 0) << "Cancel writes no confirmation";
    }
    {
        // Removing the burial, confirming and Next: the edited record and the confirmation.
        MergeCompare w(*windows, window.get(), data, request);
        // The same request opens again with its burial line, since the cancelled window's removal
        // never reached it.
        w.showModeless();
        QCoreApplication::processEvents();
        selectMerge(w, "1 BURI");
        press(w, "cmdAction(0)");
        // Already true straight after the removal, before the window is left.
        EXPECT_TRUE(w.answer().recordsChanged);
        press(w, "Command2(0)");
        press(w, "CommandAdv(1)");
        // Next answers 1, where Cancel above answered 0. The edited text keeps the incoming id
        // "#I1", and the confirmation is written on this way out.
        EXPECT_EQ(w.answer().navigation, 1);
        EXPECT_FALSE(w.answer().value.contains("BURI"));
        EXPECT_TRUE(w.answer().value.startsWith("0 @#I1@ INDI\r\n1 NAME John /Smith/\r\n"));
        EXPECT_EQ(row.ConfirmFlag, 1);
    }
}

TEST_F(MergeCompareWindows, TheLinesShowTheirColoursNamesAndDifferences)
{
    MergeCompare w(*windows, window.get(), data, john());
    w.showModeless();
    QCoreApplication::processEvents();
    QAbstractItemModel* m = w.grid()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Merge Data [#I1]");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Project Data [I1]");
    const QStringList merge = column(w.grid(), 0);
    // The search by pattern wants the whole cell to match, hence the trailing ".*". A miss gives
    // -1, and the assertion stops the test before that is used as a row.
    const int buri = int(merge.indexOf(QRegularExpression("1 BURI.*")));
    ASSERT_GE(buri, 0) << merge.join('|').toStdString();
    EXPECT_EQ(m->index(buri, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(230, 255, 229));
    // The empty side of a one-sided line is painted white explicitly, while a line equal on both
    // sides has no background value at all; the two cases are told apart here.
    EXPECT_EQ(m->index(buri, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(m->index(1, 0).data(Qt::BackgroundRole).isValid()) << "equal names";
    // The pointer line shows its family's name while it is selected, in its cell only.
    selectMerge(w, "1 FAMC");
    const int famc = w.grid()->currentIndex().row();
    // U+200E is the invisible left-to-right mark. The window puts it before the second name, so a
    // plain " + Eve Smith" would not match.
    EXPECT_TRUE(m->index(famc, 0).data().toString().endsWith(QStringLiteral(" = Adam Smith + ") +
                                                             QChar(0x200E) + "Eve Smith"));
    EXPECT_TRUE(button(w, "Command1(1)")->isEnabled());
    EXPECT_EQ(w.grid()->palette().color(QPalette::Highlight), QColor(217, 255, 255))
        << "a matched, unconfirmed family: cyan, lightened";
    selectMerge(w, "1 BURI");
    // The family's name goes as soon as another line is selected. The row number is still good
    // because selecting neither adds nor removes rows.
    EXPECT_FALSE(m->index(famc, 0).data().toString().contains(" = "));
    EXPECT_FALSE(button(w, "Command1(1)")->isEnabled());
    press(w, "Command3(1)");
    // Leaving out equal lines affects the grid only: NAME disappears from the column here, yet the
    // OK below still returns it in the record.
    EXPECT_EQ(column(w.grid(), 0).filter("NAME").size(), 0) << "equal lines go";
    EXPECT_GT(column(w.grid(), 0).filter("BURI").size(), 0);
    // Command3(0) and Command3(1) take turns, the visible one leading to the other view.
    EXPECT_TRUE(button(w, "Command3(1)")->isHidden());
    EXPECT_FALSE(button(w, "Command3(0)")->isHidden());
    EXPECT_EQ(ShootWindow(&w, "MergeCompareDifferences").join("\n").toStdString(), "");
    press(w, "Command2(3)");
    EXPECT_TRUE(w.answer().value.contains("1 NAME John /Smith/")) << "the record holds every line";
}

TEST_F(MergeCompareWindows, ANestedComparisonStoresIntoTheFamilyItNames)
{
    MergeCompare w(*windows, window.get(), data, john());
    w.showModeless();
    QCoreApplication::processEvents();
    selectMerge(w, "1 FAMC");
    const Row family = incoming(MergeKind::Fam, "F1");
    // The handler is set up before the press that opens the nested window, because that window has
    // to be answered while the press is still under way.
    whenModalShown<MergeCompare>(
        [&](MergeCompare* nested) {
            EXPECT_EQ(nested->comparison().pair().kind, MergeKind::Fam);
            EXPECT_EQ(nested->comparison().pair().mergeRow, family);
            // A nested comparison offers no Next.
            EXPECT_TRUE(nested->findChild<QPushButton*>("CommandAdv(1)")->isHidden());
            EXPECT_EQ(ShootWindow(nested, "MergeCompareNested").join("\n").toStdString(), "");
            // Only the level-2 place line is removed, so the marriage itself must survive in the
            // stored family.
            selectMerge(*nested, "2 PLAC Salem");
            nested->findChild<QPushButton*>("cmdAction(0)")->click();
            nested->findChild<QPushButton*>("Command2(3)")->click();
        },
        &w);
    press(w, "Command1(1)");
    // The nested OK has already written the family to slot 1 while the outer window is still open,
    // and the Cancel that follows is not what stores it.
    EXPECT_FALSE(rendered(1, MergeKind::Fam, family).contains("Salem"));
    EXPECT_TRUE(rendered(1, MergeKind::Fam, family).contains("1 MARR"));
    // The outer window counts the nested change as its own, although John's lines were not
    // touched.
    EXPECT_TRUE(w.answer().recordsChanged);
    EXPECT_TRUE(w.isVisible());
    press(w, "Command2(1)");
}

TEST_F(MergeCompareWindows, ARightClickOnANestedCancelClosesTheChain)
{
    // With this setting on, a right click on Cancel closes the outer comparison along with the
    // nested one. It is set before the windows open.
    editor->settings.CascadeCloseRight = 1;
    MergeCompare w(*windows, window.get(), data, john());
    w.showModeless();
    QCoreApplication::processEvents();
    selectMerge(w, "1 BURI");
    // X runs "Use Merge Data" (the project side shows the burial too, the record is unchanged).
    QTest::keyClick(w.grid(), Qt::Key_X);
    // The pattern is searched for within each cell, so "^" ties it to the start of the line.
    EXPECT_GT(column(w.grid(), 1).filter(QRegularExpression("^1 BURI")).size(), 0);
    selectMerge(w, "1 FAMC");
    whenModalShown<MergeCompare>(
        [&](MergeCompare* nested) {
            QTest::mouseClick(nested->findChild<QPushButton*>("Command2(1)"), Qt::RightButton);
        },
        &w);
    press(w, "Command1(1)");
    // Nothing pressed the outer window's own Cancel, yet it is closed and answers NoChange as if
    // it had been.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.answer().value, NoChange);
    // A record change made earlier is still reported after the cancelled chain, so NoChange in the
    // value and recordsChanged can occur together.
    EXPECT_TRUE(w.answer().recordsChanged) << "the X key's copy";
}

TEST_F(MergeCompareWindows, AliasModeCombinesIntoTheCurrentIndividual)
{
    const ComparisonRequest request = aliasI4OfI1();
    MergeCompare w(*windows, window.get(), data, request);
    w.showModeless();
    QCoreApplication::processEvents();
    // No percentage appears, since an alias pair has no match score to show.
    EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(), "GEDCOM Comparison...");
    for (const char* shown :
         {"cmdAction(0)", "cmdAction(2)", "cmdAction(3)", "cmdAction(4)", "cmdAction(5)"})
        EXPECT_FALSE(button(w, shown)->isHidden()) << shown;
    for (const char* hidden : {"cmdAction(1)", "Command2(0)", "Command2(2)", "Command3(1)",
                               "CommandAdv(0)", "CommandAdv(1)"})
        EXPECT_TRUE(button(w, hidden)->isHidden()) << hidden;
    EXPECT_EQ(w.grid()->model()->headerData(1, Qt::Horizontal).toString(),
              "Current Individual Data [I1]");
    // V on a level-1 line deletes the current individual's line and its sub-lines.
    QAbstractItemModel* m = w.grid()->model();
    // Searched on the project side, column 1, because selectMerge looks at column 0 and the alias
    // I4 has no death line.
    int deat = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString().trimmed().startsWith("1 DEAT"))
            deat = r;
    ASSERT_GE(deat, 0);
    w.grid()->selectRow(deat);
    QCoreApplication::processEvents();
    ASSERT_FALSE(button(w, "cmdAction(4)")->isEnabled()) << "the alias has no line here";
    selectMerge(w, "1 BIRT");
    QTest::keyClick(w.grid(), Qt::Key_V);
    // Neither count can be negative, so a sum of 0 means that both texts are gone from the current
    // individual's side.
    EXPECT_EQ(column(w.grid(), 1).filter("1901").size() + column(w.grid(), 1).filter("BIRT").size(),
              0);
    EXPECT_EQ(ShootWindow(&w, "MergeCompareAlias").join("\n").toStdString(), "");
    press(w, "Command2(3)");
    // The result keeps the id of I1 and takes its birth from I4: 1 JAN 1900 was deleted with V,
    // and 1901 comes in.
    EXPECT_TRUE(w.answer().value.startsWith("0 @I1@ INDI\r\n"));
    EXPECT_TRUE(w.answer().value.contains("2 DATE 1901")) << "the alias's birth comes in";
    // An alias pair touches no match flags, unlike the merge comparisons, which report true.
    EXPECT_FALSE(w.answer().flagsChanged);
}

// Long German heads and captions: at its smallest the window still shows both sides whole, side
// by side in halves, a merge comparison and an alias comparison alike.
TEST_F(MergeCompareWindows, AtItsSmallestBothSidesShowTheirHeadsWhole)
{
    GuiStrings german;
    german.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Deutsch.str"));
    // The strings are switched before the requests and windows are built, so the captions come up
    // in German from the start.
    lookedUp.answerFrom(&german);
    // Both requests are built before the first pass, and the list keeps them alive for the whole
    // loop.
    for (const ComparisonRequest& request : {john(), aliasI4OfI1()}) {
        MergeCompare w(*windows, window.get(), data, request);
        w.showModeless();
        // Qt does not let a window shrink below its minimum size, so asking for 1 by 1 gives the
        // smallest it allows.
        w.resize(1, 1);
        QCoreApplication::processEvents();
        const QHeaderView* heads = w.grid()->horizontalHeader();
        const QString first = heads->model()->headerData(0, Qt::Horizontal).toString();
        // Shows that the German texts are really in use; with short English heads the width checks
        // below would prove little.
        EXPECT_TRUE(first.startsWith(request.pair.alias ? "Aliasdaten" : "Zusammenf"))
            << first.toStdString();
        for (int s : {0, 1})
            EXPECT_GE(heads->sectionSize(s), heads->sectionSizeHint(s)) << s;
        EXPECT_LE(heads->sectionSize(0) + heads->sectionSize(1), w.grid()->viewport()->width());
        // An odd width cannot be halved evenly: 601 pixels split into 300 and 301, so a difference
        // of one is accepted.
        EXPECT_LE(std::abs(heads->sectionSize(0) - heads->sectionSize(1)), 1);
    }
    // german is local to the test, so the lookup lets go of it before it is destroyed. The checks
    // above are EXPECTs, which do not return early and so cannot skip this line.
    lookedUp.answerFrom(nullptr);
}

TEST_F(MergeCompareWindows, AnEmptyIncomingRecordIsMarkedDone)
{
    ComparisonRequest request = john();
    // Only the request's text is emptied. The pair still names John's row, which is where Done is
    // looked up at the end.
    request.pair.mergeText.clear();
    MergeCompare w(*windows, window.get(), data, request);
    w.showModeless();
    QCoreApplication::processEvents();
    press(w, "Command2(3)");
    // The answer is an empty record, not NoChange, and OK marks the row as done in the match table
    // itself.
    EXPECT_EQ(w.answer().value, "");
    EXPECT_EQ(w.answer().navigation, 0);
    EXPECT_TRUE(w.answer().flagsChanged);
    EXPECT_NE(data.tables.row(MergeKind::Indi, request.pair.mergeRow).Done, 0);
}

TEST_F(MergeCompareWindows, TheAlternativesReplaceAMatchAfterTheEffectsAreAgreed)
{
    // Here john is an incoming row and hides the fixture's method of the same name.
    const Row john = incoming(MergeKind::Indi, "I1"), other = incoming(MergeKind::Indi, "I4");
    const Row i4 = project(MergeKind::Indi, "I4");
    // The test rests on this: project I4 is already held by incoming I4, so giving it to John must
    // take it from the other record.
    ASSERT_EQ(data.tables.row(MergeKind::Indi, other).ProjectRow, i4);
    int asked = 0;
    bool agree = false;
    // agree is captured by reference, so the same check can say no to the first OK and yes to the
    // second. The first effect is the change itself, John taking project I4.
    auto check = [&](StackedDialog&, const ImpactTable& effects, qint16) {
        ++asked;
        EXPECT_EQ(effects.front(), (ImpactRow{1, MergeKind::Indi, john, i4}));
        return agree;
    };
    MergeAlternates w(*windows, window.get(), data, MergeKind::Indi, john, check);
    w.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.findChild<QGroupBox*>("Frame1")->title(),
              "Possible matches for John Smith  [#I1]...");
    QAbstractItemModel* m = w.grid()->model();
    ASSERT_GE(m->rowCount(), 2);
    // The window opens with the present match selected.
    EXPECT_EQ(w.grid()->currentIndex().row(), w.list().current);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "%");
    // Before a heading is clicked the best scores stand first; each row is compared with the one
    // above it.
    for (int r = 1; r < m->rowCount(); ++r)
        EXPECT_GE(m->index(r - 1, 3).data().toInt(), m->index(r, 3).data().toInt());
    EXPECT_FALSE(m->index(0, 4).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(ShootWindow(&w, "MergeAlternates").join("\n").toStdString(), "");
    // The headings sort; the selected candidate stays selected, and the list still finds the
    // current match where it is shown; "%" sorts as a number.
    const Row selected = w.list().rows[size_t(w.grid()->currentIndex().row())].project;
    // The header takes its clicks on its viewport, so the point is given in viewport coordinates,
    // five pixels inside the first section.
    QTest::mouseClick(w.grid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w.grid()->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    for (int r = 1; r < m->rowCount(); ++r)
        EXPECT_LE(m->index(r - 1, 0).data().toString().localeAwareCompare(
                      m->index(r, 0).data().toString()),
                  0);
    // Sorting moves the rows, so the selection is compared by the project record it stands for and
    // not by its row number.
    EXPECT_EQ(w.list().rows[size_t(w.grid()->currentIndex().row())].project, selected);
    ASSERT_GE(w.list().current, 0);
    EXPECT_EQ(w.list().rows[size_t(w.list().current)].project, selected);
    // I4's row is looked up after the sort, since a number found earlier would point at another
    // candidate.
    int held = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (w.list().rows[size_t(r)].project == i4)
            held = r;
    ASSERT_GE(held, 0);
    w.grid()->selectRow(held);
    QCoreApplication::processEvents();
    press(w, "Command2(3)");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.isVisible()) << "No keeps the window open";
    // The refusal leaves the table as it was, with incoming I4 still holding its match.
    EXPECT_EQ(data.tables.row(MergeKind::Indi, other).ProjectRow, i4);
    agree = true;
    press(w, "Command2(3)");
    // chosen is the incoming row whose match was changed, not the candidate picked. displaced
    // names the record that lost its match, whose ProjectRow becomes 0, meaning none.
    EXPECT_EQ(w.answer().chosen, john);
    EXPECT_EQ(w.answer().displaced, other);
    EXPECT_EQ(data.tables.row(MergeKind::Indi, john).ProjectRow, i4);
    EXPECT_EQ(data.tables.row(MergeKind::Indi, other).ProjectRow, 0);
}

TEST_F(MergeCompareWindows, WithoutACheckTheImpactWindowAsks)
{
    const Row john = incoming(MergeKind::Indi, "I1"), other = incoming(MergeKind::Indi, "I4");
    const Row i4 = project(MergeKind::Indi, "I4");
    // An empty check makes the window open MergeImpactDialog itself to ask the question.
    MergeAlternates w(*windows, window.get(), data, MergeKind::Indi, john, {});
    w.showModeless();
    QCoreApplication::processEvents();
    for (size_t r = 0; r < w.list().rows.size(); ++r)
        if (w.list().rows[r].project == i4)
            w.grid()->selectRow(int(r));
    QCoreApplication::processEvents();
    // The handler runs only if the impact window appears, so this flag catches the case where the
    // change goes through unasked.
    bool shown = false;
    whenModalShown<MergeImpactDialog>(
        [&](MergeImpactDialog* impact) {
            shown = true;
            impact->findChild<QPushButton*>("Command2(1)")->click();
        },
        &w);
    press(w, "Command2(3)");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(data.tables.row(MergeKind::Indi, other).ProjectRow, i4) << "No changes nothing";
    press(w, "Command2(1)");
    // Leaving through Cancel answers row 0, as no choice was made.
    EXPECT_EQ(w.answer().chosen, 0);
}

// Polish headings and the wider side button: the list of alternatives still shows every
// column whole, its last (the picture of whether a candidate is matched) among them, without
// scrolling sideways, also at the window's smallest.
TEST_F(MergeCompareWindows, TheAlternativesShowEveryColumnInALongerLanguage)
{
    GuiStrings polish;
    polish.LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/Polski.str"));
    lookedUp.answerFrom(&polish);
    // std::pair deduces a plain character pointer for each id, so both entries have one type and
    // can share the list. Individuals and families are both tried.
    for (const auto& [kind, id] :
         {std::pair{MergeKind::Indi, "I1"}, std::pair{MergeKind::Fam, "F1"}}) {
        MergeAlternates w(*windows, window.get(), data, kind, incoming(kind, id), {});
        w.showModeless();
        w.resize(1, 1);
        QCoreApplication::processEvents();
        const QHeaderView* heads = w.grid()->horizontalHeader();
        // Each column must be at least as wide as its heading needs, and together they must fit
        // the viewport; either check alone would pass with cut headings or with sideways
        // scrolling.
        int total = 0;
        for (int s = 0; s < heads->count(); ++s) {
            EXPECT_GE(heads->sectionSize(s), heads->sectionSizeHint(s)) << id << " column " << s;
            total += heads->sectionSize(s);
        }
        EXPECT_LE(total, w.grid()->viewport()->width()) << id;
        EXPECT_FALSE(w.grid()->horizontalScrollBar()->isVisible()) << id;
    }
    // As polish is local, the lookup is released from it before the test ends.
    lookedUp.answerFrom(nullptr);
}

TEST_F(MergeCompareWindows, TheFamilyOrderSwapsAndKeepsTheRow)
{
    const Row family = incoming(MergeKind::Fam, "F1");
    MergeAlternates w(*windows, window.get(), data, MergeKind::Fam, family, {});
    w.showModeless();
    QCoreApplication::processEvents();
    // The hidden button stands for the order in force, husband first at the start, and the visible
    // one offers the other order.
    EXPECT_TRUE(button(w, "FamOrder(0)")->isHidden());
    EXPECT_FALSE(button(w, "FamOrder(1)")->isHidden());
    ASSERT_GE(w.grid()->model()->rowCount(), 1);
    EXPECT_TRUE(w.grid()->model()->index(0, 0).data().toString().startsWith("Smith, Adam"));
    w.grid()->selectRow(0);
    press(w, "FamOrder(1)");
    // The same family is listed with the wife's name first, and row 0 stays selected although the
    // texts were rebuilt.
    EXPECT_TRUE(w.grid()->model()->index(0, 0).data().toString().startsWith("Smith, Eve"));
    EXPECT_EQ(w.grid()->currentIndex().row(), 0);
    EXPECT_FALSE(button(w, "FamOrder(0)")->isHidden());
    EXPECT_TRUE(button(w, "FamOrder(1)")->isHidden());
    EXPECT_EQ(ShootWindow(&w, "MergeAlternatesFamily").join("\n").toStdString(), "");
    // The current match chosen again changes at once: nothing else is undone.
    press(w, "Command2(3)");
    EXPECT_EQ(w.answer().chosen, family);
    // With no other record losing a match, displaced is 0 and no message is recorded.
    EXPECT_EQ(w.answer().displaced, 0);
    EXPECT_TRUE(desktop.calls.filter("message").isEmpty());
}

} // namespace
} // namespace rw::testing
