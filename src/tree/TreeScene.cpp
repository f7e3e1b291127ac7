/*
 * Builds the list of things to paint for one drawing pass, without painting. A Pass lays out each
 * box and adds its rectangles, texts, icons and buttons, then connects the boxes in two further
 * rounds: vertical lines, which also store the link points in the boxes, and horizontal lines,
 * which join those points. Boxes 1 to 8 are the top generation, 9 to 12 the next, 13 and 14 the
 * couple, and the children follow; in a couple the odd box comes first. The tree is changed along
 * the way: rectangles, picture widths and link points are written into its boxes.
 */
#include "tree/TreeScene.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// Red sits in the lowest byte: RGB(255, 0, 0) is 255 and RGB(0, 0, 255) is 16711680.
constexpr ColourValue RGB(int r, int g, int b)
{
    return ColourValue(r | g << 8 | b << 16);
}
constexpr ColourValue Black = RGB(0, 0, 0);
constexpr ColourValue White = RGB(255, 255, 255);
constexpr ColourValue MaleFill = RGB(225, 240, 255);
constexpr ColourValue FemaleFill = RGB(255, 234, 255);
constexpr ColourValue MaleLine = RGB(0, 0, 255);
constexpr ColourValue FemaleLine = RGB(255, 0, 0);
constexpr ColourValue CoupleFrame = RGB(0, 178, 0);       // green mixed 30 % with black
constexpr ColourValue CouplePartner = RGB(178, 178, 178); // black mixed 70 % with white

// In the default rounding mode halves go to the even neighbour: 10.5 gives 10, 11.5 gives 12.
int Nearest(double x)
{
    return int(std::nearbyint(x));
}

// Left and Right both 0 mark a box without a place in this pass; run() and drawBox() zero them for
// that purpose, and the line rounds skip such boxes.
bool Drawn(const TreeBox& b)
{
    return b.Left != 0 || b.Right != 0;
}

// The drawing pass's working state.
class Pass {
public:
    Pass(FamilyTree& tree, DisplayContext& d, const TreeDrawInput& in)
        : tree_(tree), store_(d.store()), in_(in)
    {
        scene_.width = in.canvas.width;
        scene_.height = in.canvas.height;
        scene_.background = BlendColors(in.treeBackColour, White, 40);
    }

    TreeScene run(bool keepScroll)
    {
        // An empty tree gives the background alone. The scene is moved out on return, so a Pass
        // serves for one run.
        if (tree_.empty())
            return std::move(scene_);
        ChooseFirstVisibleChild(tree_, keepScroll);
        const int U = tree_.last();
        for (int i = 1; i <= U; ++i) {
            TreeBox& b = tree_[i];
            b.UpLinkX = b.UpLinkY = b.CoupleLinkX = b.CoupleLinkY = 0;
            if (b.Person >= 1 || b.Vacant)
                drawBox(i);
            else
                b.Left = b.Right = b.Top = b.Bottom = b.CentreX = 0;
        }
        // Scales the junction offsets between the couple and the children with the square of the
        // canvas height: 378 pixels give 1, 756 give 4, 189 give 0.25.
        f_ = std::pow(double(in_.canvas.height) / 378.0, 2);
        // This round needs every box laid out, as it reads the edges of neighbouring generations.
        // It must finish before kidsLine and horizontalLines, which use the link points it stores.
        for (int i = 1; i <= U; ++i)
            if (Drawn(tree_[i]))
                verticalLines(i);
        if (U > 14)
            kidsLine();
        for (int i = 1; i <= U; ++i)
            if (Drawn(tree_[i]))
                horizontalLines(i);
        return std::move(scene_);
    }

private:
    // Layout, picture, names and the box itself.
    void drawBox(int box)
    {
        const BoxGeometry geo = LayoutTreeBox(tree_, box, in_.canvas, *in_.measure);
        if (geo.width < 1 || geo.height < 1) {
            TreeBox& b = tree_[box];
            b.Left = b.Right = b.Top = b.Bottom = b.CentreX = 0;
            return;
        }
        if (!geo.drawn)
            return;
        // The picture comes before the texts because it sets PicWidth, which reduces the room for
        // text and shifts its centre.
        const ScenePicture picture = preparePicture(box, geo);
        const int size = TreeFontSize(box);
        const int room = TextRoom(tree_, box, geo.width, in_.canvas);
        const TreeBox& b = tree_[box];
        const QString first = CheckWidth(b.FirstNames, room, size, *in_.measure);
        const QString second = CheckWidth(b.LastNames, room, size, *in_.measure);
        drawRTWVBox(box, geo, first, second);
        if (!picture.image.isNull())
            scene_.pictures.push_back(picture);
    }

