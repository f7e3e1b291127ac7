/*
 * Turns the text of a date into a fixed-width code of two halves, a start and an end, written with
 * a qualifier letter, day, month, year and dual year. A Reader cleans the entry, tries the quarter
 * dates and a direct reading of the plainest forms, and otherwise makes up to two passes that
 * differ in how they take a slash and a hyphen. A pass cuts an upper-cased copy of the text into
 * tokens, turns keywords into letters and month words into numbers, finds the years and reads day
 * and month backwards from them. The tokens are views into that copy, so it must stay untouched
 * until the pass ends. Order evidence goes to the shared context only once a code is settled, and
 * quiet parsing holds back both notices and evidence.
 */
#include "dates/NormDate.h"

#include "core/TextLookup.h"
#include "dates/CharClasses.h"
#include "dates/MonthNames.h"
#include "dates/PhraseProvider.h"
#include "dates/QuarterDates.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <limits>
#include <span>
#include <string_view>
#include <utility>

namespace rw {

// The three separators are fetched once here and serve every reading made with this context.
NormDateContext::NormDateContext(const DateReadOptions& options, const PhraseProvider& phrases,
                                 const TextLookup& gui, const LetterTest& letters,
                                 const NormDateServices& services, DateOrderEvidence& evidence,
                                 int currentYear)
    : options(options), phrases(phrases), gui(gui), letters(letters), services(services),
      evidence(evidence), currentYear(currentYear), colon(phrases.separator(LangSeparator::Colon)),
      colonSpace(phrases.separator(LangSeparator::ColonSpace)),
      semicolon(phrases.separator(LangSeparator::Semicolon))
{
}

// Without an override a notice head consists of nothing but the colon that headLine appends.
QString NormDateServices::noticeHead(const QString&, int) const
{
    return {};
}

// Without an override the notices quote the bare code where a readable phrase would stand.
QString NormDateServices::datePhrase(const DateCode& code) const
{
    return code.text();
}

// Without an override every text passes the standard-date gate of prepareEntry.
bool NormDateServices::isStandardDate(const QString&, bool) const
{
    return true;
}

namespace {

// Upper bounds of the fields that numbers are read into: 16 bits for days, months and marked
// years, 32 bits for dual years and unmarked years.
constexpr qint64 Max16 = std::numeric_limits<qint16>::max();
constexpr qint64 Max32 = std::numeric_limits<qint32>::max();

// Texts that tokens are turned into.
constexpr QStringView UndecText = textLiteral(u"*undec*");
// Stands in for a lone "0". It is neither a number nor a qualifier, so the steps that look for
// years, days and months pass it by.
constexpr QStringView ZeroWordText = textLiteral(u"!!!");
constexpr QStringView BCText = textLiteral(u"BC");
// Indexed by month number, the text being 50 plus the month: March gives "53". Being digits, a
// month word then counts as a number in the later steps, while the 50 keeps it apart from a day or
// a month written in figures.
constexpr QStringView MonthWordTexts[14] = {
    textLiteral(u"50"), textLiteral(u"51"), textLiteral(u"52"), textLiteral(u"53"),
    textLiteral(u"54"), textLiteral(u"55"), textLiteral(u"56"), textLiteral(u"57"),
    textLiteral(u"58"), textLiteral(u"59"), textLiteral(u"60"), textLiteral(u"61"),
    textLiteral(u"62"), textLiteral(u"63")};

// The word is compared in capitals and as a whole; the letter is what the token's text becomes.
struct Keyword {
    QStringView word;
    QStringView letter;
};

// A new word must be at most seven characters long and begin with a character that the switch in
// applyKeyword lets through, or it is never found. "BET" and "AND" share their letters with "AFT"
// and "BEF", so "BET 1850 AND 1860" is read as after 1850 and before 1860.
constexpr Keyword Keywords[] = {
    {textLiteral(u"BCE"), BCText},
    {textLiteral(u"?"), textLiteral(u"C")},
    {textLiteral(u"C"), textLiteral(u"C")},
    {textLiteral(u"CA"), textLiteral(u"C")},
    {textLiteral(u"CIR"), textLiteral(u"C")},
    {textLiteral(u"CIRCA"), textLiteral(u"C")},
    {textLiteral(u"ABT"), textLiteral(u"C")},
    {textLiteral(u"ABOUT"), textLiteral(u"C")},
    {textLiteral(u"CAL"), textLiteral(u"C")},
    {textLiteral(u"CALC"), textLiteral(u"C")},
    {textLiteral(u"EST"), textLiteral(u"K")},
    {textLiteral(u">"), textLiteral(u"A")},
    {textLiteral(u"A"), textLiteral(u"A")},
    {textLiteral(u"AFT"), textLiteral(u"A")},
    {textLiteral(u"AFTER"), textLiteral(u"A")},
    {textLiteral(u"BET"), textLiteral(u"A")},
    {textLiteral(u"BETWEEN"), textLiteral(u"A")},
    {textLiteral(u"FR"), textLiteral(u"F")},
    {textLiteral(u"FROM"), textLiteral(u"F")},
    {textLiteral(u"<"), textLiteral(u"B")},
    {textLiteral(u"B"), textLiteral(u"B")},
    {textLiteral(u"BY"), textLiteral(u"B")},
    {textLiteral(u"BEF"), textLiteral(u"B")},
    {textLiteral(u"BEFORE"), textLiteral(u"B")},
    {textLiteral(u"AND"), textLiteral(u"B")},
    {textLiteral(u"TO"), textLiteral(u"U")},
    {textLiteral(u"UNT"), textLiteral(u"U")},
    {textLiteral(u"UNTIL"), textLiteral(u"U")},
};

// The escapes a pass takes out of the text, in the order they are looked for.
constexpr QStringView PassEscapes[] = {textLiteral(u"@#DHEBREW@"),    textLiteral(u"@#DHEBREW/Y@"),
                                       textLiteral(u"@#DHEBREW/YN@"), textLiteral(u"@#DHEBREW/NY@"),
                                       textLiteral(u"@#DFRENCH R@"),  textLiteral(u"@#DJULIAN@")};
// The escapes that send an unread Gregorian text the alternate-calendar way.
constexpr QStringView CalendarEscapes[] = {textLiteral(u"@#DHEBREW"), textLiteral(u"@#DFRENCH R@"),
                                           textLiteral(u"@#DJULIAN@"), textLiteral(u"@#DROMAN@"),
                                           textLiteral(u"@#DUNKNOWN@")};

struct Token {
    QStringView text;     // into the pass's upper-cased text, or one of the texts above
    bool marked = false;  // taken for a year: reads as "9999" in front of its digits
    bool claimed = false; // given a role: keyword, month word, year, day or month
    // The separator of the pass came before this token with no other punctuation in between;
    // blanks do not matter.
    bool afterSeparator = false;
};

// Only ASCII digits count, and an empty text is no number, so tokens that were emptied are not
// mistaken for one.
bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool isChar(QStringView text, char16_t c)
{
    return text.size() == 1 && text.front() == c;
}

bool isNumber(const Token& t)
{
    return allDigits(t.text);
}

// The mark counts as four digits: a marked "5" has length 5, an unmarked "53" length 2.
qsizetype lengthOf(const Token& t)
{
    return t.text.size() + (t.marked ? 4 : 0);
}

// A marked number is a year however short it is; an unmarked one needs three digits.
bool isYearToken(const Token& t)
{
    return isNumber(t) && lengthOf(t) >= 3;
}

bool is(const Token& t, QStringView text)
{
    return !t.marked && t.text == text;
}

bool isOneOf(QChar c, std::u16string_view letters)
{
    return letters.find(c.unicode()) != std::u16string_view::npos;
}

bool isQualifierLetter(QStringView t)
{
    return t.size() == 1 && isOneOf(t.front(), u"ABCFKU");
}

// The value of a digit text, saturated just above limit.
qint64 digitsValue(QStringView digits, qint64 limit)
{
    // The digits must all be '0' to '9'. Leaving at the first value above the limit keeps the
    // product within 64 bits however long the text is.
    qint64 value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - '0');
        if (value > limit)
            return limit + 1;
    }
    return value;
}

