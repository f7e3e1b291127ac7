// The family view's box model loaded from fixture families, the layout against the worked
// example, text fitting, the children row's scroll rules and the hit test.
#include "TreeFixture.h"

#include "tree/TreeBoxes.h"
#include "tree/TreeLayout.h"

#include <random>

namespace rw::testing {
namespace {

class TreeModel : public TreeTest {
protected:
    FamilyTree tree;
    void load(Row fam, Row current = 0) { LoadRTWVTree(tree, d, fam, current); }
    QString who(int box) const
    {
        const TreeBox& b = tree[box];
        if (b.Hidden)
            return QStringLiteral("hidden");
        if (b.Vacant)
            return QStringLiteral("vacant");
        return store.active().IndiRecords[b.Person].Id.toString();
    }
    QStringList everyBox() const
    {
        QStringList out;
        for (int b = 1; b <= tree.last(); ++b)
            out << who(b);
        return out;
    }
};

TEST_F(TreeModel, FullThreeGenerationsFillEveryBox)
{
    const Row f = threeGenerations();
    load(f);
    EXPECT_EQ(everyBox(), QStringList({"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "P1", "P2",
                                       "P3", "P4", "H", "W", "C1", "C2", "C3", "vacant"}));
    EXPECT_EQ(tree[13].SpouseFam, f);
    EXPECT_EQ(tree[13].ChildFam, store.GetFTableInd(u"FP1"));
    EXPECT_EQ(tree[9].ChildFam, store.GetFTableInd(u"FG1"));
    EXPECT_EQ(tree[1].SpouseFam, store.GetFTableInd(u"FG1"));
    EXPECT_EQ(tree[14].ChildFam, store.GetFTableInd(u"FP2"));
    EXPECT_EQ(tree[16].ChildFam, f);
    EXPECT_EQ(tree[16].ChildRelation, 1);
    EXPECT_EQ(tree[16].FirstNames, "Child2");
    EXPECT_EQ(tree[16].LastNames, "Berg");
    EXPECT_EQ(tree[16].Sex, "F");
    EXPECT_EQ(tree.caption, "Family Tree of Hugo Berg + \u200EWilma Lund");
}

// The tree frame's selection buttons for every kind of box: nothing selected, grandparents,
// parents, the couple, a child with and without a family of its own, a vacant box, a couple.
TEST_F(TreeModel, TheFrameButtonsFollowTheSelectedBox)
{
    const Row f = threeGenerations();
    family("FC2", "", "C2"); // the second child has a family of her own
    load(f);
    const auto states = [&](int selected) {
        tree.TreeSelectedBox = selected;
        const TreeFrameButtonStates on = CheckFamTreeFrameButtons(store, tree);
        return QString::fromLatin1("%1%2%3%4 %5%6")
            .arg(on.indiEdit)
            .arg(on.indiDel)
            .arg(on.indiDetach)
            .arg(on.famAdd)
            .arg(on.famEdit)
            .arg(on.famDel);
    };
    const struct {
        int box;
        const char* on; // edit, delete, detach, add family; family edit, family delete
    } cases[] = {
        {0, "0000 00"},   {1, "1110 00"},  {8, "1110 00"},  {9, "1110 00"},  {12, "1110 00"},
        {13, "1111 00"},  {14, "1111 00"}, {15, "1111 00"}, {16, "1110 00"}, {18, "0000 00"},
        {-13, "0000 11"}, {-1, "0000 11"}, {99, "0000 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(states(c.box), QString::fromLatin1(c.on)) << "box " << c.box;
    ASSERT_EQ(who(18), "vacant");
}

TEST_F(TreeModel, FamilyShapes)
{
    person("H", "Hugo", "Berg");
    person("W", "Wilma", "Lund", "F");
    person("M", "Mona", "Berg", "F");
    person("C", "Carl", "Berg");
    person("X", "Xena", "Ek", "F");
    person("Y", "Yan", "Ek");

    // No husband: his side is vacant and hidden above; the wife has no parents.
    load(family("F1", "", "W", {"C"}));
    EXPECT_EQ(everyBox(), QStringList({"hidden", "hidden", "hidden", "hidden", "hidden", "hidden",
                                       "hidden", "hidden", "hidden", "hidden", "vacant", "vacant",
                                       "vacant", "W", "C", "vacant"}));
    // The husband's parents' family has no father: box 9 vacant, 1 and 2 hidden.
    family("FP", "", "M", {"H"});
    load(family("F2", "H", "X"));
    EXPECT_EQ(everyBox().mid(0, 15),
              QStringList({"hidden", "hidden", "vacant", "vacant", "hidden", "hidden", "hidden",
                           "hidden", "vacant", "M", "vacant", "vacant", "H", "X", "vacant"}));
    EXPECT_EQ(tree.last(), 15);
    EXPECT_EQ(tree[15].ChildFam, tree.TreeFamily); // a childless couple's add-a-child box
    // Each partner's second marriage shown; a third for the husband, the second still shown.
    const Row f3 = family("F3", "H", "W");
    load(f3);
    EXPECT_EQ(tree[13].SpouseFamCount, 2);
    EXPECT_EQ(tree[13].SpouseFamPos, 2);
    EXPECT_EQ(tree[14].SpouseFamCount, 2);
    family("F3b", "H", "");
    load(f3);
    EXPECT_EQ(tree[13].SpouseFamCount, 3);
    EXPECT_EQ(tree[13].SpouseFamPos, 2);
    // A child linked to two families, the shown one second, adopted there.
    family("F4", "Y", "X");
    childLink("C", "F4", 0);
    const Row f5 = family("F5", "Y", "");
    t().FamRecords[f5].ChildIds = ListSep + QStringLiteral("C");
    childLink("C", "F5", 2);
    load(f5);
    EXPECT_EQ(tree[15].ChildFamCount, 3);
    EXPECT_EQ(tree[15].ChildFamPos, 3);
    EXPECT_EQ(tree[15].ChildRelation, 2);
    // A child id without a record leaves a hidden box in its place.
    load(family("F6", "Y", "X", {"C", "NOBODY"}));
    EXPECT_EQ(who(16), "hidden");
    EXPECT_EQ(who(17), "vacant");
}

TEST_F(TreeModel, SinglePersonTreeAndSelectionKeptOnlyWhereItFits)
{
    const Row c = person("C", "Carl", "Berg");
    load(0, c);
    EXPECT_EQ(tree.last(), 15);
    EXPECT_EQ(who(13), "vacant");
    EXPECT_EQ(who(14), "vacant");
    EXPECT_EQ(who(15), "C");
    EXPECT_EQ(tree.caption, "Family Tree of ");
    tree.TreeSelectedBox = 20;
    load(0, c);
    EXPECT_EQ(tree.TreeSelectedBox, 0);
    tree.TreeSelectedBox = -13;
    load(0, c);
    EXPECT_EQ(tree.TreeSelectedBox, -13);
    // Nobody at all: the table is emptied rather than showing the last project's rows.
    load(0, 0);
    EXPECT_TRUE(tree.empty());
    // A family without anybody: its couple and its one child box vacant.
    load(family("F", "", ""));
    EXPECT_EQ(tree.last(), 15);
    for (const int box : {13, 14, 15})
        EXPECT_EQ(who(box), "vacant") << box;
}

TEST_F(TreeModel, PedigreeCollapseAndOwnGrandparentLoadWithoutLooping)
{
    load(pedigreeCollapse()); // both partners' grandparents are A1 and A2
    EXPECT_EQ(who(1), "A1");
    EXPECT_EQ(who(2), "A2");
    EXPECT_EQ(who(7), "A1");
    EXPECT_EQ(who(8), "A2");
    EXPECT_EQ(tree.boxOf(row("A1")), 1);

    // A man who is his own grandfather: his parents' family has him as the father's father.
    person("S", "Sven", "Loop");
    person("D", "Dag", "Loop");
    family("FL1", "S", "", {"D"});
    family("FL2", "D", "", {"S"});
    load(family("FL3", "S", ""));
    EXPECT_EQ(who(13), "S");
    EXPECT_EQ(who(9), "D");
    EXPECT_EQ(who(1), "S");
}

TEST_F(TreeModel, LookupsOfTheGestures)
{
    threeGenerations();
    EXPECT_TRUE(SpouseBoxes(13, 14));
    EXPECT_TRUE(SpouseBoxes(14, 13));
    EXPECT_FALSE(SpouseBoxes(14, 15));
    EXPECT_FALSE(SpouseBoxes(15, 16));
    EXPECT_EQ(FamFromIndi(store, row("H")), store.GetFTableInd(u"F1"));
    EXPECT_EQ(FamFromIndi(store, row("C1")), store.GetFTableInd(u"F1"));
    EXPECT_EQ(FamFromIndi(store, row("G1")), store.GetFTableInd(u"FG1"));
    EXPECT_EQ(IndiFromFam(store, store.GetFTableInd(u"F1")), row("H"));
    const Row lone = family("FC", "", "", {"C3"});
    EXPECT_EQ(IndiFromFam(store, lone), row("C3"));
}

// The worked example: the tree window (gap 8), an 800 x 400 canvas, scroll buttons 16 wide,
// text 16 high.
class TreeGeometry : public TreeModel {
protected:
    TreeCanvasSize canvas{800, 400, false, 16, 24, 14, 14};
    std::vector<int> lefts(int from, int to)
    {
        std::vector<int> out;
        for (int b = from; b <= to; ++b) {
            LayoutTreeBox(tree, b, canvas, measure);
            out.push_back(tree[b].Left);
        }
        return out;
    }
    void children(int n)
    {
        QStringList ids;
        for (int i = 0; i < n; ++i)
            ids << QStringLiteral("K%1").arg(i);
        for (const QString& id : ids)
            person(id, id, "Berg");
        load(family(QStringLiteral("F%1").arg(n), "", "", ids));
    }
};

TEST_F(TreeGeometry, WorkedExample)
{
    children(2); // three child boxes
    const BoxGeometry g1 = LayoutTreeBox(tree, 1, canvas, measure);
    EXPECT_EQ(g1.width, 89);
    EXPECT_EQ(g1.height, 50);
    EXPECT_EQ(g1.lines, 3);
    EXPECT_EQ(lefts(1, 8), std::vector<int>({16, 113, 210, 307, 404, 501, 598, 695}));
    EXPECT_EQ(tree[1].Top, 20);
    EXPECT_EQ(lefts(9, 12), std::vector<int>({16, 210, 404, 598}));
    EXPECT_EQ(tree[9].Top, 94);
    EXPECT_EQ(lefts(13, 14), std::vector<int>({24, 412}));
    EXPECT_EQ(tree[14].Right, 776);
    EXPECT_EQ(tree[13].Top, 191);
    EXPECT_EQ(lefts(15, 17), std::vector<int>({210, 339, 468}));
    EXPECT_EQ(tree[15].Top, 329);
    EXPECT_EQ(tree[15].Right - tree[15].Left, 121);

    children(0);
    EXPECT_EQ(lefts(15, 15), std::vector<int>({338})); // offset nearest(322.5) = 322
    children(5);
    tree.FirstVisibleChild = 15;
    EXPECT_EQ(lefts(15, 20), std::vector<int>({16, 145, 274, 403, 532, 661}));
    children(8);
    tree.FirstVisibleChild = 17;
    EXPECT_EQ(lefts(15, 23), std::vector<int>({-242, -113, 16, 145, 274, 403, 532, 661, 790}));
    EXPECT_TRUE(LayoutTreeBox(tree, 22, canvas, measure).drawn);
    EXPECT_FALSE(LayoutTreeBox(tree, 23, canvas, measure).drawn); // 911 > 800
}

TEST_F(TreeGeometry, FrameGapAndTwoLineBoxes)
{
    children(0);
    canvas.height = 290;
    const BoxGeometry low = LayoutTreeBox(tree, 13, canvas, measure);
    EXPECT_EQ(low.lines, 2);
    EXPECT_EQ(tree[13].Top, int(std::nearbyint(0.56 * 215 + 20)));
    canvas.height = 291;
    EXPECT_EQ(LayoutTreeBox(tree, 13, canvas, measure).lines, 3);
    EXPECT_EQ(tree[13].Top, int(std::nearbyint(0.56 * 216 + 20 - 0.67 * 16)));
    canvas.hostIsMain = true; // gap 16; the couple lies symmetrically about the centre
    LayoutTreeBox(tree, 13, canvas, measure);
    LayoutTreeBox(tree, 14, canvas, measure);
    EXPECT_EQ(tree[13].Left, canvas.width - tree[14].Right);
    LayoutTreeBox(tree, 1, canvas, measure);
    LayoutTreeBox(tree, 2, canvas, measure);
    EXPECT_EQ(tree[2].Left - tree[1].Right, 16);
    // A canvas too small for any box draws none, and nothing goes negative in width.
    canvas.width = 20;
    canvas.height = 30;
    EXPECT_FALSE(LayoutTreeBox(tree, 1, canvas, measure).drawn);
}

// The linear loop of the description: drop one character at a time.
QString CheckWidthByDropping(const QString& text, int room, const TreeTextMeasure& m)
{
    if (text.isEmpty() || m.textWidth(0, text) <= room)
        return text;
    QString part = text.chopped(1);
    for (;;) {
        if (m.textWidth(0, part + "...") <= room)
            return part + "...";
        if (part.isEmpty())
            return "...";
        part.chop(1);
    }
}

TEST_F(TreeGeometry, CheckWidthFitsWithDots)
{
    struct Case {
        const char* text;
        int room;
        const char* fitted;
    } cases[] = {
        {"Anna", 32, "Anna"},      // exactly as wide as the room
        {"Annabel", 48, "Ann..."}, // one over: loses enough for the dots
        {"Annabel", 10, "..."},    // only the dots, wider than the room
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckWidth(QString::fromUtf8(c.text), c.room, 18, measure), c.fitted) << c.text;
    // A combining accent stays with its letter.
    EXPECT_EQ(CheckWidth(QStringLiteral("Jose\u0301phine"), 48, 18, measure), "Jos...");
    // The bisection gives what the one-by-one loop gives.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        QString text;
        for (int n = int(random() % 40); n > 0; --n)
            text += QChar(char16_t(u'a' + random() % 26));
        const int room = int(random() % 340);
        EXPECT_EQ(CheckWidth(text, room, 18, measure), CheckWidthByDropping(text, room, measure));
    }
    // A 300-character name in a box of the frame.
    EXPECT_EQ(CheckWidth(QString(300, u'W'), 100, 18, measure), QString(9, u'W') + "...");
}

TEST_F(TreeGeometry, TextRoomLeavesArrowsAndPicture)
{
    threeGenerations();
    load(store.GetFTableInd(u"F1"));
    EXPECT_EQ(TextRoom(tree, 13, 300, canvas), 296);
    tree[14].SpouseFamCount = 2;
    EXPECT_EQ(TextRoom(tree, 13, 300, canvas), 296 - 28);
    tree[15].ChildFamCount = 2;
    tree[15].PicWidth = 40;
    EXPECT_EQ(TextRoom(tree, 15, 300, canvas), 300 - 28 - 40 - 4);
}

TEST_F(TreeGeometry, ChildrenRowStart)
{
    struct Case {
        int children;
        bool keep;
        bool pinned;
        int first;
        int selected;
        int expected;
    } cases[] = {
        {9, false, false, 15, 0, 19},  // the last six, the add-a-child box last
        {9, false, false, 15, 16, 16}, // the selected child shown
        {3, false, false, 15, 0, 15},  {9, true, false, 15, 22, 18}, {9, true, false, 15, 20, 16},
        {9, true, false, 15, 19, 15},  {9, true, true, 17, 24, 17}, // the user's scroll stands
        {9, true, false, 17, 13, 19}, // a parent selected: back to the default
        {9, true, false, 19, 16, 16},
    };
    for (const Case& c : cases) {
        children(c.children);
        tree.FirstVisibleChild = c.first;
        tree.ChildScrollPinned = c.pinned;
        tree.TreeSelectedBox = c.selected;
        ChooseFirstVisibleChild(tree, c.keep);
        EXPECT_EQ(tree.FirstVisibleChild, c.expected)
            << c.children << " keep " << c.keep << " selected " << c.selected;
    }
}

TEST_F(TreeGeometry, HitTest)
{
    threeGenerations();
    load(store.GetFTableInd(u"F1"));
    for (int b = 1; b <= tree.last(); ++b)
        LayoutTreeBox(tree, b, canvas, measure);
    EXPECT_EQ(WhichRTWVTreeBox(tree, 400, 200), -13); // the couple's gap
    EXPECT_EQ(WhichRTWVTreeBox(tree, 413, 200), 14);
    EXPECT_EQ(WhichRTWVTreeBox(tree, 30, 20), 1); // an edge counts
    EXPECT_EQ(WhichRTWVTreeBox(tree, 400, 300), 0);
    for (int b = 1; b <= tree.last(); ++b)
        EXPECT_EQ(WhichRTWVTreeBox(tree, tree[b].CentreX, tree[b].Top + 5), b);
}

} // namespace
} // namespace rw::testing
