// Names into shape as the loader builds the persons: re-casing of given names and surnames
// that arrive all in capitals or all in small letters, and the surname prefixes (van, von, de,
// della, ...) that stay small, lead the surname and go behind it in the index form ("van der
// Berg" is indexed "Berg, van der").
//
// Casing of single letters follows DataUCase and DataLCase of the phrases (the system locale's
// rules for data).
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class PhraseProvider;

// The first n characters of text (in small letters) are a surname prefix of n characters:
// du, da, de, in, di, le, la, li, lo, d', of; von, van, der, den, del, de', las; dela, in't;
// della, van't, in 't; vander, vanden, van 't, van de. No other length holds one.
bool IsNamePrefix(QStringView lowerText, int n);

// A surname prefix stands at the 1-based position start of the text: its first word, of two to
// five characters, is one and a blank follows it; with trailingForm (the text holds a prefix
// written behind a comma) the prefix may also end the text.
bool nameprefix(const QString& text, int start, bool trailingForm, const PhraseProvider& phrases);

// The text with a capital at the start of each word or part (after a blank, ".", "/", "-", a
// quote, an apostrophe or an opening bracket) and small letters elsewhere. Mode 1 given names:
// every word. Mode 2 a surname: a prefix keeps its small letters, unless it is the last word;
// with prefixOption (NPFX) a prefix behind a comma stays small too. Words beginning "Mc" of more
// than four letters take a capital third letter; Roman numerals are capitals, also in brackets
// (II to VIII anywhere, the others to XXXIX after the first word). A text with a word (a whole
// surname in mode 2) that already mixes capitals and small letters is kept as written:
// "MacMurrough", "Lyle LeRoy" and "Mary of" are the writer's choice.
QString ReCase(const QString& text, int mode, bool prefixOption, const PhraseProvider& phrases);

// The 1-based position of the blank that ends a leading prefix of one or two words ("van Berg"
// 4, "van der Berg" 8, "de la Fontaine" 6); 0 when the surname has none.
int LastNamePrefixLeads(const QString& surname, const PhraseProvider& phrases);

// A surname written with its prefix behind a comma ("Berg, van der"): the prefix moves in
// front ("van der Berg"), the index form becomes "Berg, van der", and the answer is true. Only
// a known prefix moves: "Smith, Jr." stays as it is.
bool TrailingNamePrefix(QString& surname, QString& indexSurname, const PhraseProvider& phrases);

} // namespace rw
