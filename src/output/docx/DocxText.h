// DocxText: report text, with its in-band marks, as runs of a Word document. The marks of
// ReportMarks.h become runs here and nowhere else: a typed link shows its text, cross-reference
// numbers are raised (or bracketed), the note mark-up of running text ("«b»", "«i»", "«u»",
// "«s»", "«H»" address "«h»" text "«/h»") switches bold, italic, underline and raised text and
// makes web links. Only those codes are mark-up: any other text between guillemets, and a
// guillemet that opens no code, stays text. A link address is accepted only for http, https
// and mailto, and is escaped where it is written.
#pragma once

#include "output/docx/DocxDocument.h"

#include <QStringView>

namespace rw {

struct DocxTextOptions {
    bool styleTokens = false; // the text holds the note mark-up of running text
    bool bracketRefs = false; // cross-reference numbers in square brackets, not raised
    QString indentText;       // what a paragraph indent mark stands for
};

// Writes text into the document's open paragraph (one is opened when none is), in base and
// the styles the text switches on.
void WriteReportText(DocxDocument& document, QStringView text, const DocxFont& base,
                     const DocxTextOptions& options);

// The text of report text without its marks, for the places that hold plain text (page
// headings): a link shows its text, cross-references and style codes go.
QString PlainReportText(QStringView text);

} // namespace rw