// The value of the token's whole text, a year mark included.
qint64 wholeValue(const Token& t, qint64 limit)
{
    if (!t.marked)
        return digitsValue(t.text, limit);
    // The mark is read as leading digits, so a marked "12" gives 999912.
    qint64 value = 9999;
    for (QChar c : t.text) {
        value = value * 10 + (c.unicode() - '0');
        if (value > limit)
            return limit + 1;
    }
    return value;
}

// A number read into a field that holds at most limit. A larger one sets overflow, which fails
// the reading, and stands as the limit until the reading stops.
qint64 checked(qint64 value, qint64 limit, bool& overflow)
{
    if (value <= limit)
        return value;
    overflow = true;
    return limit;
}

// A year: the digits after the mark as a 16-bit number, an unmarked token as a 32-bit one.
qint64 yearOf(const Token& t, bool& overflow)
{
    // A marked "40000" is above 32767 and sets overflow. Unmarked it fits here, but interpret
    // refuses it later as a year above 9999.
    return t.marked ? checked(digitsValue(t.text, Max16), Max16, overflow)
                    : checked(digitsValue(t.text, Max32), Max32, overflow);
}

// A marked token does not fit here: even "5" reads as 99995, which is above 32767, so a marked
// number taken for a day or month fails the reading.
int shortOf(const Token& t, bool& overflow)
{
    return int(checked(wholeValue(t, Max16), Max16, overflow));
}

// A marked "01" reads as 999901. The 9999 does no harm in a dual year, of which interpret keeps
// only the last two digits, here 1.
qint64 longOf(const Token& t, bool& overflow)
{
    return checked(wholeValue(t, Max32), Max32, overflow);
}

// Whether a case-blind comparison with a word beginning with the ASCII capital letter can
// match: any other ASCII first character rules it out without case folding.
bool mayStartWith(QStringView text, char16_t capital)
{
    if (text.isEmpty())
        return false;
    const char16_t c = text.front().unicode();
    return c >= 0x80 || c == capital || c == capital + 32;
}

// What a single look at the cleaned text tells of the steps that need doing.
struct TextMarks {
    bool quarterLetter = false; // "Q" or "q"
    bool eraDots = false;       // "B." or "b."
    bool at = false;
    // The first pass rewrites a hyphen only when it is the single one in the text.
    int hyphens = 0;
};

TextMarks marksOf(QStringView text)
{
    TextMarks marks;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i].unicode()) {
        case 'Q':
        case 'q':
            marks.quarterLetter = true;
            break;
        case 'B':
        case 'b':
            // Once set, the flag must survive a later "B" that has no dot behind it.
            marks.eraDots = marks.eraDots || (i + 1 < text.size() && text[i + 1] == u'.');
            break;
        case '@':
            marks.at = true;
            break;
        case '-':
            ++marks.hyphens;
            break;
        default:
            break;
        }
    }
    return marks;
}

// One side of a range, or the whole of a single date. While a pass runs, month and year may still
// hold a month word as 51 to 63; interpret takes the 50 off at the end.
struct Half {
    QChar qualifier; // null until settled
    int day = 0;
    int month = 0;
    qint64 year = 0;
    qint64 dualYear = 0;
    bool bc = false;
    int position = -1; // token of the year
    int monthWord = 0; // 50 when the month was written as a word

    // Qualifier and dual year do not count: a half with a keyword but no date is still empty.
    bool empty() const { return day == 0 && month == 0 && year == 0; }
};

// Serves one reading only, since the cleaned text and the notices are not reset between runs. It
// keeps references to the owner kind, the date text and the context, which must outlive it.
class Reader {
public:
    Reader(int calendar, const QString& ownerKind, int ownerIndex, const QString& dateText,
           NormDateContext& context)
        : calendar_(calendar), ownerKind_(ownerKind), ownerIndex_(ownerIndex), dateText_(dateText),
          ctx_(context)
    {
    }

    // commonForms: try the direct reading of the common forms before the passes.
    NormDateResult run(bool commonForms);

private:
    // Code means code_ is set. NextPass rejects this reading but lets the other separator be
    // tried, and counts as failure after the second pass. Fail ends the reading at once.
    enum class Outcome { Code, NextPass, Fail };

    bool quiet() const { return ctx_.options.quietDateParsing; }
    QString tr(const char* english) const { return ctx_.gui.GuiStr(QLatin1String(english)); }
    QString quoted(const QString& text) const
    {
        return ctx_.phrases.openQuote() + text + ctx_.phrases.closeQuote();
    }
    QString headLine() const
    {
        return ctx_.services.noticeHead(ownerKind_, ownerIndex_) + ctx_.colon;
    }
    static QString indent() { return QStringLiteral("      "); }

    bool prepareEntry();
    bool readCommonForm();
    Outcome readPass(int pass);
    void tokenize(QChar separator);
    bool isUnknownDate() const;
    void applyKeywords();
    void moveQualifiersAfterNumbers();
    void markYears();
    void reduceUnknownWords();
    // Later tokens move down by one, so positions stored for them no longer hold.
    void removeToken(int i) { tokens_.remove(i); }
    Outcome interpret();
    Half& takeYear(int i);
    void scanYearsFirst();
    void foldFullDualYear();
    void scanYearsSecond();
    void readHalfBackwards(Half& half, int from, int stopBefore, bool startHalf);
    void moveMonthWordsTakenForYears();
    void recoverYearAfterMovedMonth();
    Outcome checkLeftoverNumbers();
    void applyOrderRule(Half& half);
    Outcome finishCode();
    QString assemble() const;
    void writeDoubtNotices(const QString& code);
    void writeFutureYearNotices();
    void commitEvidence();
    NormDateResult finish(QString code);
    NormDateResult failure();

    const int calendar_;
    const QString& ownerKind_;
    const int ownerIndex_;
    const QString& dateText_;
    NormDateContext& ctx_;

