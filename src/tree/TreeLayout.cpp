/*
 * Computes where the tree's boxes stand, shortens their text, scrolls the row of children and maps
 * a click back to a box or couple. LayoutTreeBox stores each rectangle in its TreeBox, and
 * WhichRTWVTreeBox later tests clicks against those stored values, so hits follow the last layout.
 * LayoutTreeBox also reads FirstVisibleChild, so ChooseFirstVisibleChild has to run before the
 * children are laid out.
 */
#include "tree/TreeLayout.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace rw {

namespace {

int Nearest(double x)
{
    return int(std::nearbyint(x));
}

} // namespace

int TreeFontSize(int box)
{
    if (box <= 8)
        return 14;
    if (box <= 12)
        return 18;
    if (box <= 14)
        return 24;
    return 18;
}

BoxGeometry LayoutTreeBox(FamilyTree& tree, int box, const TreeCanvasSize& canvas,
                          const TreeTextMeasure& measure)
{
    TreeBox& b = tree[box];
    const int g = canvas.hostIsMain ? 16 : 8;
    const int sb = canvas.scrollButtonWidth;
    // The usable width lies between the two scroll buttons; every left edge below starts at sb.
    const double U = canvas.width - 2.0 * sb;
    const int H = canvas.height;
    BoxGeometry geo;
    geo.textHeight = measure.textHeight(TreeFontSize(box));
    const int t = geo.textHeight;
    geo.lines = H > 290 ? 3 : 2;
    const double d = geo.lines == 3 ? t : 0;
    geo.height = geo.lines * t + 2;

    int w = 0, top = 0, left = 0;
    if (box <= 8) {
        // Eight boxes and seven gaps fill the width: with U = 816 and g = 16, w is (816 - 112) / 8
        // = 88 and box 2 starts 104 right of box 1.
        w = Nearest((U - 7 * g) / 8);
        top = 20;
        left = sb + (box - 1) * (w + g);
    } else if (box <= 12) {
        w = Nearest((U - 3 * g) / 4);
        top = Nearest(0.245 * (H - 75) + 20 - d / 3);
        left = sb + (box - 9) * (w + g);
    } else if (box <= 14) {
        w = Nearest((U - 5 * g) / 2);
        top = Nearest(0.56 * (H - 75) + 20 - 0.67 * d);
        const int p = Nearest((U - 3 * g) / 4);
        // Centres each partner under his parents' pair. With U = 816 and g = 16, w is 368, p is
        // 192 and s is (384 + 16 - 368) / 2 = 16; box 13 then has its centre at 200, as has the
        // pair 9 and 10.
        const int s = Nearest((2.0 * p + g - w) / 2);
        left = box == 13 ? sb + s : sb + (w + 5 * g) - s;
    } else {
        w = int(std::trunc((U - 5 * g) / 6));
        top = H - 55 - int(d);
        // Counts the child boxes including the empty one at the end.
        const int n = tree.last() - 14;
        // From six boxes on, the row is shifted so that FirstVisibleChild stands at the left edge;
        // a shorter row is centred. With w + g = 138, three boxes move right by 3 * 138 / 2 = 207.
        const int k = n >= 6 ? (FirstChildBox - tree.FirstVisibleChild) * (w + g)
                             : Nearest((6.0 - n) * (w + g) / 2);
        left = sb + (box - FirstChildBox) * (w + g) + k;
    }
    b.Left = left;
    b.Right = left + w;
    b.Top = top;
    b.Bottom = top + geo.height;
    b.CentreX = Nearest(left + w / 2.0);
    geo.width = w;
    geo.drawn = w >= 1 && top >= 0 && !(box >= FirstChildBox && b.Right > canvas.width);
    return geo;
}

int TextRoom(const FamilyTree& tree, int box, int boxWidth, const TreeCanvasSize& canvas)
{
    // The couple is read crosswise: box 13 gives up room when the person in 14 has several spouse
    // families, and the reverse.
    bool arrows = false;
    if (box == 13)
        arrows = tree.holds(14) && tree[14].SpouseFamCount >= 2;
    else if (box == 14)
        arrows = tree[13].SpouseFamCount >= 2;
    else if (box >= FirstChildBox)
        arrows = tree[box].ChildFamCount >= 2;
    return boxWidth - (arrows ? 2 * canvas.arrowWidth : 0) - tree[box].PicWidth - 4;
}

