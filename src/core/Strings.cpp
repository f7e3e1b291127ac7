#include "core/Strings.h"

#include "core/FieldSeparators.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rw {

namespace {

// The first c in [at, end), or end. Inline and eight characters a step: the texts searched are
// a sentence's few hundred characters, often searched for a character that comes every few
// words, where a library call for each occurrence costs more than the scan.
const char16_t* FindChar(const char16_t* at, const char16_t* end, char16_t c)
{
#if defined(__SSE2__)
    const __m128i key = _mm_set1_epi16(short(c));
    for (; end - at >= 8; at += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, key)));
        if (mask != 0)
            return at + std::countr_zero(mask) / 2;
    }
#endif
    for (; at < end; ++at)
        if (*at == c)
            return at;
    return end;
}

// The first place p in [at, limit) where c0 stands followed by c1, or limit; p[1] is read, so
// limit must lie before the end of the text.
const char16_t* FindPair(const char16_t* at, const char16_t* limit, char16_t c0, char16_t c1)
{
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi16(short(c0));
    const __m128i second = _mm_set1_epi16(short(c1));
    for (; limit - at >= 8; at += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const __m128i both =
            _mm_and_si128(_mm_cmpeq_epi16(here, first), _mm_cmpeq_epi16(next, second));
        const unsigned mask = unsigned(_mm_movemask_epi8(both));
        if (mask != 0)
            return at + std::countr_zero(mask) / 2;
    }
#endif
    for (; at < limit; ++at)
        if (at[0] == c0 && at[1] == c1)
            return at;
    return limit;
}

} // namespace

QString SubStr(const QString& text, qint64 start, qint64 length)
{
    if (start < 1 || start > text.size() || length < 1)
        return {};
    return text.mid(start - 1, std::min<qint64>(length, text.size() - start + 1));
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

QString StripNulls(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString ConvertToRoman(const QString& number, bool upperCase)
{
    constexpr char ones[] = "IXCM";
    constexpr char fives[] = "VLD";
    auto letter = [](const char* letters, qsizetype count, qsizetype k) {
        return k <= count ? QString(QLatin1Char(letters[k - 1])) : QString();
    };
    QString result;
    for (qsizetype k = 1; k <= number.size(); ++k) {
        const QChar c = number.at(number.size() - k);
        const int d = c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0;
        const QString one = letter(ones, 4, k);
        const QString five = letter(fives, 3, k);
        const QString ten = letter(ones, 4, k + 1);
        QString piece;
        if (d <= 3)
            piece = one.repeated(d);
        else if (d == 4)
            piece = one + five;
        else if (d <= 8)
            piece = five + one.repeated(d - 5);
        else
            piece = one + ten;
        result.prepend(piece);
    }
    return upperCase ? result : result.toLower();
}

QString ConvertToRoman(qint64 number, bool upperCase)
{
    return ConvertToRoman(QString::number(number), upperCase);
}

TextOrder::TextOrder(const QString& localeName) : collator_(localeName), natural_(localeName) {}

qsizetype FindText(QStringView text, QStringView what, qsizetype from)
{
    if (from < 0 || from > text.size())
        return -1;
    if (what.isEmpty())
        return from;
    if (what.size() > text.size() - from)
        return -1;
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    if (what.size() == 1) {
        const char16_t* const at = FindChar(begin + from, end, what.utf16()[0]);
        return at == end ? -1 : at - begin;
    }
    // The scan looks for the first two characters of what together and compares the rest where
    // they stand: a sentence has few places where even a blank or a comma is followed by the
    // same character as in the pattern.
    const char16_t* const starts = end - what.size() + 1; // past the last place it can start
    for (const char16_t* at = begin + from; at < starts; ++at) {
        at = FindPair(at, starts, what.utf16()[0], what.utf16()[1]);
        if (at == starts)
            return -1;
        if (std::char_traits<char16_t>::compare(at + 2, what.utf16() + 2,
                                                size_t(what.size() - 2)) == 0)
            return at - begin;
    }
    return -1;
}

DecimalText::DecimalText(qint64 number)
{
    // The magnitude as unsigned: the most negative number has no positive counterpart.
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    begin_ = qsizetype(std::size(digits_));
    do {
        digits_[--begin_] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        digits_[--begin_] = u'-';
}

namespace {

bool Overlaps(QStringView view, const QString& text)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(text.utf16());
    const auto at = reinterpret_cast<std::uintptr_t>(view.utf16());
    return !view.isEmpty() && at >= begin && at < begin + std::uintptr_t(text.size()) * 2;
}

// ReplaceEvery where the text does not grow, in its own storage: every part is moved down over
// what the replacements freed, so the search ahead still reads the text as it was.
void ReplaceInPlace(QString& text, QStringView what, QStringView with, qsizetype at)
{
    char16_t* const data = reinterpret_cast<char16_t*>(text.data());
    const QStringView source(data, text.size());
    qsizetype write = at;
    do {
        std::copy(with.utf16(), with.utf16() + with.size(), data + write);
        write += with.size();
        const qsizetype from = at + what.size();
        at = FindText(source, what, from);
        const qsizetype to = at < 0 ? source.size() : at;
        std::copy(data + from, data + to, data + write);
        write += to - from;
    } while (at >= 0);
    text.truncate(write);
}

} // namespace

std::optional<qint64> PlainDigitsValue(QStringView text, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = 10 * value + (c.unicode() - u'0');
    }
    return value;
}

QString ReplaceMatches(const QString& text, const QRegularExpression& pattern,
                       const std::function<QString(const QRegularExpressionMatch&)>& with)
{
    QString out;
    qsizetype from = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += with(match);
        from = match.capturedEnd();
    }
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

void ReplaceEvery(QString& text, QStringView what, QStringView with)
{
    if (what.isEmpty()) {
        if (!with.isEmpty())
            text.replace(what.toString(), with.toString());
        return;
    }
    qsizetype at = FindText(text, what);
    if (at < 0)
        return;
    if (with.size() <= what.size() && !Overlaps(with, text) && !Overlaps(what, text)) {
        ReplaceInPlace(text, what, with, at);
        return;
    }
    // with may be a view into text: text stays as it is until the result is whole.
    const QStringView source(text);
    QString out;
    out.reserve(text.size() + qMax<qsizetype>(0, with.size() - what.size()) * 4);
    qsizetype from = 0;
    do {
        out.append(source.mid(from, at - from));
        out.append(with);
        from = at + what.size();
        at = FindText(source, what, from);
    } while (at >= 0);
    out.append(source.mid(from));
    text = std::move(out);
}

void ReplaceWholeWords(QString& text, QStringView what, QStringView with)
{
    if (what.isEmpty())
        return;
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at)) {
        const qsizetype end = at + what.size();
        if ((at > 0 && text[at - 1].isLetter()) || (end < text.size() && text[end].isLetter())) {
            at = end;
            continue;
        }
        text.replace(at, what.size(), with.constData(), with.size());
        at += with.size();
    }
}

} // namespace rw
