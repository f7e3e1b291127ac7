// NoteSpelling: a note's text one character at a time with the mark-up in force at each, as the
// note editor holds it, and the misspelt words found in it.
//
// The note mark-up's tag pairs become marks: <b>, <i>, <u>, <s>, <sup>, <sub>, <sens>, <priv>
// and the list item <li> (lower case); any other tag text stays text. Private wins over
// sensitive, raised over lowered. Turning the characters back into stored text writes the same
// characters and spans again: line ends become CR LF, tags in a fixed order.
//
// A "<" that the user typed in front of a tag's name ("<priv>" as words) is stored as "<" and a
// zero-width space, so that no reader of notes takes it for mark-up: typed text can never open
// or close a private passage. Loading takes the space out again.
#pragma once

#include "platform/SpellChecker.h"

#include <QSet>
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
    bool Strike = false;
    bool Subscript = false;
    bool ListItem = false; // the character belongs to a list item's paragraph
    bool Sensitive = false;
    bool Private = false;
    bool Misspelled = false;

    bool sameMarks(const SpellChar& other) const;
};

// The zero-width space that follows a literal "<" of a tag's text in stored notes.
inline constexpr QChar LiteralTagGuard{0x200B};

class NoteSpelling {
public:
    // Starts a new text from its stored form (tags, CR LF line ends).
    void LoadTextArray(const QString& stored);
    // The plain text, one character per entry (line breaks as LF); clearFlags forgets the
    // misspelt marks.
    QString MakeTextForSpellCheck(bool clearFlags);
    // Marks the misspelt words (those in ignored aside) from entry `from` on; the first of them
    // and its suggestions are kept. False when every word is known.
    bool SpellCheckText(const SpellChecker& checker, const QSet<QString>* ignored = nullptr,
                        qsizetype from = 0);

    // The stored form of characters.
    static QString StoredText(const std::vector<SpellChar>& chars);
    // The characters of a stored text (as LoadTextArray reads it).
    static std::vector<SpellChar> ReadStored(const QString& stored);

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
