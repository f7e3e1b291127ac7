#include "gedcom/DateParser.h"

#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/MonthNames.h"
#include "dates/PhraseProvider.h"

#include <QStringList>
#include <QVarLengthArray>

namespace rw {

namespace {

// A day number that does not fit its 16-bit field ends the parse.
struct PartOverflow {};

struct Escape {
    const char* text;
    qint16 calendar;
    qint16 sunsetStart; // -1: the escape sets no after-sunset marks
    qint16 sunsetEnd;
};

constexpr Escape Escapes[] = {
    {"@#DHEBREW@", Hebrew, 0, 0},         {"@#DHEBREW/Y@", Hebrew, 1, 1},
    {"@#DHEBREW/NY@", Hebrew, 0, 1},      {"@#DHEBREW/YN@", Hebrew, 1, 0},
    {"@#DJULIAN@", Julian, -1, -1},       {"@#DFRENCH R@", FrenchRepublican, -1, -1},
    {"@#DGREGORIAN@", Gregorian, -1, -1},
};

struct KeywordKind {
    const char* word;
    qint16 kind;
    bool strict; // one of the GEDCOM standard's keywords
};

constexpr KeywordKind KeywordKinds[] = {
    {"ABT", DateParts::About, true},
    {"ABT.", DateParts::About, false},
    {"ABOUT", DateParts::About, false},
    {"CIRCA", DateParts::About, false},
    {"C", DateParts::About, false},
    {"C.", DateParts::About, false},
    {"BEF", DateParts::Before, true},
    {"BEF.", DateParts::Before, false},
    {"BEFORE", DateParts::Before, false},
    {"AFT", DateParts::After, true},
    {"AFT.", DateParts::After, false},
    {"AFTER", DateParts::After, false},
    {"TO", DateParts::To, true},
    {"EST", DateParts::Estimated, true},
    {"EST.", DateParts::Estimated, false},
    {"ESTIMATED", DateParts::Estimated, false},
    {"CAL", DateParts::Calculated, true},
    {"CAL.", DateParts::Calculated, false},
    {"CALCULATED", DateParts::Calculated, false},
    {"BET", DateParts::Between, true},
    {"BET.", DateParts::Between, false},
    {"BETWEEN", DateParts::Between, false},
    {"FROM", DateParts::FromTo, true},
    {"INT", DateParts::Interpreted, true},
    {"INT.", DateParts::Interpreted, false},
    {"INTERPRETED", DateParts::Interpreted, false},
};

struct Suffix {
    const char* text;
    bool strictToo;
    bool bc;
};

constexpr Suffix Suffixes[] = {{"BC", false, true},  {"B.C.", true, true},  {"B.C", false, true},
                               {"AD", false, false}, {"A.D.", true, false}, {"A.D", false, false}};

qint16 qualifierOf(QStringView upper)
{
    for (const char* w : {"ABT", "ABT.", "ABOUT", "CIRCA", "C", "C."})
        if (upper == QLatin1String(w))
            return DateParts::AboutQualifier;
    for (const char* w : {"EST", "EST.", "ESTIMATED"})
        if (upper == QLatin1String(w))
            return DateParts::EstimatedQualifier;
    for (const char* w : {"CAL", "CAL.", "CALCULATED"})
        if (upper == QLatin1String(w))
            return DateParts::CalculatedQualifier;
    return DateParts::NoQualifier;
}

QString withoutFirstSlash(QStringView word)
{
    QString w = word.toString();
    const qsizetype slash = w.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        w.remove(slash, 1);
    return w;
}

bool isYearWord(QStringView word)
{
    return IsInteger(withoutFirstSlash(word));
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

QString collapseBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') || out.isEmpty() || out.back() != QLatin1Char(' '))
            out.append(c);
    return out;
}

// The search for " AND ", " TO " and "-" stops at a bracketed phrase: "(pages 3-4)" is no range.
qsizetype splitSearchEnd(const QString& upper)
{
    const qsizetype open = upper.indexOf(QLatin1Char('('));
    if (open >= 0 && upper.indexOf(QLatin1Char(')'), open) > open)
        return open;
    return upper.size();
}

class Parser {
public:
    Parser(bool strict, const DateParserContext& context) : strict_(strict), ctx_(context) {}

    // Fills parts_ and leftover_; false when the first part has no words.
    bool parse(const QString& dateText);

