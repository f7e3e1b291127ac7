#include "gedcom/dates/DateParser.h"

#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/MonthNames.h"
#include "dates/PhraseProvider.h"

#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>

namespace rw {

namespace {

// A day number that does not fit its 16-bit field ends the parse.
struct PartOverflow {};

struct Escape {
    QLatin1String text;
    qint16 calendar;
    qint16 sunsetStart; // -1: the escape sets no after-sunset marks
    qint16 sunsetEnd;
};

constexpr Escape Escapes[] = {
    {QLatin1String("@#DHEBREW@"), Hebrew, 0, 0},
    {QLatin1String("@#DHEBREW/Y@"), Hebrew, 1, 1},
    {QLatin1String("@#DHEBREW/NY@"), Hebrew, 0, 1},
    {QLatin1String("@#DHEBREW/YN@"), Hebrew, 1, 0},
    {QLatin1String("@#DJULIAN@"), Julian, -1, -1},
    {QLatin1String("@#DFRENCH R@"), FrenchRepublican, -1, -1},
    {QLatin1String("@#DGREGORIAN@"), Gregorian, -1, -1},
};

struct KeywordKind {
    QLatin1String word;
    qint16 kind;
    bool strict; // one of the GEDCOM standard's keywords
};

constexpr KeywordKind KeywordKinds[] = {
    {QLatin1String("ABT"), DateParts::About, true},
    {QLatin1String("ABT."), DateParts::About, false},
    {QLatin1String("ABOUT"), DateParts::About, false},
    {QLatin1String("CIRCA"), DateParts::About, false},
    {QLatin1String("C"), DateParts::About, false},
    {QLatin1String("C."), DateParts::About, false},
    {QLatin1String("BEF"), DateParts::Before, true},
    {QLatin1String("BEF."), DateParts::Before, false},
    {QLatin1String("BEFORE"), DateParts::Before, false},
    {QLatin1String("AFT"), DateParts::After, true},
    {QLatin1String("AFT."), DateParts::After, false},
    {QLatin1String("AFTER"), DateParts::After, false},
    {QLatin1String("TO"), DateParts::To, true},
    {QLatin1String("EST"), DateParts::Estimated, true},
    {QLatin1String("EST."), DateParts::Estimated, false},
    {QLatin1String("ESTIMATED"), DateParts::Estimated, false},
    {QLatin1String("CAL"), DateParts::Calculated, true},
    {QLatin1String("CAL."), DateParts::Calculated, false},
    {QLatin1String("CALCULATED"), DateParts::Calculated, false},
    {QLatin1String("BET"), DateParts::Between, true},
    {QLatin1String("BET."), DateParts::Between, false},
    {QLatin1String("BETWEEN"), DateParts::Between, false},
    {QLatin1String("FROM"), DateParts::FromTo, true},
    {QLatin1String("INT"), DateParts::Interpreted, true},
    {QLatin1String("INT."), DateParts::Interpreted, false},
    {QLatin1String("INTERPRETED"), DateParts::Interpreted, false},
};

struct Suffix {
    QLatin1String text;
    bool strictToo;
    bool bc;
};

constexpr Suffix Suffixes[] = {
    {QLatin1String("BC"), false, true},   {QLatin1String("B.C."), true, true},
    {QLatin1String("B.C"), false, true},  {QLatin1String("AD"), false, false},
    {QLatin1String("A.D."), true, false}, {QLatin1String("A.D"), false, false}};

// Exact comparison of short words, without a call per word.
template <typename Text> bool sameText(QStringView word, Text other)
{
    if (word.size() != other.size())
        return false;
    for (qsizetype k = 0; k < word.size(); ++k)
        if (word[k] != other[k])
            return false;
    return true;
}

// The qualifier words are the about, estimated and calculated keywords in all their forms.
qint16 qualifierOf(QStringView upper)
{
    for (const KeywordKind& k : KeywordKinds) {
        if (!sameText(upper, k.word))
            continue;
        switch (k.kind) {
        case DateParts::About:
            return DateParts::AboutQualifier;
        case DateParts::Estimated:
            return DateParts::EstimatedQualifier;
        case DateParts::Calculated:
            return DateParts::CalculatedQualifier;
        default:
            return DateParts::NoQualifier;
        }
    }
    return DateParts::NoQualifier;
}

// The value of a text that IsInteger accepts.
qint64 integerValue(QStringView integer)
{
    const bool negative = integer.front() == QLatin1Char('-');
    qint64 value = 0;
    for (QChar c : negative ? integer.sliced(1) : integer)
        value = value * 10 + (c.unicode() - '0');
    return negative ? -value : value;
}

// A whole number once its first "/" is taken out ("1850/51").
bool isYearWord(QStringView word)
{
    const qsizetype slash = word.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return IsInteger(word);
    QVarLengthArray<QChar, 32> joined;
    joined.append(word.data(), slash);
    joined.append(word.data() + slash + 1, word.size() - slash - 1);
    return IsInteger(QStringView(joined.data(), joined.size()));
}

int daysInMonth(int calendar, int month, qint64 year)
{
    static constexpr int civil[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    switch (calendar) {
    case Gregorian:
    case Julian: {
        if (month < 1 || month > 12)
            return 0;
        const bool leap = calendar == Julian
                              ? year % 4 == 0
                              : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 2 && leap ? 29 : civil[month - 1];
    }
    case FrenchRepublican:
        return month >= 1 && month <= 12 ? 30 : month == 13 ? 6 : 0;
    case Hebrew:
        return month >= 1 && month <= 13 ? 30 : 0;
    default:
        return 0;
    }
}

// Whether upper-casing can change the text: it holds an ASCII small letter or a character
// beyond ASCII. A text without either is its own upper case.
bool needsCasing(QStringView text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= 'a' && u <= 'z'))
            return true;
    }
    return false;
}

