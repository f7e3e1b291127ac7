// Character classes of date texts (letters, date punctuation) and the removal of bracketed
// comments from a date.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <memory>

namespace rw {

// A view of a string literal whose length is known when compiling, for constant tables.
template <std::size_t N> constexpr QStringView textLiteral(const char16_t (&text)[N])
{
    return QStringView(text, qsizetype(N - 1));
}

// The letter test of the date readers: a character is a letter when, upper-cased, it sorts
// strictly between "A" and "Z" under the collation of the locale, or is one of "AÁÀÂÃÄÅZ".
// Answers are worked out once per character and kept, so the test is cheap in loops.
class LetterTest {
public:
    // The system locale's collation; the C/POSIX locale, which only compares code points, is
    // taken as English (US) so that accented Latin letters stay letters.
    LetterTest();
    explicit LetterTest(const QLocale& collationLocale);
    ~LetterTest();
    LetterTest(const LetterTest&) = delete;
    LetterTest& operator=(const LetterTest&) = delete;

    bool IsAlpha(QChar c) const
    {
        const char16_t u = c.unicode();
        if (u < 0x80)
            return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        return isAlphaBeyondAscii(c);
    }
    // The test of a text of one character; an empty text is no letter.
    bool IsAlpha(const QString& text) const { return !text.isEmpty() && IsAlpha(text.at(0)); }

private:
    bool isAlphaBeyondAscii(QChar c) const;
    bool compute(QChar c) const;

    struct Collation;
    std::unique_ptr<Collation> collation_;
    mutable std::unique_ptr<signed char[]> known_; // 0 not yet known, 1 letter, -1 not a letter
};

// Upper- and lower-casing one UTF-16 unit at a time, so the length is kept and positions found
// in the cased copy hold in the original ("ß" stays "ß").
QString upperKeepLength(QStringView text);
QString lowerKeepLength(QStringView text);

// The text without the blanks (spaces only) at its ends.
QStringView trimBlanks(QStringView text);

// The program-wide test of a plain whole number: an optional minus sign and digits without a
// leading zero within the 32-bit range, or one or more "0" followed by digits whose value is at
// most 32767 (a text of zeros alone included). Blanks, "+", "-0...", separators, decimal points
// and exponents make it no whole number, and so does the empty text.
bool IsInteger(QStringView text);

// Date punctuation: "/", "-", "\", ".", "," and the report language's colon and semicolon
// separators (which are two characters long in the French languages, so never match a single
// character there).
inline bool IsPunc(QChar c, const QString& colonSeparator, const QString& semicolonSeparator)
{
    switch (c.unicode()) {
    case '/':
    case '-':
    case '\\':
    case '.':
    case ',':
        return true;
    default:
        break;
    }
    return (colonSeparator.size() == 1 && colonSeparator.front() == c) ||
           (semicolonSeparator.size() == 1 && semicolonSeparator.front() == c);
}

// The date text without its bracketed parts, trimmed: for each pair of (), [], {}, <> in turn the
// span from the first opening to the last closing sign goes, repeated until nothing more is cut.
// With keepWhollyParenthetic, a text that would come out empty is returned trimmed instead.
QString StripParenthetics(const QString& text, bool keepWhollyParenthetic);

} // namespace rw
