/*
 * Chooses between "a" and "an" from a word's opening letters, and builds the ordinals 21 to 99
 * from the phrase table's number and ordinal words.
 */
#include "report/language/EnglishWords.h"

#include "report/language/CatalanElision.h"
#include "report/language/ReportPhrases.h"

#include <algorithm>
#include <initializer_list>

namespace rw {

namespace {

bool startsWithAny(const QString& lower, std::initializer_list<const char*> starts)
{
    return std::any_of(starts.begin(), starts.end(),
                       [&](const char* s) { return lower.startsWith(QLatin1String(s)); });
}

} // namespace

bool EnglishTakesAn(QStringView word)
{
    if (word.isEmpty() || !word.front().isLetter())
        return false;
    const QString lower = word.toString().toLower();
    // An abbreviation read letter by letter: the name of its first letter decides.
    const bool letters = word.size() >= 2 && word.at(0).isUpper() && word.at(1).isUpper();
    // Two leading capitals are enough: "FBI" opens with "eff" and takes "an", "US" with "you" and
    // takes "a".
    if (letters)
        return QStringView(u"AEFHILMNORSX").contains(word.front().toUpper());
    // A vowel letter read as a consonant, and a silent h.
    if (startsWithAny(lower, {"uni", "use", "usu", "uti", "ure", "eu", "one", "once", "ewe"}))
        return false;
    if (startsWithAny(lower, {"hour", "honest", "honor", "honour", "heir"}))
        return true;
    // IsVowel doesn't count h, so an h word not listed above takes "a".
    return IsVowel(word.front());
}

QString EnglishOrdinalWord(int number, const ReportPhrases& phrases)
{
    if (number < 21 || number > 99)
        return {};
    const int unit = number % 10;
    QString words;
    if (unit != 0) {
        // For 21 this joins the word for 20, a hyphen and the small-letter ordinal of 1.
        words = phrases.numberWord(number - unit) + u'-' + phrases.ordinalWord(unit).toLower();
    } else if (const QString tens = phrases.numberWord(number); tens.endsWith(u'y')) {
        words = tens.chopped(1) + QStringLiteral("ieth"); // "thirty" -> "thirtieth"
    }
    // Stays empty when the word of a round ten doesn't end in "y".
    return words.isEmpty() ? words : words.front().toUpper() + words.mid(1);
}

} // namespace rw
