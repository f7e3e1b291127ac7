/*
 * Turns the note's characters and marks into the contents of a Qt rich-text document and back, and
 * handles the edits made to them. insertChars is the way in for a full redraw by setChars and for
 * pasted or dropped data, which charsOfMime first reduces to marked characters; CharsOfDocument is
 * the way out for reading and copying. formatOf writes marks into a character format and MarksOf
 * reads them back, so the two must change together. List membership is kept on the paragraph, not
 * in the format. Key and mouse handlers call the optional hooks before Qt acts on the event, so a
 * hook still sees the old text and caret.
 */
#include "ui/weave/notes/NoteBox.h"

#include "rtf/RtfConverter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>

namespace rw {

namespace {

// Character format properties of the marks that are not a format of their own.
constexpr int MarkProperty = QTextFormat::UserProperty + 1; // 1 sensitive, 2 private
// Kept apart from MarkProperty so that a character can be private and misspelt at once, even
// though only one background colour shows.
constexpr int MisspeltProperty = QTextFormat::UserProperty + 2;

// The placeholder Qt stores in the text for a picture or other inline object; a note has no place
// for it.
constexpr QChar PictureChar{0xFFFC};
// Qt's soft line break inside one paragraph, such as an HTML br gives; reading turns it into a
// plain LF.
constexpr QChar LineSeparator{0x2028};

// Tried in this order by charsOfMime.
const char* const RtfMimes[] = {"text/rtf", "application/rtf", "text/richtext"};

// Char and ListItem are left at their defaults, because a character format knows neither; callers
// fill them in.
SpellChar MarksOf(const QTextCharFormat& format)
{
    SpellChar marks;
    // Any weight above Medium counts as bold, so DemiBold text from HTML reads as bold and is
    // written back by formatOf as Bold.
    marks.Bold = format.fontWeight() > QFont::Medium;
    marks.Italic = format.fontItalic();
    marks.Underline = format.fontUnderline();
    marks.Strike = format.fontStrikeOut();
    marks.Superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    marks.Subscript = format.verticalAlignment() == QTextCharFormat::AlignSubScript;
    // A format without the property gives 0, which is neither private nor sensitive.
    const int mark = format.intProperty(MarkProperty);
    marks.Private = mark == 2;
    marks.Sensitive = mark == 1;
    marks.Misspelled = format.boolProperty(MisspeltProperty);
    return marks;
}

// Modifiers play no part, so Shift+Left, which extends the selection, counts as navigation too.
bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// Puts the paragraphs whose first character is a list item's into bullet lists, neighbours into
// one list.
void MakeLists(QTextDocument& document, const std::vector<int>& listBlocks)
{
    // Expects block numbers in rising order. With 2, 3 and 5, block 2 starts a list, block 3 joins
    // it, and block 5 starts another because block 4 lies between.
    QTextList* list = nullptr;
    int previous = -2;
    for (const int number : listBlocks) {
        const QTextBlock block = document.findBlockByNumber(number);
        if (!block.isValid())
            continue;
        if (list && number == previous + 1) {
            list->add(block);
        } else {
            QTextCursor cursor(block);
            list = cursor.createList(QTextListFormat::ListDisc);
        }
        previous = number;
    }
}

} // namespace

// Paragraphs "ab" and "c" give a, b, LF, c: the LF has index 2, which is also the document
// position of the break. Selection positions are used as indexes into this result, so what is
// emitted per document character matters to the copying code.
std::vector<SpellChar> CharsOfDocument(const QTextDocument& document)
{
    std::vector<SpellChar> chars;
    chars.reserve(size_t(document.characterCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The break is emitted before the second and later blocks, so the last paragraph adds no
        // LF of its own. It takes its marks from the block it opens, which is where insertChars
        // stores the marks of an LF.
        if (block != document.begin()) {
            SpellChar lineEnd = MarksOf(block.charFormat());
            lineEnd.Misspelled = false;
            lineEnd.Char = u'\n';
            chars.push_back(lineEnd);
        }
        const bool listItem = block.textList() != nullptr;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            SpellChar marks = MarksOf(fragment.charFormat());
            marks.ListItem = listItem;
            const QString text = fragment.text();
            for (const QChar c : text) {
                if (c == PictureChar)
                    continue;
                marks.Char =
                    c == LineSeparator || c == QChar::ParagraphSeparator ? QChar(u'\n') : c;
                chars.push_back(marks);
            }
        }
    }
    return chars;
}

NoteBox::NoteBox(ReportProgramError& reporter, NoteBoxColours colours, QWidget* parent)
    : QTextEdit(parent), reporter_(reporter), colours_(colours)
{
    setObjectName(QStringLiteral("RTBox"));
    // Neither typing nor the full redraws of setChars leave undo steps in Qt's own stack.
    setUndoRedoEnabled(false);
    setAcceptRichText(true);
    setNoteFontSize(fontSize_);
}

// Sets no font family or size, so text follows the document's default font. ListItem is ignored
// here; insertChars handles it by paragraph.
QTextCharFormat NoteBox::formatOf(const SpellChar& marks) const
{
    QTextCharFormat format;
    format.setFontWeight(marks.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(marks.Italic);
    format.setFontUnderline(marks.Underline);
    format.setFontStrikeOut(marks.Strike);
    format.setVerticalAlignment(marks.Superscript ? QTextCharFormat::AlignSuperScript
                                : marks.Subscript ? QTextCharFormat::AlignSubScript
                                                  : QTextCharFormat::AlignNormal);
    // Private wins if both flags are set, since the property holds a single value.
    const int mark = marks.Private ? 2 : marks.Sensitive ? 1 : 0;
    if (mark)
        format.setProperty(MarkProperty, mark);
    if (marks.Misspelled)
        format.setProperty(MisspeltProperty, true);
    // A mark's colour wins over the misspelt highlight.
    if (mark)
        format.setBackground(ColourToQColor(marks.Private ? colours_.priv : colours_.sensitive));
    else if (marks.Misspelled)
        format.setBackground(ColourToQColor(colours_.misspelt));
    return format;
}

// Changes only the default font. Character formats carry no size, so the whole note rescales while
// its characters and marks stay as they are.
void NoteBox::setNoteFontSize(int points)
{
    fontSize_ = points;
    QFont f = font();
    f.setPointSize(points);
    document()->setDefaultFont(f);
}

namespace {

// The marks that decide a character's format, as one number.
unsigned FormatKey(const SpellChar& c)
{
    // Each mark that formatOf looks at needs its own bit: bold and underlined gives 1 + 4 = 5. If
    // one were left out, characters differing only in that mark would share whichever format was
    // made first.
    return unsigned(c.Bold) | unsigned(c.Italic) << 1 | unsigned(c.Underline) << 2 |
           unsigned(c.Strike) << 3 | unsigned(c.Superscript) << 4 | unsigned(c.Subscript) << 5 |
           unsigned(c.Sensitive) << 6 | unsigned(c.Private) << 7 | unsigned(c.Misspelled) << 8;
}

} // namespace

// Leaves the cursor behind the inserted text. With no characters it only removes the selection.
void NoteBox::insertChars(QTextCursor& cursor, const std::vector<SpellChar>& chars)
{
    // A long note has few kinds of runs: each format is made once, and the document finds a
    // format it was given before by its kept hash.
    std::map<unsigned, QTextCharFormat> formats;
    // Returning a reference is sound because std::map does not move its entries when others are
    // added.
    const auto format = [&](const SpellChar& c) -> const QTextCharFormat& {
        const auto [at, made] = formats.try_emplace(FormatKey(c));
        if (made)
            at->second = formatOf(c);
        return at->second;
    };
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    std::vector<int> listBlocks;
    // Read after the selection is gone, since removal can move the cursor to another column. Text
    // inserted in mid-paragraph must not turn that paragraph into a list item.
    bool blockStart = cursor.positionInBlock() == 0;
    for (size_t i = 0; i < chars.size();) {
        const SpellChar& first = chars[i];
        if (first.Char == u'\n') {
            // The empty block format keeps the new paragraph out of the list the previous one may
            // belong to; MakeLists adds it later if its first character is a list item.
            cursor.insertBlock(QTextBlockFormat(), format(first));
            blockStart = true;
            ++i;
            continue;
        }
        if (blockStart && first.ListItem)
            listBlocks.push_back(cursor.blockNumber());
        blockStart = false;
        // Extends the run to the next LF or change of marks, so "abCD" with CD bold takes two
        // insertText calls instead of four.
        size_t end = i + 1;
        while (end < chars.size() && chars[end].Char != u'\n' && chars[end].sameMarks(first) &&
               chars[end].Misspelled == first.Misspelled)
            ++end;
        QString run;
        run.reserve(qsizetype(end - i));
        for (size_t k = i; k < end; ++k)
            run.append(chars[k].Char);
        cursor.insertText(run, format(first));
        i = end;
    }
    // Done once the text is in place. The recorded numbers still hold, because insertion only
    // moved forward after the selection was removed.
    MakeLists(*document(), listBlocks);
    cursor.endEditBlock();
}

// Anchor and position are saved as plain numbers because clearing the document resets its cursors.
void NoteBox::setChars(const std::vector<SpellChar>& chars, bool keepScroll)
{
    const QTextCursor old = textCursor();
    const int anchor = old.anchor();
    const int position = old.position();
    const int scroll = verticalScrollBar()->value();
    document()->clear();
    setNoteFontSize(fontSize_);
    QTextCursor cursor(document());
    insertChars(cursor, chars);
    // characterCount includes the final paragraph separator, so an empty document counts 1 and
    // gives 0 here. A caret at 120 in a note that shrank to 80 characters lands at 80.
    const int last = document()->characterCount() - 1;
    QTextCursor restored(document());
    restored.setPosition(std::min(anchor, last));
    // Setting the anchor first and then moving with KeepAnchor preserves the direction of the
    // selection.
    restored.setPosition(std::min(position, last), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    // Comes last because setting the text cursor can itself scroll the view.
    if (keepScroll)
        verticalScrollBar()->setValue(scroll);
}

SpellChar NoteBox::marksAtCursor() const
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // charFormat describes the character before the cursor, so the cursor goes one past the
        // start of the selection to read its first character.
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter);
    }
    SpellChar marks = MarksOf(cursor.charFormat());
    marks.ListItem = cursor.block().textList() != nullptr;
    return marks;
}

