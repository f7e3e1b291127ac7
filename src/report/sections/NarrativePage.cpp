/*
 * Gives the narrative its paragraph and page calls by handing them to one PageLayout, and writes
 * empty lines, entry numbers and width measurements straight to that layout's own output target.
 * The layout is held by reference and must outlive this object.
 */
#include "report/sections/NarrativePage.h"

#include "output/AttPrimitives.h"
#include "report/layout/PageLayout.h"

namespace rw {

NarrativePage::NarrativePage(PageLayout& layout) : layout_(layout) {}

AttPrimitives& NarrativePage::att()
{
    return layout_.out();
}

float NarrativePage::EntryIndent()
{
    return att().AttGetTextWidth(QStringLiteral("9999. "));
}

void NarrativePage::PrintWrap(float firstLineOffset, float leftIndent, const QString& text,
                              float rightIndent)
{
    layout_.PrintWrap(firstLineOffset, leftIndent, text, rightIndent);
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

// The height is read before the number is printed and set again after it, so the paragraph that
// follows starts on the number's line.
void NarrativePage::PrintEntryNumber(const QString& number, float edge)
{
    AttPrimitives& out = att();
    const float y = out.AttGetCurrentY();
    out.AttActionPrintRJust(number, edge);
    out.AttSetCurrentY(y);
}

} // namespace rw
