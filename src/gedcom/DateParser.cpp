/*
 * Turns the text of a GEDCOM date value into DateParts and decides whether the value is
 * acceptable. ProcessDate makes one Parser per call; it takes out a calendar escape, splits the
 * text into one or two parts and hands each to readPart, which cuts it into words. The keyword,
 * day, month and year steps mark the words they understand, and the rest gathers in leftover_. An
 * empty leftover_ leads on to the calendar checks; otherwise the text is a phrase of an
 * interpreted date or is refused. Part 1 must be read before part 2, whose keywords depend on the
 * Kind found first.
 */
#include "gedcom/DateParser.h"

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

// The texts are matched exactly, upper case included. The two marks belong to the first and the
// second date of a range: "/NY" gives 0 for the first and 1 for the second.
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

// The table serves two readings: readKeywords takes a row as the kind of the whole date, and
// qualifierOf takes the about, estimated and calculated rows as a qualifier behind another
// keyword. A spelling added here works in both places.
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

// In strict mode only "B.C." and "A.D." are taken off. The AD forms leave no mark in the parts;
// they are removed so that the year becomes the last word.
constexpr Suffix Suffixes[] = {
    {QLatin1String("BC"), false, true},   {QLatin1String("B.C."), true, true},
    {QLatin1String("B.C"), false, true},  {QLatin1String("AD"), false, false},
    {QLatin1String("A.D."), true, false}, {QLatin1String("A.D"), false, false}};