    ScenePicture preparePicture(int box, const BoxGeometry& geo)
    {
        TreeBox& b = tree_[box];
        ScenePicture pic;
        if (!in_.pictures || b.Person < 1)
            return pic;
        // With three text lines the picture takes the height of two, so a box 61 high allows 60 *
        // 2 / 3 = 40 pixels; with two lines it may fill the box inside the border.
        int maxHeight = geo.height - 2;
        if (geo.lines > 2)
            maxHeight = (geo.height - 1) * 2 / geo.lines;
        const QSize room(geo.width - 2, maxHeight);
        if (room.width() < 1 || room.height() < 1)
            return pic;
        pic.image = in_.pictures->boxPicture(b.Person, room);
        if (pic.image.isNull())
            return pic;
        if (pic.image.width() > room.width() || pic.image.height() > room.height())
            pic.image = pic.image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pic.box = box;
        pic.rect = QRect(b.Left + 1, b.Top + 1, pic.image.width(), pic.image.height());
        b.PicWidth = pic.image.width() + 1;
        return pic;
    }

    // Gives the box one generation down: boxes 1 and 2 lead to 9, 3 and 4 to 10, 11 and 12 to 14.
    // The couple leads to the first child, or to 0 when there is none.
    int descendantBox(int box) const
    {
        if (box <= 12)
            return 9 + (box - 1) / 2;
        if (box <= 14)
            return tree_.last() > 14 ? FirstChildBox : 0;
        return 0;
    }

    void drawRTWVBox(int box, const BoxGeometry& geo, const QString& firstLine,
                     const QString& secondLine)
    {
        const TreeBox& b = tree_[box];
        if (b.Hidden)
            return;
        const int x = b.Left, y = b.Top, w = geo.width, h = geo.height;
        const bool male = b.Sex == u"M", female = b.Sex == u"F";
        ColourValue fill, outline;
        if (!b.Vacant) {
            fill = male ? MaleFill : female ? FemaleFill : in_.unknownSexColour;
            outline = male     ? MaleLine
                      : female ? FemaleLine
                               : BlendColors(in_.unknownSexColour, Black, 60);
        } else {
            fill = male     ? BlendColors(MaleFill, White, 60)
                   : female ? BlendColors(FemaleFill, White, 60)
                            : BlendColors(in_.treeBackColour, White, 20);
            outline = male ? MaleLine : female ? FemaleLine : Black;
        }
        const int below = descendantBox(box);
        // A vacant box is dotted when no family is recorded for it and the box below has no
        // parental family either.
        const bool dotted = b.Vacant && b.SpouseFam == 0 &&
                            (below == 0 || !tree_.holds(below) || tree_[below].ChildFam == 0);

        // A negative selection means a couple, named by its first box: -13 gives a = 13, so boxes
        // 13 and 14 are both members.
        const int s = tree_.TreeSelectedBox;
        const int a = s < 0 ? -s : s;
        bool coupleMember = false;
        if (s < 0) {
            outline = CoupleFrame;
            coupleMember = a % 2 == 1 && (box == a || box == a + 1);
        }
        const bool selected = box == a || (s < 0 && SpouseBoxes(box, a));
        auto rect = [&](int l, int t, int r, int bt, bool filled, ColourValue line, int pen,
                        bool dots) {
            scene_.rects.push_back({box, l, t, r, bt, filled, fill, line, pen, dots});
        };
        // An unselected box has a black border whatever its sex. A selected dotted box gets a
        // second dotted outline one pixel outside, a member of a selected couple a grey border,
        // and other selected boxes a 3-pixel outline in the selection colour.
        if (!selected) {
            rect(x, y, x + w, y + h, true, Black, 1, dotted);
        } else if (dotted) {
            rect(x, y, x + w, y + h, true, outline, 1, true);
            rect(x - 1, y - 1, x + w + 1, y + h + 1, false, outline, 1, true);
        } else if (coupleMember) {
            rect(x, y, x + w, y + h, true, CouplePartner, 1, false);
        } else {
            rect(x - 1, y - 1, x + w + 1, y + h + 1, true, outline, 3, false);
        }
        // The frame around both partners waits for the even box: boxes are drawn in rising order,
        // so the first partner's Left is set by then and neither box's fill can cover the frame.
        if (coupleMember && box % 2 == 0)
            rect(tree_[a].Left - 1, y - 1, x + w + 1, y + h + 1, false, CoupleFrame, 3, dotted);

        arrows(box, x, y, w, h);
        if (b.Vacant) {
            vacantIcons(box, x, y, w, h);
            return;
        }
        const int size = TreeFontSize(box);
        const int pic = b.PicWidth;
        auto text = [&](const QString& line, int top) {
            if (line.isEmpty())
                return;
            const int width = in_.measure->textWidth(size, line);
            // Centres the line in the space to the right of the picture. With x 100, w 120, pic 41
            // and width 50 the result is 100 + 20.5 + 35 = 155.5, rounded to 156.
            const int left = Nearest(x + pic / 2.0 + (w - width) / 2.0);
            scene_.texts.push_back({box, line, left, top, width, geo.textHeight, size});
        };
        text(firstLine, y);
        text(secondLine, y + geo.textHeight);
        if (geo.lines > 2 && in_.years) {
            const QString years = in_.years(b.Person);
            text(CheckWidth(years, TextRoom(tree_, box, w, in_.canvas), size, *in_.measure),
                 y + 2 * geo.textHeight);
        }
    }

