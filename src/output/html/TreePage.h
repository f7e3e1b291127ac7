// TreePage: the page "tree<n>.htm" of one report family tree: the eight grandparents, their
// four children, the central couple and the couple's children, as fixed-width tables whose
// cell borders draw the boxes and the lines between them (solid for a child by birth, dashed
// for any other). The layout step fills the 30 cells (TreeCells) with ready HTML; the page
// writer only places them.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

namespace rw {

class HtmlSite;

// What one box says, as HTML (the layout escapes the data in it). A person's is made once and
// shared by every tree that shows them, so that a tree's cells hold one reference a box.
struct TreeBoxText {
    QString Sex;                  // "M", "F" or other; empty when the boxes are not coloured by sex
    std::array<QString, 4> Lines; // 1 given names, 2 surname, 3 life span
    QString NameHref;             // the entry the name lines link to; empty: not linked
    QString NumberHref;           // the entry the bracketed number links to; empty: none
    qint32 EntryNumber = 0;       // the report number shown with NumberHref
};

// One box of a tree page: its texts, the links as the pages and trees they lead to; the page
// writer makes the links and marks.
struct TreeCell {
    qint32 Filled = 0; // -1 a person or the note of further children; record 0: the child count
    std::shared_ptr<const TreeBoxText> Text; // none: the box says nothing
    qint32 ChildTree = 0;              // a child by other than birth: the tree of its birth ("=")
    qint32 TreeLink = 0;               // the tree continuing the line ("..."); 0 none
    std::array<qint32, 3> Marriages{}; // partners: 1 the previous, 2 the next marriage's tree
    qint16 NotByBirth = 0;             // children: -1 linked by other than birth
    bool Note = false;                 // the note of further children, in italics

    // The box's texts, empty ones where it has none.
    const TreeBoxText& texts() const;
};

// Records 1-8 grandparents, 9-12 parents, 13 husband, 14 wife, 15-29 children.
using TreeCells = std::array<TreeCell, 30>;

// The boxes that the children of a couple of n children take, in the order of the children
// (at most 15; with 16 or more the first 14, and box 22 holds the note).
std::vector<int> ChildBoxes(qint32 n);

struct TreePageStyle {
    qint16 fontSize = 3;      // the site's base font size
    bool numberLinks = false; // the entry references are the links (HTMLLinkState 0)
    QString maleColour;       // "#RRGGBB" of men's boxes
    QString femaleColour;
    bool buttons = true; // the navigation buttons (not with frames)
    QString linkColour = QStringLiteral("#3333CC");
};

// The attributes of the tree cells that the pages of one run write (HTMLCell), each kind made
// once: the pages of a large site repeat a few dozen kinds of cell tens of thousands of times.
// Belongs to the one run that writes the pages.
class TreeCellAttributes {
public:
    void append(QString& out, QStringView alignment, QStringView colour, QStringView borders,
                int width);

private:
    QHash<quint64, QString> made_;
    std::vector<QString> colours_; // the box colours met, numbered from 1 in the keys
};

// The page of tree n ("tree3.htm").
QString TreePageName(qint32 n);

// Writes tree n's page from its cells with the cell attributes of the run; title is HTML.
void HTMLWriteTree(HtmlSite& site, qint32 n, const QString& title, const TreeCells& cells,
                   const TreePageStyle& style, TreeCellAttributes& attributes);

} // namespace rw
