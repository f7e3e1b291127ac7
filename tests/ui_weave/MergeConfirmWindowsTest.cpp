// The confirmation and impact windows of a merge, offscreen: the pending updates with their
// alternatives, switched and kept across a change of the family name order, applied exactly as
// settled; Go To, Cancel, the title bar's close and a chain closed from the comparison; the
// effects of a removal and of an alternative with their colours, answered yes or no; every
// state in the screenshots.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "display/ColourScheme.h"
#include "merge/Confirmation.h"
#include "support/MergeDecisions.h"
#include "support/MergeFixture.h"
#include "support/TextsChecked.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/StackedDialog.h"
#include "ui/weave/merge/MergeConfirmDialog.h"
#include "ui/weave/merge/MergeImpactDialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace rw::testing {
namespace {

// John comes with a new wife, Susan, while his project family has Mary; Peter brings an
// occupation; the source is the same.
const char* const Incoming = "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n"
                             "2 DATE 1 JAN 1900\n2 PLAC Leeds\n1 FAMS @F1@\n"
                             "0 @I9@ INDI\n1 NAME Susan /Green/\n1 SEX F\n1 BIRT\n"
                             "2 DATE 1905\n1 FAMS @F1@\n"
                             "0 @I3@ INDI\n1 NAME Peter /Smith/\n1 SEX M\n1 BIRT\n"
                             "2 DATE 3 MAR 1930\n2 PLAC Leeds\n1 OCCU Miner\n"
                             "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I9@\n1 MARR\n2 DATE 1930\n"
                             "0 @S1@ SOUR\n1 TITL Parish register of Leeds\n";

// The report the windows open over.
class Opener : public StackedDialog {
public:
    Opener(const EditorWindows& windows, QWidget* main)
        : StackedDialog(QStringLiteral("MergeList"), windows, main, QStringLiteral("Merge"))
    {
        resize(300, 200);
    }
};

class MergeConfirmWindows : public WeaveTest {
protected:
    // The merge windows read whole in every language, their heads and captions too.
    TextsChecked textsChecked;
    void SetUp() override
    {
        startEditor();
        window->show();
        editor->formStack.reset(QStringLiteral("Merge"));
        ASSERT_TRUE(RunMerge(editor->store, data, GedcomFile(SmithProject), GedcomFile(Incoming)));
        data.tables.DeriveGridFlags();
        // The user matched the family and John, took Susan as new and confirmed Peter.
        matchConfirmed(MergeKind::Fam, "F1", "F1", 60);
        matchConfirmed(MergeKind::Indi, "I1", "I1", 95);
        ConfirmedAsNew(editor->store, data, MergeKind::Indi, "I9");
        row(MergeKind::Indi, "I3").ConfirmFlag = 1; // Peter, at 95: his occupation is new
        opener = std::make_unique<Opener>(*windows, window.get());
        opener->showModeless();
        hooks.compare = [this](StackedDialog&, const MergePair& pair, CompareFrom from) {
            compared.push_back(pair);
            comparedFrom = from;
            editor->formStack.CascadeOK = cascadeOk;
            editor->formStack.CascadeCancel = cascadeCancel;
        };
    }
    void TearDown() override { opener->unload(); }

