#include "output/docx/LetterWidths.h"

#include <QFontMetricsF>
#include <QString>

#include <cmath>
#include <limits>

namespace rw {

namespace {

// The table holds printable ASCII and the letters of Latin-1 (from U+00C0); the signs and spaces
// between them (no-break and soft hyphens among them) are left to shaping.
constexpr int AsciiLetters = 0x7F - 0x20;
constexpr int Letters = AsciiLetters + 0x100 - 0xC0;
constexpr qint32 Unknown = std::numeric_limits<qint32>::min();
constexpr qint32 Unusable = Unknown + 1;
// The mark the charts put between a name and its number so that the number reads left to right
// in any script: shaping gives it no width and reaches across it, as if it were not there.
constexpr char16_t LeftToRightMark = 0x200E;

int LetterIndex(char16_t code)
{
    if (code >= 0x20 && code < 0x7F)
        return code - 0x20;
    if (code >= 0xC0 && code < 0x100)
        return AsciiLetters + code - 0xC0;
    return -1;
}

char16_t LetterCode(int letter)
{
    return char16_t(letter < AsciiLetters ? letter + 0x20 : letter - AsciiLetters + 0xC0);
}

// Qt's advances are in 64ths of a pixel; one that is not is no advance of this kind.
qint32 InSixtyFourths(qreal advance)
{
    const qreal scaled = advance * 64;
    if (!(std::abs(scaled) < qreal(1 << 24)) || scaled != std::round(scaled))
        return Unusable;
    return qint32(scaled);
}

} // namespace

LetterWidths::LetterWidths(const QFontMetricsF& metrics)
    : advance_(Letters), pair_(size_t(Letters) * Letters)
{
    for (std::atomic<qint32>& slot : advance_)
        slot.store(Unknown, std::memory_order_relaxed);
    for (std::atomic<qint32>& slot : pair_)
        slot.store(Unknown, std::memory_order_relaxed);
    usable_ = true;
    // Longer rows, as reports hold them, must add up from their letters and pairs: shaping that
    // reaches further than a pair (a ligature, a contextual form) would show here.
    const QStringView rows[] = {u"0123456789",
                                u"9876543210",
                                u"11111111111",
                                u"20202020202020",
                                u"1883-1951",
                                u"93. ",
                                u"(83)... ",
                                u"...95",
                                u"141...",
                                u"9999. ",
                                u"(1850-1920)",
                                u"1-2-3 4.5",
                                u") (  ) ((..",
                                u"---...   ",
                                u"7.7.7.7-",
                                u"The quick brown fox jumps over",
                                u"THE LAZY DOG",
                                u"office affluent ffi ffl fft",
                                u"Waverley AVATAR Tyrone Yvonne",
                                u"12. Jean-Fran\u00E7ois M\u00FCller and Zo\u00EB Ch\u00E2telain",
                                u"\u00C5ngstr\u00F6m \u00D8sterg\u00E5rd \u00C9lo\u00EFse",
                                u"L'Anse aux Meadows, P.E.I.",
                                u"Fitzgerald, Fjord, ffjord",
                                u"www. -- ... ,,, ;:!? \"quoted\" [1] {2} <3> @#$%&*_+=/\\|~^`"};
    for (const QStringView row : rows)
        if (!addsUp(row, metrics)) {
            leaveToShaping(row, metrics);
            if (!addsUp(row, metrics)) {
                usable_ = false;
                return;
            }
        }
    // A chart's line, its mark between pairs that kern and letters that may join: where the
    // face's shaping does not pass over the mark, texts holding it are shaped.
    marksPassed_ = true;
    for (const QStringView row :
         {QStringView(u"\u200E"), QStringView(u"Lee[\u200E3556]    "),
          QStringView(u"A\u200EV T\u200Ey W\u200E\u200Ea f\u200Ei ff\u200El")})
        marksPassed_ = marksPassed_ && addsUp(row, metrics);
}

// Where a row's letters do not add up, or hold a letter left to shaping, the sum is not used.
bool LetterWidths::addsUp(QStringView row, const QFontMetricsF& metrics)
{
    const std::optional<qreal> added = sum(row, metrics);
    return !added || metrics.horizontalAdvance(row.toString()) == *added;
}

// A face's ligatures of three letters ("ffi") are no sum of pairs: the letters of every three in
// the row that do not add up are left to shaping wherever they stand.
void LetterWidths::leaveToShaping(QStringView row, const QFontMetricsF& metrics)
{
    for (qsizetype at = 0; at + 3 <= row.size(); ++at)
        if (!addsUp(row.mid(at, 3), metrics))
            for (const QChar c : row.mid(at, 3))
                advance_[size_t(LetterIndex(c.unicode()))].store(Unusable,
                                                                 std::memory_order_relaxed);
}

std::optional<qreal> LetterWidths::of(QStringView text, const QFontMetricsF& metrics)
{
    if (!usable_)
        return std::nullopt;
    return sum(text, metrics);
}

std::optional<qreal> LetterWidths::sum(QStringView text, const QFontMetricsF& metrics)
{
    qint64 units = 0;
    int before = -1;
    qint32 beforeAdvance = 0;
    for (const QChar c : text) {
        if (c.unicode() == LeftToRightMark) {
            if (!marksPassed_)
                return std::nullopt;
            continue;
        }
        const int k = LetterIndex(c.unicode());
        if (k < 0)
            return std::nullopt;
        qint32 own = advance_[size_t(k)].load(std::memory_order_relaxed);
        if (own == Unknown)
            own = measureAdvance(k, metrics);
        if (own == Unusable)
            return std::nullopt;
        if (before >= 0) {
            qint32 kerning =
                pair_[size_t(before) * Letters + size_t(k)].load(std::memory_order_relaxed);
            if (kerning == Unknown)
                kerning = measurePair(before, beforeAdvance, k, own, metrics);
            if (kerning == Unusable)
                return std::nullopt;
            units += kerning;
        }
        units += own;
        before = k;
        beforeAdvance = own;
    }
    return qreal(units) / 64;
}

// A slot is only ever filled with Qt's answer for it, so a thread that finds it empty may fill
// it while another does.
qint32 LetterWidths::measureAdvance(int letter, const QFontMetricsF& metrics)
{
    const qint32 own =
        InSixtyFourths(metrics.horizontalAdvance(QString(QChar(LetterCode(letter)))));
    advance_[size_t(letter)].store(own, std::memory_order_relaxed);
    return own;
}

qint32 LetterWidths::measurePair(int before, qint32 beforeAdvance, int letter, qint32 letterAdvance,
                                 const QFontMetricsF& metrics)
{
    const char16_t both[] = {LetterCode(before), LetterCode(letter)};
    const qint32 together =
        InSixtyFourths(metrics.horizontalAdvance(QStringView(both, 2).toString()));
    const qint32 kerning =
        together == Unusable ? Unusable : together - beforeAdvance - letterAdvance;
    pair_[size_t(before) * Letters + size_t(letter)].store(kerning, std::memory_order_relaxed);
    return kerning;
}

LetterWidths& LetterTables::of(const QString& name, bool bold, bool italic,
                               const QFontMetricsF& metrics)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Face& face : faces_)
        if (face.bold == bold && face.italic == italic && face.name == name)
            return *face.letters;
    faces_.push_back(Face{name, bold, italic, std::make_unique<LetterWidths>(metrics)});
    return *faces_.back().letters;
}

} // namespace rw
