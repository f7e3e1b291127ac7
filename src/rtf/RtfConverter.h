// The RTF reader: the RTF of a rich-text note in, the note mark-up (rtf/NoteMarkup.h) out.
//
// Its input is outside data. Every walk ends at the end of the text, every number is range
// checked and the tag state is bounded, so any text at all gives a result of bounded size in
// time linear in the input: the text kept, the controls it does not know dropped. A control
// word that names a colour or font the RTF does not have, or a character beyond 16 bits, is
// reported to the common error reporter and dropped; the conversion goes on.
//
// Each call converts with state of its own: nothing of one note (its colour or font table, a
// half-read escape, a word still to be skipped) reaches the next.
#pragma once

#include "rtf/NoteMarkup.h"

#include <QString>

namespace rw {

class ReportProgramError;

// What the reader takes from the rest of the program.
struct NoteRtfSettings {
    // The note editor's highlight colours (colour values: red + 256 * green + 65536 * blue):
    // text highlighted in one of them becomes a <sens> or <priv> passage.
    quint32 sensitiveMarkColour = DefaultSensitiveMarkColour;
    quint32 privateMarkColour = DefaultPrivateMarkColour;
    // The PDF's current text font, which governs a lone typographic quote in mixed-font mode.
    QString pdfFontName;
    // Off in the report program, which has no note editor whose marks these are: there every
    // control word beginning "\\h" is read and changes nothing.
    bool highlightMarks = true;
};

// The note mark-up of rtf. mixedFonts asks for font switch markers; options "+CR" makes every
// line end a CR LF (otherwise paragraphs run together); the font options "+F=" and "-FF" change
// nothing. Highlights and raised text still open at the end are closed there. Empty when the
// conversion fails.
QString rtf2html3(ReportProgramError& reporter, const QString& rtf, bool mixedFonts,
                  const QString& options, const NoteRtfSettings& settings = {});

} // namespace rw
