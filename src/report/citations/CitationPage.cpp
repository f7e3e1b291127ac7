/*
 * Prints the building blocks of a citation page: section headings, numbered entries, wrapped
 * paragraphs and labelled or bulleted lists. Text that needs wrapping or centring goes through the
 * page layout, while fonts, positions and single lines go straight to the output that the layout
 * owns. Both work on the same page state and print position, so a label printed without a line
 * feed is continued by the wrap call that follows it.
 */
#include "report/citations/CitationPage.h"

#include "output/AttPrimitives.h"
#include "report/layout/PageLayout.h"

namespace rw {

namespace {

constexpr QChar BulletChar{0x2022};

} // namespace

CitationPage::CitationPage(PageLayout& layout, float numberColumn)
    : layout_(layout), out_(layout.out()), numberColumn_(numberColumn)
{
}

// A section number of 0 means unnumbered sections: the title prints bare and the number stays 0.
// Otherwise 3 prints as "3. " before the title and becomes 4 for the next heading, so the bookmark
// must be added before the increment.
void CitationPage::heading(const QString& shown, const QString& title)
{
    PageState& state = layout_.page();
    layout_.AddPDFBookmarkSect(state.SectionNumber, title);
    out_.AttSetFontBold(true);
    out_.AttSetFontUnderline(true);
    centred(state.SectionNumber > 0
                ? QString::number(state.SectionNumber) + QStringLiteral(". ") + shown
                : shown);
    state.SectionStartPage = out_.AttGetPrinterPage();
    if (state.SectionNumber > 0)
        ++state.SectionNumber;
    out_.AttSetFontBold(false);
    out_.AttSetFontUnderline(false);
    emptyLine();
}

void CitationPage::emptyLine()
{
    out_.AttActionPrintOut(QString());
}

void CitationPage::centred(const QString& text)
{
    layout_.PrintCentre(text);
}

void CitationPage::entryNumber(QChar kind, qint32 k)
{
    if (out_.state().PDFHyperlinks)
        out_.AddPDFLinkBookmark(kind, k, 0);
    // The anchor is set before the list item is tried, because that branch returns early and the
    // entry must be a link target either way.
    out_.target().defineAnchor(QString(kind) + QString::number(k));
    // Word numbers the sources and notes as a list of its own: the entry's text is the item.
    if (out_.target().beginListItem(ListLayout::SourcesNotes, k))
        return;
    // A target that places no text (the text file) gets the blank a column would give.
    const bool placed = out_.AttGetScaleWidth() < UnboundedPageWidth;
    out_.AttActionPrintRJust(
        QString::number(k) + (placed ? QStringLiteral(".") : QStringLiteral(". ")), numberColumn_);
}

// Prints with the style tokens of notes and sources read, and leaves them as they were.
template <typename Print> void CitationPage::withStyleTokens(Print print)
{
    PageState& state = layout_.page();
    // The earlier value is put back rather than false, so a caller that already had tokens on
    // keeps them.
    const bool tokens = state.StyleTokensInText;
    state.StyleTokensInText = true;
    print();
    state.StyleTokensInText = tokens;
}

void CitationPage::wrap(float firstOffset, float indent, const QString& text)
{
    withStyleTokens([&] { layout_.PrintWrap(firstOffset, indent, text, 0); });
}

void CitationPage::wrapFormed(float firstOffset, float indent, const FormedParagraph& paragraph)
{
    withStyleTokens([&] { layout_.PrintFormed(firstOffset, indent, paragraph, 0); });
}

void CitationPage::citingItems(float indent, const QString& label, const QString& items,
                               const FormedParagraph* formed)
{
    // The plain items decide whether anything prints, even when a formed paragraph is given to
    // replace their text.
    if (items.isEmpty())
        return;
    keepLines(6);
    // Italic goes on before the label is measured, so that the offset matches the width of the
    // label as printed.
    italic(true);
    printAt(indent, label);
    if (formed)
        wrapFormed(textWidth(label), indent, *formed);
    else
        wrap(textWidth(label), indent, items);
    italic(false);
}

void CitationPage::printAt(float x, const QString& text)
{
    out_.AttSetCurrentX(out_.state().PageLeftMargin + x);
    out_.AttActionPrintOutNoLF(text);
}

void CitationPage::lineAt(float x, const QString& text)
{
    out_.AttSetCurrentX(out_.state().PageLeftMargin + x);
    out_.AttActionPrintOut(text);
}

void CitationPage::labelledItems(float labelX, float bulletX, const QString& singular,
                                 const QString& plural, const QStringList& items)
{
    if (items.isEmpty())
        return;
    if (items.size() == 1) {
        printAt(labelX, singular);
        wrap(0, labelX + textWidth(singular), items.front());
        return;
    }
    lineAt(labelX, plural);
    const QString bullet = QString(BulletChar) + u' ';
    for (const QString& item : items) {
        keepLines(5);
        // A target that makes its own bullet items needs only the text; elsewhere the bullet is
        // printed and the text is indented by its width.
        if (out_.target().beginBulletItem(bulletX)) {
            wrap(0, bulletX, item);
            continue;
        }
        printAt(bulletX, bullet);
        wrap(0, bulletX + textWidth(bullet), item);
    }
}

void CitationPage::italic(bool on)
{
    out_.AttSetFontItalic(on);
}

float CitationPage::textWidth(const QString& text)
{
    return text.isEmpty() ? 0 : out_.AttGetTextWidth(text);
}

void CitationPage::keepLines(qint32 need)
{
    // Exactly the needed number of lines is enough: with a need of 5, 5 lines left stay on the
    // page and 4 start a new one.
    if (layout_.LinesLeftOnPage() < need)
        layout_.DoNewpage();
}

} // namespace rw