// The qualifier words are the about, estimated and calculated keywords in all their forms.
qint16 qualifierOf(QStringView upper)
{
    for (const KeywordKind& k : KeywordKinds) {
        if (upper != k.word)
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

// A whole number once its first "/" is taken out ("1850/51").
bool isYearWord(QStringView word)
{
    // "1850/51" is tested as "185051". Only the first slash goes, so "1850/51/52" becomes
    // "185051/52" and is no year.
    const qsizetype slash = word.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return IsInteger(word);
    QVarLengthArray<QChar, 32> joined;
    joined.append(word.data(), slash);
    joined.append(word.data() + slash + 1, word.size() - slash - 1);
    return IsInteger(QStringView(joined.data(), joined.size()));
}

// The highest day a month can have, with 0 for an impossible month or calendar, so that no
// positive day passes. February 1900 has 28 days in the Gregorian calendar but 29 in the Julian
// one. For Hebrew months 30 is an upper bound, not the exact length.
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

// Runs of blanks become one blank; a text without such a run is shared, not copied.
QString collapseBlanks(const QString& text)
{
    const QStringView in(text);
    qsizetype kept = 0;
    QString out;
    QChar* to = nullptr;
    for (qsizetype k = 0; k < in.size(); ++k) {
        const bool repeat = k > 0 && in[k] == QLatin1Char(' ') && in[k - 1] == QLatin1Char(' ');
        // The buffer is made at the first repeated blank and takes over the k characters before
        // it. From then on kept never passes k, so the input's size is room enough, and truncate
        // drops the unfilled end.
        if (repeat && !to) {
            out = QString(in.size(), Qt::Uninitialized);
            to = out.data();
            std::copy(in.begin(), in.begin() + k, to);
            kept = k;
        }
        if (to && !repeat)
            to[kept++] = in[k];
    }
    if (!to)
        return text;
    out.truncate(kept);
    return out;
}

// The search for " AND ", " TO " and "-" stops at a bracketed phrase: "(pages 3-4)" is no range.
qsizetype splitSearchEnd(const QString& upper)
{
    // An opening bracket counts only if it is closed later on. Text behind the closing bracket is
    // then not searched either.
    const qsizetype open = upper.indexOf(QLatin1Char('('));
    if (open >= 0 && upper.indexOf(QLatin1Char(')'), open) > open)
        return open;
    return upper.size();
}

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

    // Its arrays are used from index 1, the first date, to index 2, the second. The steps fill it
    // as they go, so ProcessDate can hand out what was read even when the parse ends early.
    DateParts parts_;
    QString leftover_;

private:
    void readPart(int i, const QString& part);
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
        // This takes out every occurrence of the escape, so a range that repeats it before both
        // dates is covered. It must come before the split into words, because "@#DFRENCH R@" holds
        // a blank itself. A different second escape stays in the text.
        text.remove(escape);
        break;
    }
    parts_.Kind = DateParts::Plain;

    // Positions found in the upper-cased copy are used on text itself, so DataUCase has to keep
    // the number of characters.
    const QString upper = ctx_.phrases.DataUCase(text);
    const QStringView searched = QStringView(upper).left(splitSearchEnd(upper));
    QString part1 = text;
    QString part2;
    if (const qsizetype at = searched.indexOf(u" AND "); at >= 0) {
        part1 = text.left(at);
        // " AND " is dropped whole: "BET 1850 AND 1860" gives "BET 1850" and "1860".
        part2 = text.mid(at + 5);
    } else if (const qsizetype to = searched.indexOf(u" TO "); to >= 0) {
        part1 = text.left(to);
        // Only the blank is dropped, so the second part still begins with TO. readKeywords accepts
        // that word after FROM alone; in "1850 TO 1860" it ends up among the leftovers.
        part2 = text.mid(to + 1);
    } else if (const qsizetype dash = searched.indexOf(u'-'); dash >= 0) {
        const QStringView before = trimBlanks(QStringView(text).left(dash));
        const QStringView after = trimBlanks(QStringView(text).mid(dash + 1));
        // A dash is rewritten into keywords so that readPart needs no case for it: "-1850" becomes
        // "TO 1850", and "1850-1860" becomes "FROM 1850" and "TO 1860".
        if (dash == 0) {
            part1 = QStringLiteral("TO ") + after.toString();
        } else if (upper.startsWith(QLatin1String("ABT"))) {
            // "ABT 1850-1860" becomes "BET ABT 1850" and "AND 1860": a Between date whose first
            // year carries the about qualifier. Strict mode reads no qualifiers, so there ABT is
            // left over and the date is refused.
            part1 = QStringLiteral("BET ") + before.toString();
            part2 = QStringLiteral("AND ") + after.toString();
        } else {
            part1 = QStringLiteral("FROM ") + before.toString();
            part2 = QStringLiteral("TO ") + after.toString();
        }
    }
    const QStringView first = trimBlanks(part1);
    const QStringView second = trimBlanks(part2);
    if (first.isEmpty())
        return false;
    readPart(1, first.size() == part1.size() ? part1 : first.toString());
    // A "/NY" or "/YY"-like escape may have set the mark of the second date before it was known
    // that there is none.
    if (second.isEmpty())
        parts_.AfterSunset[2] = 0;
    else
        readPart(2, second.toString());
    return true;
}

