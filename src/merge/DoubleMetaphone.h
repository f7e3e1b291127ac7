// The Double Metaphone key of a name: a primary and a secondary key in the letters
// A F H J K L M N P R S T X and 0 (for TH), by the rules of the algorithm as published in 2000
// with its reference implementation. This version cuts neither key to four letters, takes the
// text as one word (blanks add nothing, the rules of a word's start look only at the start of
// the whole text), and upper-cases by the Unicode case mapping, so that ç and ñ reach their
// rules as Ç and Ñ; other accented letters add nothing.
#pragma once

#include <QString>

namespace rw {

struct MetaphoneKeys {
    QString word;      // the text passed in
    QString primary;   // of any length
    QString secondary; // equal to primary when no rule gave an alternative
    bool keysDiffer = false;
};

MetaphoneKeys DoubleMetaphone(const QString& text);

// True when text contains any of the patterns (exact comparison); false for an empty text.
bool ContainsAnyOf(QStringView text, std::initializer_list<const char16_t*> patterns);

} // namespace rw