    void arrows(int box, int x, int y, int w, int h)
    {
        const TreeCanvasSize& c = in_.canvas;
        const int left = x + w - c.arrowWidth - 1;
        const TreeBox& b = tree_[box];
        auto add = [&](TreeButtonId id, int top) {
            scene_.buttons.push_back({id, QRect(left, top, c.arrowWidth, c.arrowHeight), b.Sex});
        };
        if (box == 13 || box == 14) {
            // The arrows on one partner's box step through the families of the other partner, so
            // the count and position come from the opposite box. At position 1 of 3 just the down
            // arrow appears, at 2 of 3 both do.
            const TreeBox& p = tree_[box == 13 ? 14 : 13];
            if (p.SpouseFamCount > 1) {
                if (p.SpouseFamPos > 1)
                    add(box == 13 ? TreeButtonId::Scrollup1 : TreeButtonId::Scrollup2, y + 3);
                if (p.SpouseFamPos < p.SpouseFamCount)
                    add(box == 13 ? TreeButtonId::Scrolldown1 : TreeButtonId::Scrolldown2,
                        y + h - c.arrowHeight - 1);
            }
        } else if (box >= FirstChildBox && box == tree_.TreeSelectedBox && b.ChildFamCount > 1) {
            // Here the arrows step through the child's own parental families, and just the
            // selected child carries them.
            if (b.ChildFamPos > 1)
                add(TreeButtonId::Scrollup3, y + 2);
            if (b.ChildFamPos < b.ChildFamCount)
                add(TreeButtonId::Scrolldown3, y + h - c.arrowHeight - 1);
        }
    }

    void icon(TreeIcon kind, int box, int cx, int cy, int size)
    {
        scene_.icons.push_back({kind, box, QRect(cx - size / 2, cy - size / 2, size, size)});
    }

    void divider(int box, double x, int y, int h)
    {
        // Covers the middle 60 % of the height: y 100 and h 50 give a line from 110 to 140.
        const int lx = Nearest(x);
        scene_.lines.push_back({LineKind::Divider, box, 0, QPoint(lx, Nearest(y + 0.2 * h)),
                                QPoint(lx, Nearest(y + h - 0.2 * h)), true});
    }

    void vacantIcons(int box, int x, int y, int w, int h)
    {
        const int cy = y + h / 2;
        if (!in_.canvas.hostIsMain) {
            icon(TreeIcon::NewPerson, box, x + w / 2, cy, std::min(16, std::min(w, h) - 4));
            return;
        }
        // The sex of a parent is fixed by the box, so the halves offer one new person and a link.
        // A child can be either, so its box has thirds. Icons shrink with their share: a child box
        // 48 wide and 40 high gets min(16, 40) - 4 = 12 pixels.
        if (box <= 14) {
            const int size = std::min(16, std::min(w / 2, h) - 4);
            icon(box % 2 ? TreeIcon::NewPerson : TreeIcon::NewDaughter, box, x + w / 4, cy, size);
            icon(TreeIcon::LinkPerson, box, x + 3 * w / 4, cy, size);
            divider(box, x + w / 2.0, y, h);
        } else {
            const int size = std::min(16, std::min(w / 3, h) - 4);
            icon(TreeIcon::NewPerson, box, x + w / 6, cy, size);
            icon(TreeIcon::NewDaughter, box, x + w / 2, cy, size);
            icon(TreeIcon::LinkPerson, box, x + 5 * w / 6, cy, size);
            divider(box, x + w / 3.0, y, h);
            divider(box, x + 2 * w / 3.0, y, h);
        }
    }

