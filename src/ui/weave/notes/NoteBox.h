// NoteBox ("RTBox"): the note editor's rich-text box. Its document holds the note's characters
// with their marks as character formats: bold, italic, underline, strike-through, raised and
// lowered text, list items as list paragraphs, and the private, sensitive and misspelt marks as
// properties of their own shown by a background colour. The box and the note's characters turn
// into each other position for position (a paragraph break is the one character LF), read per
// fragment of the document, so nothing is lost between them.
//
// Whatever is pasted or dropped comes in as the note's own marks only: the editor's mark-up as
// it is, rich text through the RTF reader, HTML by its character formats (pictures and table
// frames dropped, cells as lines), plain text with the marks in force at the caret. Copying gives
// the plain text and the mark-up of the selection.
#pragma once

#include "platform/Colours.h"
#include "weave/NoteSpelling.h"

#include <QTextEdit>

#include <functional>
#include <vector>

class QTextDocument;
class QTextCursor;

namespace rw {

class ReportProgramError;

// The mime type under which the box copies the note mark-up of its selection.
inline constexpr const char* NoteMarkupMime = "application/x-rootweave-note";

struct NoteBoxColours {
    ColourValue sensitive = 0;
    ColourValue priv = 0;
    ColourValue misspelt = 0xFFFF; // yellow
};

// The characters of a document with their marks.
std::vector<SpellChar> CharsOfDocument(const QTextDocument& document);

class NoteBox : public QTextEdit {
    Q_OBJECT
public:
    NoteBox(ReportProgramError& reporter, NoteBoxColours colours, QWidget* parent = nullptr);

    // The whole box drawn from the characters; the selection (and with keepScroll the scroll
    // position) stays.
    void setChars(const std::vector<SpellChar>& chars, bool keepScroll);
    std::vector<SpellChar> chars() const { return CharsOfDocument(*document()); }
    QString storedText() const { return NoteSpelling::StoredText(chars()); }

    // Inserts characters at the cursor, replacing its selection.
    void insertChars(QTextCursor& cursor, const std::vector<SpellChar>& chars);
    // The character format of marks.
    QTextCharFormat formatOf(const SpellChar& marks) const;
    // The marks of the character before the caret, or of the first selected one.
    SpellChar marksAtCursor() const;
    // Sets or clears one mark on the selection (marks are applied as the whole selection's).
    void applyToSelection(bool SpellChar::*mark, bool on);

    // The text size the box shows the note at.
    void setNoteFontSize(int points);
    int noteFontSize() const { return fontSize_; }

    // The marks typed characters take; the editor's toggles.
    std::function<SpellChar()> typingMarks;
    // A key that is typing (not moving the caret) is about to change the text, a navigation key
    // was pressed, the mouse was pressed in the box, or the box's context menu was asked for.
    std::function<void()> typingKey;
    std::function<void()> navigationKey;
    std::function<void()> mousePressed;
    std::function<void(const QPoint& globalPos)> contextMenuAsked;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::vector<SpellChar> charsOfMime(const QMimeData& source) const;

    ReportProgramError& reporter_;
    NoteBoxColours colours_;
    int fontSize_ = 8;
};

} // namespace rw
