/*
 * Turns the event words and place keys of the indexes into the text shown, and finds the letter
 * under which a text is listed. Event words are looked up in a fixed table, with a separate path
 * for occupations that carry further text. Both place formatters split the key with SplitKey, and
 * the one that shows coordinates has GeoDegrees write each number. Input that cannot be read is
 * handed back unchanged or loses its coordinates; no error is reported. Only the letter lookup
 * keeps state, a cache of the texts already asked for.
 */
#include "report/indexes/IndexText.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/model/EventNames.h"
#include "report/text/TextRoutines.h"

#include <cmath>

namespace rw {

namespace {

using P = Phrase::Tag;

struct EventWord {
    const char16_t* word;
    P tag;
    bool uncertain; // the word is followed by Chr(7): "(?)" after the phrase
};

// Searched from the top by word and uncertain flag together, so the two rows of "Birth" do not
// hide each other. A word with the mark but no uncertain row, such as "Burial", finds no match.
constexpr EventWord EventWords[] = {
    {u"Name", P::EVENT_NAME, false},
    {u"Association", P::EVENT_ASSOCIATION, false},
    {u"Birth", P::EVENT_BIRTH, false},
    {u"Birth", P::EVENT_BIRTH, true},
    {u"Christening", P::EVENT_CHRISTENING, false},
    {u"Baptism", P::EVENT_BAPTISM, false},
    {u"Blessing", P::EVENT_BLESSING, false},
    {u"Adoption", P::EVENT_ADOPTION, false},
    {u"Bar Mitzvah", P::EVENT_BAR_MITZVAH, false},
    {u"Bat Mitzvah", P::EVENT_BAT_MITZVAH, false},
    {u"Bas Mitzvah", P::EVENT_BAS_MITZVAH, false},
    {u"Education", P::EVENT_EDUCATION, false},
    {u"Graduation", P::EVENT_GRADUATION, false},
    {u"Retirement", P::EVENT_RETIREMENT, false},
    {u"Occupation", P::EVENT_OCCUPATION, false},
    {u"Residence", P::EVENT_RESIDENCE, false},
    {u"Emigration", P::EVENT_EMIGRATION, false},
    {u"Immigration", P::EVENT_IMMIGRATION, false},
    {u"Naturalization", P::EVENT_NATURALIZATION, false},
    {u"Census", P::EVENT_CENSUS, false},
    {u"Death", P::EVENT_DEATH, false},
    {u"Death", P::EVENT_DEATH, true},
    {u"Cremation", P::EVENT_CREMATION, false},
    {u"Burial", P::EVENT_BURIAL, false},
    {u"Marriage", P::EVENT_MARRIAGE, false},
    {u"Engagement", P::EVENT_ENGAGEMENT, false},
    {u"Divorce", P::EVENT_DIVORCE, false},
    {u"Annulment", P::EVENT_ANNULMENT, false},
    {u"Marriage", P::EVENT_MARRIAGE, true},
    {u"Engagement", P::EVENT_ENGAGEMENT, true},
    {u"Divorce", P::EVENT_DIVORCE, true},
    {u"Annulment", P::EVENT_ANNULMENT, true},
    {u"Caste", P::ATTR_CAST, false},
    {u"Description", P::ATTR_DSCR, false},
    {u"National ID Number", P::ATTR_IDNO, false},
    {u"Nationality", P::ATTR_NATI, false},
    {u"Property", P::ATTR_PROP, false},
    {u"Religion", P::ATTR_RELI, false},
    {u"Social Security Number", P::ATTR_SSN, false},
    {u"Title", P::ATTR_TITL, false},
    {u"Will", P::EVENT_WILL, false},
    {u"Probate", P::EVENT_PROBATE, false},
    {u"Marriages", P::ATTR_MARRIAGES, false},
    {u"Children", P::BIRTH_CHILDREN, false},
    {u"Unspecified Event", P::EVENT_UNKNOWN, false},
    {u"Confirmation", P::EVENT_CONF, false},
    {u"First Communion", P::EVENT_FCOM, false},
    {u"Ordination", P::EVENT_ORDN, false},
    {u"Baptism (LDS)", P::EVENT_BAPL, false},
    {u"Confirmation (LDS)", P::EVENT_CONL, false},
    {u"Endowment (LDS)", P::EVENT_ENDL, false},
    {u"Sealing (LDS)", P::EVENT_SLGC, false},
    {u"Sealing to Spouse (LDS)", P::EVENT_SLGS, false},
    {u"Divorce Filing", P::EVENT_DIVF, false},
    {u"Marriage Bann", P::EVENT_MARB, false},
    {u"Marriage Contract", P::EVENT_MARC, false},
    {u"Marriage Licence", P::EVENT_MARL, false},
    {u"Marriage Settlement", P::EVENT_MARS, false},
};

// The coordinates of a place key split from its name: head is the name without them.
struct KeyParts {
    QString head;
    QString rest; // the coordinates, "N51.5:W0.12"; empty without Chr(7)
    bool coordinates = false;
};

// Text after the coordinates belongs to the name again: "London", Chr(7), "N51.5:W0.25, England"
// gives the head "London, England" and the rest "N51.5:W0.25". Without Chr(7) the whole key is the
// head.
KeyParts SplitKey(const QString& key)
{
    KeyParts parts;
    const qsizetype p = key.indexOf(PlaceCoordsSep);
    if (p < 0) {
        parts.head = key;
        return parts;
    }
    parts.coordinates = true;
    parts.head = key.left(p);
    parts.rest = key.mid(p + 1);
    const qsizetype c = parts.rest.indexOf(u',');
    if (c >= 0) {
        parts.head += parts.rest.mid(c).trimmed();
        parts.rest = parts.rest.left(c);
    }
    return parts;
}

} // namespace

QString TranslateEvent(const QString& word, const ReportPhrases& phrases, bool nonEnglish)
{
    const bool uncertain = word.endsWith(UncertainEventMark);
    // A view into word, without the mark, so comparing it with the table copies nothing.
    const QStringView bare = uncertain ? QStringView(word).chopped(1) : QStringView(word);
    for (const EventWord& e : EventWords) {
        if (e.uncertain != uncertain || bare != QStringView(e.word))
            continue;
        if (e.tag == P::BIRTH_CHILDREN)
            return ChildCountLabel(phrases);
        return phrases.text(e.tag) + (uncertain ? QStringLiteral("(?)") : QString());
    }
    // "Occupation" alone was found in the table, so what gets here has something after it. Any
    // other unknown word is shown as it came.
    if (!word.startsWith(QLatin1String("Occupation")))
        return word;
    QString result;
    // The first 14 characters and the closing comma are replaced by the two phrases. The size test
    // matters for a word of 14 characters or fewer: mid(14) is then empty, and chopping one
    // character from it is not allowed.
    if (nonEnglish && word.endsWith(u','))
        result = phrases.text(P::EVENT_OCCUPATION) + u' ' + phrases.text(P::EMPLOYED_AS) +
                 word.mid(14).chopped(word.size() > 14 ? 1 : 0);
    else
        result = phrases.text(P::EVENT_OCCUPATION) + word.mid(10);
    // Runs for both forms above; a text without EntrySep passes unchanged.
    result.replace(EntrySep, u' ' + phrases.text(P::EMPLOYED_WITH) + u' ');
    return result;
}

// Degrees, minutes and seconds are cut, not rounded: "51.5" gives 51°30'. An empty result means
// the text was not a number, which FormatPlaceLatLong relies on. toFloat reads a decimal point
// whatever the user's locale.
QString GeoDegrees(const QString& number)
{
    bool ok = false;
    const float v = number.trimmed().toFloat(&ok);
    if (!ok)
        return QString();
    const qint64 d = qint64(v);
    const float m = float((v - float(d)) * 60.0f);
    const float s = float((m - std::trunc(m)) * 60.0f);
    const qint64 minutes = qint64(m);
    const qint64 seconds = qint64(s);
    QString text = QString::number(d) + QChar(0xB0);
    // Zero minutes are written when seconds follow, so 51.0125 reads 51°0'45"; whole degrees stand
    // alone.
    if (minutes > 0 || seconds > 0)
        text += QString::number(minutes) + u'\'';
    if (seconds > 0)
        text += QString::number(seconds) + u'"';
    return text;
}

// "London", Chr(7), "N51.5:W0.25" becomes "London (51°30'N, 0°15'W)": the letter before each
// number moves behind it.
QString FormatPlaceLatLong(const QString& key)
{
    KeyParts parts = SplitKey(key);
    if (!parts.coordinates)
        return key;
    const qsizetype before = parts.rest.size();
    parts.rest = parts.rest.trimmed();
    // Counts the blanks trimmed from both ends of the coordinates; as many are put back at the end
    // of the result.
    const qsizetype removed = before - parts.rest.size();
    const qsizetype q = parts.rest.indexOf(u':');
    if (q < 0)
        return key;
    // With the colon at q, the latitude runs from 1 to q - 1 and the longitude from q + 2, which
    // leaves out the letter at 0 and the one at q + 1.
    const QString latitude = GeoDegrees(parts.rest.mid(1, q - 1));
    const QString longitude = GeoDegrees(parts.rest.mid(q + 2));
    // One unreadable number drops both; half a position is never shown.
    if (latitude.isEmpty() || longitude.isEmpty())
        return parts.head + QString(removed, u' ');
    QString coordinates =
        latitude + parts.rest.left(1) + QStringLiteral(", ") + longitude + parts.rest.mid(q + 1, 1);
    coordinates.replace(u':', QStringLiteral(", "));
    return parts.head + QStringLiteral(" (") + coordinates + u')' + QString(removed, u' ');
}

QString FormatPlaceNoLatLong(const QString& key)
{
    return SplitKey(key).head;
}

// Takes off plain blanks only, not tabs or other white space, and works on its own copy of the
// text.
QString RightTrimmed(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The letter follows the sort order, not the first character, so it agrees with where order_
// places the text. What sorts before "A" gets an empty letter.
QString IndexLetters::GetIndexLetter(const QString& text)
{
    if (text == QLatin1String(" Unknown"))
        return QString();
    // Saves up to 26 comparisons for a repeated text. The lookup changes known_, so one object
    // must not be used by two threads at once.
    const auto found = known_.constFind(text);
    if (found != known_.constEnd())
        return *found;
    QString letter;
    if (order_.CompStr(text, u"A") >= 0) {
        // Z stands unless a smaller letter is found, so texts sorting after "Z" get it too. A text
        // that sorts before "N" but not before "M" stops the loop at N and gets "M".
        letter = QStringLiteral("Z");
        for (char16_t c = u'B'; c <= u'Z'; ++c)
            if (order_.CompStr(text, QStringView(&c, 1)) < 0) {
                letter = QChar(char16_t(c - 1));
                break;
            }
    }
    // Empty letters are kept as well, so those texts are not compared again.
    known_.insert(text, letter);
    return letter;
}

} // namespace rw
