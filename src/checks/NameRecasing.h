// NameRecasing: the standard letter case of personal names, as the names check recommends it.
// Every word starts with a capital and goes on in small letters ("o'brien" gives "O'Brien",
// "JEAN-PAUL" gives "Jean-Paul"); the letter after a leading "Mac" keeps the case it was typed
// in ("MACDONALD" gives "MacDonald"); given names and surnames also get "McDonald". A surname
// that starts with a known particle ("van der Berg") gives the particle to the surname prefix.
//
// Letters are lower-cased a whole text at a time through ICU, so that a Greek sigma takes its
// final form only at the end of a word.
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

struct NameRecord;

// mode 2 adds the Mc rule to words separated by blanks.
QString ReCase(QStringView text, int mode);
// The length of the known particle ("van der", "della", "de", ...) at the start of a lower-case
// text when a blank or the end of the text follows it; 0 for none.
int KnownNamePrefix(QStringView lowerText);

struct RecasedName {
    QString prefix, given, surnamePrefix, surname, suffix;
    bool particleMoved = false; // a particle went from the surname to the surname prefix
};

// The recommended form of a name's parts. A surname that is only a particle ("Li", "Van")
// stays a surname: a particle moves only when a surname follows it.
RecasedName RecaseNameParts(const NameRecord& name);
// A quick test for names RecaseNameParts would give back as they stand ("Anna", "Jean-Paul",
// "O'Brien"); false for some that it would give back too.
bool InStandardCase(const NameRecord& name);

} // namespace rw
