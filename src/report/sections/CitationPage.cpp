/*
 * Prints numbered, indented entries by moving one output target's cursor and font, with no
 * position of its own kept here. Horizontal offsets count from the target's PageLeftMargin, which
 * is read afresh on each call, so a changed margin takes effect at once. Running text passes from
 * wrap() through the token filter to lineAt(); labels and bullets go out through printAt(), which
 * leaves the line open for the wrap() that must follow.
 */
#include "report/sections/CitationPage.h"

#include "output/AttPrimitives.h"

namespace rw {

namespace {

constexpr QChar BulletChar{0x2022};

// The style tokens of notes and sources: «i», «/i» and the like.
QString WithoutStyleTokens(const QString& text)
{
    // Text with no opening mark comes back as it is, without a copy being built.
    if (!text.contains(QChar(0x00AB)))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype close = text[i] == QChar(0x00AB) ? text.indexOf(QChar(0x00BB), i) : -1;
        // A pair of marks counts as a token only with at most four characters between them: «/i»
        // has a distance of 3 and is dropped, while a quoted word such as «maison» has 7 and
        // stays. An opening mark with no closing one is kept too.
        if (close > i && close - i <= 5) {
            i = close;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

CitationPage::CitationPage(AttPrimitives& out, float numberColumn)
    : out_(out), numberColumn_(numberColumn)
{
}

void CitationPage::heading(const QString& title)
{
    // Bold goes on before centred() measures the title, so that the width is that of the text as
    // printed. Both attributes are switched off afterwards, not put back to what the caller had.
    out_.AttSetFontBold(true);
    out_.AttSetFontUnderline(true);
    centred(sectionNumber > 0 ? QString::number(sectionNumber) + QStringLiteral(". ") + title
                              : title);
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
    const qint32 width = out_.AttGetScaleWidth();
    const float left = out_.state().PageLeftMargin;
    // The text is centred between the left margin and the full scale width: with width 500, margin
    // 50 and a text 100 wide it starts at 50 + (450 - 100) / 2 = 225. A zero or unbounded width
    // has no middle, so the line starts at the margin.
    if (width > 0 && width < UnboundedPageWidth)
        out_.AttSetCurrentX(left + (float(width) - left - out_.AttGetTextWidth(text)) / 2);
    else
        out_.AttSetCurrentX(left);
    out_.AttActionPrintOut(text);
}

void CitationPage::entryNumber(qint32 k)
{
    // A target that places no text (the text file) gets the blank a column would give.
    const bool placed = out_.AttGetScaleWidth() < UnboundedPageWidth;
    out_.AttActionPrintRJust(
        QString::number(k) + (placed ? QStringLiteral(".") : QStringLiteral(". ")), numberColumn_);
}

void CitationPage::wrap(float firstOffset, float indent, const QString& text)
{
    // Only CR LF parts lines, and an empty text still gives one empty line. With indent 40 and
    // firstOffset -10 the first line stands at 30 and the later ones at 40.
    const QStringList lines = WithoutStyleTokens(text).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i)
        lineAt(indent + (i == 0 ? firstOffset : 0), lines[i]);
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
        // The room is tested before the bullet is printed, since a page break after it would part
        // the bullet from its item.
        keepLines(5);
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
    // "Gq" reaches from capital height to descender; the tenth on top is the spacing between
    // lines.
    const float line = 1.1f * out_.AttGetTextHeight(QStringLiteral("Gq"));
    const float height = out_.AttGetScaleHeight();
    // A target that reports no text height or no page height never breaks here, which also keeps
    // the division below from a zero divisor.
    if (line <= 0 || height <= 0)
        return;
    // With height 700 and lines of 12, position 640 leaves exactly 5 lines and need 5 stays on the
    // page; position 652 leaves 4 and starts a new one.
    if ((height - out_.AttGetCurrentY()) / line < float(need))
        out_.AttActionNewpage();
}

} // namespace rw