// Works only for marks that formatOf writes; list membership belongs to the paragraph and is not
// changed here.
void NoteBox::applyToSelection(bool SpellChar::*mark, bool on)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.beginEditBlock();
    // Each stretch of equal formats gets its own marks with the one changed.
    for (int at = start; at < end;) {
        // With 3 to 10 selected and fragments 0–6 and 6–12, the loop formats 3–6 and then 6–10,
        // each keeping its other marks.
        QTextCursor probe(document());
        probe.setPosition(at);
        probe.movePosition(QTextCursor::NextCharacter);
        SpellChar marks = MarksOf(probe.charFormat());
        // This value stands when the position is a paragraph break: the probe has then moved into
        // the next block, where no fragment contains it, and the loop advances by one.
        int stop = at + 1;
        const QTextBlock block = probe.block();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.contains(at)) {
                stop = std::min(end, f.position() + f.length());
                break;
            }
        }
        marks.*mark = on;
        if (on && mark == &SpellChar::Private)
            marks.Sensitive = false;
        if (on && mark == &SpellChar::Sensitive)
            marks.Private = false;
        if (on && mark == &SpellChar::Superscript)
            marks.Subscript = false;
        // Clearing either mark clears both, so taking private off a mixed selection also unmarks
        // its sensitive stretches.
        if (!on && (mark == &SpellChar::Private || mark == &SpellChar::Sensitive))
            marks.Private = marks.Sensitive = false;
        QTextCursor span(document());
        span.setPosition(at);
        span.setPosition(std::max(stop, at + 1), QTextCursor::KeepAnchor);
        // Replaces the format instead of merging it, since a merge could not remove the property
        // or background of a cleared mark.
        span.setCharFormat(formatOf(marks));
        at = std::max(stop, at + 1);
    }
    cursor.endEditBlock();
}

