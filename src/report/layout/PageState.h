// PageState: the page state of one report run that the layout reads and advances: the front
// matter and section numbering of the page footers, the running heading, the continued heading
// of list sections, the open frame of a custom text, and the flags by which the section writers
// steer the running text. The report driver and the section writers set it; one value per run,
// handed to the PageLayout (the margins of the text column live in the output layer's
// TextState, beside the picture wrap area that narrows them).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace rw {

struct PageState {
    // Numbering of the pages.
    bool FrontMatterActive = false;  // title page and contents: no page numbers
    bool ContentsActive = false;     // the contents: lower-case Roman numbers
    bool RomanFooterPending = false; // the last contents page still owes its Roman number
    bool VolumeBreakActive = false;  // no page headings while a volume break runs
    qint32 VolumePageOffset = 0;     // printer page just before the current volume
    qint32 VolumeNumber = 1;
    qint32 SectionNumber = 0; // the front matter ends with section 1
    qint32 SectionStartPage = 1;
    qint32 UnnumberedPages = 0;   // printed number = printer page less this count
    bool BlankPageOpen = false;   // the page was begun blank by DoBlankNewpage
    qint32 PagesBeforeVolume = 0; // pages closed in earlier volumes, for the page count shown

    // Headings.
    QString RunningSectionTitle; // right side of the page heading; empty: no heading
    QString PageHeadingTemplate = QStringLiteral("<subject>"); // "<subject>", "<lastname>"
    QString SubjectName;           // the subject's name as the heading shows it
    QString SubjectNameNoNickname; // the same without a nickname, for alternating headings
    QString SubjectSurname;
    // The outline's group entries of the indirect, associated and unconnected branches, made
    // once per run of the sections in front of the first branch of each group.
    bool NarrativeGroupMade[3] = {false, false, false};
    QString ContinuedHeading; // repeated at the top of each new page of a list section
    float ContinuedHeadingIndent = 0;

    // Margins set with the page (PageLeftMargin and PageRightMargin are in TextState).
    float PageTopMargin = 0;
    float PageBottomMargin = 0;

    // The FRAME box of a custom text: 0 none; negative: continued, its top is the absolute value.
    float OpenFrameTop = 0;
    float FrameLeftIndent = 0;
    float FrameRightIndent = 0;

    // Flags of the section writers.
    bool StyleTokensInText = false;   // «b», «i», ... and tabs are honoured
    bool PageBreakHold = false;       // no page break inside running text
    bool HangingNumberActive = false; // a contents number hangs before the text
    float NarrativeSizeReduction = 0; // points the narrative font is below the main size
    float PDFRaiseFactor = 0.4f;      // of the height of "K": how far raised text is lifted
    float NumberColumnWidth = 0;      // of "9999. " in the report font: the narrative indent
};

// What the layout asks of the report driver around it. Each may be left empty.
struct PageHooks {
    // Resets the margins of a new page (and PageTopMargin); empty: the margins stay.
    std::function<void()> setMargins;
    // Sets the font size of main text.
    std::function<void()> setMainFontSize;
    // Shows the page count in the report window.
    std::function<void(qint32 pages)> showPageCount;
    // Adds a line to the run's report of what was left out or changed (a picture not shown).
    std::function<void(const QString& line)> notice;
};

} // namespace rw
