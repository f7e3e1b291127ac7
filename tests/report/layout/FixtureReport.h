// A small report written through the layout: contents pages with Roman numbers, a section of
// paragraphs with tabs, bullets, style tokens, references, links and private passages over
// several pages with headings and page numbers, a framed custom text and a list section with a
// continued heading. The same script serves every target.
#pragma once

#include "core/ReportMarks.h"
#include "output/AttPrimitives.h"
#include "report/layout/PageLayout.h"

namespace rw::test {

// Writes one fixed report by setting fields of the shared PageState and then printing through the
// PageLayout that works on it. The contents come first, then the narrative, then the list of
// places. The narrative text comes from FixtureParagraphs, which uses Ref and Link to put the
// report marks around references and links. A field affects the calls made after it is set, so the
// order of assignments and page breaks is part of the script.
inline QString Ref(const QString& reference)
{
    return CrossRefOpen + reference + CrossRefClose;
}

inline QString Link(const QString& target, const QString& visible)
{
    return LinkStartMark + target + LinkTextMark + visible + LinkEndMark;
}

// The paragraphs of the narrative section.
inline QStringList FixtureParagraphs()
{
    // The second and third strings hold a \r\n, so a single PrintWrap call has to lay out more
    // than one line.
    return {
        QStringLiteral("John Smith") + Ref(QStringLiteral("12")) +
            QStringLiteral(" was born in Leeds, Yorkshire, the son of ") +
            Link(QStringLiteral("I3"), QStringLiteral("William Smith")) +
            QStringLiteral(" and Mary Brown") + Ref(QStringLiteral("4")) +
            QStringLiteral(". He worked as a weaver in the mills along the river until the "
                           "family moved to the coast."),
        QStringLiteral("«b»Occupation:«/b»\tWeaver\r\n«b»Residence:«/b»\tLeeds\r\n"
                       "«i»Note:«/i» «u»underlined«/u» and a footnote«sup»1«/sup»."),
        QString(BulletMarker) + QStringLiteral("Baptised at St Peter's church in 1801.\r\n") +
            BulletMarker +
            QStringLiteral("Married Ann Lee at the parish church of the town "
                           "where her family had lived for three generations."),
        QStringLiteral("He was a quiet man. <priv>He owed money to half the town.</priv> "
                       "<sens>His brother was jailed.</sens> He died in 1870."),
        QStringLiteral("See «H»https://example.org/smith«/H»«h»the family pages«/h» for more."),
    };
}

inline void WriteFixtureReport(PageLayout& layout)
{
    PageState& page = layout.page();
    AttPrimitives& out = layout.out();

    page.FrontMatterActive = true;
    page.ContentsActive = true;
    out.AttSetFontBold(true);
    layout.PrintCentre(QStringLiteral("Contents"));
    out.AttSetFontBold(false);
    for (int i = 1; i <= 90; ++i)
        layout.PrintWrap(0, 0, QStringLiteral("Contents entry %1").arg(i), 0);
    page.ContentsActive = false;
    page.FrontMatterActive = false;
    // Set before the break below, so that the last contents page still gets its Roman number
    // although ContentsActive is already off.
    page.RomanFooterPending = true;
    page.SectionNumber = 1;
    layout.DoNewpage();

    page.SectionNumber = 2;
    // Read after the break, so it is the number of the page this section begins on.
    page.SectionStartPage = out.AttGetPrinterPage();
    page.RunningSectionTitle = QStringLiteral("Descendants");
    page.SubjectName = QStringLiteral("John Smith");
    page.StyleTokensInText = true;
    layout.PrintCentreWithRef(QStringLiteral("John Smith (1801-1870) [12]"));
    const QStringList paragraphs = FixtureParagraphs();
    // Twelve rounds of five paragraphs make 60 PrintWrap calls, enough to carry the section over
    // several pages.
    for (int round = 0; round < 12; ++round) {
        for (const QString& paragraph : paragraphs)
            layout.PrintWrap(0, 0, paragraph, 0);
    }
    page.StyleTokensInText = false;

    page.SectionNumber = 3;
    page.RunningSectionTitle = QStringLiteral("Index of Places");
    layout.DoNewpage();
    page.SectionStartPage = out.AttGetPrinterPage();
    // Set only after the section's own break, so its first page does not say CONTINUED; the pages
    // that the 80 entries spill onto do.
    page.ContinuedHeading = QStringLiteral("INDEX OF PLACES (CONTINUED)");
    for (int i = 1; i <= 80; ++i)
        layout.PrintWrap(0, 0, QStringLiteral("Place number %1, Yorkshire, England").arg(i), 0);
    page.ContinuedHeading.clear();
}

} // namespace rw::test
