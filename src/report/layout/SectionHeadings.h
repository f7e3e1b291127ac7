// The heading of a report section, on every target: the section number (when numbered and
// above 0, which then counts on), the outline entry and running title of the section, and the
// text in the report language's capitals, centred, bold and underlined, followed by an empty
// line. The number is the page state's SectionNumber, which the page footers read too.
#pragma once

#include <QString>

namespace rw {

class PageLayout;
class ReportPhrases;

// Prints the heading; the running section title becomes title.
void PrintSectionHeading(PageLayout& layout, const ReportPhrases& phrases, const QString& text,
                         const QString& title, bool numbered = true);
// The same heading for a writer that prints it itself: the section's bookmark and running
// title set, the number counted on, and the heading's text returned.
QString NumberSectionHeading(PageLayout& layout, const ReportPhrases& phrases, const QString& text,
                             const QString& title, bool numbered = true);

} // namespace rw