// The upper case of the text by the data rules; a text that casing cannot change is shared.
QString dataUpper(const QString& text, const PhraseProvider& phrases)
{
    return needsCasing(text) ? phrases.DataUCase(text) : text;
}

// Where the text splits into two dates: the first " AND ", else the first " TO ", else the first
// "-", each looked for outside bracketed phrases: "(pages 3-4)" is no range, and a range may
// follow a phrase ("BET 1 JAN 1850 (bapt) AND 1860"). An opening bracket without a closing one
// starts no phrase.
struct SplitPoint {
    qsizetype at = -1;
    qsizetype length = 0; // of the word taken out before the second date
    enum Kind { None, And, To, Dash } kind = None;
};

template <std::size_t N> bool wordAt(QStringView text, qsizetype at, const char16_t (&word)[N])
{
    constexpr qsizetype length = qsizetype(N - 1);
    if (at + length > text.size())
        return false;
    for (qsizetype k = 0; k < length; ++k)
        if (text[at + k].unicode() != word[k])
            return false;
    return true;
}

SplitPoint splitPointOf(QStringView upper)
{
    qsizetype andAt = -1;
    qsizetype toAt = -1;
    qsizetype dashAt = -1;
    for (qsizetype k = 0; k < upper.size() && andAt < 0; ++k) {
        const char16_t c = upper[k].unicode();
        if (c == '(') {
            const qsizetype close = upper.indexOf(u')', k + 1);
            if (close >= 0)
                k = close; // the phrase is set aside
        } else if (c == '-' && dashAt < 0) {
            dashAt = k;
        } else if (c == ' ') {
            if (wordAt(upper, k, u" AND "))
                andAt = k;
            else if (toAt < 0 && wordAt(upper, k, u" TO "))
                toAt = k;
        }
    }
    if (andAt >= 0)
        return {andAt, 5, SplitPoint::And};
    if (toAt >= 0)
        return {toAt, 1, SplitPoint::To};
    if (dashAt >= 0)
        return {dashAt, 1, SplitPoint::Dash};
    return {};
}

// A part of the date text with its upper-cased copy: the same length, blanks in the same places.
struct CasedText {
    QStringView text;
    QStringView upper;

    CasedText sliced(qsizetype from, qsizetype n) const
    {
        return {text.sliced(from, n), upper.sliced(from, n)};
    }
    CasedText trimmed() const
    {
        const QStringView t = trimBlanks(text);
        return sliced(t.data() - text.data(), t.size());
    }
};

// One word of a part: a view of the text as written and of its upper-cased copy; a word that is
// read is marked so that the left-over step no longer sees it.
struct Word {
    QStringView text;
    QStringView upper;
    bool read = false;

    bool unread() const { return !read && !text.isEmpty(); }
};

using Words = QVarLengthArray<Word, 16>;

class Parser {
public:
    Parser(bool strict, const DateParserContext& context) : strict_(strict), ctx_(context) {}

    // Fills parts_ and leftover_; false when the first part has no words.
    bool parse(const QString& dateText);

