// TextPreviews: the one-line preview of a long text (a note, a source text, an address) that
// fits a grid column or a box, and the tests by which the record dialogs choose between a
// one-line box and a fuller editor.
#pragma once

#include "display/DisplayContext.h"

namespace rw {

// How wide a text is in the font of the window that shows it, in that window's units. The
// windows measure with their font metrics; tests count characters.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int textWidth(const QString& text) const = 0;
};

// The text without its mark-up tags (<i>, <b>, <u>, <sup>, <sens>, <priv> and their ends; the
// text between them stays). Case counts.
QString StripFontCodes(const QString& text);

// The preview of text that fits maxWidth: line breaks shown as " | ", mark-up removed, tabs as
// four spaces; a text too wide is cut after its last whole word that fits and ends in "...".
QString TruncateText(DisplayContext& d, const QString& text, int maxWidth,
                     const TextMeasure& measure);

// The address without a trailing copy of tail (compared without spaces, commas and line breaks),
// and without the spaces, commas and line breaks before that copy; the address unchanged when it
// does not end with the tail.
QString ExtractAddress(DisplayContext& d, const QString& address, const QString& tail);

// The text can be edited in a one-line box: no line break and no mark-up tag.
bool IsSimpleText(DisplayContext& d, const QString& text);
// The address needs the structured address dialog: its text has a line break, or any other of
// its fields is filled.
bool IsComplexAddress(DisplayContext& d, Row address);

} // namespace rw