    // The text after the entry steps. Both passes start from it and the notices quote it, so a
    // pass works on a copy.
    QString cleaned_;
    TextMarks marks_;
    // Set for "WFT EST" entries: finishCode then turns the estimate letter K into W.
    bool wft_ = false;
    // Set for "INT" entries with a phrase in parentheses: finishCode then turns K into I.
    bool interpreted_ = false;
    bool escapeFound_ = false;
    int dayLimit_ = 31;
    int monthLimit_ = 12;

    // One pass.
    QVarLengthArray<char16_t, 128> passText_; // upper-cased; the tokens look into it
    QString code_;
    QVarLengthArray<Token, 16> tokens_;
    unsigned monthsMet_ = 0; // bit m: month m met as a word
    // A word was not understood or the parts stood in an unusual order; the date is still coded,
    // but with a notice.
    bool oddText_ = false;
    // A month word had been taken for a year and was put back, which leaves that half without a
    // year.
    bool movedMonth_ = false;
    bool leftoverNumber_ = false;
    bool overflow_ = false; // a number was too large for its field: the reading fails
    Half start_;
    Half end_;
    // Where the first year scan met a second year, kept because end_ may lose its own position
    // afterwards.
    int secondYearPosition_ = -1;
    // Counts held back until commitEvidence, as the pass may still be rejected.
    int pendingMonthFirst_ = 0;
    int pendingDayFirst_ = 0;

    QStringList notices_;
};

NormDateResult Reader::run(bool commonForms)
{
    // The cleaned text is set even when the gate refuses the date, because failure quotes it.
    if (!prepareEntry())
        return failure();
    marks_ = marksOf(cleaned_);
    if (marks_.quarterLetter) {
        const QString quarter = NormQuarterDate(cleaned_);
        // A result equal to the input means the text is no quarter date, and reading goes on.
        if (quarter != cleaned_)
            return {DateCode(quarter), {}};
    }
    // A Hebrew or French escape in the raw text sets the limits just as the calendar argument
    // does. Both calendars have months of at most 30 days and a thirteenth month number.
    const bool otherCalendar = calendar_ == Hebrew || calendar_ == FrenchRepublican ||
                               (dateText_.contains(QLatin1Char('@')) &&
                                (dateText_.contains(QLatin1String("@#DHEBREW")) ||
                                 dateText_.contains(QLatin1String("@#DFRENCH R@"))));
    dayLimit_ = otherCalendar ? 30 : 31;
    monthLimit_ = otherCalendar ? 13 : 12;
    // A refused attempt may leave start_ and end_ partly filled; readPass clears them before it
    // uses them.
    if (commonForms && readCommonForm())
        return {DateCode(std::move(code_)), std::move(notices_)};

    for (int pass = 1; pass <= 2; ++pass) {
        // An entry that is blank, or was emptied by the entry steps, is an unknown date and not a
        // failure.
        if (cleaned_.isEmpty())
            return {DateCode::unknown(), {}};
        const Outcome outcome = readPass(pass);
        if (outcome == Outcome::Code)
            return {DateCode(std::move(code_)), std::move(notices_)};
        if (outcome == Outcome::Fail)
            break;
    }
    return failure();
}

// Entry steps: trim, the standard-date gate, "WFT EST", "INT" with a phrase, brackets.
bool Reader::prepareEntry()
{
    const QStringView trimmed = trimBlanks(dateText_);
    // An entry with nothing to trim shares the caller's string and is not copied.
    cleaned_ = trimmed.size() == dateText_.size() ? dateText_ : trimmed.toString();
    const int gate = ctx_.options.dateInterpretation;
    // Settings 1 and 2 both check the text, with the flag true for 2; any other value lets it
    // through unchecked.
    if ((gate == 1 || gate == 2) && !ctx_.services.isStandardDate(cleaned_, gate == 2))
        return false;
    if (mayStartWith(cleaned_, u'W') &&
        cleaned_.startsWith(QLatin1String("WFT EST"), Qt::CaseInsensitive)) {
        // "WFT EST 1850" goes on as "EST 1850", so the passes see an ordinary estimate and only
        // wft_ remembers the origin.
        cleaned_ = cleaned_.mid(4);
        wft_ = true;
    } else if (mayStartWith(cleaned_, u'I') &&
               cleaned_.startsWith(QLatin1String("INT "), Qt::CaseInsensitive)) {
        // The phrase in parentheses is required. Without it the text keeps its "INT" and is read
        // like any other.
        const qsizetype open = cleaned_.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && open < cleaned_.lastIndexOf(QLatin1Char(')'))) {
            interpreted_ = true;
            // "INT 1850 (census)" becomes "EST 1850 (census)"; the parenthesis is then handled
            // below even when the option to ignore parentheses is off.
            cleaned_ = QStringLiteral("EST ") + cleaned_.mid(4);
        }
    }
    if (interpreted_ || ctx_.options.ignoreDateParenthetics) {
        if (cleaned_.contains(QLatin1Char('(')))
            cleaned_ = StripParenthetics(cleaned_, ctx_.options.keepWhollyParentheticDates);
    } else if (cleaned_.endsWith(QLatin1Char(')'))) {
        // Cuts a closing remark: "1850 (census)" becomes "1850". A text that opens with the
        // parenthesis is kept whole, and failure can report it as a phrase.
        const qsizetype open = cleaned_.indexOf(QLatin1Char('('));
        if (open > 0)
            cleaned_ = trimBlanks(QStringView(cleaned_).left(open)).toString();
    }
    return true;
}

