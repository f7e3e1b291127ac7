// The branch tree of each group: nesting by via-root, texts, ticks from the saved selection and
// the click rules, and what OK stores.
#include "press/BranchTree.h"
#include "press/BranchSelectionFile.h"
#include "report/population/Population.h"

#include "dates/PrintQString.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Saved selections enclose each id with this character on both sides, neighbours sharing one: the
// ids I10 and I13 are stored as Sep I10 Sep I13 Sep.
const QChar Sep(7);
// Hands each text back untranslated, so the node texts can be compared with English literals.
const auto Words = [](const QString& english) { return english; };

// Derives the texts from the numbers, so an expected text shows which field it came from: root 11
// via 10 named "Bob" gives id "I11", viaName "V10" and reversed "R Bob". The associate stays empty
// unless a test sets it.
BranchEntry E(qint32 row, qint32 root, qint32 via, qint32 members, const char* name)
{
    BranchEntry e;
    e.row = row;
    e.root = root;
    e.viaRoot = via;
    e.members = members;
    e.id = QStringLiteral("I%1").arg(root);
    e.name = QString::fromUtf8(name);
    e.reversed = QStringLiteral("R ") + e.name;
    e.viaName = QStringLiteral("V%1").arg(via);
    return e;
}

// Subject 1; branches of roots 10 (via the subject), 11 under 10, 12 under 11, 13 via the
// subject.
std::vector<BranchEntry> Indirect()
{
    // The via-root 1 is the subject the tests pass to BranchTree, which puts roots 10 and 13 at
    // the top. Positions 0 to 3 in this list are what node() and click() take; the rows 2 to 5
    // come back only in signs().
    return {E(2, 10, 1, 1, "Ann"), E(3, 11, 10, 2, "Bob"), E(4, 12, 11, 0, "Cid"),
            E(5, 13, 1, 3, "Dee")};
}

TEST(BranchTree, NestsByViaRootWithTheTextsOfEachGroup)
{
    const BranchTree tree(BranchClass::Indirect, Indirect(), 1, {}, Words);
    // These are positions in the entry list, not roots: 0 is Ann and 3 is Dee.
    ASSERT_EQ(tree.topLevel(), (std::vector<int>{0, 3}));
    EXPECT_EQ(tree.node(1).parent, 0);
    EXPECT_EQ(tree.node(2).parent, 1);
    // A branch reached from the subject itself gets no "via" part. The plural starts at 2, so a
    // count of 0 still reads "individual".
    EXPECT_EQ(tree.node(0).text, QStringLiteral("Ann (1 individual)"));
    EXPECT_EQ(tree.node(1).text, QStringLiteral("Bob via V10 (2 individuals)"));
    EXPECT_EQ(tree.node(2).text, QStringLiteral("Cid via V11 (0 individual)"));

    // Associated and unconnected branches stand at the top when reached through themselves; a
    // branch whose via-root has no node in the group stands at the top as well.
    std::vector<BranchEntry> unconnected{E(6, 20, 20, 4, "Eve"), E(7, 21, 20, 1, "Fay"),
                                         E(8, 22, 99, 2, "Gus")};
    // Root 20 names itself as its via-root and must not become its own child. Root 21 nests under
    // it, and 99 matches no root in the list, so position 2 stands beside position 0.
    const BranchTree other(BranchClass::Unconnected, unconnected, 1, {}, Words);
    EXPECT_EQ(other.topLevel(), (std::vector<int>{0, 2}));
    // This group shows the reversed name and sets a comma before "via". Gus keeps his "via V99"
    // although he stands at the top.
    EXPECT_EQ(other.node(0).text, QStringLiteral("R Eve (4 individuals)"));
    EXPECT_EQ(other.node(1).text, QStringLiteral("R Fay, via V20 (1 individual)"));
    EXPECT_EQ(other.node(2).text, QStringLiteral("R Gus, via V99 (2 individuals)"));

    // The associate is used in two ways: after "with" for a branch reached through itself, and
    // after "via" for one reached through another, where it takes the place of viaName ("Hal", not
    // "V30").
    std::vector<BranchEntry> associated{E(9, 30, 30, 2, "Hal"), E(10, 31, 30, 1, "Ida")};
    associated[0].associate = QStringLiteral("Jo Smith");
    associated[1].associate = QStringLiteral("Hal");
    const BranchTree assoc(BranchClass::Associated, associated, 1, {}, Words);
    EXPECT_EQ(assoc.node(0).text, QStringLiteral("R Hal, with Jo Smith (2 individuals)"));
    EXPECT_EQ(assoc.node(1).text, QStringLiteral("R Ida, via Hal (1 individual)"));
}