    DateParts parts_;
    QString leftover_;

private:
    void readPart(int i, CasedText part);
    void readKeywords(int i, Words& words);
    void readCPrefix(Words& words);
    void readDayMonthYear(int i, Words& words);
    int monthOf(QStringView upper) const;
    void collectLeftovers(const Words& words);

    const bool strict_;
    const DateParserContext& ctx_;
};

bool Parser::parse(const QString& dateText)
{
    QString text = dateText;
    const bool mayHaveEscape = text.contains(QLatin1Char('@')); // every escape holds one
    for (const Escape& e : Escapes) {
        const QLatin1String escape = e.text;
        if (!mayHaveEscape || !text.contains(escape))
            continue;
        parts_.Calendar = e.calendar;
        if (e.sunsetStart >= 0) {
            parts_.AfterSunset[1] = e.sunsetStart;
            parts_.AfterSunset[2] = e.sunsetEnd;
        }
        // "@#DJULIAN@ TO 1700" must not leave a blank that splits before its keyword.
        text = text.remove(escape).trimmed();
        break;
    }
    parts_.Kind = DateParts::Plain;

    const QString upper = dataUpper(text, ctx_.phrases);
    const CasedText whole{text, upper};
    CasedText first = whole;
    CasedText second;
    // A hyphen range gets its keywords written in front of its dates.
    QString joined[2];
    QString joinedUpper[2];
    auto prefixed = [&](int k, QStringView keyword, CasedText date) {
        joined[k].append(keyword).append(date.text);
        joinedUpper[k].append(keyword).append(date.upper);
        return CasedText{joined[k], joinedUpper[k]};
    };
    const SplitPoint split = splitPointOf(upper);
    if (split.kind == SplitPoint::Dash) {
        const CasedText before = whole.sliced(0, split.at).trimmed();
        const CasedText after =
            whole.sliced(split.at + 1, whole.text.size() - split.at - 1).trimmed();
        if (split.at == 0) {
            first = prefixed(0, u"TO ", after);
        } else if (upper.startsWith(QLatin1String("ABT"))) {
            first = prefixed(0, u"BET ", before);
            second = prefixed(1, u"AND ", after);
        } else {
            first = prefixed(0, u"FROM ", before);
            second = prefixed(1, u"TO ", after);
        }
    } else if (split.kind != SplitPoint::None) {
        first = whole.sliced(0, split.at);
        const qsizetype from = split.at + split.length;
        second = whole.sliced(from, whole.text.size() - from);
    }
    first = first.trimmed();
    second = second.trimmed();
    if (first.text.isEmpty())
        return false;
    readPart(1, first);
    if (second.text.isEmpty())
        parts_.AfterSunset[2] = 0;
    else
        readPart(2, second);
    return true;
}

// The part with runs of blanks made one blank, in both cased forms; a part without such a run
// is given back as it is, any other is copied into the buffers.
CasedText collapseBlanks(CasedText part, QVarLengthArray<QChar, 64>& text,
                         QVarLengthArray<QChar, 64>& upper)
{
    auto repeated = [&part](qsizetype k) {
        return k > 0 && part.text[k] == QLatin1Char(' ') && part.text[k - 1] == QLatin1Char(' ');
    };
    qsizetype k = 0;
    while (k < part.text.size() && !repeated(k))
        ++k;
    if (k == part.text.size())
        return part;
    text.resize(part.text.size());
    upper.resize(part.text.size());
    std::copy_n(part.text.data(), k, text.data());
    std::copy_n(part.upper.data(), k, upper.data());
    qsizetype kept = k;
    for (; k < part.text.size(); ++k) {
        if (repeated(k))
            continue;
        text[kept] = part.text[k];
        upper[kept] = part.upper[k];
        ++kept;
    }
    return {QStringView(text.data(), kept), QStringView(upper.data(), kept)};
}

