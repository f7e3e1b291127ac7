// CitationPage: what the Notes and Sources sections need of the page, over the output layer's
// primitives: a section heading, numbered entries with a hanging body, labelled and bulleted
// lines, italics, and the page-break test.
//
// Running text goes through wrap(), the one place that sets a paragraph at an indent. It sets
// each hard line (CR LF) as one run at the indent; page layout's PrintWrap, which breaks lines
// at the page width, takes its place there when it comes. Style tokens of notes and sources
// («i» ...) are dropped here until then, and private and sensitive spans are resolved before a
// text reaches the page (ProcessPrivSens). Texts stay data: link marks pass to the target,
// which turns them into links and escapes the text.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace rw {

class AttPrimitives;

class CitationPage {
public:
    // numberColumn: the width of "9999. " in the report font, from which the columns of the
    // entries are measured.
    CitationPage(AttPrimitives& out, float numberColumn);

    AttPrimitives& out() { return out_; }
    float numberColumn() const { return numberColumn_; }
    // The number printed before the next section heading; 0 prints none.
    qint32 sectionNumber = 0;

    // "3. SOURCES", centred, bold and underlined, then one empty line.
    void heading(const QString& title);
    void emptyLine();
    void centred(const QString& text);
    // The entry number k and a full stop, ending at the number column, on the current line.
    void entryNumber(qint32 k);
    // The paragraph at indent from the left margin, its first line offset by firstOffset.
    void wrap(float firstOffset, float indent, const QString& text);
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
    AttPrimitives& out_;
    float numberColumn_;
};

} // namespace rw
