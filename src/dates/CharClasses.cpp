/*
 * Classifies and cleans date text one UTF-16 unit at a time. LetterTest answers for ASCII inline
 * in its header and sends the rest here, where compute asks the collator once and the table keeps
 * the answer. The casing helpers hold the length fixed so that positions carry over.
 * StripParenthetics finishes through trimBlanks, while IsInteger stands on its own and reads ASCII
 * digits by hand.
 */
#include "dates/CharClasses.h"

#include <QCollator>

namespace rw {

struct LetterTest::Collation {
    explicit Collation(const QLocale& locale) : collator(locale) {}
    QCollator collator;
};

namespace {

QLocale effectiveLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

constexpr char16_t ListedLetters[] = u"A\u00C1\u00C0\u00C2\u00C3\u00C4\u00C5Z";

} // namespace

LetterTest::LetterTest() : LetterTest(QLocale::system()) {}

// make_unique zeroes the table, and 0 means not yet known; 0x10000 entries give every UTF-16 unit
// its own slot.
LetterTest::LetterTest(const QLocale& collationLocale)
    : collation_(std::make_unique<Collation>(effectiveLocale(collationLocale))),
      known_(std::make_unique<signed char[]>(0x10000))
{
}

// Defaulted here, where Collation is complete, because unique_ptr cannot delete a type that the
// header only declares.
LetterTest::~LetterTest() = default;

bool LetterTest::isAlphaBeyondAscii(QChar c) const
{
    signed char& known = known_[c.unicode()];
    if (known == 0)
        known = compute(c) ? 1 : -1;
    return known > 0;
}

bool LetterTest::compute(QChar c) const
{
    // Half of a surrogate pair is no character to sort, so it is never a letter.
    if (c.isSurrogate())
        return false;
    const QChar upper = c.toUpper();
    const QString text(upper);
    const QCollator& collator = collation_->collator;
    if (collator.compare(text, QStringLiteral("A")) > 0 &&
        collator.compare(text, QStringLiteral("Z")) < 0)
        return true;
    return QStringView(ListedLetters).contains(upper);
}

QString upperKeepLength(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            to[i] = QChar(c >= 'a' && c <= 'z' ? char16_t(c - 32) : c);
        else
            to[i] = text[i].toUpper();
    }
    return out;
}

QString lowerKeepLength(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = text[i].toLower();
    return out;
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    // The result points into the caller's text and must not outlive it.
    return text.sliced(begin, end - begin);
}

bool IsInteger(QStringView text)
{
    if (text.isEmpty())
        return false;
    const bool negative = text.front() == QLatin1Char('-');
    const QStringView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    qsizetype first = 0;
    if (digits.front() == QLatin1Char('0')) {
        // Leading zeros: what follows them must fit 16 bits; "-0..." is never whole.
        if (negative)
            return false;
        // "00032767" leaves five digits and passes, "032768" fails on its value, and "000" leaves
        // none and counts as 0.
        while (first < digits.size() && digits[first] == QLatin1Char('0'))
            ++first;
        if (digits.size() - first > 5)
            return false;
    } else if (digits.size() > 10) {
        return false;
    }
    // At most ten digits arrive here, so the sum cannot overflow 64 bits; "2147483648" passes only
    // with a minus sign.
    qint64 value = 0;
    for (qsizetype k = first; k < digits.size(); ++k)
        value = value * 10 + (digits[k].unicode() - '0');
    if (first > 0)
        return value <= 32767;
    return negative ? value <= 2147483648LL : value <= 2147483647LL;
}

QString StripParenthetics(const QString& text, bool keepWhollyParenthetic)
{
    static constexpr char16_t Pairs[4][2] = {{'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}};
    QString rest = text;
    bool cut = true;
    while (cut) {
        cut = false;
        for (const auto& pair : Pairs) {
            const qsizetype open = rest.indexOf(QChar(pair[0]));
            const qsizetype close = rest.lastIndexOf(QChar(pair[1]));
            // The widest span goes: "5 MAY (a) 1800 (b)" loses the year too and leaves "5 MAY".
            // When the last closing sign stands before the first opening one, nothing is cut.
            if (open >= 0 && close > open) {
                rest.remove(open, close - open + 1);
                cut = true;
            }
        }
    }
    const QStringView trimmed = trimBlanks(rest);
    if (keepWhollyParenthetic && trimmed.isEmpty())
        return trimBlanks(text).toString();
    return trimmed.toString();
}

} // namespace rw
