#include "report/model/SurnamePrefixes.h"

#include "dates/PhraseProvider.h"

#include <QStringList>

#include <initializer_list>

namespace rw {

namespace {

// After these a new part of a name starts with a capital; the comma is not one of them.
bool IsPartSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'.':
    case u'/':
    case u'-':
    case u'"':
    case u'\'':
    case u'(':
    case u'[':
    case u'{':
        return true;
    default:
        return false;
    }
}

// A tail behind a comma that is a prefix as a whole or word by word ("van der").
bool IsTrailingPrefix(const QString& tail, const PhraseProvider& phrases)
{
    const QString lower = phrases.DataLCase(tail);
    if (IsNamePrefix(lower, int(lower.size())))
        return true;
    const QStringList words = lower.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    for (const QString& word : words)
        if (!IsNamePrefix(word, int(word.size())))
            return false;
    return true;
}

// A Roman numeral of a regnal number, I to XXXIX, in capitals.
bool IsRomanNumeral(QStringView upper)
{
    qsizetype k = 0;
    while (k < upper.size() && k < 3 && upper[k] == u'X')
        ++k;
    QStringView rest = upper.mid(k);
    if (rest == u"IX" || rest == u"IV")
        return true;
    if (rest.startsWith(u'V'))
        rest = rest.mid(1);
    return rest.size() <= 3 && rest.count(u'I') == rest.size() && !upper.isEmpty();
}

bool BoundsNumeral(QChar c)
{
    return c == u' ' || c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}';
}

// Roman numerals of a re-cased word back in capitals, also in brackets: "Henry (Viii)" reads
// "Henry (VIII)". II to VIII always; the others (XIV, XXIV) only after the name's first word,
// where "Xi" and "Vi" are more likely names than numbers.
void FixRomanNumerals(QString& word, bool firstWord)
{
    static constexpr const char16_t* Common[] = {u"II", u"III", u"IV",  u"IX",
                                                 u"VI", u"VII", u"VIII"};
    qsizetype start = 0;
    bool leading = firstWord;
    while (start < word.size()) {
        qsizetype end = start;
        while (end < word.size() && word[end].isLetter())
            ++end;
        const bool bounded = (start == 0 || BoundsNumeral(word[start - 1])) &&
                             (end == word.size() || BoundsNumeral(word[end]));
        if (end - start >= 2 && bounded) {
            const QString upper = word.mid(start, end - start).toUpper();
            bool common = false;
            for (const char16_t* numeral : Common)
                common = common || upper == QStringView(numeral);
            if (IsRomanNumeral(upper) && (common || !leading))
                word.replace(start, end - start, upper);
        }
        if (end > start)
            leading = false;
        start = end + 1;
    }
}

QString ReCaseWord(const QString& word, int mode, bool commaSeen, bool firstWord,
                   const PhraseProvider& phrases)
{
    // Whole-word casing keeps the length, so each position reads its own letter.
    const QString upper = phrases.DataUCase(word);
    const QString lower = phrases.DataLCase(word);
    if (word != upper && word != lower) // MacMurrough, LeRoy: the writer's own capitals
        return word;
    const auto capitalAt = [&](int position) {
        return mode == 1 || !nameprefix(word, position, commaSeen, phrases);
    };
    QString out = word;
    bool capital = capitalAt(1);
    for (qsizetype k = 0; k < word.size(); ++k) {
        out[k] = capital ? upper.at(k) : lower.at(k);
        capital = false;
        if (IsPartSeparator(word.at(k)))
            capital = capitalAt(int(k) + 2);
    }
    if (out.size() > 4 && out.startsWith(QStringLiteral("Mc")))
        out[2] = phrases.DataUCase(QString(out.at(2))).at(0);
    FixRomanNumerals(out, firstWord);
    return out;
}

} // namespace

bool IsNamePrefix(QStringView lowerText, int n)
{
    static constexpr const char16_t* Prefixes[] = {
        u"du",   u"da",   u"de",    u"in",    u"di",    u"le",     u"la",     u"li",     u"lo",
        u"d'",   u"of",   u"von",   u"van",   u"der",   u"den",    u"del",    u"de'",    u"las",
        u"dela", u"in't", u"della", u"van't", u"in 't", u"vander", u"vanden", u"van 't", u"van de"};
    if (n < 2 || n > 6 || lowerText.size() < n)
        return false;
    const QStringView head = lowerText.left(n);
    for (const char16_t* prefix : Prefixes)
        if (head == QStringView(prefix))
            return true;
    return false;
}

bool nameprefix(const QString& text, int start, bool trailingForm, const PhraseProvider& phrases)
{
    QString s = phrases.DataLCase(text.mid(qMax(start - 1, 0))).trimmed();
    if (trailingForm)
        s += u' ';
    bool result = false;
    for (int i = 5; i >= 2; --i)
        if (s.size() > i && (s.at(i) == u' ' || (s.size() == i + 1 && trailingForm)))
            result = IsNamePrefix(s, i);
    return result;
}

QString ReCase(const QString& text, int mode, bool prefixOption, const PhraseProvider& phrases)
{
    const QStringList words = mode == 1 ? text.split(u' ') : QStringList{text};
    // The option mends names typed in capitals or in small letters; given names with a word
    // that mixes both ("Mary of") are the writer's own and stay as written.
    for (const QString& word : words)
        if (word != phrases.DataUCase(word) && word != phrases.DataLCase(word))
            return text;
    bool commaSeen = false;
    QStringList out;
    out.reserve(words.size());
    bool firstWord = true;
    for (const QString& word : words) {
        if (mode == 2 && prefixOption && word.indexOf(u',', 1) > 0)
            commaSeen = true;
        out.append(ReCaseWord(word, mode, commaSeen, firstWord, phrases));
        firstWord = firstWord && word.isEmpty();
    }
    return out.join(u' ').trimmed();
}

int LastNamePrefixLeads(const QString& surname, const PhraseProvider& phrases)
{
    const QString s = phrases.DataLCase(surname);
    const qsizetype blank = s.indexOf(u' ');
    if (blank <= 0)
        return 0;
    const QString first = s.left(blank);
    if (!IsNamePrefix(first, int(first.size())))
        return 0;
    const int p = int(blank) + 1;
    const QString rest = s.mid(p);
    const qsizetype nextBlank = rest.indexOf(u' ');
    if (nextBlank <= 0) // a second prefix word counts only when a further word follows it
        return p;
    const QString second = rest.left(nextBlank);
    const QString pair = first + u' ' + second;
    if (IsNamePrefix(pair, int(pair.size())) || IsNamePrefix(second, int(second.size())))
        return p + int(nextBlank) + 1;
    return p;
}

bool TrailingNamePrefix(QString& surname, QString& indexSurname, const PhraseProvider& phrases)
{
    const qsizetype comma = surname.lastIndexOf(u',');
    if (comma < 0)
        return false;
    const QString tail = surname.mid(comma + 1).trimmed();
    const QString head = surname.left(comma).trimmed();
    if (head.isEmpty() || !IsTrailingPrefix(tail, phrases))
        return false;
    surname = tail + u' ' + head;
    indexSurname = head + QStringLiteral(", ") + tail;
    return true;
}

} // namespace rw
