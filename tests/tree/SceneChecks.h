// The geometry every drawing of the family view keeps, checked on a drawing pass: texts and
// pictures inside their boxes, no box over another, every connector ending where the boxes it
// joins meet it.
#pragma once

#include "tree/TreeScene.h"

#include <gtest/gtest.h>

namespace rw::testing {

// What every drawing must keep: texts inside their boxes (right of the picture), boxes apart,
// pictures inside their boxes, every connector ending on the edge of the boxes it joins.
inline void ExpectSoundGeometry(const FamilyTree& tree, const TreeScene& s)
{
    auto boxRect = [&](int b) {
        const TreeBox& x = tree[b];
        return QRect(QPoint(x.Left, x.Top), QPoint(x.Right - 1, x.Bottom - 1));
    };
    for (const SceneText& t : s.texts) {
        const QRect text(t.x, t.y, t.width, t.height);
        EXPECT_TRUE(boxRect(t.box).contains(text))
            << "text " << t.text.toStdString() << " box " << t.box;
    }
    for (const ScenePicture& p : s.pictures)
        EXPECT_TRUE(boxRect(p.box).contains(p.rect)) << "picture of box " << p.box;
    for (int a = 1; a <= tree.last(); ++a)
        for (int b = a + 1; b <= tree.last(); ++b) {
            if ((tree[a].Left == 0 && tree[a].Right == 0) ||
                (tree[b].Left == 0 && tree[b].Right == 0))
                continue;
            EXPECT_FALSE(boxRect(a).intersects(boxRect(b))) << "boxes " << a << " and " << b;
        }
    for (const SceneLine& l : s.lines) {
        const TreeBox& b = tree[l.box];
        switch (l.kind) {
        case LineKind::Down:
            EXPECT_EQ(l.from, QPoint(b.CentreX, b.Bottom)) << l.box;
            EXPECT_GE(l.to.y(), b.Bottom);
            break;
        case LineKind::Up:
            EXPECT_EQ(l.from.y(), b.Top) << l.box;
            EXPECT_LE(l.to.y(), b.Top);
            if (l.box <= 14) { // ends on the parents' couple line
                const TreeBox& father = tree[l.other];
                EXPECT_EQ(l.to.y(), father.CoupleLinkY) << l.box;
                EXPECT_GE(l.to.x(), father.CoupleLinkX);
                EXPECT_LE(l.to.x(), tree[l.other + 1].CoupleLinkX);
            }
            break;
        case LineKind::Couple:
            EXPECT_EQ(l.from, QPoint(b.CoupleLinkX, b.CoupleLinkY));
            EXPECT_EQ(l.to, QPoint(tree[l.other].CoupleLinkX, tree[l.other].CoupleLinkY));
            EXPECT_EQ(l.other, l.box + 1);
            break;
        case LineKind::Centre:
            EXPECT_EQ(l.to.y(), tree[14].CoupleLinkY);
            EXPECT_GE(l.from.x(), tree[13].CoupleLinkX);
            EXPECT_LE(l.from.x(), tree[14].CoupleLinkX);
            break;
        case LineKind::Sibling:
            EXPECT_EQ(l.from.y(), b.UpLinkY);
            EXPECT_EQ(l.to, QPoint(tree[l.other].UpLinkX, tree[l.other].UpLinkY));
            break;
        case LineKind::Divider: {
            const QRect r = boxRect(l.box);
            EXPECT_TRUE(r.contains(l.from) && r.contains(l.to));
            break;
        }
        }
    }
}

} // namespace rw::testing
