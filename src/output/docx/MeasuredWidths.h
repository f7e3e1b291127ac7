// MeasuredWidths: the widths of the texts a Word document has measured, by face and text. A report
// of 100,000 persons measures some 270,000 distinct texts seven million times, nearly all of
// them once or twice in a row: a text is found, or given its place, in one probe of an open
// table, and the hash kept beside each entry lets a probe pass entries without reading their
// text. A look-up takes a view of the text and copies it only when it is new.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <vector>

namespace rw {

class MeasuredWidths {
public:
    // The width kept for the text in the face; when there is none, a new entry whose width
    // the caller sets (found is false then). The reference holds until the next call.
    float& slot(qint32 face, QStringView text, bool& found)
    {
        if (entries_.empty() || 4 * (used_ + 1) > 3 * entries_.size())
            grow();
        const size_t hash = Hash(face, text);
        const size_t mask = entries_.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            Entry& e = entries_[at];
            if (!e.used) {
                e = Entry{hash, face, true, text.toString(), 0};
                ++used_;
                found = false;
                return e.width;
            }
            if (e.hash == hash && e.face == face && QStringView(e.text) == text) {
                found = true;
                return e.width;
            }
        }
    }
    size_t size() const { return used_; }
    void clear()
    {
        entries_.clear();
        used_ = 0;
    }

private:
    struct Entry {
        size_t hash = 0;
        qint32 face = 0;
        bool used = false;
        QString text;
        float width = 0;
    };
    static size_t Hash(qint32 face, QStringView text)
    {
        return qHash(text) ^ (size_t(face) * 0x9E3779B97F4A7C15ull);
    }
    void grow()
    {
        std::vector<Entry> old = std::move(entries_);
        entries_ = std::vector<Entry>(old.empty() ? 1024 : 2 * old.size());
        const size_t mask = entries_.size() - 1;
        for (Entry& e : old) {
            if (!e.used)
                continue;
            size_t at = e.hash & mask;
            while (entries_[at].used)
                at = (at + 1) & mask;
            entries_[at] = std::move(e);
        }
    }

    std::vector<Entry> entries_; // a power of two of them, at most three quarters used
    size_t used_ = 0;
};

} // namespace rw