    Row in(MergeKind kind, const char* id) { return IncomingRow(editor->store, data, kind, id); }
    Row proj(MergeKind kind, const char* id)
    {
        return FindRecord(editor->store.slot(0), kind, QString::fromLatin1(id));
    }
    MatchRow& row(MergeKind kind, const char* id) { return data.tables.row(kind, in(kind, id)); }
    void matchConfirmed(MergeKind kind, const char* id, const char* pid, qint16 score)
    {
        MatchConfirmed(editor->store, data, kind, id, pid, score);
    }
    int rowOf(MergeConfirmDialog* dialog, MergeKind kind, const char* id)
    {
        for (size_t k = 0; k < dialog->rows().size(); ++k)
            if (dialog->rows()[k].kind == kind && dialog->rows()[k].incoming == in(kind, id))
                return int(k);
        ADD_FAILURE() << id << " is not listed";
        return -1;
    }
    bool anyLocked() const
    {
        for (MergeKind kind : MergeKinds)
            for (Row r = 1; r <= data.tables.count(kind); ++r)
                if (data.tables.row(kind, r).Done == 0 &&
                    (data.tables.row(kind, r).LockFlag != 0 ||
                     !data.tables.row(kind, r).LockRef.isEmpty()))
                    return true;
        return false;
    }
    MergeConfirmAnswer confirm(std::function<void(MergeConfirmDialog*)> steps)
    {
        whenModalShown<MergeConfirmDialog>(std::move(steps), window.get());
        return OpenMergeConfirmation(*windows, *opener, data, hooks);
    }
    template <class T> static T* control(QWidget* w, const char* name)
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    MergeData data;
    MergeConfirmHooks hooks;
    std::unique_ptr<Opener> opener;
    std::vector<MergePair> compared;
    CompareFrom comparedFrom = CompareFrom::ImpactList;
    bool cascadeOk = false, cascadeCancel = false;
};

TEST_F(MergeConfirmWindows, AlternativesSwitchSurviveTheNameOrderAndApplyAsSettled)
{
    const Row indis = editor->store.slot(0).IndiRecords.count();
    const Row families = editor->store.slot(0).FamRecords.count();
    const MergeConfirmAnswer answer = confirm([this](MergeConfirmDialog* dialog) {
        EXPECT_EQ(dialog->frame()->title(), "5 updates");
        EXPECT_TRUE(dialog->alternativesFramed());
        EXPECT_FALSE(dialog->grid()->isColumnHidden(MergeConfirmDialog::NewColumn));
        EXPECT_EQ(dialog->currentRow(), 0);
        EXPECT_EQ(ShootWindow(dialog, "MergeConfirm-alternatives"), QStringList());
        QAbstractItemModel* model = dialog->grid()->model();
        const int john = rowOf(dialog, MergeKind::Indi, "I1");
        const QModelIndex johnScore = model->index(john, MergeConfirmDialog::ScoreColumn);
        EXPECT_EQ(johnScore.data().toString(), "100");
        EXPECT_EQ(johnScore.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

        // A family's alternative and a row without one do not switch.
        dialog->cellClicked(rowOf(dialog, MergeKind::Fam, "F1"), MergeConfirmDialog::NewColumn);
        dialog->cellClicked(rowOf(dialog, MergeKind::Source, "S1"), MergeConfirmDialog::NewColumn);
        EXPECT_TRUE(dialog->alternativesFramed());
        // John twice: back as he was.
        dialog->cellClicked(john, MergeConfirmDialog::NewColumn);
        EXPECT_EQ(dialog->rows()[size_t(john)].alternative, AlternativeMark::IndiUpdate);
        EXPECT_FALSE(johnScore.data(Qt::ForegroundRole).isValid());
        dialog->cellClicked(john, MergeConfirmDialog::NewColumn);
        EXPECT_EQ(dialog->rows()[size_t(john)].alternative, AlternativeMark::IndiNew);
        dialog->cellClicked(john, MergeConfirmDialog::NewColumn);

        // Wife first: the family's name turns round, John keeps his switch, his row stays current.
        auto* wifeFirst = control<QPushButton>(dialog, "FamOrder(1)");
        EXPECT_TRUE(wifeFirst->isVisible());
        dialog->highlightRow(john);
        wifeFirst->click();
        EXPECT_EQ(dialog->familyOrder(), FamilyNameOrder::WifeFirst);
        EXPECT_FALSE(wifeFirst->isVisible());
        EXPECT_TRUE(control<QPushButton>(dialog, "FamOrder(0)")->isVisible());
        EXPECT_EQ(dialog->currentRow(), john);
        const int family = rowOf(dialog, MergeKind::Fam, "F1");
        EXPECT_TRUE(dialog->rows()[size_t(family)].mergeText.startsWith("Green, Susan"));
        EXPECT_EQ(dialog->rows()[size_t(rowOf(dialog, MergeKind::Indi, "I1"))].alternative,
                  AlternativeMark::IndiUpdate);
        EXPECT_TRUE(dialog->alternativesFramed()) << "the family still comes in as new";
        EXPECT_EQ(ShootWindow(dialog, "MergeConfirm-wife-first"), QStringList());
        // Sorted by the incoming names, John's row is still the current one.
        dialog->grid()->horizontalHeader()->sectionClicked(MergeConfirmDialog::MergeColumn);
        EXPECT_EQ(dialog->rows().front().mergeText, "Green, Susan  [#I9]");
        EXPECT_EQ(dialog->currentRow(), rowOf(dialog, MergeKind::Indi, "I1"));
        control<QPushButton>(dialog, "HelpCommand")->click();
        EXPECT_TRUE(desktop.calls.contains("help 32900"));
        control<QPushButton>(dialog, "Command2(3)")->click();
    });
    EXPECT_EQ(answer.answer, MergeConfirmAnswer::Kind::Update);
    ASSERT_TRUE(answer.applied.ok) << answer.applied.message.toStdString();
    EXPECT_EQ(answer.applied.applied, 5);
    // John updated his record, Susan and the family came in new.
    EXPECT_EQ(editor->store.slot(0).IndiRecords.count(), indis + 1);
    EXPECT_EQ(editor->store.slot(0).FamRecords.count(), families + 1);
    EXPECT_FALSE(anyLocked());
    EXPECT_EQ(editor->store.ActiveSlot(), 0);
}

// Opened without an apply of its opener's, the window applies with the preferences' options as
// the Merge menu does: with "Do not update main project record" cleared, the source, the same on
// both sides, is written again beside Peter.
TEST_F(MergeConfirmWindows, ItsOwnApplyTakesThePreferences)
{
    editor->settings.MergeKeepIdentical = 0;
    const MergeConfirmAnswer answer = confirm([this](MergeConfirmDialog* dialog) {
        control<QPushButton>(dialog, "Command2(3)")->click();
    });
    ASSERT_TRUE(answer.applied.ok) << answer.applied.message.toStdString();
    EXPECT_EQ(answer.applied.applied, 5);
    EXPECT_EQ(answer.applied.merged, 2);
    EXPECT_EQ(editor->store.ActiveSlot(), 0);
}

TEST_F(MergeConfirmWindows, GoToCancelCloseAndAChainClosedFromTheComparison)
{
    struct Case {
        const char* what;
        std::function<void(MergeConfirmDialog*)> steps;
        MergeConfirmAnswer::Kind answer;
    };
    const Case cases[] = {
        {"Go To",
         [this](MergeConfirmDialog* d) {
             d->highlightRow(rowOf(d, MergeKind::Indi, "I3"));
             control<QPushButton>(d, "Command2(0)")->click();
         },
         MergeConfirmAnswer::Kind::GoTo},
        {"Cancel", [](MergeConfirmDialog* d) { d->cancelDialog(); },
         MergeConfirmAnswer::Kind::Cancel},
        {"the close box",
         [this](MergeConfirmDialog* d) {
             editor->settings.CloseButtonIsOK = 0;
             d->close();
         },
         MergeConfirmAnswer::Kind::Cancel},
        {"a comparison closed with the chain's OK",
         [this](MergeConfirmDialog* d) {
             cascadeOk = true;
             d->highlightRow(rowOf(d, MergeKind::Indi, "I3"));
             control<QPushButton>(d, "Command1(1)")->click();
         },
         MergeConfirmAnswer::Kind::GoTo},
        {"a comparison closed with the chain's Cancel",
         [this](MergeConfirmDialog* d) {
             cascadeCancel = true;
             control<QPushButton>(d, "Command1(1)")->click();
         },
         MergeConfirmAnswer::Kind::Cancel},
    };
    const MatchTables before = data.tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cascadeOk = cascadeCancel = false;
        compared.clear();
        const MergeConfirmAnswer answer = confirm(c.steps);
        EXPECT_EQ(answer.answer, c.answer);
        if (c.answer == MergeConfirmAnswer::Kind::GoTo) {
            EXPECT_EQ(answer.goToKind, MergeKind::Indi);
            EXPECT_EQ(answer.goToRow, in(MergeKind::Indi, "I3"));
        }
        // Nothing was applied and every lock is gone.
        EXPECT_EQ(data.tables, before);
    }
    // The comparison was handed Peter's pair from the confirmation list.
    ASSERT_EQ(compared.size(), 1u);
    EXPECT_EQ(comparedFrom, CompareFrom::ConfirmList);
}

TEST_F(MergeConfirmWindows, TheCloseBoxAppliesWhenThePreferenceSaysSo)
{
    editor->settings.CloseButtonIsOK = 1;
    const MergeConfirmAnswer answer = confirm([](MergeConfirmDialog* d) { d->close(); });
    EXPECT_EQ(answer.answer, MergeConfirmAnswer::Kind::Update);
    EXPECT_TRUE(answer.applied.ok);
    EXPECT_TRUE(data.tables.MergeIsFinished());
}

TEST_F(MergeConfirmWindows, AnEmptyListDisablesItsButtonsAndClosesAsCancel)
{
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= data.tables.count(kind); ++r)
            data.tables.row(kind, r).ConfirmFlag = -1;
    editor->settings.CloseButtonIsOK = 1;
    const MergeConfirmAnswer answer = confirm([](MergeConfirmDialog* d) {
        EXPECT_EQ(d->frame()->title(), "0 updates");
        EXPECT_EQ(d->currentRow(), -1);
        for (const char* name : {"Command1(1)", "Command2(0)", "Command2(3)"})
            EXPECT_FALSE(control<QPushButton>(d, name)->isEnabled()) << name;
        EXPECT_FALSE(control<QPushButton>(d, "FamOrder(0)")->isVisible());
        EXPECT_FALSE(control<QPushButton>(d, "FamOrder(1)")->isVisible());
        EXPECT_FALSE(d->alternativesFramed());
        EXPECT_TRUE(d->grid()->isColumnHidden(MergeConfirmDialog::NewColumn));
        EXPECT_EQ(ShootWindow(d, "MergeConfirm-empty"), QStringList());
        d->close();
    });
    EXPECT_EQ(answer.answer, MergeConfirmAnswer::Kind::Cancel);
    EXPECT_FALSE(anyLocked());
}

