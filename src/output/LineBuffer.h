// LineBuffer: one line of running text on a page target, collected run by run and drawn in one
// pass when the line ends. Each text run keeps the font it was buffered in; links wait with the
// runs they belong to. A full line is justified by placing its words: the slack is shared out
// over the blanks and the last word ends exactly at the right edge, whatever the font's blank.
// The runs' characters stand one after another in one string of the buffer, which keeps its
// room from line to line: buffering a run allocates nothing.
#pragma once

#include <QString>
#include <QStringView>

#include <utility>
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
    bool Italic = false;
    bool Bold = false;
    bool Underline = false;
    QChar Letter; // an internal link: the kind letter of its target
    float X = 0;
    float Y = 0;
    float FontSize = 0;
    qint32 Number = 0; // text: the link-colour state; internal link: the target number
    qint32 Width = 0;  // of the run in its own font, whole units
    // A text run: its characters in the buffer's text (LineBuffer::textOf).
    qsizetype From = 0;
    qsizetype Length = 0;
    QString Text; // the embedded mark; the destination; address
};

class LineBuffer {
public:
    qsizetype count() const { return qsizetype(entries_.size()); }
    bool flushing() const { return flushing_; }
    const std::vector<LineBufferEntry>& entries() const { return entries_; }

    void add(LineBufferEntry entry) { entries_.push_back(std::move(entry)); }
    // Adds a text run with the characters of text, and gives it to be filled in (in place:
    // a run is buffered for every piece of every line).
    LineBufferEntry& addRun(QStringView text)
    {
        LineBufferEntry& run = entries_.emplace_back();
        run.Kind = LineBufferEntry::TextRun;
        run.From = qsizetype(text_.size());
        run.Length = text.size();
        text_.insert(text_.end(), text.utf16(), text.utf16() + text.size());
        return run;
    }
    QStringView textOf(const LineBufferEntry& run) const
    {
        return QStringView(text_.data() + run.From, run.Length);
    }
    // What an entry holds: a run's characters, or the text of a link entry.
    QStringView contentOf(const LineBufferEntry& entry) const
    {
        return entry.Kind == LineBufferEntry::TextRun ? textOf(entry) : QStringView(entry.Text);
    }
    // Draws the pending line on target and empties the buffer.
    void flush(AttPrimitives& layer, PageTarget& target);

    // Lines kept as they stood, to be put in a buffer again (of another layer, where the same
    // lines are ended lower on the page): their text runs stand on the line's base, but for
    // those raised above it (by their entry, the lift). The lines of a paragraph share one
    // room: each is a stretch of the entries, the characters and the raised runs, which hold
    // their places within the line.
    // Kept with a target that draws text in bytes, each text run of a ragged line also has
    // the bytes it is drawn in and its width, as the run is drawn whole in its own font.
    struct Shown {
        qsizetype from = -1; // in the line's bytes; -1: none, the run drawn as text
        double width = 0;
    };
    struct Kept {
        std::vector<LineBufferEntry> entries;
        std::vector<char16_t> text;
        std::vector<std::pair<qsizetype, float>> raised;
        std::vector<Shown> shown; // by entry, when the lines were kept shown
        std::vector<char> bytes;
        struct End {
            qsizetype entries = 0;
            qsizetype text = 0;
            qsizetype raised = 0;
            qsizetype bytes = 0;
        };
        std::vector<End> ends; // where each line's stretches end
        qsizetype lines() const { return qsizetype(ends.size()); }
    };
    // Keeps the pending line after those in into, its runs raised by lifts (by their entry);
    // false, with nothing kept, when it holds more than the text runs of a line of running
    // text on base y, its internal links and jumps, which are all put back alike. With
    // shownOn (the layer's target), the runs of a ragged line are kept shown as well: each is
    // drawn whole in its font, which the line's end puts back as it was.
    bool keep(Kept& into, float y, const std::vector<std::pair<qsizetype, float>>& lifts,
              AttPrimitives& layer, PageTarget* shownOn) const;
    // Line number line of those kept, on base y, after the runs already buffered.
    void put(const Kept& kept, qsizetype line, float y);
    void clear()
    {
        entries_.clear();
        text_.clear();
        shown_.clear();
        bytes_.clear();
        flushing_ = false;
    }

private:
    std::vector<LineBufferEntry> entries_;
    std::vector<char16_t> text_; // the characters of the text runs
    // A line put back shown: its runs' bytes and widths, by entry (empty: drawn as text).
    std::vector<Shown> shown_;
    std::vector<char> bytes_;
    void keepShown(Kept& into, AttPrimitives& layer, PageTarget& target) const;
    const Shown* shownOf(qsizetype entry) const
    {
        return shown_.empty() || shown_[size_t(entry)].from < 0 ? nullptr : &shown_[size_t(entry)];
    }
    bool flushing_ = false;
    QString piece_; // the word being drawn of a justified line
};

} // namespace rw
