// Small text routines used throughout both programs, and the two comparisons every sorted list
// rests on. Positions count UTF-16 code units from 1; every comparison of characters here is
// exact (case counts) apart from the two comparisons of TextOrder.
#pragma once

#include "platform/NaturalOrder.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <iterator>
#include <optional>

class QRegularExpression;
class QRegularExpressionMatch;

namespace rw {

// Length characters of text from start, fewer when the text ends first; the empty text for a
// start outside the text or a length below 1.
QString SubStr(const QString& text, qint64 start, qint64 length);

// text without the blanks (spaces only) at either end; tabs and control characters stay.
QStringView TrimBlanks(QStringView text);

// The part of text before its first NUL character (all of it when there is none).
QString StripNulls(const QString& text);

// Roman numeral of the decimal digits of number ("1994" gives "MCMXCIV", "0" the empty text);
// a character that is no digit counts as 0, positions beyond the thousands have no letters.
QString ConvertToRoman(const QString& number, bool upperCase);
QString ConvertToRoman(qint64 number, bool upperCase);

// Every occurrence of what in text, found left to right without overlap, replaced by with: the
// result of QString::replace with case counting, at a fraction of its cost on the short texts
// of a sentence (no search tables are built, and a text without what is left untouched, shared
// and unallocated). An empty what is handed to QString::replace.
void ReplaceEvery(QString& text, QStringView what, QStringView with);
// The text with every match of pattern replaced by what with makes of it, in one pass.
QString ReplaceMatches(const QString& text, const QRegularExpression& pattern,
                       const std::function<QString(const QRegularExpressionMatch&)>& with);
// Every what that stands as a word of its own replaced by with: the "Sisar" of "Sisarus" and
// the "Wuj" of "Wujek" stay. The search goes on after each replacement.
void ReplaceWholeWords(QString& text, QStringView what, QStringView with);

// ReplaceEvery with the empty text: every occurrence removed.
inline void RemoveEvery(QString& text, QStringView what)
{
    ReplaceEvery(text, what, {});
}
// The position of the first what in text at or after from, or -1: exact, and counted from 0
// as QString::indexOf counts, unlike the positions above.
qsizetype FindText(QStringView text, QStringView what, qsizetype from = 0);
// text holds what (FindText found it).
inline bool ContainsText(QStringView text, QStringView what)
{
    return FindText(text, what) >= 0;
}

// A copy of text in storage of its own (an empty text as it is). Copies of one text count their
// holders in it, so threads that copy the same texts side by side contend for that count; a
// thread that works from copies of its own does not.
inline QString UnsharedCopy(const QString& text)
{
    return text.isEmpty() ? text : QString(text.constData(), text.size());
}

// The value of a text of decimal digits alone (at most maxDigits of them), read directly;
// nothing for any other text, which the caller reads as it would otherwise.
std::optional<qint64> PlainDigitsValue(QStringView text, qsizetype maxDigits);

// The decimal digits of a number as QString::number writes them ("-42"), held in place: a
// part of a text being put together, without a text of its own.
class DecimalText {
public:
    explicit DecimalText(qint64 number);
    QStringView view() const { return QStringView(digits_ + begin_, std::size(digits_) - begin_); }
    operator QStringView() const { return view(); }

private:
    char16_t digits_[20];
    qsizetype begin_ = 0;
};

// The two orders of the programs' sorted lists, for one locale (the system's by default).
class TextOrder {
public:
    explicit TextOrder(const QString& localeName = {});

    // Locale order of the whole texts: hyphens and apostrophes count as symbols, case decides
    // last. -1 when a sorts first, 0 when equal, 1 when b sorts first.
    int CompStr(QStringView a, QStringView b) const { return collator_.compare(a, b); }
    // Bytes that order as CompStr orders the texts (for sorting long lists).
    QByteArray SortKey(QStringView text) const { return collator_.sortKey(text); }
    // Natural order, as a file manager lists names: "file9" before "file10".
    int StrCmpLogical(QStringView a, QStringView b) const { return natural_.compare(a, b); }

private:
    Collator collator_;
    NaturalOrder natural_;
};

} // namespace rw
