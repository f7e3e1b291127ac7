#include "output/docx/FigureWidths.h"

#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cmath>

namespace rw {

namespace {

constexpr char16_t FigureLetters[] = u"0123456789.-() ";

// The place of each figure among FigureLetters by its code, -1 for any other letter below 128.
constexpr std::array<qint8, 128> FigureIndex = [] {
    std::array<qint8, 128> index{};
    index.fill(-1);
    for (qint8 k = 0; FigureLetters[k] != 0; ++k)
        index[FigureLetters[k]] = k;
    return index;
}();

// Qt's advances are in 64ths of a pixel; one that is not is no advance of this kind.
bool InSixtyFourths(qreal advance, qint32& units)
{
    const qreal scaled = advance * 64;
    units = qint32(std::lround(scaled));
    return scaled == qreal(units);
}

} // namespace

FigureWidths::FigureWidths(const QFontMetricsF& metrics)
{
    usable_ = true;
    qreal advance[Letters];
    for (int a = 0; a < Letters; ++a) {
        advance[a] = metrics.horizontalAdvance(QString(QChar(FigureLetters[a])));
        usable_ = InSixtyFourths(advance[a], advance_[a]) && usable_;
    }
    QString pair(2, QChar());
    for (int a = 0; a < Letters; ++a)
        for (int b = 0; b < Letters; ++b) {
            pair[0] = QChar(FigureLetters[a]);
            pair[1] = QChar(FigureLetters[b]);
            const qreal kerning = metrics.horizontalAdvance(pair) - advance[a] - advance[b];
            usable_ = InSixtyFourths(kerning, pair_[a + 1][b]) && usable_;
        }
    // Longer rows, as reports hold them, must add up from their letters and pairs: shaping that
    // reaches further than a pair (a ligature of stops, a contextual form) would show here.
    const QStringView rows[] = {u"0123456789",  u"9876543210", u"11111111111", u"20202020202020",
                                u"1883-1951",   u"93. ",       u"(83)... ",    u"...95",
                                u"141...",      u"9999. ",     u"(1850-1920)", u"1-2-3 4.5",
                                u") (  ) ((..", u"---...   ",  u"7.7.7.7-"};
    for (const QStringView row : rows)
        if (usable_ && metrics.horizontalAdvance(row.toString()) != *sum(row))
            usable_ = false;
}

std::optional<qreal> FigureWidths::of(QStringView text) const
{
    if (!usable_)
        return std::nullopt;
    return sum(text);
}

std::optional<qreal> FigureWidths::sum(QStringView text) const
{
    qint32 units = 0;
    int before = -1;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const int k = code < FigureIndex.size() ? FigureIndex[code] : -1;
        if (k < 0)
            return std::nullopt;
        units += advance_[k] + pair_[before + 1][k];
        before = k;
    }
    return qreal(units) / 64;
}

} // namespace rw
