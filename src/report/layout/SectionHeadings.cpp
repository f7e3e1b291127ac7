/*
 * Builds a section's heading text and, in the same pass, records the section in the page state and
 * the PDF outline. PrintSectionHeading takes its text from NumberSectionHeading, so a section
 * calls one or the other: a second numbered call would use up another number.
 */
#include "report/layout/SectionHeadings.h"

#include "output/AttPrimitives.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PageState.h"

namespace rw {

QString NumberSectionHeading(PageLayout& layout, const ReportPhrases& phrases, const QString& text,
                             const QString& title, bool numbered)
{
    PageState& page = layout.page();
    // 0 means unnumbered, and a SectionNumber of 0 stays 0; at 3 the heading begins "3. " and the
    // next is 4.
    const qint32 number = numbered ? page.SectionNumber : 0;
    layout.AddPDFBookmarkSect(number, title);
    if (number > 0) {
        page.SectionStartPage = layout.out().AttGetPrinterPage();
        ++page.SectionNumber;
    }
    page.RunningSectionTitle = title;
    return (number > 0 ? QString::number(number) + QStringLiteral(". ") : QString()) +
           phrases.RTPSUCase(text);
}

void PrintSectionHeading(PageLayout& layout, const ReportPhrases& phrases, const QString& text,
                         const QString& title, bool numbered)
{
    AttPrimitives& out = layout.out();
    const QString heading = NumberSectionHeading(layout, phrases, text, title, numbered);
    out.AttSetFontBold(true);
    out.AttSetFontUnderline(true);
    layout.PrintCentre(heading);
    out.AttSetFontBold(false);
    out.AttSetFontUnderline(false);
    out.AttActionPrintOut(QString());
}

} // namespace rw