QString CheckWidth(QStringView text, int room, int pixelSize, const TreeTextMeasure& measure)
{
    if (text.isEmpty() || measure.textWidth(pixelSize, text) <= room)
        return text.toString();
    // Ends of whole characters (grapheme clusters) before the last one: the candidates, longest
    // last. The width grows with the length, so the longest that fits is found by bisection.
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.toString());
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary())
        ends.push_back(at);
    const QString dots = QStringLiteral("...");
    auto fits = [&](qsizetype end) {
        return measure.textWidth(pixelSize, text.first(end).toString() + dots) <= room;
    };
    // With candidate ends 1, 2, 3 and 4 of which three fit, mid 2 succeeds and lo becomes 3, mid 3
    // fails and hi becomes 3, so the text is cut at end 3. If none fits, the dots are returned
    // alone, even when they are wider than room.
    qsizetype lo = 0, hi = qsizetype(ends.size()); // ends[0, lo) fit, ends[hi, size) do not
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (fits(ends[size_t(mid)]))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? dots : text.first(ends[size_t(lo - 1)]).toString() + dots;
}

void ChooseFirstVisibleChild(FamilyTree& tree, bool keepScroll)
{
    const int U = tree.last();
    const int S = tree.TreeSelectedBox;
    // Six boxes fit at once: up to last box 20 the row starts at 15, and with last box 25 it
    // starts at 20, showing the end of the row.
    const int D = U <= 20 ? FirstChildBox : U - 5;
    int& first = tree.FirstVisibleChild;
    if (!keepScroll) {
        first = D;
        if (S >= FirstChildBox && S < first)
            first = S;
    } else if (tree.ChildScrollPinned) {
        // the user's scroll position stands
    } else if (S <= 14) {
        // Also taken for no selection and for a couple, whose number is negative.
        first = D;
    } else if (S < first) {
        first = std::max(FirstChildBox, std::min(S, U - 5));
    } else if (S > first + 4) {
        // Leaves one more box visible to the right of the selection: with first 15, selecting 21
        // moves first to 17, which shows 17 to 22.
        first = S - 4;
    }
    // A pinned position out of range (a reload with fewer children) comes back into it.
    first = std::max(FirstChildBox, std::min(first, std::max(FirstChildBox, U - 5)));
}

namespace {

// The couple's bracket: the partners' down-lines and the couple line joining them, with a few
// pixels either side, so a click on the lines that join two partners selects their family.
bool OnCoupleBracket(const TreeBox& a, const TreeBox& b, int x, int y)
{
    constexpr int Reach = 3;
    const bool drawn = !(a.Left == 0 && a.Right == 0) && !(b.Left == 0 && b.Right == 0);
    // A link height of 0 means the couple line has no position yet.
    if (!drawn || a.CoupleLinkY <= 0 || b.CoupleLinkY <= 0)
        return false;
    const auto within = [](int v, int from, int to) {
        return std::min(from, to) - Reach <= v && v <= std::max(from, to) + Reach;
    };
    if (within(x, a.CoupleLinkX, b.CoupleLinkX) && within(y, a.CoupleLinkY, b.CoupleLinkY))
        return true;
    for (const TreeBox* partner : {&a, &b})
        if (std::abs(x - partner->CoupleLinkX) <= Reach &&
            within(y, partner->Bottom, partner->CoupleLinkY))
            return true;
    return false;
}

} // namespace

int WhichRTWVTreeBox(const FamilyTree& tree, int x, int y)
{
    const int U = tree.last();
    // Boxes are tested before any couple area, so a click inside a box never selects the couple.
    for (int i = 1; i <= U; ++i) {
        const TreeBox& b = tree[i];
        if (b.Left == 0 && b.Right == 0)
            continue; // not drawn
        if (b.Left <= x && x <= b.Right && b.Top <= y && y <= b.Bottom)
            return i;
    }
    for (int j = 1; j <= 13 && j + 1 <= U; j += 2) {
        const TreeBox& a = tree[j];
        const TreeBox& b = tree[j + 1];
        if ((a.Left == 0 && a.Right == 0) || (b.Left == 0 && b.Right == 0))
            continue;
        // The strip runs from the left partner's left edge to the right partner's right edge;
        // since the boxes were ruled out above, this leaves the gap between them. The couple is
        // returned as its odd box number, negated, as TreeSelectedBox holds it.
        if (a.Left <= x && x <= b.Right && a.Top <= y && y <= a.Bottom)
            return -j;
    }
    for (int j = 1; j <= 13 && j + 1 <= U; j += 2)
        if (OnCoupleBracket(tree[j], tree[j + 1], x, y))
            return -j;
    return 0;
}

} // namespace rw
