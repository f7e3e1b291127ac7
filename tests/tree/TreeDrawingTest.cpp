// The drawing pass as data: colours and outlines of boxes, dotted and solid connectors joining
// the right boxes, and the geometry every drawing keeps (no text outside its box, no box over
// another) for the family shapes that stress it.
#include "TreeFixture.h"
#include "tree/SceneChecks.h"

#include "tree/TreeScene.h"

namespace rw::testing {
namespace {

constexpr ColourValue RGB(int r, int g, int b)
{
    return ColourValue(r | g << 8 | b << 16);
}

class TreeDrawing : public TreeTest {
protected:
    FamilyTree tree;
    TreeDrawInput in;
    TreeDrawing()
    {
        in.canvas = {800, 400, true, 16, 24, 14, 14};
        in.measure = &measure;
        in.treeBackColour = RGB(240, 237, 208);
        in.unknownSexColour = RGB(235, 235, 235);
        in.years = [this](Row p) { return TreeYearsLine(d, p); };
    }
    TreeScene draw(Row fam, Row current = 0, bool keep = false)
    {
        LoadRTWVTree(tree, d, fam, current);
        return DrawRTWVTree(tree, d, in, keep);
    }
    static const SceneRect* rectOf(const TreeScene& s, int box)
    {
        for (const SceneRect& r : s.rects)
            if (r.box == box)
                return &r;
        return nullptr;
    }
    static std::vector<const SceneLine*> linesOf(const TreeScene& s, LineKind kind)
    {
        std::vector<const SceneLine*> out;
        for (const SceneLine& l : s.lines)
            if (l.kind == kind)
                out.push_back(&l);
        return out;
    }
};

TEST_F(TreeDrawing, ColoursOutlinesAndSelection)
{
    const Row f = threeGenerations();
    person("U", "Uno", "Berg", "");
    t().FamRecords[f].ChildIds.append(ListSep + QStringLiteral("U"));
    childLink("U", "F1");
    TreeScene s = draw(f);
    EXPECT_EQ(s.background, BlendColors(RGB(240, 237, 208), RGB(255, 255, 255), 40));
    EXPECT_EQ(rectOf(s, 13)->fill, RGB(225, 240, 255));
    EXPECT_EQ(rectOf(s, 14)->fill, RGB(255, 234, 255));
    EXPECT_EQ(rectOf(s, 18)->fill, RGB(235, 235, 235));
    EXPECT_EQ(rectOf(s, 13)->outline, 0u);
    EXPECT_EQ(rectOf(s, 13)->penWidth, 1);
    // The add-a-child box has no family of its own: dotted.
    EXPECT_TRUE(rectOf(s, 19)->dotted);
    EXPECT_FALSE(rectOf(s, 12)->dotted);
    EXPECT_EQ(rectOf(s, 19)->fill, BlendColors(RGB(240, 237, 208), RGB(255, 255, 255), 20));

    tree.TreeSelectedBox = 18; // a person of unknown sex, alone: three pixels, one larger
    s = DrawRTWVTree(tree, d, in, true);
    const SceneRect* r = rectOf(s, 18);
    EXPECT_EQ(r->outline, RGB(94, 94, 94));
    EXPECT_EQ(r->penWidth, 3);
    EXPECT_EQ(r->left, tree[18].Left - 1);

    tree.TreeSelectedBox = -13; // the couple: grey partners, one green frame round both
    s = DrawRTWVTree(tree, d, in, true);
    EXPECT_EQ(rectOf(s, 13)->outline, RGB(178, 178, 178));
    const SceneRect* frame = nullptr;
    for (const SceneRect& x : s.rects)
        if (x.box == 14 && !x.filled)
            frame = &x;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->outline, RGB(0, 178, 0));
    EXPECT_EQ(frame->left, tree[13].Left - 1);
    EXPECT_EQ(frame->right, tree[14].Right + 1);
    ExpectSoundGeometry(tree, s);
}

TEST_F(TreeDrawing, ConnectorsDottedForUnmarriedAndNonBirthChildren)
{
    person("H", "Hugo", "Berg");
    person("W", "Wilma", "Lund", "F");
    person("A", "Anna", "Berg", "F");
    person("B", "Bo", "Berg");
    const Row f = family("F", "H", "W", {"A"}, -1);
    t().FamRecords[f].ChildIds.append(ListSep + QStringLiteral("B"));
    childLink("B", "F", 0); // adopted
    const TreeScene s = draw(f);
    for (const SceneLine* l : linesOf(s, LineKind::Down))
        EXPECT_EQ(l->dotted, l->box >= 13) << l->box; // the vacant parents hang on no family
    for (const SceneLine* l : linesOf(s, LineKind::Couple))
        EXPECT_EQ(l->dotted, l->box == 13) << l->box;
    std::map<int, bool> upDotted;
    for (const SceneLine* l : linesOf(s, LineKind::Up))
        upDotted[l->box] = l->dotted;
    EXPECT_FALSE(upDotted[15]); // birth
    EXPECT_TRUE(upDotted[16]);  // adopted
    EXPECT_FALSE(upDotted[17]); // the add-a-child box
    // The couple line 15 f above, the sibling bar 12 f below the middle of the gap (f = 1 near
    // 378 pixels high).
    const double f2 = std::pow(400.0 / 378, 2);
    const double middle = (tree[15].Top - tree[14].Bottom) / 2.0 + tree[14].Bottom;
    EXPECT_EQ(tree[13].CoupleLinkY, int(std::nearbyint(middle - 15 * f2)));
    EXPECT_EQ(tree[15].UpLinkY, int(std::nearbyint(middle + 12 * f2)));
    ExpectSoundGeometry(tree, s);

    t().FamRecords[f].Married = 1;
    for (const SceneLine* l : linesOf(draw(f), LineKind::Down))
        EXPECT_FALSE(l->dotted) << l->box;
}

// The lines that join two partners answer for their couple as the gap between them does: the
// couple line and each partner's down-line, a few pixels either side; further off, nothing.
TEST_F(TreeDrawing, ThePartnersLinesHitTheirCouple)
{
    const TreeScene s = draw(threeGenerations());
    const std::vector<const SceneLine*> couples = linesOf(s, LineKind::Couple);
    ASSERT_EQ(couples.size(), 7u);
    for (const SceneLine* l : couples) {
        const int y = l->from.y();
        const int middle = (l->from.x() + l->to.x()) / 2;
        for (const QPoint at : {QPoint(middle, y), QPoint(middle, y - 3),
                                QPoint(l->from.x(), y + 3), QPoint(l->to.x() + 2, y)})
            EXPECT_EQ(WhichRTWVTreeBox(tree, at.x(), at.y()), -l->box) << l->box << " " << at.x();
        EXPECT_NE(WhichRTWVTreeBox(tree, middle + 7, y + 7), -l->box) << l->box;
    }
    for (const SceneLine* l : linesOf(s, LineKind::Down)) {
        const int couple = l->box % 2 == 1 ? l->box : l->box - 1;
        EXPECT_EQ(WhichRTWVTreeBox(tree, l->from.x() + 1, (l->from.y() + l->to.y()) / 2), -couple)
            << l->box;
    }
    // The centre line down to the children belongs to no couple.
    EXPECT_EQ(WhichRTWVTreeBox(tree, 400, tree[13].CoupleLinkY + 8), 0);
}

TEST_F(TreeDrawing, SoundGeometryForEveryShapeAndSize)
{
    const Row full = threeGenerations();
    // Thirty children, one with a name of 300 characters.
    QStringList kids;
    for (int i = 0; i < 30; ++i) {
        kids << QStringLiteral("K%1").arg(i);
        person(kids.back(), i == 3 ? QString(300, u'Q') : kids.back(), "Berg");
    }
    const Row many = family("FK", "H", "", kids);
    // A husband with a 300-character surname and no parents.
    person("L", "Long", QString(300, u'x'));
    const Row noParents = family("FL", "L", "W");
    // Own grandparent.
    person("S", "Sven", "Loop");
    person("D", "Dag", "Loop");
    family("FL1", "S", "", {"D"});
    family("FL2", "D", "", {"S"});
    const Row loop = family("FL3", "S", "", {"D"});
    const Row nobody = family("F0", "", "");
    const QSize sizes[] = {{800, 400}, {1000, 700}, {600, 280}, {2000, 1900}, {480, 300}};
    for (const Row fam : {full, many, noParents, loop, nobody})
        for (const QSize size : sizes)
            for (const bool main : {true, false}) {
                in.canvas.width = size.width();
                in.canvas.height = size.height();
                in.canvas.hostIsMain = main;
                SCOPED_TRACE(QStringLiteral("family %1 at %2x%3")
                                 .arg(fam)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .toStdString());
                const TreeScene s = draw(fam);
                ExpectSoundGeometry(tree, s);
                EXPECT_FALSE(s.rects.empty());
            }
    // With thirty children the row scrolls: the right button shows, the left one not.
    in.canvas = {800, 400, true, 16, 24, 14, 14};
    tree.TreeSelectedBox = 15;
    TreeScene s = draw(many);
    EXPECT_EQ(tree.FirstVisibleChild, 15);
    EXPECT_NE(s.button(TreeButtonId::ScrollRight), nullptr);
    EXPECT_EQ(s.button(TreeButtonId::ScrollLeft), nullptr);
    tree.TreeSelectedBox = 0;
    s = draw(many);
    EXPECT_EQ(tree.FirstVisibleChild, tree.last() - 5);
    EXPECT_EQ(s.button(TreeButtonId::ScrollRight), nullptr);
    EXPECT_NE(s.button(TreeButtonId::ScrollLeft), nullptr);
    // The long name is cut with the dots.
    bool cut = false;
    for (const SceneText& text : s.texts)
        cut = cut || (text.box == 18 && text.text.endsWith("..."));
    EXPECT_TRUE(cut);
}

TEST_F(TreeDrawing, ArrowsForOtherMarriagesAndParentFamilies)
{
    person("H", "Hugo", "Berg");
    person("W", "Wilma", "Lund", "F");
    person("C", "Carl", "Berg");
    person("Y", "Yan", "Ek");
    family("F1", "", "W");
    const Row f2 = family("F2", "H", "W", {"C"});
    family("F3", "", "W");
    family("F4", "Y", "", {"C"});
    TreeScene s = draw(f2);
    // The wife's second of three marriages: both arrows beside the husband.
    EXPECT_NE(s.button(TreeButtonId::Scrollup1), nullptr);
    EXPECT_NE(s.button(TreeButtonId::Scrolldown1), nullptr);
    EXPECT_EQ(s.button(TreeButtonId::Scrollup2), nullptr);
    // The child's arrows show only while it is selected: first of two parent families.
    EXPECT_EQ(s.button(TreeButtonId::Scrolldown3), nullptr);
    tree.TreeSelectedBox = 15;
    s = DrawRTWVTree(tree, d, in, true);
    EXPECT_EQ(s.button(TreeButtonId::Scrollup3), nullptr);
    ASSERT_NE(s.button(TreeButtonId::Scrolldown3), nullptr);
    const QRect arrow = s.button(TreeButtonId::Scrolldown3)->rect;
    EXPECT_TRUE(QRect(QPoint(tree[15].Left, tree[15].Top), QPoint(tree[15].Right, tree[15].Bottom))
                    .contains(arrow));
    for (const SceneText& text : s.texts)
        if (text.box == 15) {
            EXPECT_LE(text.x + text.width, arrow.left());
        }
}

TEST_F(TreeDrawing, VacantBoxesOfferNewAndLink)
{
    const Row c = person("C", "Carl", "Berg");
    TreeScene s = draw(0, c);
    // Vacant parents with no family either side: dotted; in the frame a new and a link icon each.
    EXPECT_TRUE(rectOf(s, 13)->dotted);
    int icons13 = 0;
    for (const SceneIcon& icon : s.icons)
        icons13 += icon.box == 13;
    EXPECT_EQ(icons13, 2);
    EXPECT_EQ(linesOf(s, LineKind::Divider).size(), 2u);
    in.canvas.hostIsMain = false;
    s = draw(0, c);
    icons13 = 0;
    for (const SceneIcon& icon : s.icons)
        icons13 += icon.box == 13;
    EXPECT_EQ(icons13, 1);
    EXPECT_TRUE(linesOf(s, LineKind::Divider).empty());
    ExpectSoundGeometry(tree, s);
}

} // namespace
} // namespace rw::testing
