// TreeScene: one drawing pass of the family view as data. DrawRTWVTree lays out every box in
// use, fits its texts, and lists what is to be painted: box rectangles with their outlines,
// texts, pictures, icons, connector lines and the arrow and scroll buttons, in canvas pixels.
// TreePainter paints a scene with QPainter; tests read it to check the drawing's geometry.
#pragma once

#include "platform/Colours.h"
#include "tree/TreeLayout.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace rw {

class DisplayContext;

// A rectangle as the drawing primitive takes it: right and bottom exclusive, the outline centred
// on the edges.
struct SceneRect {
    int box = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool filled = true;
    ColourValue fill = 0;
    ColourValue outline = 0;
    int penWidth = 1;
    bool dotted = false;
};

struct SceneText {
    int box = 0;
    QString text;
    int x = 0, y = 0; // top-left corner
    int width = 0, height = 0;
    int pixelSize = 0;
};

// What a connector joins, for checks and tests.
enum class LineKind {
    Down,    // partner box down to its couple line
    Up,      // box up to its parents' couple line
    Couple,  // between the two partners
    Centre,  // couple line to the children's sibling bar
    Sibling, // the sibling bar between two children
    Divider, // the dotted zone lines inside a vacant box
};

struct SceneLine {
    LineKind kind = LineKind::Down;
    int box = 0;   // the box the line starts at (the first of a pair)
    int other = 0; // the second box of a couple or sibling segment
    QPoint from, to;
    bool dotted = false;
};

// Icons: up (parents recorded), down (own family), new person, link person, new daughter.
enum class TreeIcon { Up = -1, Down = 1, NewPerson = 2, LinkPerson = 3, NewDaughter = 4 };

struct SceneIcon {
    TreeIcon kind = TreeIcon::Up;
    int box = 0;
    QRect rect;
};

struct ScenePicture {
    int box = 0;
    QRect rect;
    QImage image;
};

// The buttons drawn on the canvas: the couple's and the selected child's arrows, which step
// through other families, and the children row's scroll buttons.
enum class TreeButtonId {
    Scrollup1,   // beside box 13: the wife's previous marriage
    Scrolldown1, // beside box 13: her next one
    Scrollup2,   // beside box 14: the husband's previous marriage
    Scrolldown2,
    Scrollup3, // beside the selected child: its previous parent family
    Scrolldown3,
    ScrollLeft, // the children row
    ScrollRight,
};

struct SceneButton {
    TreeButtonId id = TreeButtonId::Scrollup1;
    QRect rect;
    QString sex; // the colour of the arrow follows the sex of the box that carries it
};

struct TreeScene {
    int width = 0, height = 0;
    ColourValue background = 0;
    std::vector<SceneRect> rects;
    std::vector<SceneText> texts;
    std::vector<ScenePicture> pictures;
    std::vector<SceneIcon> icons;
    std::vector<SceneLine> lines;
    std::vector<SceneButton> buttons;

    const SceneButton* button(TreeButtonId id) const;
    // The button under a point, or nullptr.
    const SceneButton* buttonAt(QPoint p) const;
};

// A person's primary picture for a box, fitted inside maxSize (never enlarged); a null image
// when he has none or pictures are off.
class BoxPictureSource {
public:
    virtual ~BoxPictureSource() = default;
    virtual QImage boxPicture(Row person, QSize maxSize) = 0;
};

struct TreeDrawInput {
    TreeCanvasSize canvas;
    const TreeTextMeasure* measure = nullptr;
    BoxPictureSource* pictures = nullptr; // none: no pictures
    ColourValue treeBackColour = 0;       // the scheme's family-view colour
    ColourValue unknownSexColour = 0;
    // The years line of a person ("1820-1890", "1820-", "-1890" or empty).
    std::function<QString(Row)> years;
};

// The drawing pass: chooses the children row's start, lays out and lists every box, line,
// icon and button. Boxes not in use get an all-zero rectangle.
TreeScene DrawRTWVTree(FamilyTree& tree, DisplayContext& d, const TreeDrawInput& in,
                       bool keepScroll);

// The years line from the display routines.
QString TreeYearsLine(DisplayContext& d, Row person);

} // namespace rw