void Parser::readPart(int i, CasedText part)
{
    QVarLengthArray<QChar, 64> textBuffer;
    QVarLengthArray<QChar, 64> upperBuffer;
    CasedText cased = collapseBlanks(part, textBuffer, upperBuffer);
    const QStringView all = cased.text;
    if (!all.isEmpty() && (all.back() < QLatin1Char('0') || all.back() > QLatin1Char('9'))) {
        for (const Suffix& s : Suffixes) {
            if ((!s.strictToo && strict_) || !all.endsWith(s.text, Qt::CaseInsensitive))
                continue;
            if (s.bc)
                parts_.BC[i] = 1;
            cased = cased.sliced(0, all.size() - s.text.size()).trimmed();
            break;
        }
    }
    const QStringView text = cased.text;
    const QStringView upper = cased.upper;
    Words words;
    qsizetype begin = 0;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        if (k == text.size() || text[k] == QLatin1Char(' ')) {
            words.append({text.sliced(begin, k - begin), upper.sliced(begin, k - begin), false});
            begin = k + 1;
        }
    }

    readKeywords(i, words);
    if (!strict_)
        readCPrefix(words);
    if (ctx_.eventDateFormatCheck && !strict_) {
        auto number = [&](qsizetype k) { return words[k].unread() && IsInteger(words[k].text); };
        for (qsizetype k = 1; k + 1 < words.size(); ++k)
            if (number(k) && number(k + 1) && !number(k - 1))
                std::swap(words[k - 1], words[k]);
    }
    readDayMonthYear(i, words);
    collectLeftovers(words);
}

void Parser::readKeywords(int i, Words& words)
{
    auto readQualifier = [&](qsizetype at) {
        if (strict_ || at >= words.size())
            return;
        if (const qint16 q = qualifierOf(words[at].upper); q != DateParts::NoQualifier) {
            parts_.Qualifier[i] = q;
            words[at].read = true;
        }
    };
    const QStringView head = words[0].upper;
    if (i == 1) {
        for (const KeywordKind& k : KeywordKinds) {
            if ((strict_ && !k.strict) || !sameText(head, k.word))
                continue;
            parts_.Kind = k.kind;
            words[0].read = true;
            const qint16 kind = k.kind;
            if (kind == DateParts::Before || kind == DateParts::After || kind == DateParts::To ||
                kind == DateParts::Between || kind == DateParts::FromTo)
                readQualifier(1);
            return;
        }
        return;
    }
    if ((head == QLatin1String("TO") && parts_.Kind == DateParts::FromTo) ||
        (head == QLatin1String("AND") && parts_.Kind == DateParts::Between)) {
        words[0].read = true;
        readQualifier(1);
    }
}

// "C", "C." and "C1850", "C.1850" (circa) before the date.
void Parser::readCPrefix(Words& words)
{
    Word& w = words[0];
    if (!w.unread() || !w.upper.startsWith(QLatin1Char('C')))
        return;
    if (w.upper == QLatin1String("C") || w.upper == QLatin1String("C.")) {
        parts_.Kind = DateParts::About;
        w.read = true;
        return;
    }
    for (const qsizetype prefix : {2, 1}) {
        const QStringView rest = w.upper.mid(prefix);
        if (w.upper.left(prefix) == QStringView(u"C.").left(prefix) && IsInteger(rest)) {
            parts_.Kind = DateParts::About;
            w.text = w.text.mid(prefix);
            w.upper = rest;
            return;
        }
    }
}

// Whether name begins with the ASCII text prefix, ASCII letters compared without case.
bool startsWithAsciiCaseBlind(QStringView name, QStringView prefix)
{
    if (prefix.size() > name.size())
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k) {
        char16_t a = name[k].unicode();
        char16_t b = prefix[k].unicode();
        if (a >= 'A' && a <= 'Z')
            a += 32;
        if (b >= 'A' && b <= 'Z')
            b += 32;
        if (a != b)
            return false;
    }
    return true;
}

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

int Parser::monthOf(QStringView upper) const
{
    const int calendar = parts_.Calendar;
    // Folding case outside ASCII can turn a character into an ASCII letter ("K" of the Kelvin
    // sign); only ASCII words take the short comparison.
    const bool ascii = isAscii(upper);
    for (int m = 1; m <= 13; ++m) {
        const QStringView code = ShortMonthView(calendar, m);
        if (sameText(upper, code))
            return m;
        if (strict_)
            continue;
        const QStringView name = LongMonthEnglishView(calendar, m);
        if (name.isEmpty() || upper.size() > name.size())
            continue;
        if (ascii ? startsWithAsciiCaseBlind(name, upper)
                  : name.startsWith(upper, Qt::CaseInsensitive))
            return m;
    }
    return 0;
}

