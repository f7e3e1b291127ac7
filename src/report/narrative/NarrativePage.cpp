#include "report/narrative/NarrativePage.h"

#include "output/AttPrimitives.h"
#include "report/layout/PageLayout.h"
#include "report/text/LinkMarks.h"

namespace rw {

NarrativePage::NarrativePage(PageLayout& layout) : layout_(layout) {}

AttPrimitives& NarrativePage::att()
{
    return layout_.out();
}

float NarrativePage::EntryIndent()
{
    return entryIndent_.in(att());
}

const FormedParagraph* NarrativePage::formedOf(const QString& text, bool bulleted)
{
    if (!formed_)
        return nullptr;
    const bool tokens = layout_.page().StyleTokensInText;
    const std::vector<FormedText>& formed = *formed_;
    const size_t count = formed.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t at = (nextFormed_ + k) % count;
        const FormedText& f = formed[at];
        // (the text formed is most often the very text written: its characters stay unread)
        if (f.bulleted == bulleted && f.paragraph.styleTokens == tokens &&
            f.text.size() == text.size() &&
            (f.text.constData() == text.constData() || f.text == text)) {
            nextFormed_ = at + 1;
            // (made on the entries' helpers, the next paragraph's look and lines are seldom at
            // hand: they are asked for while this one is written)
            if (nextFormed_ < count)
                PrefetchFormed(formed[nextFormed_].paragraph);
            return &f.paragraph;
        }
    }
    return nullptr;
}

void NarrativePage::PrintWrap(float firstLineOffset, float leftIndent, const QString& text,
                              float rightIndent)
{
    if (const FormedParagraph* formed = formedOf(text, false))
        layout_.PrintFormed(firstLineOffset, leftIndent, *formed, rightIndent);
    else
        layout_.PrintWrap(firstLineOffset, leftIndent, text, rightIndent);
}

void NarrativePage::PrintBulleted(float firstLineOffset, float leftIndent, const QString& item,
                                  float rightIndent)
{
    if (const FormedParagraph* formed = formedOf(item, true))
        layout_.PrintFormed(firstLineOffset, leftIndent, *formed, rightIndent);
    else
        layout_.PrintWrap(firstLineOffset, leftIndent, BulletedReference(item), rightIndent);
}

void NarrativePage::PrintCentre(const QString& text)
{
    layout_.PrintCentre(text);
}

void NarrativePage::PrintCentreWithRef(const QString& text)
{
    layout_.PrintCentreWithRef(text);
}

void NarrativePage::PrintEmptyLine()
{
    att().AttActionPrintOut(QString());
}

qint32 NarrativePage::LinesLeftOnPage()
{
    return layout_.LinesLeftOnPage();
}

void NarrativePage::DoNewpage()
{
    layout_.DoNewpage();
}

void NarrativePage::PrintEntryNumber(qint32 number, float edge)
{
    AttPrimitives& out = att();
    const float y = out.AttGetCurrentY();
    out.target().beginNumberedEntry();
    const QString digits = QString::number(number);
    out.AttActionPrintRJust(digits + QStringLiteral(". "), edge);
    // The pen is on the line's base: the destination shows the whole line. A page has its
    // destinations and no anchors, and the text file, letters only, has neither.
    if (out.state().PDFHyperlinks)
        out.AddPDFLinkBookmark(PersonLinkKind, number, out.state().MainLineHeight);
    if (!out.target().pageTarget() && !out.target().capabilities().plainText)
        out.target().defineAnchor(PersonLinkKind + digits);
    out.AttSetCurrentY(y);
}

void NarrativePage::EndEntries()
{
    att().target().endNumberedEntries();
}

} // namespace rw
