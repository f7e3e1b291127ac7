// DocxText: report text, with its in-band marks, as runs of a Word document. The marks of
// ReportMarks.h become runs here and nowhere else: a typed link shows its text, cross-reference
// numbers are raised (or bracketed), the note mark-up of running text ("«b»", "«i»", "«u»",
// "«s»", "«H»" address "«h»" text "«/h»") switches bold, italic, underline and raised text and
// makes web links. Only those codes are mark-up: any other text between guillemets, and a
// guillemet that opens no code, stays text. A link address is accepted only for http, https
// and mailto, and is escaped where it is written.
#pragma once

#include "output/docx/DocxDocument.h"

#include <QByteArray>
#include <QStringView>

#include <vector>

namespace rw {

struct DocxTextOptions {
    bool styleTokens = false; // the text holds the note mark-up of running text
    bool bracketRefs = false; // cross-reference numbers in square brackets, not raised
    QString indentText;       // what a paragraph indent mark stands for
};

// What report text switches of the font of a run (bold, italic, underline, raised), over the
// font it is written in.
struct DocxRunStyle {
    enum : quint8 { Bold = 1, Italic = 2, Underline = 4, Raised = 8 };
    quint8 set = 0; // the attributes switched
    quint8 on = 0;  // which of them on
    DocxRunStyle with(quint8 bit, bool value) const
    {
        return {quint8(set | bit), quint8(value ? on | bit : on & ~bit)};
    }
    DocxFont over(DocxFont font) const;
};

// Report text formed into runs ahead of its paragraph, on any thread: each run's content as
// the document writes it (DocxDocument::addRun) and what the run switches of the font, so that
// the runs can be written in whatever font the paragraph then has, as the text would be. Text with
// a web link is not formed (whole is false): its link is numbered by the document.
struct DocxFormedRuns {
    struct Run {
        DocxRunStyle style;
        qsizetype end = 0; // where its content ends in content
    };
    std::vector<Run> runs;
    QByteArray content;
    bool whole = true;

    void add(QStringView piece, DocxRunStyle style);
};

DocxFormedRuns FormReportText(QStringView text, const DocxTextOptions& options);

// Writes text into the document's open paragraph (one is opened when none is), in base and
// the styles the text switches on.
void WriteReportText(DocxDocument& document, QStringView text, const DocxFont& base,
                     const DocxTextOptions& options);

// The text of report text without its marks, for the places that hold plain text (page
// headings): a link shows its text, cross-references and style codes go; line breaks too,
// unless kept (to count the lines of the paragraph the text makes).
QString PlainReportText(QStringView text, bool keepLineBreaks = false);

} // namespace rw
