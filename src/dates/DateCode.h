// DateCode: the fixed-width text in which the report engine keeps every date.
//
// A code is 22 ASCII letters and digits, two halves of 11: the start half (a single date, or the
// first date of a range or period) and the end half. Each half reads
//     Q DD MM YYYY YY
// the qualifier letter (lower case when that half's year is B.C.), the day ("00" none), the month
// ("01"-"13" written as a number, "51"-"63" written as a word, "00" none), the year ("0000" none)
// and the last two digits of the second year of a dual year ("00" none).
//
// Besides real codes the same field may hold "N0000000000N0000000000" (empty or unknown date),
// "PARSEFAIL" (unreadable) or the empty text (no code; the date goes the alternate-calendar way).
// A quarter of a year is "C00" + middle month + year + "00" with the end half "Q0000000000".
#pragma once

#include <QString>
#include <QStringView>

namespace rw {

enum class DateHalf { Start = 0, End = 1 };

// The fields of one half as numbers. monthField is the raw two digits (month + 50 for a word).
struct DateHalfFields {
    QChar qualifier = QLatin1Char('N');
    int day = 0;
    int monthField = 0;
    int year = 0;
    int dualYear = 0;

    int month() const { return monthField > 50 ? monthField - 50 : monthField; }
    bool monthAsWord() const { return monthField > 50; }
    bool isBC() const { return qualifier.isLower(); }
    bool hasDate() const { return day != 0 || monthField != 0 || year != 0; }
};

// The year a dated day of a dual year lies in, counted from 1 January: "11 FEB 1731/32" is in
// 1732, the year before the slash having begun on 25 March ("1731/2" says the same with one
// digit). Digits after the slash that are not those of the next year name no dual year a day can
// lie in: the year stays.
inline int YearAfterSlash(int year, int dualDigits)
{
    const int next = year + 1;
    const bool follows = dualDigits == next % 100 || (dualDigits < 10 && dualDigits == next % 10);
    return dualDigits != 0 && follows ? next : year;
}

class DateCode {
public:
    static constexpr int Length = 22;
    static constexpr int HalfLength = 11;

    DateCode() = default; // the empty text: no code
    explicit DateCode(QString text) : text_(std::move(text)) {}

    static DateCode unknown() { return DateCode(QStringLiteral("N0000000000N0000000000")); }
    static DateCode parseFail() { return DateCode(QStringLiteral("PARSEFAIL")); }
    // The 11 characters of one half.
    static QString halfText(const DateHalfFields& half);
    static void appendHalf(QString& out, const DateHalfFields& half);

    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }
    bool isParseFail() const { return text_ == QLatin1String("PARSEFAIL"); }
    bool isUnknown() const { return text_ == QLatin1String("N0000000000N0000000000"); }
    // 22 characters, all ASCII letters or digits.
    bool isWellFormed() const;
    // The end half's letter is "Q": the start half is a quarter of a year.
    bool isQuarter() const { return text_.size() >= 12 && text_.at(11) == QLatin1Char('Q'); }

    // Field readers by position; safe on any text (a missing or non-digit field reads 0, a
    // missing qualifier reads as a null QChar).
    QChar qualifier(DateHalf half) const;
    bool isBC(DateHalf half) const { return qualifier(half).isLower(); }
    int day(DateHalf half) const { return number(half, 1, 2); }
    int monthField(DateHalf half) const { return number(half, 3, 2); }
    bool monthAsWord(DateHalf half) const { return monthField(half) > 50; }
    int year(DateHalf half) const { return number(half, 5, 4); }
    int dualYear(DateHalf half) const { return number(half, 9, 2); }
    DateHalfFields fields(DateHalf half) const;

    friend bool operator==(const DateCode& a, const DateCode& b) { return a.text_ == b.text_; }

private:
    int number(DateHalf half, int offset, int width) const;

    QString text_;
};

} // namespace rw
