// TreeCharts: the box charts of the family trees on the page targets (PDF and the printer).
//
// A chart has a centred heading and up to five rows of boxes: the eight grandparents, the four
// parents, the couple, and one or two rows of children (fifteen at most; with more, fourteen
// and a box that counts the rest). Lines join every person to the line of descent; adopted
// children hang from dashed lines; numbered references point to the trees where a person's
// parents, siblings, other marriages or own marriage are drawn. Two, three or four charts share
// a page when their heights (SizeTree) fit; a chart never runs past the bottom margin: one that
// does not fit in its slot starts the next page.
//
// Coordinates: X from the page's left edge; chart Y upward from the page's bottom edge, as the
// layer's line and box primitives take it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

namespace rw {

class AttPrimitives;
struct BoxLayout;
struct BoxRow;
struct NameSwitches;
class LetterTest;
class PageLayout;
class ReportTreeSet;
class RunContext;
class SentenceContext;
struct PageState;

// The box values that the sizing, the drawing and the boxes share for one chart.
struct TreeBoxGeometry {
    float lineUnit = 0; // u: the height of "G" scaled to the main font size
    qint32 height = 0;  // TreeBoxHeight
    qint32 width = 0;   // TreeBoxWidth
    bool compact = false;
    float gap = 0; // the vertical gap below a box
};

class TreeCharts {
public:
    TreeCharts(AttPrimitives& out, PageLayout& layout, SentenceContext& text,
               const ReportTreeSet& trees, RunContext& run);
    ~TreeCharts();

    // The height tree n's chart takes, in page units, measured in the current font.
    float SizeTree(const ReportTreeSet& set, qint32 n);
    // The section's start: whether the first chart begins a page of its own.
    void startSection(bool firstChartOwnsPage);
    // Draws one chart in the next slot of the page.
    void DrawTree(qint32 n);

    // Where the section's pages break between its charts, found without drawing them, for
    // charts started as startSection(firstChartOwnsPage) starts them: each tree after the first
    // that begins a page, and whether the page before was full (the DrawTree before began the
    // page) or the tree's chart did not fit in the slot left (its own DrawTree began the page,
    // after calls that belong to the page before). The trees after a full page can be drawn
    // apart, each range by charts of its own begun with startPage(), on an output in the state
    // the section began with: their calls are those of the charts drawing every tree in turn.
    // Found on a scratch output of the target's kind (the calls it makes are those of drawing,
    // less the drawing); the charts are then as startSection left them.
    struct PageBreak {
        qint32 tree = 0;
        bool unfitted = false;
        bool operator==(const PageBreak&) const = default;
    };
    std::vector<PageBreak> pageBreaks(bool firstChartOwnsPage);
    // Charts that go on from a page break: the next chart drawn begins the page (begun already).
    void startPage();

    // Whether a person's box drawn again in the same shape is drawn as made and measured before
    // (the default) or made and measured anew: the slow road, for comparison.
    void setKeepsBoxLayouts(bool keeps) { keepsBoxLayouts_ = keeps; }

    // SplitPoint: where a box line too wide for its box is broken (1-based, first part before).
    static qint32 SplitPoint(const QString& text);

private:
    // Puts tree n's chart in the next slot of the page, or on a new page (begun when breakPage)
    // when it does not fit there; true in that case. Sets the box geometry it is drawn with.
    bool placeChart(qint32 n, bool breakPage);
    // Whether the page is full after tree n's chart, with trees still to come.
    bool pageFull(qint32 n) const;
    TreeBoxGeometry geometryFor(const ReportTreeSet& set, qint32 n, bool forDrawing);
    void chooseSlots(qint32 n, const TreeBoxGeometry& g);
    float secondRowDrop(const TreeBoxGeometry& g);
    void heading(qint32 n);
    void drawBox(qint32 n, float x, float y, qint32 person, bool adopted);
    void breakName(std::vector<QString>& names, const QString& part, float size, float room,
                   bool atBlank);
    // A box's rows measured, and drawn as measured in the box at x whose upper edge is at top.
    BoxLayout measureBoxRows(const std::vector<BoxRow>& rows, float nameSize);
    void drawBoxRows(const BoxLayout& layout, float x, float top, bool counted);
    // The texts of a person's box: given names, surname with its suffix, and dates. A person
    // stands in several trees (a child in the parents', a partner in the couple's, a parent and
    // a grandparent in the trees below), and the texts are made once while the name switches
    // they are made under stay as they are.
    struct KeptBox;
    struct BoxTexts {
        QString given, surname, dates;
        bool made = false;
        std::unique_ptr<KeptBox> box; // the box as last measured
    };
    const BoxTexts& boxTexts(qint32 person);
    // What a person's box shows besides the person's texts: the box's size and name size, and
    // the tree's choices (compact boxes, the dates on the last row, no number, the tree of an
    // adopted child's birth parents, links).
    struct BoxShape {
        qint32 width = 0, height = 0;
        float nameSize = 0;
        bool compact = false, linked = false, datesLast = false, noNumber = false;
        qint32 birthTree = 0;
        bool operator==(const BoxShape&) const = default;
    };
    BoxShape shapeOf(qint32 n, qint32 person, bool adopted, float nameSize);
    std::vector<BoxRow> personRows(qint32 person, const BoxTexts& texts, const BoxShape& shape);
    std::vector<BoxRow> countRows(qint32 count);
    // The box of a person in that shape: made and measured, or as made before in the same shape.
    const KeptBox& personBox(qint32 person, const BoxShape& shape);
    void ancestorLines(qint32 n, int i, float x, float y, bool parent);
    void partnerLines(qint32 n, bool husband, float x, float y);
    void children(qint32 n, float y);

    AttPrimitives& out_;
    PageLayout& layout_;
    PageState& page_;
    SentenceContext& text_;
    const ReportTreeSet& trees_;
    RunContext& run_;
    std::unique_ptr<LetterTest> letters_;
    std::vector<BoxTexts> boxTexts_;            // by person
    std::unique_ptr<NameSwitches> boxSwitches_; // those the texts were made under
    bool keepsBoxLayouts_ = true;

    // The page layout that the first chart of a page chooses.
    qint16 slotOnPage_ = 0;
    qint16 slotsPerPage_ = 2;
    std::array<float, 5> slotTops_{};
    // The current chart.
    TreeBoxGeometry box_;
    std::array<float, 15> columns_{};
    float usable_ = 0, centre_ = 0, grandGap_ = 0;
};

} // namespace rw