// Accepts the kinds charsOfMime can read; data holding only a picture is refused.
bool NoteBox::canInsertFromMimeData(const QMimeData* source) const
{
    if (source->hasFormat(QString::fromLatin1(NoteMarkupMime)) || source->hasText() ||
        source->hasHtml())
        return true;
    for (const char* mime : RtfMimes)
        if (source->hasFormat(QString::fromLatin1(mime)))
            return true;
    return false;
}

// Goes from the richest form to the poorest: the box's own mark-up, RTF, HTML, plain text.
std::vector<SpellChar> NoteBox::charsOfMime(const QMimeData& source) const
{
    if (source.hasFormat(QString::fromLatin1(NoteMarkupMime)))
        return NoteSpelling::ReadStored(
            QString::fromUtf8(source.data(QString::fromLatin1(NoteMarkupMime))));
    for (const char* mime : RtfMimes) {
        if (!source.hasFormat(QString::fromLatin1(mime)))
            continue;
        // Latin-1 maps each byte to one character, so the converter gets the RTF bytes unaltered.
        const QString rtf = QString::fromLatin1(source.data(QString::fromLatin1(mime)));
        const QString markup = rtf2html3(reporter_, rtf, false, QStringLiteral("+CR"),
                                         NoteRtfSettings{colours_.sensitive, colours_.priv, {}});
        // If RTF with content converts to nothing, the loop goes on to the next RTF type and then
        // to HTML or plain text.
        if (!markup.isEmpty() || rtf.trimmed().isEmpty())
            return NoteSpelling::ReadStored(markup);
    }
    if (source.hasHtml()) {
        // Qt parses the HTML in a scratch document, which is read like the box's own. Bold, lists
        // and the like survive; fonts, sizes and colours drop out because SpellChar does not carry
        // them from here.
        QTextDocument html;
        html.setHtml(source.html());
        std::vector<SpellChar> chars = CharsOfDocument(html);
        // Highlights of other programs are no marks of ours.
        for (SpellChar& c : chars)
            c.Misspelled = c.Private = c.Sensitive = false;
        // The empty paragraphs HTML ends with (after a table, say) are no text.
        while (!chars.empty() && chars.back().Char == u'\n')
            chars.pop_back();
        return chars;
    }
    std::vector<SpellChar> chars;
    const SpellChar marks = typingMarks ? typingMarks() : SpellChar{};
    const QString text = source.text();
    chars.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The CR of a CR LF pair is skipped and a lone CR becomes LF, so "a\r\nb" and "a\rb" both
        // give a, LF, b.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        SpellChar c = marks;
        c.ListItem = false;
        c.Char = text[i] == u'\r' ? QChar(u'\n') : text[i];
        chars.push_back(c);
    }
    return chars;
}