void Parser::readDayMonthYear(int i, Words& words)
{
    qsizetype w = 0;
    while (w < words.size() && !words[w].unread())
        ++w;
    if (w >= words.size())
        return;
    // A bracketed phrase at the end is set aside: in "INT 1850 (from a letter)" 1850 is the
    // last word of the date and so its year.
    qsizetype last = words.size() - 1;
    for (qsizetype k = w + 1; k < words.size(); ++k) {
        if (words[k].text.startsWith(QLatin1Char('(')) &&
            words.back().text.endsWith(QLatin1Char(')'))) {
            last = k - 1;
            break;
        }
    }
    auto takeYear = [&](Word& word) {
        parts_.Year[i] = word.text.toString();
        word.read = true;
    };
    if (w == last) {
        if (isYearWord(words[w].text))
            takeYear(words[w]);
        return;
    }
    if (IsInteger(words[w].text)) {
        const qint64 day = integerValue(words[w].text);
        if (day > 32767 || day < -32768)
            throw PartOverflow{};
        parts_.Day[i] = qint16(day);
        words[w].read = true;
        ++w;
    }
    if (w <= last) {
        if (words[w].unread() && ctx_.letters.IsAlpha(words[w].text.front())) {
            const QStringView word = words[w].text;
            // A word that casing cannot change is compared as it stands.
            const QString cased =
                needsCasing(word) ? ctx_.phrases.RTPSUCase(word.toString()) : QString();
            if (const int m = monthOf(cased.isNull() ? word : QStringView(cased)); m > 0) {
                parts_.Month[i] = qint16(m);
                words[w].read = true;
            }
            ++w;
        } else {
            parts_.Month[i] = 0;
        }
    }
    if (w <= last && words[w].unread() && isYearWord(words[w].text))
        takeYear(words[w]);
}

void Parser::collectLeftovers(const Words& words)
{
    qsizetype previous = -2;
    bool group = !leftover_.isEmpty();
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QStringView w = words[k].text;
        if (!words[k].unread())
            continue;
        if (w.size() >= 2 && w.startsWith(QLatin1Char('(')) && w.endsWith(QLatin1Char(')'))) {
            parts_.Phrase = w.mid(1, w.size() - 2).toString();
        } else if (group && k == previous + 1) {
            leftover_.insert(leftover_.size() - 2, QLatin1Char(' ') + w.toString());
        } else {
            leftover_ += QLatin1Char('"') + w.toString() + QStringLiteral("\" ");
            group = true;
        }
        previous = k;
    }
}

// The checks of a fully read date: a month or day needs a year, and the day must exist.
bool datesExist(const DateParts& p)
{
    bool ok = true;
    for (int i = 1; i <= 2; ++i) {
        if (p.Year[i].isEmpty() && (p.Month[i] != 0 || p.Day[i] != 0)) {
            ok = false;
            continue;
        }
        if (!IsInteger(p.Year[i]))
            return ok;
        const qint64 year = integerValue(p.Year[i]);
        if (year > 0 && p.Month[i] > 0 && p.Day[i] > 0) {
            if (year > 9999)
                return ok;
            if (p.Day[i] > daysInMonth(p.Calendar, p.Month[i], year))
                ok = false;
        }
    }
    return ok;
}

} // namespace

bool ProcessDate(const QString& dateText, bool strict, int pass, DateParts& parsed,
                 const DateParserContext& context)
{
    if (dateText.isEmpty()) {
        parsed = DateParts{};
        return false;
    }
    Parser parser(strict, context);
    try {
        if (!parser.parse(dateText)) {
            parsed = std::move(parser.parts_);
            return false;
        }
    } catch (const PartOverflow&) {
        parsed = std::move(parser.parts_);
        return false;
    }
    const QString& left = parser.leftover_;
    if (left.isEmpty()) {
        parsed = std::move(parser.parts_);
        return datesExist(parsed);
    }
    if (parser.parts_.Kind == DateParts::Interpreted && left.startsWith(QLatin1String("\"(")) &&
        left.endsWith(QLatin1String(")\" "))) {
        parsed = std::move(parser.parts_);
        parsed.Phrase = left.mid(2, left.size() - 5);
        return true;
    }
    if (pass == 0 && !strict) {
        parsed = std::move(parser.parts_);
        parsed.Kind = DateParts::FormatError;
        parsed.Phrase = context.gui.GuiStr(QStringLiteral("Format error: ")) + left;
    }
    return false;
}

bool IsStandardDate(const QString& dateText, bool strict, const DateParserContext& context)
{
    DateParts parts;
    if (!ProcessDate(dateText, strict, 0, parts, context))
        return false;
    for (int i = 1; i <= 2; ++i) {
        if ((parts.Month[i] != 0 || parts.Day[i] != 0) && parts.Year[i].isEmpty())
            return false;
        if (parts.Day[i] != 0 && parts.Month[i] == 0)
            return false;
    }
    return true;
}

} // namespace rw