    // Dotted when the box's family is not recorded as married.
    bool partnerDotted(int box) const
    {
        // A box without a family, or with a family row that does not exist, counts as solid.
        const Row fam = tree_[box].SpouseFam;
        const auto& fams = store_.active().FamRecords;
        return fam >= 1 && fams.holds(fam) && fams[fam].Married != 1;
    }

    void line(LineKind kind, int box, int other, QPoint from, QPoint to, bool dotted)
    {
        scene_.lines.push_back({kind, box, other, from, to, dotted});
    }

    int childRowTop() const { return tree_[tree_.last()].Top; }
    int siblingBarY() const
    {
        const TreeBox& w = tree_[14];
        // The bar linking the children lies a little below the middle of the gap. With the
        // couple's bottom at 200, the children's top at 260 and f_ 1, m is 230 and the bar is at
        // 242; with f_ 4 it would be 278 and is held at 259.
        const double m = (childRowTop() - w.Bottom) / 2.0 + w.Bottom;
        return std::clamp(Nearest(m + 12 * f_), w.Bottom + 1, childRowTop() - 1);
    }

    void upIcon(int box, int x, int y)
    {
        const int size = 10;
        scene_.icons.push_back({TreeIcon::Up, box, QRect(Nearest(x - size / 2.0), y - 7, size, 7)});
    }

    void verticalLines(int box)
    {
        TreeBox& b = tree_[box];
        const auto& people = store_.active().IndiRecords;
        bool pen = false;
        if (box <= 12) {
            const int childTop =
                box <= 8 ? tree_[9 + (box - 1) / 2].Top : tree_[13 + (box - 9) / 2].Top;
            b.CoupleLinkX = b.CentreX;
            // Halfway down to the next generation. The child's up line below uses the same formula
            // on the same two edges, so the lines meet.
            b.CoupleLinkY = Nearest((childTop - b.Bottom) / 2.0 + b.Bottom);
            if (!b.Hidden && childTop > b.Bottom) {
                pen = partnerDotted(box);
                line(LineKind::Down, box, 0, {b.CentreX, b.Bottom}, {b.CoupleLinkX, b.CoupleLinkY},
                     pen);
            }
            // The top generation has no parents on the canvas, so an arrow shows that some are
            // recorded. The b.Person test comes first because row 0 is no person.
            if (box <= 8 && b.Person && !people[b.Person].FamcRows.isEmpty())
                upIcon(box, b.CentreX, b.Top);
        }
        if (box >= 9 && box <= 14) {
            // The inverse of the step down: box 9 has its father in box 1, 10 in 3 and 14 in 11.
            const int father = 2 * (box - 9) + 1;
            const TreeBox& fb = tree_[father];
            if (!fb.Hidden && !tree_[father + 1].Hidden && Drawn(fb)) {
                b.UpLinkX = b.CentreX;
                b.UpLinkY = Nearest((b.Top - fb.Bottom) / 2.0 + fb.Bottom);
                line(LineKind::Up, box, father, {b.CentreX, b.Top}, {b.UpLinkX, b.UpLinkY},
                     box <= 12 && pen);
            }
        }
        if (box == 13 || box == 14) {
            const double m = (childRowTop() - b.Bottom) / 2.0 + b.Bottom;
            b.CoupleLinkX = b.CentreX;
            // The couple's junction lies above the middle, leaving room for the children's bar: in
            // the example of siblingBarY, 230 - 15 = 215 against 242. The upper limit keeps it
            // above the bar.
            b.CoupleLinkY = std::clamp(Nearest(m - 15 * f_), b.Bottom + 1,
                                       std::max(b.Bottom + 1, siblingBarY() - 1));
            line(LineKind::Down, box, 0, {b.CentreX, b.Bottom}, {b.CoupleLinkX, b.CoupleLinkY},
                 partnerDotted(box));
        }
        if (box >= FirstChildBox) {
            const int half = in_.canvas.width / 2;
            b.UpLinkX = b.CentreX;
            // An only child, or one within 8 pixels of the middle, is linked exactly at the middle
            // so that its line continues the centre line without a small kink: on a canvas 800
            // wide, a centre of 405 becomes 400.
            if (tree_.last() == FirstChildBox || std::abs(b.CentreX - half) < 8)
                b.UpLinkX = half;
            b.UpLinkY = siblingBarY();
            line(LineKind::Up, box, 0, {b.UpLinkX, b.Top}, {b.UpLinkX, b.UpLinkY},
                 !(b.ChildRelation == 1 || b.Vacant));
            if (b.Person && !people[b.Person].FamsRows.isEmpty())
                scene_.icons.push_back(
                    {TreeIcon::Down, box, QRect(Nearest(b.CentreX - 5.0), b.Bottom, 10, 7)});
            scrollButtons(box);
        }
    }

