// CitationPage: what the Notes and Sources sections need of the page, over the page layout
// (PageLayout: PrintWrap, PrintCentre, LinesLeftOnPage, DoNewpage) and the output layer's
// primitives: a section heading, numbered entries with a hanging body, labelled and bulleted
// lines, italics, and the page-break test.
//
// Running text goes through wrap(), which hands each paragraph to PrintWrap with the style
// tokens of notes and sources («i» ...) honoured. Texts stay data: link marks pass to the
// target, which turns them into links and escapes the text.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace rw {

class AttPrimitives;
class PageLayout;
struct FormedParagraph;

class CitationPage {
public:
    // numberColumn: the width of "9999. " in the report font, from which the columns of the
    // entries are measured.
    CitationPage(PageLayout& layout, float numberColumn);

    AttPrimitives& out() { return out_; }
    PageLayout& layout() { return layout_; }
    float numberColumn() const { return numberColumn_; }
    // "3. SOURCES", centred, bold and underlined, then one empty line; the section number is
    // the page state's, which then counts on (none is printed while it is 0). The title, as
    // written in the heading, is the section's outline entry ("Sources").
    void heading(const QString& shown, const QString& title);
    void emptyLine();
    void centred(const QString& text);
    // The entry number k and a full stop, ending at the number column, on the current line; in
    // a PDF with links it is also the destination "kind.k" that references jump to. A target
    // that numbers lists itself (Word) makes the entry's next paragraph the item numbered k.
    void entryNumber(QChar kind, qint32 k);
    // The paragraph at indent from the left margin, its first line offset by firstOffset.
    void wrap(float firstOffset, float indent, const QString& text);
    // wrap of a paragraph formed ahead with the style tokens read (PageLayout::formParagraph).
    void wrapFormed(float firstOffset, float indent, const FormedParagraph& paragraph);
    // An entry's citing items in italics after their label, at indent from the left margin,
    // kept with a few lines; formed: the items formed ahead after that label (null: formed
    // here). Nothing when there are none.
    void citingItems(float indent, const QString& label, const QString& items,
                     const FormedParagraph* formed);
    // Text at x from the left margin, the line left open.
    void printAt(float x, const QString& text);
    // Text at x from the left margin, the line ended.
    void lineAt(float x, const QString& text);
    // Items under a label at labelX: one item on the label's line (singular label), several
    // (plural label) as bulleted lines at bulletX.
    void labelledItems(float labelX, float bulletX, const QString& singular, const QString& plural,
                       const QStringList& items);
    void italic(bool on);
    float textWidth(const QString& text);
    // Lines left on the page; a new page when fewer than need are left.
    void keepLines(qint32 need);

private:
    template <typename Print> void withStyleTokens(Print print);

    PageLayout& layout_;
    AttPrimitives& out_;
    float numberColumn_;
};

} // namespace rw