TEST(BranchTree, SavedSelectionSetsTheTicks)
{
    // A null text and a list that matches nothing are opposites: the first ticks every node, the
    // second none.
    struct Case {
        QString saved;
        std::vector<bool> ticked;
    } cases[] = {
        {{}, {true, true, true, true}}, // nothing saved
        {Sep + QStringLiteral("I10") + Sep + QStringLiteral("I13") + Sep,
         {true, false, false, true}},
        {Sep + QStringLiteral("I99") + Sep, {false, false, false, false}}, // names none of them
        {Sep + QStringLiteral("i10") + Sep, {false, false, false, false}}, // exact comparison
    };
    for (const Case& c : cases) {
        const BranchTree tree(BranchClass::Indirect, Indirect(), 1, c.saved, Words);
        for (int i = 0; i < tree.size(); ++i) {
            EXPECT_EQ(tree.node(i).ticked, c.ticked[size_t(i)]) << i;
            // A node starts open exactly when it starts ticked.
            EXPECT_EQ(tree.node(i).open, c.ticked[size_t(i)]) << i;
        }
    }
}

TEST(BranchTree, ClicksCarryToDescendantsAndTickEveryAncestor)
{
    // Starts with Dee alone ticked, so the ticks found on the other three nodes come from the
    // clicks.
    BranchTree tree(BranchClass::Indirect, Indirect(), 1, Sep + QStringLiteral("I13") + Sep, Words);
    tree.click(2, true); // the deepest: its parent and grandparent are ticked too
    EXPECT_TRUE(tree.node(0).ticked && tree.node(1).ticked && tree.node(2).ticked);
    EXPECT_TRUE(tree.node(2).open);
    tree.click(1, false); // unticks itself and below, closes, and still ticks its parent
    EXPECT_FALSE(tree.node(1).ticked || tree.node(2).ticked || tree.node(1).open);
    EXPECT_TRUE(tree.node(0).ticked);

    // After the two clicks Ann and Dee are ticked. The list follows node order, and state is 1 for
    // some ticked, 0 for none and 2 for all.
    const BranchSelection chosen = tree.chosen();
    EXPECT_EQ(chosen.list, Sep + QStringLiteral("I10") + Sep + QStringLiteral("I13") + Sep);
    EXPECT_EQ(chosen.state, 1);
    // Each pair is an entry's row and its root, the root negative when the node is not ticked:
    // Bob, row 3, gives -11.
    EXPECT_EQ(tree.signs(),
              (std::vector<std::pair<qint32, qint32>>{{2, 10}, {3, -11}, {4, -12}, {5, 13}}));
    tree.tickAll(false);
    EXPECT_EQ(tree.chosen().list, QString()); // nothing ticked saves nothing
    EXPECT_EQ(tree.chosen().state, 0);
    tree.tickAll(true);
    EXPECT_EQ(tree.chosen().state, 2);

    // Signs are applied by row number, so the vector needs an element for row 5, the highest row
    // in Indirect().
    std::vector<LatchRow> rows(6);
    BranchLatches latches{&rows, 5, 5, {}};
    // Everything was ticked just before, so this click leaves Dee as the one negative sign.
    tree.click(3, false);
    ApplyBranchSigns(latches, tree.signs());
    EXPECT_EQ(rows[2].RootIndi, 10);
    EXPECT_EQ(rows[5].RootIndi, -13);
    // A group without branches must survive chosen() and save nothing.
    EXPECT_EQ(BranchTree(BranchClass::Indirect, {}, 1, {}, Words).chosen().list, QString());
}

TEST(BranchSelectionFile, ChoicesComeBackAsWrittenAndTheFileStaysInItsFolder)
{
    QTemporaryDir dir;
    // The id carries ".." and slashes, and the tree's name has a second dot; neither may lead the
    // path out of the folder given first.
    const QString path = ReportBranchSelectionPath(dir.path(), QStringLiteral("/d/my.tree.ged"),
                                                   QStringLiteral("../И/12"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    // A GEDCOM name without an extension yields an empty path.
    EXPECT_TRUE(ReportBranchSelectionPath(dir.path(), QStringLiteral("noext"), "I1").isEmpty());

    // Ids outside any code page are kept.
    const std::array<QString, 3> lists{Sep + QStringLiteral("И12") + Sep, QString(),
                                       Sep + QStringLiteral("I1") + Sep + QStringLiteral("I2") +
                                           Sep};
    // The empty list in the middle must keep its place, or the third would come back as the
    // second.
    ASSERT_TRUE(WriteBranchSelectionFile(path, lists));
    std::array<QString, 3> back;
    ASSERT_TRUE(ReadBranchSelectionFile(path, back));
    EXPECT_EQ(back, lists);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBFINDIRECT:"));
    // No file: nothing saved.
    ASSERT_TRUE(ReadBranchSelectionFile(dir.filePath(QStringLiteral("none.secsel")), back));
    // The array still held the lists of the read before, so a missing file must empty it as well
    // as succeed.
    EXPECT_EQ(back, (std::array<QString, 3>{}));
}

} // namespace
} // namespace rw