TEST_F(MergeConfirmWindows, TheEffectsOfARemovalAndOfAnAlternative)
{
    // The family is matched again with both spouses matched: John's removal would dissolve it.
    matchConfirmed(MergeKind::Indi, "I9", "I2", 64);
    const MatchTables before = data.tables;
    const ColourScheme colours = SetRTWVColors(editor->settings.InterfaceContrast);
    ImpactTable removal = ImpactOfRemoval(editor->store, data, in(MergeKind::Indi, "I1"));
    ASSERT_EQ(removal.size(), 4u);
    // An effect of another kind is not listed.
    removal.push_back({0, MergeKind::Source, in(MergeKind::Source, "S1"), 0});

    struct Case {
        const char* what;
        std::function<void(MergeImpactDialog*)> steps;
        bool yes;
    };
    const Case cases[] = {
        {"yes",
         [&](MergeImpactDialog* d) {
             EXPECT_EQ(d->frame()->title(), "Effects of removing match...");
             EXPECT_EQ(d->grid()->model()->rowCount(), 4);
             const QColor expected[] = {
                 ColourToQColor(colours.GridCyanColor), ColourToQColor(colours.GridRedColor),
                 ColourToQColor(colours.GridRedColor), ColourToQColor(colours.GridGreenColor)};
             for (int r = 0; r < 4; ++r)
                 EXPECT_EQ(d->grid()->model()->index(r, 1).data(Qt::BackgroundRole).value<QColor>(),
                           expected[r])
                     << r;
             // The change itself has no project record; the removed match shows its score.
             EXPECT_TRUE(d->cell(0, MergeImpactDialog::ProjectColumn).isEmpty());
             EXPECT_EQ(d->cell(0, MergeImpactDialog::ScoreColumn), "0");
             EXPECT_EQ(d->cell(1, MergeImpactDialog::ScoreColumn), "100"); // 95, alike
             EXPECT_EQ(d->cell(2, MergeImpactDialog::TagColumn), "FAM");
             EXPECT_EQ(ShootWindow(d, "MergeImpact-removal"), QStringList());
             control<QPushButton>(d, "Command2(3)")->click();
         },
         true},
        {"no", [](MergeImpactDialog* d) { control<QPushButton>(d, "Command2(1)")->click(); },
         false},
        {"a comparison closed with the chain's Cancel",
         [this](MergeImpactDialog* d) {
             cascadeCancel = true;
             d->highlightRow(2);
             control<QPushButton>(d, "Command1(1)")->click();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cascadeCancel = false;
        whenModalShown<MergeImpactDialog>(c.steps, window.get());
        EXPECT_EQ(OpenMergeImpact(*windows, *opener, data, removal, ImpactMode::Removal, 0,
                                  hooks.compare),
                  c.yes);
        EXPECT_EQ(data.tables, before);
    }
    ASSERT_EQ(compared.size(), 1u);
    EXPECT_EQ(compared[0].kind, MergeKind::Fam);
    EXPECT_EQ(comparedFrom, CompareFrom::ImpactList);

    // Mary's record chosen for John: Susan loses it. The chosen score shows on the change.
    const ImpactTable alternative =
        ImpactOfAlternative(editor->store, data, MergeKind::Indi, in(MergeKind::Indi, "I1"),
                            proj(MergeKind::Indi, "I2"));
    ASSERT_GE(alternative.size(), 3u);
    whenModalShown<MergeImpactDialog>(
        [](MergeImpactDialog* d) {
            EXPECT_EQ(d->frame()->title(), "Effects of alternative selection...");
            EXPECT_EQ(d->cell(0, MergeImpactDialog::ScoreColumn), "41");
            EXPECT_EQ(ShootWindow(d, "MergeImpact-alternative"), QStringList());
            d->close(); // the close box answers no by default
        },
        window.get());
    EXPECT_FALSE(OpenMergeImpact(*windows, *opener, data, alternative, ImpactMode::Alternative, 41,
                                 hooks.compare));

    // Nothing worth asking: no window, and the change goes ahead.
    const ImpactTable lone = ImpactOfRemoval(editor->store, data, in(MergeKind::Indi, "I3"));
    EXPECT_TRUE(
        OpenMergeImpact(*windows, *opener, data, lone, ImpactMode::Removal, 0, hooks.compare));
    EXPECT_EQ(data.tables, before);
}

} // namespace
} // namespace rw::testing