// A hyphen between a year and the next, after a day and month of the weeks before 25 March,
// joins the two readings of one year of the old style ("2 MAR 1618-1619", "BEF 1 JAN
// 1561-1562"): the year began on Lady Day, and such a date is written with both years. Before
// other months, or without a month, the hyphen stays a range ("1850-1851").
bool HyphenIsDualYear(QStringView text)
{
    // Matches at the end of the text, with an optional day before the word. "BEF 1 JAN 1561-1562"
    // gives day 1, JAN, 1561 and 1562 and is a dual year. "25 MAR 1618-1619" has the same shape
    // but falls after the 24th and stays a range.
    static const QRegularExpression form(QStringLiteral(
        "(?:^|\\s)(?:(\\d{1,2})\\s+)?(\\p{L}+)\\.?\\s+(\\d{4})\\s*-\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.capturedView(4).toInt() != match.capturedView(3).toInt() + 1)
        return false;
    // Other words before the year, such as "ABT", have month 0 and so leave the hyphen a range.
    const int month = IsAlphaMonth(match.capturedView(2).toString().toUpper());
    const int day = match.capturedView(1).isEmpty() ? 0 : match.capturedView(1).toInt();
    return month == 1 || month == 2 || (month == 3 && day <= 24);
}

bool applyKeyword(Token& t);

bool isAsciiDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A word of a common form: all ASCII digits or all ASCII letters, the letters upper-cased.
struct PlainWord {
    static constexpr qsizetype MaxLetters = 12;
    QStringView text;
    // Filled for letter words only. The upperView of a digit word covers characters that were
    // never set and must not be read.
    char16_t upper[MaxLetters];
    bool digits = false;

    QStringView upperView() const { return QStringView(upper, text.size()); }
    // Stops at 10000 for longer numbers, so the cast to int cannot overflow.
    int value() const { return int(digitsValue(text, 9999)); }
};

// Splits the text at blanks into at most words.size() plain words; false for anything else.
bool splitPlainWords(QStringView text, std::span<PlainWord> words, int& count)
{
    count = 0;
    qsizetype k = 0;
    while (k < text.size()) {
        if (text[k] == QLatin1Char(' ')) {
            ++k;
            continue;
        }
        // A text with more words than the array holds is no common form.
        if (count == int(words.size()))
            return false;
        PlainWord& word = words[count++];
        const qsizetype begin = k;
        // The first character decides the kind, and a mixed word such as "12MAR" is refused here;
        // the tokenizer of the passes can split it.
        word.digits = isAsciiDigit(text[k].unicode());
        for (; k < text.size() && text[k] != QLatin1Char(' '); ++k) {
            const char16_t c = text[k].unicode();
            if (word.digits) {
                if (!isAsciiDigit(c))
                    return false;
            } else if (!isAsciiLetter(c) || k - begin >= PlainWord::MaxLetters) {
                return false;
            } else {
                word.upper[k - begin] = c >= 'a' ? char16_t(c - 32) : c;
            }
        }
        word.text = text.sliced(begin, k - begin);
    }
    return count > 0;
}

// The single-letter qualifier of a keyword word, or 0 ("BCE" and every other word).
char16_t keywordLetter(const PlainWord& word)
{
    if (word.digits)
        return 0;
    Token t{word.upperView()};
    return applyKeyword(t) && t.text.size() == 1 ? t.text.front().unicode() : 0;
}

bool isPlainYear(const PlainWord& word)
{
    return word.digits && word.text.size() >= 3 && word.text.size() <= 4 &&
           word.text.front() != u'0';
}

// "[[day] month] year" and nothing else: a day of one or two digits within the day limit, a
// month word that is no keyword, a plain year.
bool readPlainDate(std::span<const PlainWord> words, int dayLimit, int monthLimit, Half& half)
{
    if (words.empty() || words.size() > 3 || !isPlainYear(words.back()))
        return false;
    // The half is written before the remaining checks, so its content means nothing when the
    // result is false.
    half.year = words.back().value();
    if (words.size() >= 2) {
        const PlainWord& m = words[words.size() - 2];
        Token word{m.upperView()};
        // The digit test has to come first, as the upper-case view of a digit word is not
        // readable.
        if (m.digits || applyKeyword(word))
            return false;
        half.month = IsAlphaMonth(word.text);
        if (half.month < 1 || half.month > monthLimit)
            return false;
        // Keeps the code equal to the one the passes give: March as a word is written as 53, not
        // 03.
        half.monthWord = 50;
    }
    if (words.size() == 3) {
        const PlainWord& d = words[0];
        if (!d.digits || d.text.size() > 2 || d.value() < 1 || d.value() > dayLimit)
            return false;
        half.day = d.value();
    }
    return true;
}

// The forms most dates take, with blanks between the words: a plain date (above) after an
// optional keyword ("1850", "12 MAR 1850", "ABT 1850", "BEF 3 JUN 1850"), or two of them joined
// by "AND", "TO" or another before or until keyword ("BET 1850 AND 1860", "FROM 1 JAN 1850 TO
// 31 DEC 1860"). Such a text has one reading, which the passes reach without doubt or evidence:
// it is written directly. Anything else, and any range the passes would refuse, is left to them.
bool Reader::readCommonForm()
{
    // An escape, a "WFT" or an "INT" entry needs steps that only the passes take.
    if (calendar_ != Gregorian || wft_ || interpreted_ || marks_.at)
        return false;
    PlainWord words[8];
    int count = 0;
    if (!splitPlainWords(cleaned_, words, count))
        return false;
    std::span<const PlainWord> rest(words, count);
    start_.qualifier = QLatin1Char('E');
    // A keyword standing alone is left in place, and readPlainDate then refuses it for want of a
    // year.
    if (const char16_t letter = keywordLetter(rest.front()); letter != 0 && rest.size() > 1) {
        start_.qualifier = QChar(letter);
        rest = rest.subspan(1);
    }
    // Nothing follows the year of a plain date: a word after a year is the keyword of the end.
    qsizetype split = 0;
    // Stops at a year followed by a word. In "BET 1850 AND 1860" the rest is 1850, AND, 1860: the
    // loop stops at 0 and the step after it makes split 1, the place of AND. In "12 MAR 1850" it
    // runs to the end and split becomes 3, which marks a single date.
    while (split + 1 < qsizetype(rest.size()) &&
           !(isPlainYear(rest[split]) && !rest[split + 1].digits))
        ++split;
    ++split;
    if (split >= qsizetype(rest.size())) {
        if (!readPlainDate(rest, dayLimit_, monthLimit_, start_))
            return false;
        end_.qualifier = QLatin1Char('N');
        return finishCode() == Outcome::Code;
    }
    const char16_t endLetter = keywordLetter(rest[split]);
    // A range needs a full plain date on both sides, so "1850 AND" with nothing behind it is
    // refused.
    if ((endLetter != u'B' && endLetter != u'U') ||
        !readPlainDate(rest.first(split), dayLimit_, monthLimit_, start_) ||
        !readPlainDate(rest.subspan(split + 1), dayLimit_, monthLimit_, end_))
        return false;
    end_.qualifier = QChar(endLetter);
    // The same bounds as in interpret: the years may not run backwards or lie more than 200 apart.
    if (start_.year > end_.year || end_.year - start_.year > 200)
        return false;
    // With an end present a start of "until" is coded as "before", as interpret does it too.
    if (start_.qualifier == QLatin1Char('U'))
        start_.qualifier = QLatin1Char('B');
    if (ctx_.options.convertQuarterDates && start_.qualifier == QLatin1Char('A') &&
        end_.qualifier == QLatin1Char('B') && start_.day == 0 && end_.day == 0 &&
        start_.year == end_.year) {
        const QString quarter = QuarterRangeCode(start_.month, end_.month, int(start_.year));
        if (!quarter.isEmpty()) {
            // A quarter code skips finishCode and so brings no notices, not even for a future
            // year.
            code_ = quarter;
            return true;
        }
    }
    // finishCode relies on the doubt flags, which still have their initial false values because no
    // pass has run.
    return finishCode() == Outcome::Code;
}

Reader::Outcome Reader::readPass(int pass)
{
    // Nothing from the first pass may leak into the second. overflow_ and notices_ need no reset:
    // an overflow ends the reading without another pass, and notices are written only once a code
    // is certain.
    tokens_.clear();
    monthsMet_ = 0;
    oddText_ = movedMonth_ = leftoverNumber_ = false;
    start_ = Half{};
    end_ = Half{};
    secondYearPosition_ = -1;
    pendingMonthFirst_ = pendingDayFirst_ = 0;
    escapeFound_ = false;

    // B.C. in any case; lower-case "b.c." is as much an era as "B.C.".
    QString text = cleaned_;
    const TextMarks& marks = marks_;
    if (marks.eraDots && text.contains(QLatin1String("B.C."), Qt::CaseInsensitive)) {
        text.replace(QLatin1String("B.C.E"), QLatin1String("BCE"), Qt::CaseInsensitive);
        text.replace(QLatin1String("B.C."), QLatin1String("BC"), Qt::CaseInsensitive);
    }
    // "1850-1860" becomes "1850 to 1860", and "2 MAR 1618-1619" becomes "2 MAR 1618/1619". Two or
    // more hyphens, as in "12-3-1850", stay as they are. The second pass leaves the hyphen in,
    // since there it is the separator.
    if (pass == 1 && marks.hyphens == 1)
        text.replace(QLatin1Char('-'),
                     HyphenIsDualYear(text) ? QLatin1String("/") : QLatin1String(" to "));
    if (marks.at) {
        for (const QStringView escape : PassEscapes) {
            if (text.contains(escape)) {
                text.remove(escape.toString());
                text = trimBlanks(text).toString();
                // Under the Gregorian calendar this flag makes applyKeywords discard numbers and
                // month words, so the text ends in failure, which answers for it without a notice.
                escapeFound_ = true;
                break;
            }
        }
    }
    // Read through a view: indexing the QString itself would detach it from cleaned_.
    const QStringView source(text);
    // The buffer is sized and filled before tokenize, as a later resize could move it away from
    // under the tokens. Case is changed one code unit at a time, so the length stays the same.
    passText_.resize(source.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        const char16_t c = source[i].unicode();
        passText_[i] = c < 0x80 ? (c >= 'a' && c <= 'z' ? char16_t(c - 32) : c)
                                : source[i].toUpper().unicode();
    }
    // The separator announces a dual year: a slash in the first pass, a hyphen in the second.
    tokenize(pass == 1 ? QLatin1Char('/') : QLatin1Char('-'));

    if (isUnknownDate()) {
        if (!quiet()) {
            notices_ << headLine()
                     << QStringLiteral("     Date \"") + cleaned_ +
                            QStringLiteral("\" will be reported as \"(date unknown)\".");
        }
        code_ = DateCode::unknown().text();
        return Outcome::Code;
    }
    // The order matters. Month words must be numbers before markYears looks at runs of numbers,
    // qualifiers must have moved before marks are set because marks do not move with the text, and
    // the list must have its final shape before interpret stores positions in it.
    applyKeywords();
    moveQualifiersAfterNumbers();
    markYears();
    reduceUnknownWords();
    return interpret();
}

void Reader::tokenize(QChar separator)
{
    enum class Class { None, Letter, Digit, Other };
    Class current = Class::None;
    qsizetype begin = 0;
    bool pendingMark = false;
    const QStringView text(passText_.data(), passText_.size());
    // Completes the token appended last; its text is unset until its end is known. Calling it with
    // no token open does nothing.
    auto close = [&](qsizetype at) {
        if (current != Class::None)
            tokens_.back().text = text.sliced(begin, at - begin);
        current = Class::None;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        Class kind;
        if (c == QLatin1Char(' ') || IsPunc(c, ctx_.colon, ctx_.semicolon)) {
            close(i);
            // A blank leaves the mark standing, so "1700 / 01" works like "1700/01". Other
            // punctuation clears it.
            if (c == separator)
                pendingMark = true;
            else if (c != QLatin1Char(' '))
                pendingMark = false;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            kind = Class::Digit;
        else if (ctx_.letters.IsAlpha(c))
            kind = Class::Letter;
        else
            kind = Class::Other;
        // A change of kind starts a new token even without a blank: "12MAR1850" gives 12, MAR and
        // 1850.
        if (kind == current)
            continue;
        close(i);
        current = kind;
        begin = i;
        Token t;
        t.afterSeparator = pendingMark;
        pendingMark = false;
        tokens_.append(t);
    }
    close(text.size());
}

bool Reader::isUnknownDate() const
{
    // "UNKNOWN" is a single token and matches; "UNK 1850" has two and is read further.
    return tokens_.size() == 1 && cleaned_.startsWith(QLatin1String("UNK"), Qt::CaseInsensitive);
}

bool applyKeyword(Token& t)
{
    // The longest keyword, "BETWEEN", has seven letters. The text must not be empty, as its first
    // character is read next.
    if (t.text.size() > 7)
        return false;
    switch (t.text.front().unicode()) {
    case '?':
    case '<':
    case '>':
    case 'A':
    case 'B':
    case 'C':
    case 'E':
    case 'F':
    case 'T':
    case 'U':
        break;
    default:
        return false; // no keyword begins so
    }
    for (const Keyword& k : Keywords) {
        if (k.word.front() == t.text.front() && k.word.size() == t.text.size() &&
            t.text == k.word) {
            // The token now views a constant and no longer the pass's buffer.
            t.text = k.letter;
            t.claimed = true;
            return true;
        }
    }
    return false;
}

void Reader::applyKeywords()
{
    const int n = int(tokens_.size());
    for (int i = 0; i < n; ++i) {
        Token& t = tokens_[i];
        if (t.text.isEmpty())
            continue;
        // Has to come before the keyword lookup, which would read the B as "before" and the C as
        // "about". The emptied tokens are swept out by reduceUnknownWords.
        if (isChar(t.text, u'B') && i + 1 < n && isChar(tokens_[i + 1].text, u'C')) {
            t.text = BCText;
            tokens_[i + 1].text = {};
            if (i + 2 < n && isChar(tokens_[i + 2].text, u'E'))
                tokens_[i + 2].text = {};
            continue;
        }
        // A lone "0" carries no day, month or year. In a Gregorian reading whose escape was
        // removed, the other numbers are made undecided.
        if (isNumber(t)) {
            // No keyword or month code is made of digits.
            if (isChar(t.text, u'0'))
                t.text = ZeroWordText;
            else if (calendar_ == Gregorian && escapeFound_)
                t.text = UndecText;
            continue;
        }
        if (applyKeyword(t))
            continue;
        int month = 0;
        if (calendar_ == Gregorian) {
            if (escapeFound_) {
                t.text = UndecText;
                continue;
            }
            month = IsAlphaMonth(t.text);
        } else {
            // The other calendars know only their own month codes, not the free-text month words.
            month = StandardMonthNum(calendar_, t.text);
        }
        if (month > 0) {
            // Lets moveMonthWordsTakenForYears tell the word "MAR" from a year written as 53.
            monthsMet_ |= 1u << month;
            t.text = MonthWordTexts[month];
            t.claimed = true;
        }
    }
}

// "1850 ?" reads as "? 1850": a number directly followed by about or estimated changes places
// with it. Only the texts move; the flags stay with their positions.
void Reader::moveQualifiersAfterNumbers()
{
    if (tokens_.size() < 2)
        return;
    bool moved = true;
    // A qualifier can pass several numbers: "12 MAR 1850 ?" is 12 53 1850 C here and ends as C 12
    // 53 1850. Letters only move to the left, so the loop comes to an end.
    while (moved) {
        moved = false;
        for (qsizetype i = 0; i + 1 < tokens_.size(); ++i) {
            Token& a = tokens_[i];
            Token& b = tokens_[i + 1];
            if (isNumber(a) && (isChar(b.text, u'C') || isChar(b.text, u'K'))) {
                std::swap(a.text, b.text);
                moved = true;
            }
        }
    }
}

void Reader::markYears()
{
    const qsizetype n = tokens_.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isNumber(tokens_[i])) {
            ++i;
            continue;
        }
        if (i + 2 < n && isNumber(tokens_[i + 1]) && isNumber(tokens_[i + 2])) {
            // With three numbers in a row the third is the year: in "5 MAR 75" the 75 is marked
            // and so passes for a year despite its two digits. If just one of the last two stands
            // behind a separator, the group is looked at again from its second number.
            if (tokens_[i + 1].afterSeparator == tokens_[i + 2].afterSeparator) {
                tokens_[i + 2].marked = true;
                i += 3;
            } else {
                ++i;
            }
        } else if (i + 1 < n && isNumber(tokens_[i + 1])) {
            // Of two numbers the second is marked. In "12 MAR" that is the month word 53, which
            // moveMonthWordsTakenForYears puts right later.
            tokens_[i + 1].marked = true;
            i += 2;
        } else {
            tokens_[i].marked = true;
            ++i;
        }
    }
}

void Reader::reduceUnknownWords()
{
    bool changed = true;
    // Repeats because a removal can bring two qualifiers together: "AFT ABT BEF 1850" is A C B
    // 1850, loses the C in the first round and the B in the second.
    while (changed) {
        changed = false;
        for (qsizetype i = 0; i + 1 < tokens_.size(); ++i) {
            Token& t = tokens_[i];
            if (t.text.isEmpty())
                continue;
            // Of two qualifiers in a row the first one wins.
            if (isQualifierLetter(t.text)) {
                const QStringView next = tokens_[i + 1].text;
                if (next.size() == 1 && isOneOf(next.front(), u"ABUCK")) {
                    tokens_[i + 1].text = {};
                    changed = true;
                }
            } else if (!isNumber(t) && t.text != UndecText && t.text != BCText) {
                if (ctx_.letters.IsAlpha(t.text.front()))
                    oddText_ = true;
                t.text = UndecText;
                changed = true;
            }
        }
        // Empty tokens go in one sweep; the last token stays until the trim below.
        qsizetype kept = 0;
        for (qsizetype i = 0; i < tokens_.size(); ++i) {
            if (tokens_[i].text.isEmpty() && i + 1 < tokens_.size())
                continue;
            if (kept != i)
                tokens_[kept] = tokens_[i];
            ++kept;
        }
        tokens_.resize(kept);
        while (!tokens_.isEmpty() && tokens_.back().text.isEmpty())
            tokens_.removeLast();
    }
}

// The token at i gives the next missing year: the start year, then the end year.
Half& Reader::takeYear(int i)
{
    // The stored position, not the year's value, tells whether the start is already taken.
    Half& half = start_.position < 0 ? start_ : end_;
    half.year = yearOf(tokens_[i], overflow_);
    half.position = i;
    tokens_[i].claimed = true;
    return half;
}

void Reader::scanYearsFirst()
{
    const int n = int(tokens_.size());
    for (int i = 0; i < n; ++i) {
        if (!isYearToken(tokens_[i]))
            continue;
        Half& half = takeYear(i);
        if (i + 1 < n) {
            const Token& next = tokens_[i + 1];
            // The length limit leaves out marked numbers, which count at least five; those are
            // taken as a year of their own and folded afterwards.
            if (isNumber(next) && lengthOf(next) <= 2 && next.afterSeparator)
                half.dualYear = longOf(next, overflow_);
        }
        if (&half == &end_) {
            secondYearPosition_ = i;
            return;
        }
    }
}

// "1700/1701": a second year right after the first, behind the separator, is its dual year.
void Reader::foldFullDualYear()
{
    if (start_.position < 0 || end_.position < 0)
        return;
    if (end_.position != start_.position + 1 || !tokens_[end_.position].afterSeparator)
        return;
    start_.dualYear = end_.year;
    // Frees the end half, so that scanYearsSecond can look for a real end year. In "1700/1701 TO
    // 1710/1711" it then finds 1710.
    removeToken(end_.position);
    end_.year = 0;
    end_.position = -1;
}

void Reader::scanYearsSecond()
{
    if (start_.position >= 0 && end_.position >= 0)
        return;
    // Goes on behind the start year, or starts over when no year has been found.
    const int from = start_.position >= 0 ? start_.position + 1 : 0;
    for (int i = from; i < int(tokens_.size()); ++i) {
        if (!isYearToken(tokens_[i]))
            continue;
        Half& half = takeYear(i);
        const int n = int(tokens_.size());
        if (i + 1 < n) {
            if (is(tokens_[i + 1], BCText))
                half.bc = true;
            if (isNumber(tokens_[i + 1]) && tokens_[i + 1].afterSeparator) {
                half.dualYear = longOf(tokens_[i + 1], overflow_);
                if (i + 2 < n && is(tokens_[i + 2], BCText))
                    half.bc = true;
            }
        }
        if (&half == &end_) {
            // What follows the end year is dropped, so checkLeftoverNumbers does not see it. The
            // dual year and the era were read just above.
            tokens_.resize(i + 1);
            return;
        }
    }
}

// Reads day and month backwards from the token before a year; the first other token settles
// the qualifier. The start half reads on past unknown words until it has found a number.
void Reader::readHalfBackwards(Half& half, int from, int stopBefore, bool startHalf)
{
    for (int i = from; i > stopBefore; --i) {
        Token& t = tokens_[i];
        if (isNumber(t)) {
            // Going backwards from the year the month comes first: "12 MAR 1850" yields 53 and
            // then 12. A third number stays unclaimed and is left to checkLeftoverNumbers.
            if (half.month == 0) {
                half.month = shortOf(t, overflow_);
                t.claimed = true;
            } else if (half.day == 0) {
                half.day = shortOf(t, overflow_);
                t.claimed = true;
            }
            continue;
        }
        const bool undec = t.text == UndecText;
        // A single character is a qualifier letter and replaces one set before. Any other word
        // except the era makes the date "about", but only if no qualifier is set yet.
        if (lengthOf(t) == 1 && !undec) {
            half.qualifier = t.text.front();
        } else if (t.text != BCText && half.qualifier.isNull()) {
            half.qualifier = QLatin1Char('C');
        }
        // The end half stops at its first token that is no number. The start half stops there only
        // while it has neither day nor month and the token is not an undecided word; otherwise it
        // reads on to the left.
        if (!startHalf || (half.day == 0 && half.month == 0 && !undec))
            return;
    }
}

void Reader::moveMonthWordsTakenForYears()
{
    const int wordTop = 50 + monthLimit_;
    // "12 1850 MAR": the month word after the year was taken for the end year.
    if (end_.month == 0 && start_.day == 0 && end_.day == 0 && start_.month >= 1 &&
        start_.month <= dayLimit_ && start_.year != 0 && end_.year > 50 && end_.year <= wordTop) {
        // For "12 1850 MAR" the start holds month 12 and year 1850 and the end holds year 53. This
        // makes it day 12, month 53, year 1850, and the N below marks the end as absent.
        start_.day = start_.month;
        start_.month = int(end_.year);
        end_.year = 0;
        end_.qualifier = QLatin1Char('N');
        oddText_ = true;
    }
    // "12 MAR": the month word was taken for the year.
    for (Half* half : {&start_, &end_}) {
        // The bit test keeps a real year 53 apart from the word "MAR": without the word in the
        // text the number stays a year.
        if (half->year > 50 && half->year <= wordTop && half->day == 0 &&
            (monthsMet_ & (1u << (half->year - 50)))) {
            // "12 MAR" arrives as month 12 and year 53 and leaves as day 12 and month 53 without a
            // year.
            half->day = half->month;
            half->month = int(half->year);
            half->year = 0;
            movedMonth_ = true;
        }
    }
}

void Reader::recoverYearAfterMovedMonth()
{
    // Applies when both year places held month words, as in "12 MAR TO 15 APR" with a further word
    // before the 1850. The marked number behind the second one then gives its year to both halves.
    if (start_.year != 0 || end_.year != 0 || !movedMonth_ || secondYearPosition_ < 0 ||
        secondYearPosition_ >= int(tokens_.size()) - 1)
        return;
    for (int i = secondYearPosition_ + 1; i < int(tokens_.size()); ++i) {
        Token& t = tokens_[i];
        if (!t.marked)
            continue;
        start_.year = yearOf(t, overflow_);
        t.claimed = true;
        if (end_.day != 0 || end_.month != 0)
            end_.year = start_.year;
        // The month has a year again, so finishCode need not refuse it in other calendars; the
        // doubt is carried on by leftoverNumber_.
        movedMonth_ = false;
        leftoverNumber_ = true;
        return;
    }
}

void Reader::applyOrderRule(Half& half)
{
    if (half.day <= 0 || half.month <= 0)
        return;
    switch (ApplyDayMonthOrder(half.day, half.month, dayLimit_, monthLimit_)) {
    case DayMonthFinding::DayFirst:
        // A month written as a word says nothing about the order of two numbers, so it is not
        // counted.
        if (half.monthWord == 0)
            ++pendingDayFirst_;
        break;
    case DayMonthFinding::MonthFirst:
        ++pendingMonthFirst_;
        break;
    case DayMonthFinding::Ambiguous:
        break;
    }
}

Reader::Outcome Reader::checkLeftoverNumbers()
{
    for (int i = 0; i < int(tokens_.size()); ++i) {
        const Token& t = tokens_[i];
        if (t.claimed || !isNumber(t))
            continue;
        // The mark is part of the value: a marked "12" counts 999912 and rejects the pass, while a
        // marked "5" counts 99995 and only raises doubt.
        if (wholeValue(t, 999900) > 999900)
            return Outcome::NextPass;
        leftoverNumber_ = true;
        // A stray number makes an exact date "about": the end if there is one, otherwise the
        // start.
        if (i > start_.position) {
            if (end_.qualifier == QLatin1Char('E'))
                end_.qualifier = QLatin1Char('C');
            else if (end_.qualifier == QLatin1Char('N'))
                start_.qualifier = QLatin1Char('C');
        } else if (start_.qualifier == QLatin1Char('E')) {
            start_.qualifier = QLatin1Char('C');
        }
    }
    return Outcome::Code;
}

Reader::Outcome Reader::interpret()
{
    scanYearsFirst();
    foldFullDualYear();
    // Runs after the folding, because only then does the BC of "50/49 BC" style entries stand
    // directly behind the year that was kept.
    for (Half* half : {&start_, &end_}) {
        const int p = half->position;
        if (p >= 0 && p + 1 < int(tokens_.size()) && is(tokens_[p + 1], BCText))
            half->bc = true;
    }
    scanYearsSecond();
    // The numbers are read into their fields up to here and below: one too large for its field
    // fails the reading before anything else comes of it.
    if (overflow_)
        return Outcome::Fail;
    if (start_.position >= 0 && end_.position >= 0) {
        // An undecided word between two years means they are not clearly one range, so the other
        // separator gets its try.
        for (int i = start_.position; i <= end_.position; ++i)
            if (tokens_[i].text == UndecText)
                return Outcome::NextPass;
    }
    // The end half stops short of the start year, so no number is read into both halves.
    if (end_.position >= 0)
        readHalfBackwards(end_, end_.position - 1, start_.position, false);
    if (start_.position >= 0)
        readHalfBackwards(start_, start_.position - 1, -1, true);
    // "MAR 12 1850" read backwards gives month 12 and day 53. A value above 49 in the day is a
    // month word, so the two change places.
    for (Half* half : {&start_, &end_})
        if (half->day > 49)
            std::swap(half->day, half->month);
    // Must come before the month words are moved: "12 MAR" still holds 53 as its year here and
    // gets E. Afterwards it would get N and be rejected below.
    for (Half* half : {&start_, &end_})
        if (half->qualifier.isNull())
            half->qualifier = QLatin1Char(half->year != 0 ? 'E' : 'N');
    moveMonthWordsTakenForYears();
    recoverYearAfterMovedMonth();
    if (overflow_)
        return Outcome::Fail;
    if (start_.year > 9999 || end_.year > 9999)
        return Outcome::Fail;
    for (Half* half : {&start_, &end_}) {
        // Cuts the values to the widths of the code, so that a dual year of 1701 keeps 1. Month 53
        // then becomes 3 with monthWord 50.
        half->day %= 100;
        half->month %= 100;
        half->dualYear %= 100;
        half->year %= 10000;
        if (half->month >= 50 && half->month <= 50 + monthLimit_) {
            half->month -= 50;
            half->monthWord = 50;
        }
    }
    if (start_.qualifier == QLatin1Char('U') && !end_.empty())
        start_.qualifier = QLatin1Char('B');
    if (start_.year > 0 && end_.year > 0 && qAbs(start_.year - end_.year) > 200)
        return Outcome::NextPass;
    applyOrderRule(start_);
    applyOrderRule(end_);
    // A lower-case letter is how the code carries the era, "e" for an exact date BC. The
    // comparisons with capitals further down therefore do not match such a half.
    for (Half* half : {&start_, &end_})
        if (half->bc)
            half->qualifier = half->qualifier.toLower();
    // N means that the text gave neither a year nor a qualifier for the start.
    if (start_.qualifier == QLatin1Char('N'))
        return Outcome::NextPass;
    if (checkLeftoverNumbers() == Outcome::NextPass)
        return Outcome::NextPass;
    if (start_.year != 0 && end_.year != 0) {
        // Years BC count down, so 50 BC to 40 BC is in order and 40 BC to 50 BC is not. Ranges
        // across the eras are not compared.
        if ((start_.year < end_.year && start_.bc && end_.bc) ||
            (start_.year > end_.year && !start_.bc && !end_.bc))
            return Outcome::NextPass;
    }
    if ((start_.month != 0 && start_.year == 0) || (end_.month != 0 && end_.year == 0)) {
        // "JAN TO MAR 1850" leaves January without a year, which it takes from the end. The only
        // other date allowed without a year is a single day and month such as "12 MAR".
        if (start_.day == 0 && end_.day == 0 && start_.month != 0 && end_.month != 0 &&
            end_.year != 0 && start_.year == 0) {
            start_.year = end_.year; // "JAN TO MAR 1850"
            oddText_ = true;
        } else if (!(start_.day != 0 && start_.month != 0 && start_.year == 0 && end_.empty())) {
            return Outcome::Fail;
        }
    }
    // Checked after the order rule has been applied to day and month.
    for (const Half* half : {&start_, &end_})
        if (half->month > monthLimit_ || half->day > dayLimit_)
            return Outcome::Fail;

    if (ctx_.options.convertQuarterDates && start_.qualifier == QLatin1Char('A') &&
        end_.qualifier == QLatin1Char('B') && start_.day == 0 && end_.day == 0 &&
        start_.year == end_.year) {
        const QString quarter = QuarterRangeCode(start_.month, end_.month, int(start_.year));
        if (!quarter.isEmpty()) {
            commitEvidence();
            code_ = quarter;
            return Outcome::Code;
        }
    }
    return finishCode();
}

// The code of the settled halves, with the notices the reading calls for.
Reader::Outcome Reader::finishCode()
{
    QString code = assemble();
    // A month left without a year is accepted in the Gregorian calendar only.
    if (calendar_ != Gregorian && movedMonth_)
        return Outcome::Fail;
    writeDoubtNotices(code);
    writeFutureYearNotices();
    if (code.startsWith(QLatin1Char('K')) || code.startsWith(QLatin1Char('k'))) {
        const bool lower = code.front().isLower();
        if (wft_)
            code[0] = QLatin1Char(lower ? 'w' : 'W');
        else if (interpreted_)
            code[0] = QLatin1Char(lower ? 'i' : 'I');
    }
    commitEvidence();
    code_ = std::move(code);
    return Outcome::Code;
}

QString Reader::assemble() const
{
    char16_t code[DateCode::Length];
    char16_t* out = code;
    // Fills the field from the right, which keeps leading zeros: 3 in width 2 is written as "03".
    auto digits = [&out](qint64 value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[i] = char16_t(u'0' + value % 10);
            value /= 10;
        }
        out += width;
    };
    // Writes 11 characters for each half, 22 in all, which DateCode::Length must allow for. "12
    // MAR 1850" gives E 12 53 1850 00 and, for the absent end, N followed by ten zeros.
    for (const Half* h : {&start_, &end_}) {
        *out++ = h->qualifier.unicode();
        digits(h->day, 2);
        digits(h->monthWord + h->month, 2);
        digits(h->year, 4);
        digits(h->dualYear, 2);
    }
    return QString(reinterpret_cast<const QChar*>(code), DateCode::Length);
}

