// The heading of a report section, on every target: the section number (when numbered and
// above 0, which then counts on), the outline entry and running title of the section, and the
// text in the report language's capitals, centred, bold and underlined, followed by an empty
// line. The number is the page state's SectionNumber, which the page footers read too.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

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

// The user's introductory text of a standard section (the file its row of the section list
// names), written with the mark-up of the custom sections where the section's writer calls it.
// An empty one writes nothing: the row names no file that is there.
struct SectionIntro {
    // Writes the text at the pen; subject is the person "<SECTION_SUBJECT>" names (0: the
    // words stay as written). False when the text could not be read.
    std::function<bool(qint32 subject)> write;
    // In the narrative: under every heading of a branch of its kind, not the first alone.
    bool repeat = false;

    explicit operator bool() const { return bool(write); }
    bool operator()(qint32 subject = 0) const { return write && write(subject); }
};

} // namespace rw
