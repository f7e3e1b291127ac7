// LineBuffer: one line of running text on a page target, collected run by run and drawn in one
// pass when the line ends. Each text run keeps the font it was buffered in; links wait with the
// runs they belong to. A full line is justified by placing its words: the slack is shared out
// over the blanks and the last word ends exactly at the right edge, whatever the font's blank.
#pragma once

#include <QString>

#include <vector>

namespace rw {

class AttPrimitives;
class PageTarget;

struct LineBufferEntry {
    enum EntryKind : qint16 {
        DisabledTab = -1,
        TextRun = 1,
        InternalLink = 2,
        EmbeddedLink = 3,
        LinkJump = 4,
        HyperlinkStart = 5,
        HyperlinkEnd = 6
    };
    qint16 Kind = TextRun;
    float X = 0;
    float Y = 0;
    QString Text;      // the run; the link kind letter; the embedded mark; the destination; address
    qint32 Number = 0; // text: the link-colour state; internal link: the target number
    bool Italic = false;
    bool Bold = false;
    bool Underline = false;
    float FontSize = 0;
    qint32 Width = 0;  // of the run in its own font, whole units
    qint32 Blanks = 0; // blanks and no-break spaces in the run
};

class LineBuffer {
public:
    qsizetype count() const { return qsizetype(entries_.size()); }
    bool flushing() const { return flushing_; }
    const std::vector<LineBufferEntry>& entries() const { return entries_; }

    void add(LineBufferEntry entry) { entries_.push_back(std::move(entry)); }
    // Draws the pending line on target and empties the buffer.
    void flush(AttPrimitives& layer, PageTarget& target);
    void clear()
    {
        entries_.clear();
        flushing_ = false;
    }

private:
    std::vector<LineBufferEntry> entries_;
    bool flushing_ = false;
    QString piece_; // the word being drawn of a justified line
};

} // namespace rw
