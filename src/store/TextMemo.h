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

} // namespace rw
