// The flags that the section writers leave set while a report is written, for the page-level
// routines underneath them (new page, line writer, picture inserter, HTML link maker, the Word
// writers), so that those know which kind of section they serve. One value per report run.
#pragma once

#include <QString>

namespace rw {

struct SectionStateFlags {
    bool InContentsSection = false; // page numbers of the contents pages, Word lists
    bool InMapsSection = false;     // wrapping of inserted pictures
    bool BlankPageStarted = false;  // no page-number footer on this page
    QString ContinuedHeading; // an index entry's heading and CONTINUED, repeated on a new page
    float ContinuedHeadingIndent = 0;
    bool InPicturePlate = false;
    bool CitationPrepass = false; // reference numbering: numbers but no text
    bool InSourcesSection = false;
    bool NoURLLinks = false; // web addresses stay plain text
    bool InNotesSection = false;
    bool MarkupText = false; // the text carries in-band formatting codes
    bool InAppendix = false;
    bool InMediaSection = false;
    bool NarrativeBlankLineDue = false;

    // Every flag cleared; a new section of a Word report starts from here.
    void ResetStatusFlags() { *this = SectionStateFlags{}; }
};

} // namespace rw