void Reader::writeDoubtNotices(const QString& code)
{
    if (quiet() || !(oddText_ || movedMonth_ || leftoverNumber_))
        return;
    const QString& colonSpace = ctx_.colonSpace;
    notices_ << headLine() << indent() + tr("GEDCOM data") + colonSpace + quoted(cleaned_)
             << indent() + tr("Interpreted as") + colonSpace +
                    quoted(ctx_.services.datePhrase(DateCode(code)));
}

void Reader::writeFutureYearNotices()
{
    if (quiet() || calendar_ != Gregorian)
        return;
    for (const Half* half : {&start_, &end_}) {
        // An absent half has year 0 and never counts as future; the current year itself does not
        // either.
        if (half->bc || half->year <= ctx_.currentYear)
            continue;
        notices_ << headLine()
                 << indent() + tr("Date specifies the year") + QLatin1Char(' ') +
                        quoted(QString::number(half->year)) + QLatin1Char(' ') +
                        tr("which is in the future.");
    }
}

// Only the pass whose code is returned leaves evidence of day/month order: a pass that is
// rejected later must not tip the order of every ambiguous date of the file.
void Reader::commitEvidence()
{
    if (quiet() || (pendingDayFirst_ == 0 && pendingMonthFirst_ == 0))
        return;
    const DateOrderEntry entry{ownerKind_, ownerIndex_, cleaned_};
    // A range can count twice, once for each half, and then enters the same entry twice.
    for (int i = 0; i < pendingDayFirst_; ++i)
        ctx_.evidence.AddDMstack(entry);
    for (int i = 0; i < pendingMonthFirst_; ++i)
        ctx_.evidence.AddMDstack(entry);
}

