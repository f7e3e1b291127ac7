// The RTF reader's scanner: it does not parse RTF into a document. It cuts the destination
// groups it needs or discards out of the text, splits the rest line by line into tokens and
// reads the colour and font tables. Everything works on views of one text and never copies a
// line; every walk ends at the end of its text, whatever the braces say.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace rw {

class ReportProgramError;

// The text without leading or trailing CR and LF characters; spaces and tabs stay.
QStringView TrimAll(QStringView text);

// The text without leading or trailing spaces.
QStringView TrimSpaces(QStringView text);

// The text with every lone CR and every lone LF made a CR LF pair. The scanner splits source
// lines at CR LF, as the rich-text boxes write them; RTF written on Linux ends its lines with LF
// alone, and a line end must never glue a control word to the text after it.
QString NormaliseLineEnds(const QString& text);

// Takes the next source line off the front of rtf: up to its first CR LF, or all of it. Both the
// line and the rest come back trimmed of CR and LF, so empty lines vanish.
QStringView NabNextLine(QStringView& rtf);

// Takes the next token off the front of line (which must not be empty): a group brace, an
// escape, a control word (and its delimiting space), a Unicode character with its fallback, or a
// run of text. The quotes and direction words come back as their characters.
QStringView NabNextWord(QStringView& line);

// Which of words occur in text: bit i for words[i]. One pass over the text's control words.
unsigned ControlWordsPresent(QStringView text, const QStringView* words, int count);

// Cuts out of text the brace group that encloses the character at index at and returns it, from
// its opening to its closing brace. A group that never closes ends after its last complete inner
// group (so a font table left open takes its fonts and leaves the text after them), or right
// after the word itself when it has none.
QString NabSection(QString& text, qsizetype at);

// An RTF colour table: entry 0 is the automatic colour (no value), entry i the colour value of
// colour i (red + 256 * green + 65536 * blue); a colour with a part above 255 has no value.
using ColourTable = std::vector<std::optional<quint32>>;
ColourTable GetColorTable(QStringView section);

// An RTF font table, by font number: each font's character set as decimal text ("0" when it
// names none) and its key, the character set, "-" and the font's name (empty without a
// character set). A font number that is not a number or lies outside the table ends the reading
// there; the error goes to reporter.
struct FontTable {
    std::vector<QString> charsets;
    std::vector<QString> keys;
};
FontTable GetFontTable(QStringView section, ReportProgramError& reporter);

} // namespace rw
