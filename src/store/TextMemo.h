// TextMemo: one block for each distinct text that a column of values repeats. A project file holds
// every field of every row in full, so a place, a given name, a surname, an event's tag and date
// or a sex comes back once for each record that has it; read through a memo, the records share
// one block for each distinct value instead of holding a copy each (on a million people, a few
// hundred megabytes less). A column whose values turn out to be mostly distinct (identifiers,
// row lists, back references) is left alone after a short trial, so it costs next to nothing.
//
// The memo keeps a share of each text it gave, so it belongs, like the texts, to one thread; it
// can go as soon as the column is read.
#pragma once

#include "store/Text.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace rw {

// A quick hash of the code units, eight bytes a step, continuing from h.
quint64 HashUnits(QStringView s, quint64 h = 0);

class TextMemo {
public:
    // Texts longer than this are seldom repeated: they are copied without a look-up.
    static constexpr qsizetype MaxLength = 64;
    // A first short trial leaves out the columns that hardly repeat at all (fewer than one
    // value in 128 found again: identifiers, row lists, back references; a column of places
    // from a large library finds more even while it is filling); then every trial of
    // TrialLookups look-ups must find a quarter of its values already held for the memo to go
    // on.
    static constexpr int FirstTrialLookups = 1 << 12;
    static constexpr int TrialLookups = 1 << 16;
    // The distinct texts held at most; past them, new texts are copied without being kept.
    static constexpr std::size_t MaxTexts = std::size_t(1) << 20;

    // A text equal to s: a share of the equal one given before, or a new one. The value given
    // last is compared first, on its own: columns that repeat a value in runs (the owner of
    // a person's events, the family of a couple's links) share it even when no look-up is made.
    Text take(QStringView s)
    {
        if (s.isEmpty())
            return Text();
        if (last_.view() == s)
            return last_;
        last_ = off_ || s.size() > MaxLength ? Text(s) : lookUp(s);
        return last_;
    }

    // False once a trial found the column's values mostly distinct.
    bool looksUp() const { return !off_; }
    // The distinct texts held.
    std::size_t size() const { return held_; }

private:
    // A held text with its hash and length, so that a look-up reads the text's own block only
    // when it is all but sure to be the one.
    struct Slot {
        quint32 hash = 0;
        qint32 size = 0; // 0: free
        Text text;
    };
    Text lookUp(QStringView s);
    void grow();
    bool endTrial();

    Text last_;
    std::vector<Slot> slots_; // open addressing; the size a power of two
    std::size_t held_ = 0;
    int lookups_ = 0; // in the present trial
    int hits_ = 0;
    bool firstTrial_ = true;
    bool off_ = false;
};

// EntryMemo: one block for each record that the owner columns of a project name. Each part of a
// record (a name, an event, a citation, a family link) names its owner as one entry, ListSep, the
// owner table's letter and the owner's row ("\x07" "I12"); an individual with a name, three
// events and two family links is named by six parts of four tables. Read through one memo for all
// of those columns, the parts of one owner share one block, kept in a slot of the owner's row, so
// that the look-up costs no hash and no trial. Any other text (a list of several entries, a row
// past the table) is copied.
//
// A memo belongs, like its texts, to one thread; it can go as soon as the columns are read.
class EntryMemo {
public:
    // The rows of the table with the letter (A to Z): the slots it may need, made at its first
    // entry.
    void expect(char16_t letter, qint32 rows);

    Text take(QStringView s)
    {
        if (s.size() < 3 || s[0] != QChar(0x07) || s[1] < u'A' || s[1] > u'Z')
            return Text(s);
        const std::size_t letter = std::size_t(s[1].unicode() - u'A');
        const qint32 row = RowOf(s.sliced(2));
        if (row <= 0 || row > rows_[letter])
            return Text(s);
        std::vector<Text>& slots = slots_[letter];
        if (slots.empty())
            slots.resize(std::size_t(rows_[letter]) + 1);
        Text& held = slots[std::size_t(row)];
        if (held.view() != s) // the first of the row, or a form with leading zeros
            held = Text(s);
        return held;
    }

private:
    // The row of a plain number of up to nine digits; 0 for anything else.
    static qint32 RowOf(QStringView digits)
    {
        if (digits.size() > 9)
            return 0;
        qint32 row = 0;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return 0;
            row = row * 10 + (c.unicode() - u'0');
        }
        return row;
    }

    std::array<qint32, 26> rows_{};
    std::array<std::vector<Text>, 26> slots_;
};

} // namespace rw