NormDateResult Reader::failure()
{
    if (calendar_ == Gregorian) {
        if (cleaned_.contains(QLatin1Char('@'))) {
            // An empty code without notices, unlike parseFail, tells the caller that the text
            // belongs to another calendar.
            for (const QStringView escape : CalendarEscapes)
                if (cleaned_.contains(escape))
                    return {DateCode(), {}};
        }
    }
    if (!quiet()) {
        const QString& colonSpace = ctx_.colonSpace;
        notices_ << headLine();
        // A text wholly in parentheses is a phrase and is reported without them.
        if (cleaned_.startsWith(QLatin1Char('(')) && cleaned_.endsWith(QLatin1Char(')'))) {
            notices_ << indent() + tr("Detected date as phrase - ") + quoted(cleaned_)
                     << indent() + tr("It will be reported as") + colonSpace +
                            quoted(cleaned_.mid(1, cleaned_.size() - 2)) + QLatin1Char('.');
        } else {
            notices_ << indent() + tr("Could not reliably interpret date") +
                            QStringLiteral(" - \"") + cleaned_ + QLatin1Char('"')
                     << indent() + tr("It will be reported as") + colonSpace + quoted(cleaned_) +
                            QLatin1Char('.');
        }
    }
    return {DateCode::parseFail(), std::move(notices_)};
}

} // namespace

NormDateResult NormDate(int calendar, const QString& ownerKind, int ownerIndex,
                        const QString& dateText, NormDateContext& context)
{
    Reader reader(calendar, ownerKind, ownerIndex, dateText, context);
    return reader.run(true);
}

NormDateResult NormDateByPasses(int calendar, const QString& ownerKind, int ownerIndex,
                                const QString& dateText, NormDateContext& context)
{
    // Leaves out only the direct reading of the common forms; the entry steps and the quarter
    // dates still come first.
    Reader reader(calendar, ownerKind, ownerIndex, dateText, context);
    return reader.run(false);
}

} // namespace rw