void NoteBox::insertFromMimeData(const QMimeData* source)
{
    const std::vector<SpellChar> chars = charsOfMime(*source);
    QTextCursor cursor = textCursor();
    insertChars(cursor, chars);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// The caller takes ownership of the returned object. Other programs find plain text in it, while a
// paste back into a NoteBox picks the mark-up first and keeps the marks.
QMimeData* NoteBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const std::vector<SpellChar> all = chars();
    // Document positions serve directly as indexes here; the clamp keeps both within the vector.
    const size_t start = std::min(size_t(cursor.selectionStart()), all.size());
    const size_t end = std::min(size_t(cursor.selectionEnd()), all.size());
    const std::vector<SpellChar> part(all.begin() + qsizetype(start), all.begin() + qsizetype(end));
    QString plain;
    plain.reserve(qsizetype(part.size()));
    for (const SpellChar& c : part)
        plain.append(c.Char);
    auto* mime = new QMimeData;
    mime->setText(plain);
    mime->setData(QString::fromLatin1(NoteMarkupMime), NoteSpelling::StoredText(part).toUtf8());
    return mime;
}

void NoteBox::keyPressEvent(QKeyEvent* event)
{
    if (IsNavigationKey(event->key())) {
        if (navigationKey)
            navigationKey();
        QTextEdit::keyPressEvent(event);
        return;
    }
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Backspace and Delete count as edits even with Ctrl or Alt held; other keys count only if
    // they produce text without those modifiers.
    const bool edits = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                       (!command && !event->text().isEmpty());
    if (edits && typingKey)
        typingKey();
    if (!command && !event->text().isEmpty() && typingMarks) {
        SpellChar marks = typingMarks();
        marks.ListItem = false;
        // Set before the key is handled, so that the character Qt inserts, or the paragraph opened
        // below, takes the marks in force.
        setCurrentCharFormat(formatOf(marks));
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A line break is a paragraph break of the note, never a line separator.
        textCursor().insertBlock(textCursor().blockFormat(), currentCharFormat());
        ensureCursorVisible();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NoteBox::mousePressEvent(QMouseEvent* event)
{
    if (mousePressed)
        mousePressed();
    QTextEdit::mousePressEvent(event);
}

// The base class is not called, so Qt's standard menu does not appear; without a hook, nothing
// opens.
void NoteBox::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenuAsked)
        contextMenuAsked(event->globalPos());
}

} // namespace rw
