// LineBuffer: one line of running text on a page target, collected run by run and drawn in one
// pass when the line ends. Each text run keeps the font it was buffered in; links wait with the
// runs they belong to. A full line is justified by placing its words: the slack is shared out
// over the blanks and the last word ends exactly at the right edge, whatever the font's blank.
// The runs' characters stand one after another in one string of the buffer, which keeps its
// room from line to line: buffering a run allocates nothing.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace rw {

class AttPrimitives;
class PageTarget;

struct LineBufferEntry {
    enum EntryKind : qint8 {
        DisabledTab = -1,
        TextRun = 1,
        InternalLink = 2,
        EmbeddedLink = 3,
        LinkJump = 4,
        HyperlinkStart = 5,
        HyperlinkEnd = 6
    };
    qint8 Kind = TextRun;
    bool Italic = false;
    bool Bold = false;
    bool Underline = false;
    QChar Letter; // an internal link: the kind letter of its target
    float X = 0;
    float Y = 0;
    float FontSize = 0;
    qint32 Number = 0; // text: the link-colour state; internal link: the target number
    qint32 Width = 0;  // of the run in its own font, whole units
    // A text run: its characters in the buffer's text (LineBuffer::textOf). An entry with a
    // text of its own (the embedded mark, the destination, the address): From is its place
    // among the buffer's texts (LineBuffer::contentOf).
    qint32 From = 0;
    qint32 Length = 0;
};
// A line buffers a few entries for every line of a report, and lines kept ahead are put back
// by the million: an entry is copied as its bytes.
static_assert(std::is_trivially_copyable_v<LineBufferEntry> && sizeof(LineBufferEntry) == 36);

class LineBuffer {
public:
    qsizetype count() const { return qsizetype(entries_.size()); }
    bool flushing() const { return flushing_; }
    const std::vector<LineBufferEntry>& entries() const { return entries_; }

    // Adds an entry; one of a kind with a text of its own (HasText) with text as that text.
    void add(LineBufferEntry entry, QString text = QString())
    {
        if (HasText(entry.Kind)) {
            entry.From = qint32(texts_.size());
            texts_.push_back(std::move(text));
        }
        entries_.push_back(entry);
    }
    static bool HasText(qint8 kind) { return kind >= LineBufferEntry::EmbeddedLink; }
    // Adds a text run with the characters of text, and gives it to be filled in (in place:
    // a run is buffered for every piece of every line).
    LineBufferEntry& addRun(QStringView text)
    {
        LineBufferEntry& run = entries_.emplace_back();
        run.Kind = LineBufferEntry::TextRun;
        run.From = qint32(text_.size());
        run.Length = qint32(text.size());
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
        if (entry.Kind == LineBufferEntry::TextRun)
            return textOf(entry);
        return HasText(entry.Kind) ? QStringView(texts_[size_t(entry.From)]) : QStringView();
    }
    // Draws the pending line on target and empties the buffer.
    void flush(AttPrimitives& layer, PageTarget& target);

    // Kept with a target that draws text in bytes, each text run of a ragged line also has
    // the bytes it is drawn in and its width, as the run is drawn whole in its own font.
    struct Shown {
        qint32 from = -1; // in the line's bytes; -1: none, the run drawn as text
        float width = 0;
    };
    // Lines kept as they stood, to be put in a buffer again (of another layer, where the same
    // lines are ended lower on the page): their text runs stand on the line's base, but for
    // those raised above it (by their entry, the lift). A paragraph's lines stand one after
    // another in one room, each with its entries, their shown bytes, its raised runs, its
    // characters and its bytes together: a line is put back from one stretch of memory, made
    // on another thread and read once.
    class Kept {
    public:
        qsizetype lines() const { return lines_; }
        bool raisesRuns() const { return raises_; }
        // The lines' memory, one stretch.
        const std::byte* room() const { return room_.data(); }
        qsizetype roomSize() const { return qsizetype(room_.size()); }
        // Whether test holds for every entry of every line.
        template <typename Test> bool everyEntry(Test&& test) const
        {
            for (qsizetype at = 0; at < qsizetype(room_.size());) {
                const Line line = lineAt(at);
                for (qint32 i = 0; i < line.head.entries; ++i)
                    if (!test(line.entries[i]))
                        return false;
                at += line.head.size;
            }
            return true;
        }

    private:
        friend class LineBuffer;
        struct Raised {
            qint32 entry;
            float lift;
        };
        // A line's counts, before its entries; its stretches follow in that order, each on a
        // four-byte boundary.
        struct Head {
            qint32 size = 0; // the whole line, from its counts on
            qint32 entries = 0;
            qint32 shown = 0; // entries, or 0 where its runs are drawn as text
            qint32 raised = 0;
            qint32 text = 0;
            qint32 bytes = 0;
            qint32 shownAt() const { return qint32(sizeof(Head)) + entries * EntrySize; }
            qint32 raisedAt() const { return shownAt() + shown * qint32(sizeof(Shown)); }
            qint32 textAt() const { return raisedAt() + raised * qint32(sizeof(Raised)); }
            qint32 bytesAt() const { return textAt() + Aligned(text * 2); }
        };
        static constexpr qint32 EntrySize = qint32(sizeof(LineBufferEntry));
        static qint32 Aligned(qint32 size) { return (size + 3) & ~3; }
        // The line that begins at place at of the room, in place.
        struct Line {
            Head head;
            const LineBufferEntry* entries;
            const Shown* shown;
            const Raised* raised;
            const char16_t* text;
            const char* bytes;
        };
        Line lineAt(qsizetype at) const;
        std::vector<std::byte> room_;
        std::vector<QString> texts_; // of the entries that have one
        qsizetype lines_ = 0;
        bool raises_ = false;
    };
    // Keeps the pending line after those in into, its runs raised by lifts (by their entry);
    // false, with nothing kept, when it holds more than the text runs of a line of running
    // text on base y, its internal links and jumps, which are all put back alike. With
    // shownOn (the layer's target), the runs of a ragged line are kept shown as well: each is
    // drawn whole in its font, which the line's end puts back as it was.
    bool keep(Kept& into, float y, const std::vector<std::pair<qsizetype, float>>& lifts,
              AttPrimitives& layer, PageTarget* shownOn) const;
    // Puts the line kept at place at of kept's room (0: the first line) on base y, after the
    // runs already buffered, and gives the place of the line after it.
    qsizetype put(const Kept& kept, qsizetype at, float y);
    void clear()
    {
        entries_.clear();
        text_.clear();
        texts_.clear();
        shown_.clear();
        bytes_.clear();
        flushing_ = false;
    }

private:
    std::vector<LineBufferEntry> entries_;
    std::vector<char16_t> text_; // the characters of the text runs
    std::vector<QString> texts_; // of the entries that have one of their own
    // A line put back shown: its runs' bytes and widths, by entry (empty: drawn as text).
    std::vector<Shown> shown_;
    std::vector<char> bytes_;
    // The runs' shown bytes and widths into shown and bytes (room for the line's characters);
    // the count of bytes given.
    qint32 keepShown(Shown* shown, char* bytes, AttPrimitives& layer, PageTarget& target) const;
    const Shown* shownOf(qsizetype entry) const
    {
        return size_t(entry) < shown_.size() && shown_[size_t(entry)].from >= 0
                   ? &shown_[size_t(entry)]
                   : nullptr;
    }
    bool flushing_ = false;
    QString piece_; // the word being drawn of a justified line
};

} // namespace rw
