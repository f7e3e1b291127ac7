// DocxPageModel: where the word processor puts the lines of a Word report, page by page, so
// that the report can ask what a page target answers (the lines left on the page, the page the
// text stands on) and break its index pages itself before a heading would be stranded at a
// page's foot. The model lays out what it can know exactly: paragraphs of text in the report's
// fonts, each line as high as the font's single spacing, the lines of a paragraph running on
// to the next page where a page is full (the document asks for no widow or orphan control).
// A table, a picture or a chart on the page makes the rest of the page unknown to the report
// until it begins the next one; the model still follows them as well as it can (a picture or a
// chart's row as a block that goes whole to the next page where it does not fit, an entry's
// cell as a column of paragraphs), so that the pages it counts are the pages the document has.
#pragma once

#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

namespace rw {

// The pieces of a paragraph's line as the word processor sets them: text in a face and size,
// or a tab to the next stop.
struct DocxModelPiece {
    QString text;
    float size = 10; // points
    qint32 face = 0; // the measuring function's face
    bool tab = false;
};

// The number of lines the pieces take when set from the first line's start (first, from the
// left margin) in a column between left and right (from the left margin), broken at blanks as
// the word processor breaks them and at the text's own line breaks; a word wider than the column is
// broken within itself. Tabs go to the next of the stops (right-aligned stops end the text before
// them), or to the next multiple of the default stop.
struct DocxLineSetting {
    float first = 0, left = 0, right = 0;
    std::vector<std::pair<float, bool>> stops; // position, right-aligned
    float defaultStop = 36;
    // The first lines beside a picture: that many, narrowed by so much at the left or right.
    qint32 narrowLines = 0;
    float narrowLeft = 0, narrowRight = 0;
};
qint32 DocxWrappedLines(const std::vector<DocxModelPiece>& pieces, const DocxLineSetting& setting,
                        const std::function<float(const QString&, qint32, float)>& width);

// The single line spacing of the report's faces (Liberation Serif and Sans, Times New Roman
// and Arial): 1.15 times the size.
float DocxLineHeight(float size);

class DocxPageModel {
public:
    // A page begun by the report (a page break, a section): its text area is height points.
    void beginPage(float height);
    // A paragraph of that many lines of that height, placed from where the text stands; it runs
    // on to the next pages where this one is full. The pages it ran onto.
    qint32 addParagraph(qint32 lines, float lineHeight);
    // Something height points high that does not break (a picture, a chart's row): on the
    // page where it fits, else at the top of the next. The pages it moved on.
    qint32 addBlock(float height);
    // The last paragraph holds something height points high from its first line (a picture
    // in an entry's cell): the text after it begins below that. The pages it moved on.
    qint32 holdBelowParagraph(float height);
    // Text that does not flow beside the picture (the next entry's row) begins below it.
    qint32 clearBeside();
    // The rest of the page is taken (a media page's table fills it).
    void fillPage() { used_ = std::max(used_, height_); }
    // A picture at the side of the text from where the text stands, height points high, the
    // lines beside it narrowed by width (at the left, or the right).
    void addPictureBeside(float height, float width, bool right);
    // How the next paragraph's lines of that height are narrowed by the picture beside them.
    void narrowing(float lineHeight, DocxLineSetting& setting) const;
    // Something the model lays out only roughly stands on the page: the room left is unknown
    // to the report until the next page begins.
    void lose() { known_ = false; }

    bool known() const { return known_; }
    // Points of the text area used on the page, and the height of the area.
    float used() const { return used_; }
    float height() const { return height_; }
    // The lines of height line left on the page, less one, as the word processor's position
    // gives them (negative when less than one is left): meaningful only while known.
    float linesLeft(float line) const;

private:
    // Moves down to y on the page, to the next pages while y is past its foot.
    qint32 reach(float y);

    float height_ = 0;
    float used_ = 0;
    float paragraphTop_ = 0;    // where the last paragraph's first line stands
    qint32 paragraphPages_ = 0; // the pages its lines ran onto from there
    bool known_ = false;
    float besideUntil_ = 0; // the foot of a picture beside the text
    float besideWidth_ = 0;
    bool besideRight_ = false;
};

} // namespace rw
