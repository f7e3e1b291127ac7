// IndexFrame: what every index section writes alike, over the page layout: the title, the
// letter bar of a PDF with links and the letter destinations it jumps to, headings that are
// repeated with "CONTINUED" on a new page, hanging entries, descriptions from a descriptor
// file, and the page-room tests. All indents are multiples of W, the width of "HHH".
#pragma once

#include <QString>
#include <QtGlobal>

#include "report/layout/IndexPictures.h"

#include <functional>

namespace rw {

class AttPrimitives;
class PageLayout;
struct IndexRun;

class IndexFrame {
public:
    IndexFrame(IndexRun& run, int letterBase);

    AttPrimitives& out() { return out_; }
    PageLayout& layout() { return layout_; }
    float W() const { return w_; }
    bool pdfLinks() const;
    // Letter bars and letter destinations: a PDF with links, bars not omitted.
    bool letterBars() const;

    // The numbered title of the section, with its running heading.
    void title(const QString& heading);
    // The user's introductory text of the section, when it has one; false when not.
    bool sectionText();
    // The bar of the letters that the keys give, each a link to the first heading under it;
    // keys calls its argument with each listed key in order. False when the run was cancelled.
    bool letterBar(const std::function<bool(const std::function<void(const QString&)>&)>& keys);
    // The destination of the key's letter when it is the first of that letter.
    void letterDestination(const QString& key);
    QString letterOf(const QString& key);

    // A line centred between the margins; its links are in-band marks.
    void centredLine(const QString& text);
    void emptyLine();
    qint32 linesLeft();
    void newPage();
    // The page number as text; empty where pages do not end (text file).
    QString page();
    // The page number as a number; 0 where pages do not end, -1 never.
    qint32 pageNumber();
    void bold(bool on);
    void italic(bool on);
    // A heading line at the margin, its further lines indented by W / 2; where the target sets
    // an index as tables, a row over the columns of the entries under it.
    void headingLine(const QString& text, int columns = 2);
    // An entry one W in, its further lines 1.6 W.
    void entry(const QString& text);
    // A user's text from a descriptor file (font tags and style tokens honoured), indented.
    void descriptorText(const QString& text, float indent = 0);
    // A description under a heading: repeated heading text on a page break inside it, and a
    // new page when fewer than 3 lines are left after it.
    void description(const QString& heading, const QString& text);
    // The phrase CONTINUED after a text.
    QString continued(const QString& text) const;

    // A picture beside a heading's description (path: an existing file): prepared before the
    // heading, which starts a new page when fewer than ten lines would be left below it;
    // placed after the heading with the text flowing beside it; the column given back when the
    // text is written. Nothing on the text file. False when there is no picture to place.
    bool preparePicture(const QString& path, int sizeStep, bool nameDerivations = false);
    void insertPicture();
    void endPicture();

private:
    IndexRun& run_;
    PageLayout& layout_;
    AttPrimitives& out_;
    int base_;
    float w_ = 0;
    QString previousLetter_;
    IndexPictures pictures_;
    bool pictureWaits_ = false; // a web page's picture waits for the text beside it
    IndexPictureSettings pictureSettings_;
    QString picture_; // prepared, not yet placed
};

} // namespace rw