    void scrollButtons(int box)
    {
        const int last = tree_.last();
        const TreeCanvasSize& c = in_.canvas;
        // Up to six children, boxes 15 to 20, fit without scrolling. With 24 boxes and box 17
        // first, the left button comes with box 17 and the right one with box 22, the sixth in
        // view.
        if (last <= 20)
            return;
        const int top = tree_[box].UpLinkY + 2 - c.scrollButtonHeight / 2;
        if (box == tree_.FirstVisibleChild && tree_.FirstVisibleChild > FirstChildBox)
            scene_.buttons.push_back({TreeButtonId::ScrollLeft,
                                      QRect(0, top, c.scrollButtonWidth, c.scrollButtonHeight),
                                      {}});
        if (box == tree_.FirstVisibleChild + 5 && box < last)
            scene_.buttons.push_back({TreeButtonId::ScrollRight,
                                      QRect(c.width - c.scrollButtonWidth, top, c.scrollButtonWidth,
                                            c.scrollButtonHeight),
                                      {}});
    }

    void kidsLine()
    {
        // Joins the children's bar to the couple's line at the middle of the canvas.
        const int half = in_.canvas.width / 2;
        line(LineKind::Centre, 14, FirstChildBox, {half, siblingBarY()},
             {half, tree_[14].CoupleLinkY}, false);
    }

    void horizontalLines(int box)
    {
        const int last = tree_.last();
        const TreeBox& b = tree_[box];
        if (box < FirstChildBox) {
            // Drawn from the odd box alone, so each couple gets one line.
            if (box % 2 == 1 && box < last && Drawn(tree_[box + 1]) && !b.Hidden &&
                !tree_[box + 1].Hidden)
                line(LineKind::Couple, box, box + 1, {b.CoupleLinkX, b.CoupleLinkY},
                     {tree_[box + 1].CoupleLinkX, tree_[box + 1].CoupleLinkY}, partnerDotted(box));
            return;
        }
        const int n = last - 14;
        if (n <= 1)
            return;
        // Neighbours join towards the middle of the row; a child box left out (an id without a
        // record) is stepped over.
        const int step = box < last - n / 2.0 ? 1 : (box > FirstChildBox ? -1 : 0);
        // With two children, boxes 15 and 16, the first has step 0 and the second reaches back to
        // it, giving one line. With six, 15 and 16 reach forward and 17 to 20 back. If no drawn
        // neighbour is left in that direction, no line is made.
        int other = box + step;
        while (step && other >= FirstChildBox && other <= last && !Drawn(tree_[other]))
            other += step;
        if (!step || other < FirstChildBox || other > last)
            return;
        line(LineKind::Sibling, box, other, {b.UpLinkX, b.UpLinkY},
             {tree_[other].UpLinkX, tree_[other].UpLinkY}, false);
    }

    FamilyTree& tree_;
    const RecordStore& store_;
    const TreeDrawInput& in_;
    TreeScene scene_;
    double f_ = 1;
};

} // namespace

// The pointer refers into the scene's own list and is valid just while that list is unchanged.
const SceneButton* TreeScene::button(TreeButtonId id) const
{
    for (const SceneButton& b : buttons)
        if (b.id == id)
            return &b;
    return nullptr;
}

const SceneButton* TreeScene::buttonAt(QPoint p) const
{
    for (const SceneButton& b : buttons)
        if (b.rect.contains(p))
            return &b;
    return nullptr;
}

TreeScene DrawRTWVTree(FamilyTree& tree, DisplayContext& d, const TreeDrawInput& in,
                       bool keepScroll)
{
    return Pass(tree, d, in).run(keepScroll);
}

QString TreeYearsLine(DisplayContext& d, Row person)
{
    // Fills the two year texts in the context, so it must run before they are read. A birth year
    // alone gives 1850-, a death year alone -1920, and neither gives an empty line instead of a
    // lone dash.
    GetBirtDeatYears(d, person);
    const QString years = d.BirthYearText + u'-' + d.DeathYearText;
    return years == u"-" ? QString() : years;
}

} // namespace rw