void Parser::readPart(int i, const QString& part)
{
    QString text = collapseBlanks(part);
    // The suffixes end in a letter or a full stop, so a part that ends in a digit skips the
    // search. A suffix need not stand apart: "44 BC" and "44BC" both leave "44".
    if (!text.isEmpty() && (text.back() < QLatin1Char('0') || text.back() > QLatin1Char('9'))) {
        for (const Suffix& s : Suffixes) {
            if ((!s.strictToo && strict_) || !text.endsWith(s.text, Qt::CaseInsensitive))
                continue;
            if (s.bc)
                parts_.BC[i] = 1;
            text = trimBlanks(QStringView(text).left(text.size() - s.text.size())).toString();
            break;
        }
    }
    // The words are views into text and upper, so neither may change until collectLeftovers has
    // run.
    const QString upper = ctx_.phrases.DataUCase(text);
    Words words;
    qsizetype begin = 0;
    // The loop runs one step past the last character to close the last word. An empty text, as
    // after a bare "BC", still gives one empty word, and the keyword steps rely on words[0] being
    // there.
    for (qsizetype k = 0; k <= text.size(); ++k) {
        if (k == text.size() || text[k] == QLatin1Char(' ')) {
            words.append({QStringView(text).sliced(begin, k - begin),
                          QStringView(upper).sliced(begin, k - begin), false});
            begin = k + 1;
        }
    }

    readKeywords(i, words);
    if (!strict_)
        readCPrefix(words);
    if (ctx_.eventDateFormatCheck && !strict_) {
        // A word before two numbers changes places with the first of them, so "MARCH 5 1850" is
        // read as "5 MARCH 1850", the order that readDayMonthYear expects.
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
            if ((strict_ && !k.strict) || head != k.word)
                continue;
            parts_.Kind = k.kind;
            words[0].read = true;
            const qint16 kind = k.kind;
            // These kinds can carry a qualifier: "BEF ABT 1850" gives Before with the about
            // qualifier. After the other kinds a second keyword stays unread and counts as a
            // leftover.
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
    // "C." is tried before "C". In "C.1850" two characters go, in "C1850" one. The word is
    // shortened but not marked, because its number is still to be read as the year.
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

int Parser::monthOf(QStringView upper) const
{
    const int calendar = parts_.Calendar;
    // The months run to 13 for the calendars that have one more. Outside strict mode any beginning
    // of an English month name will do and the lowest month wins, so in the Gregorian calendar
    // "JU" is June, not July.
    for (int m = 1; m <= 13; ++m) {
        if (upper == ShortMonthView(calendar, m))
            return m;
        if (strict_)
            continue;
        const QStringView name = LongMonthEnglishView(calendar, m);
        if (!name.isEmpty() && upper.size() <= name.size() &&
            name.startsWith(upper, Qt::CaseInsensitive))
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
    // The search starts behind the first unread word, so last never falls below w.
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
    // A date word standing alone can only be a year; anything else stays unread for
    // collectLeftovers.
    if (w == last) {
        if (isYearWord(words[w].text))
            takeYear(words[w]);
        return;
    }
    if (IsInteger(words[w].text)) {
        const int day = words[w].text.toInt();
        // Only the field's range is checked here. "45 MAR 1850" passes with day 45 and is refused
        // later by datesExist.
        if (day > 32767 || day < -32768)
            throw PartOverflow{};
        parts_.Day[i] = qint16(day);
        words[w].read = true;
        ++w;
    }
    if (w <= last) {
        if (words[w].unread() && ctx_.letters.IsAlpha(words[w].text.front())) {
            if (const int m = monthOf(ctx_.phrases.RTPSUCase(words[w].text.toString())); m > 0) {
                parts_.Month[i] = qint16(m);
                words[w].read = true;
            }
            // The step is taken for an unknown name too: in "5 XYZ 1850" the year is still read
            // and only XYZ is left over.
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
    // Neighbouring leftovers share one pair of quotes, and a gap opens a new pair. Starting at -2
    // keeps the first word of part 2 from joining the last group of part 1.
    qsizetype previous = -2;
    bool group = !leftover_.isEmpty();
    for (qsizetype k = 0; k < words.size(); ++k) {
        const QStringView w = words[k].text;
        if (!words[k].unread())
            continue;
        if (w.size() >= 2 && w.startsWith(QLatin1Char('(')) && w.endsWith(QLatin1Char(')'))) {
            parts_.Phrase = w.mid(1, w.size() - 2).toString();
        } else if (group && k == previous + 1) {
            // The insertion point lies before the closing quote and blank, so "(from" followed by
            // "a" grows into "(from a" within the same quotes.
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

// True means that the whole text was understood and, unless it is an interpreted date with a
// phrase of several words, that datesExist agreed. When words are left over in strict mode or in a
// pass other than 0, parsed keeps what the caller had in it.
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
        // Two characters go at the front, the quote and the bracket, and three at the end, the
        // bracket, the quote and the blank, which makes the 5.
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
        // ProcessDate accepts an interpreted date with a longer phrase without calling datesExist,
        // so "INT 5 MAR (from a letter)" gets this far and is refused here for its missing year.
        if ((parts.Month[i] != 0 || parts.Day[i] != 0) && parts.Year[i].isEmpty())
            return false;
        // "5 1850" is read as day 5 of no month, which datesExist lets through because it checks a
        // day only within a month.
        if (parts.Day[i] != 0 && parts.Month[i] == 0)
            return false;
    }
    return true;
}

} // namespace rw
