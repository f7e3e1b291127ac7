// English words the phrase table cannot hold: the indefinite article by the sound of the word
// after it, and the ordinals past the twentieth in words.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

class ReportPhrases;

// Whether "an" (rather than "a") stands before the word: it goes by sound, not by letter ("a
// US President", "a university", "a one-room school", "an hour", "an MP", "an FBI agent").
bool EnglishTakesAn(QStringView word);

// The ordinal of 21 to 99 in words from the number words of the table ("Twenty-first",
// "Thirtieth"), so that a cousin of the 21st degree reads as the 13th does; empty outside.
QString EnglishOrdinalWord(int number, const ReportPhrases& phrases);

} // namespace rw