    DateParts parts_;
    QString leftover_;

private:
    void readPart(int i, QString text);
    void readKeywords(int i, QList<QString>& words, QList<QString>& upper);
    void readCPrefix(QList<QString>& words, QList<QString>& upper);
    void readDayMonthYear(int i, QList<QString>& words, QList<QString>& upper);
    int monthOf(const QString& word) const;
    void collectLeftovers(const QList<QString>& words);

    const bool strict_;
    const DateParserContext& ctx_;
};

bool Parser::parse(const QString& dateText)
{
    QString text = dateText;
    for (const Escape& e : Escapes) {
        const QString escape = QLatin1String(e.text);
        if (!text.contains(escape))
            continue;
        parts_.Calendar = e.calendar;
        if (e.sunsetStart >= 0) {
            parts_.AfterSunset[1] = e.sunsetStart;
            parts_.AfterSunset[2] = e.sunsetEnd;
        }
        text.remove(escape);
        break;
    }
    parts_.Kind = DateParts::Plain;

    const QString upper = ctx_.phrases.DataUCase(text);
    const QStringView searched = QStringView(upper).left(splitSearchEnd(upper));
    QString part1 = text;
    QString part2;
    if (const qsizetype at = searched.indexOf(u" AND "); at >= 0) {
        part1 = text.left(at);
        part2 = text.mid(at + 5);
    } else if (const qsizetype to = searched.indexOf(u" TO "); to >= 0) {
        part1 = text.left(to);
        part2 = text.mid(to + 1);
    } else if (const qsizetype dash = searched.indexOf(u'-'); dash >= 0) {
        const QString before = trimBlanks(QStringView(text).left(dash)).toString();
        const QString after = trimBlanks(QStringView(text).mid(dash + 1)).toString();
        if (dash == 0) {
            part1 = QStringLiteral("TO ") + after;
        } else if (upper.startsWith(QLatin1String("ABT"))) {
            part1 = QStringLiteral("BET ") + before;
            part2 = QStringLiteral("AND ") + after;
        } else {
            part1 = QStringLiteral("FROM ") + before;
            part2 = QStringLiteral("TO ") + after;
        }
    }
    part1 = trimBlanks(part1).toString();
    part2 = trimBlanks(part2).toString();
    if (part1.isEmpty())
        return false;
    readPart(1, part1);
    if (part2.isEmpty())
        parts_.AfterSunset[2] = 0;
    else
        readPart(2, part2);
    return true;
}

void Parser::readPart(int i, QString text)
{
    text = collapseBlanks(text);
    if (!text.isEmpty() && (text.back() < QLatin1Char('0') || text.back() > QLatin1Char('9'))) {
        const QString upperText = ctx_.phrases.DataUCase(text);
        for (const Suffix& s : Suffixes) {
            if ((!s.strictToo && strict_) || !upperText.endsWith(QLatin1String(s.text)))
                continue;
            if (s.bc)
                parts_.BC[i] = 1;
            text = trimBlanks(QStringView(text).left(text.size() - qsizetype(qstrlen(s.text))))
                       .toString();
            break;
        }
    }
    QList<QString> words = text.split(QLatin1Char(' '));
    QList<QString> upper;
    upper.reserve(words.size());
    for (const QString& w : words)
        upper.append(ctx_.phrases.DataUCase(w));

    readKeywords(i, words, upper);
    if (!strict_)
        readCPrefix(words, upper);
    if (ctx_.eventDateFormatCheck && !strict_) {
        for (qsizetype k = 1; k + 1 < words.size(); ++k) {
            if (IsInteger(words[k]) && IsInteger(words[k + 1]) && !IsInteger(words[k - 1])) {
                words.swapItemsAt(k - 1, k);
                upper.swapItemsAt(k - 1, k);
            }
        }
    }
    readDayMonthYear(i, words, upper);
    collectLeftovers(words);
}

void Parser::readKeywords(int i, QList<QString>& words, QList<QString>& upper)
{
    auto readQualifier = [&](qsizetype at) {
        if (strict_ || at >= words.size())
            return;
        if (const qint16 q = qualifierOf(upper[at]); q != DateParts::NoQualifier) {
            parts_.Qualifier[i] = q;
            words[at].clear();
        }
    };
    if (i == 1) {
        for (const KeywordKind& k : KeywordKinds) {
            if ((strict_ && !k.strict) || upper[0] != QLatin1String(k.word))
                continue;
            parts_.Kind = k.kind;
            words[0].clear();
            const qint16 kind = k.kind;
            if (kind == DateParts::Before || kind == DateParts::After || kind == DateParts::To ||
                kind == DateParts::Between || kind == DateParts::FromTo)
                readQualifier(1);
            return;
        }
        return;
    }
    if ((upper[0] == QLatin1String("TO") && parts_.Kind == DateParts::FromTo) ||
        (upper[0] == QLatin1String("AND") && parts_.Kind == DateParts::Between)) {
        words[0].clear();
        readQualifier(1);
    }
}

void Parser::readCPrefix(QList<QString>& words, QList<QString>& upper)
{
    if (words[0].isEmpty() || !upper[0].startsWith(QLatin1Char('C')))
        return;
    const QString& u = upper[0];
    if (u == QLatin1String("C") || u == QLatin1String("C.")) {
        parts_.Kind = DateParts::About;
        words[0].clear();
        return;
    }
    for (const char* prefix : {"C.", "C"}) {
        const QString rest = u.mid(qstrlen(prefix));
        if (u.startsWith(QLatin1String(prefix)) && IsInteger(rest)) {
            parts_.Kind = DateParts::About;
            words[0] = rest;
            upper[0] = rest;
            return;
        }
    }
}

int Parser::monthOf(const QString& word) const
{
    const QString upper = ctx_.phrases.RTPSUCase(word);
    const int calendar = parts_.Calendar;
    for (int m = 1; m <= 13; ++m) {
        if (upper == ShortMonth(calendar, m))
            return m;
        if (strict_)
            continue;
        const QString name = ctx_.phrases.RTPSUCase(LongMonthEnglish(calendar, m));
        if (!name.isEmpty() && upper.size() <= name.size() && name.startsWith(upper))
            return m;
    }
    return 0;
}

void Parser::readDayMonthYear(int i, QList<QString>& words, QList<QString>&)
{
    qsizetype w = 0;
    while (w < words.size() && words[w].isEmpty())
        ++w;
    if (w >= words.size())
        return;
    // A bracketed phrase at the end is set aside: in "INT 1850 (from a letter)" 1850 is the
    // last word of the date and so its year.
    qsizetype last = words.size() - 1;
    for (qsizetype k = w + 1; k < words.size(); ++k) {
        if (words[k].startsWith(QLatin1Char('(')) && words.back().endsWith(QLatin1Char(')'))) {
            last = k - 1;
            break;
        }
    }
    if (w == last) {
        if (isYearWord(words[w])) {
            parts_.Year[i] = words[w];
            words[w].clear();
        }
        return;
    }
    if (IsInteger(words[w])) {
        const int day = words[w].toInt();
        if (day > 32767 || day < -32768)
            throw PartOverflow{};
        parts_.Day[i] = qint16(day);
        words[w].clear();
        ++w;
    }
    if (w <= last) {
        if (!words[w].isEmpty() && ctx_.letters.IsAlpha(words[w].at(0))) {
            if (const int m = monthOf(words[w]); m > 0) {
                parts_.Month[i] = qint16(m);
                words[w].clear();
            }
            ++w;
        } else {
            parts_.Month[i] = 0;
        }
    }
    if (w <= last && isYearWord(words[w])) {
        parts_.Year[i] = words[w];
        words[w].clear();
    }
}

void Parser::collectLeftovers(const QList<QString>& words)
{
    qsizetype previous = -2;
    bool group = !leftover_.isEmpty();
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QString& w = words[k];
        if (w.isEmpty())
            continue;
        if (w.size() >= 2 && w.startsWith(QLatin1Char('(')) && w.endsWith(QLatin1Char(')'))) {
            parts_.Phrase = w.mid(1, w.size() - 2);
        } else if (group && k == previous + 1) {
            leftover_.insert(leftover_.size() - 2, QLatin1Char(' ') + w);
        } else {
            leftover_ += QLatin1Char('"') + w + QStringLiteral("\" ");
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
        const qint64 year = p.Year[i].toLongLong();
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
            parsed = parser.parts_;
            return false;
        }
    } catch (const PartOverflow&) {
        parsed = parser.parts_;
        return false;
    }
    const QString& left = parser.leftover_;
    if (left.isEmpty()) {
        parsed = parser.parts_;
        return datesExist(parsed);
    }
    if (parser.parts_.Kind == DateParts::Interpreted && left.startsWith(QLatin1String("\"(")) &&
        left.endsWith(QLatin1String(")\" "))) {
        parsed = parser.parts_;
        parsed.Phrase = left.mid(2, left.size() - 5);
        return true;
    }
    if (pass == 0 && !strict) {
        parsed = parser.parts_;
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
