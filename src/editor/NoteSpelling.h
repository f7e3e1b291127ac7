// NoteSpelling: a note's text one character at a time with the mark-up in force at each, as the
// note editor holds it, and the misspelt words found in it.
//
// Six tag pairs become marks: <b>, <i>, <u>, <sup>, <sens> and <priv> (lower case); any other
// tag text stays text. Private wins over sensitive. Turning the characters back into stored
// text writes the same characters and spans again: line ends become CR LF, tags in a fixed order.
#pragma once

#include "platform/SpellChecker.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

struct SpellChar {
    QChar Char;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Superscript = false;
    bool Sensitive = false;
    bool Private = false;
    bool Misspelled = false;

    bool sameMarks(const SpellChar& other) const;
};

class NoteSpelling {
public:
    // Starts a new text from its stored form (tags, CR LF line ends).
    void LoadTextArray(const QString& stored);
    // The plain text, one character per entry (line breaks as LF); clearFlags forgets the
    // misspelt marks.
    QString MakeTextForSpellCheck(bool clearFlags);
    // The stored form of the characters; every misspelt mark is forgotten.
    QString MakeTextForSave();
    // Marks the misspelt words; the first of them and its suggestions are kept. False when
    // every word is known.
    bool SpellCheckText(const SpellChecker& checker);

    const std::vector<SpellChar>& chars() const { return chars_; }
    std::vector<SpellChar>& chars() { return chars_; }
    // The first misspelt word: its first and last entries (0-based), -1 when none.
    qsizetype FirstErrorStart = -1;
    qsizetype FirstErrorEnd = -1;
    QString LastBadWord;
    QStringList SpellAlternatives;
    bool AlternativesFound = false;

private:
    std::vector<SpellChar> chars_;
};

} // namespace rw
