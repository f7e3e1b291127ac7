#include "gedcom/charset/Ansel.h"

#include "gedcom/charset/AnselTable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rw {

namespace {

// The bytes whose presence makes a value worth converting.
inline unsigned isUpperAnselByte(unsigned unit)
{
    return unsigned(unit - 0xA1u <= 0xCFu - 0xA1u) | unsigned(unit - 0xE0u <= 0xFFu - 0xE0u);
}

// True when no unit has a bit above the seven of ASCII. The units are OR-ed together in blocks
// without branches, which the compiler turns into vector instructions. GEDCOM values are short:
// what the blocks leave is read a word at a time, the last word overlapping the one before, and
// only a value shorter than a word is read unit by unit.
template <typename Unit>
[[gnu::always_inline]] inline bool isAscii(const Unit* units, qsizetype n) // once a value
{
    constexpr qsizetype Block = 32;
    qsizetype i = 0;
    for (; i + Block <= n; i += Block) {
        Unit any = 0;
        for (qsizetype k = 0; k < Block; ++k)
            any |= units[i + k];
        if (any & ~Unit(0x7F))
            return false;
    }
    constexpr qsizetype PerWord = qsizetype(sizeof(std::uint64_t) / sizeof(Unit));
    constexpr std::uint64_t NotAscii =
        sizeof(Unit) == 1 ? 0x8080808080808080ull : 0xFF80FF80FF80FF80ull;
    if (n >= PerWord) {
        auto word = [units](qsizetype at) {
            std::uint64_t w;
            std::memcpy(&w, units + at, sizeof w);
            return w;
        };
        std::uint64_t any = word(n - PerWord);
        for (; i + PerWord <= n; i += PerWord)
            any |= word(i);
        return (any & NotAscii) == 0;
    }
    Unit any = 0;
    for (; i < n; ++i)
        any |= units[i];
    return (any & ~Unit(0x7F)) == 0;
}

// One pass for the common case of plain ASCII; a value with other units is looked at again for
// the bytes that convert.
template <typename Unit> bool holdsUpperAnselBytes(const Unit* units, qsizetype n)
{
    if (isAscii(units, n))
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        if (isUpperAnselByte(units[i]))
            return true;
    }
    return false;
}

// The reading scan. Marks wait, in the order read, until their letter has been produced and then
// follow it; a mark that combines with the next byte (or the next mark and byte) into a letter of
// the letter table becomes that letter. Units above U+00FF pass as they are.
template <typename Unit> QString decodeUnits(const Unit* s, qsizetype n, const AnselTable& table)
{
    QString out(n + 1, Qt::Uninitialized); // one more than the input at most: the carrier
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    qsizetype marksFrom = -1; // first byte of the marks that wait for their letter
    auto putMarks = [&](qsizetype end) {
        for (qsizetype i = marksFrom; i < end; ++i)
            *o++ = table.charOf(s[i]);
        marksFrom = -1;
    };

    qsizetype p = 0;
    while (p < n) {
        if (marksFrom < 0) { // ASCII reads as itself: copy the run up to the next other unit
            while (p < n && s[p] < 0x80)
                *o++ = char16_t(s[p++]);
            if (p == n)
                break;
        }
        const unsigned b = s[p];
        const qsizetype at = p;
        char16_t letter = 0;
        if (b > 0xFF) {
            letter = char16_t(b);
            p += 1;
        } else {
            switch (table.kind(b)) {
            case AnselByteKind::Plain:
            case AnselByteKind::Spacing:
                letter = table.charOf(b);
                p += 1;
                break;
            case AnselByteKind::CombiningMark:
                if (p + 1 < n && (letter = table.letter(b, s[p + 1])) != 0) {
                    p += 2;
                    break;
                }
                if (p + 2 < n && table.isMark(s[p + 1]) &&
                    (letter = table.letter(b, s[p + 1], s[p + 2])) != 0) {
                    p += 3;
                    break;
                }
                [[fallthrough]];
            case AnselByteKind::Mark:
                if (marksFrom < 0)
                    marksFrom = p;
                p += 1;
                continue;
            }
        }
        *o++ = letter;
        if (marksFrom >= 0)
            putMarks(at);
    }
    if (marksFrom >= 0) {
        *o++ = AnselMarkCarrier;
        putMarks(n);
    }
    out.truncate(o - begin);
    return out;
}

bool needsWriting(QStringView text, const AnselTable& table)
{
    if (isAscii(text.utf16(), text.size()))
        return false;
    for (QChar c : text) {
        if (table.needsWriting(c.unicode()))
            return true;
    }
    return false;
}

// The writing scan: each character with the marks that follow it, the marks first.
class AnselWriter {
public:
    AnselWriter(QStringView text, const AnselTable& table, AnselWriteStats* stats)
        : s_(text.utf16()), n_(text.size()), table_(table), stats_(stats ? *stats : ownStats_)
    {
    }

    // The room the bytes of the text need: three for one code unit, and one for the last store.
    qsizetype maxBytes() const { return 3 * n_ + 1; }

    // Writes the bytes at out, which holds maxBytes(), and returns their end.
    char* run(char* out)
    {
        // Locals, not members: the bytes written could alias them and force a reload per unit.
        const char16_t* const s = s_;
        const qsizetype n = n_;
        const AnselForm* const forms = &table_.form(0); // indexed by code unit
        char* o = out;
        qsizetype i = 0;
        while (i < n) {
            // ASCII is its own byte; one followed by ASCII has no marks to go in front of it.
            while (i + 1 < n && (s[i] | s[i + 1]) < 0x80)
                *o++ = char(s[i++]);
            const AnselForm& f = forms[s[i]];
            const qsizetype next = i + 1;
            if (f.kind() <= AnselUnitKind::Converted && (next == n || !forms[s[next]].isMark())) {
                o = f.putPadded(
                    o); // the common case: a character with a form and no marks after it
                i = next;
            } else {
                i = writeCluster(i, o);
            }
        }
        return o;
    }

private:
    // A character that has marks after it, no form of its own, or is a mark itself.
    qsizetype writeCluster(qsizetype i, char*& o)
    {
        const char16_t u = s_[i];
        const AnselForm& f = table_.form(u);
        if (f.isMark()) { // a mark at the start of the text, with no letter before it
            o = f.put(o);
            return i + 1;
        }
        qsizetype next = i + 1;
        if (QChar::isHighSurrogate(u) && next < n_ && QChar::isLowSurrogate(s_[next]))
            ++next;
        qsizetype end = next;
        while (end < n_ && table_.form(s_[end]).isMark())
            ++end;

        char* const start = o;
        for (qsizetype k = next; k < end; ++k)
            o = table_.form(s_[k]).put(o);
        if (u == AnselMarkCarrier && end > next && end == n_) // marks that end the value
            return end;
        if (next - i == 2 || f.kind() == AnselUnitKind::Replaced) {
            replace(o);
            return end;
        }
        o = f.put(o);
        // Two marks or more may read back as another letter (U+0308 U+0304 on u is read as
        // U+1E7B, the marks in either order); such a character cannot be written.
        const qsizetype markBytes = (end - next) + (f.size() - 1);
        if (end > next && markBytes >= 2 &&
            !table_.readsBackAs(QByteArrayView(start, o - start), QStringView(s_ + i, end - i))) {
            o = start;
            replace(o);
            return end;
        }
        if (f.kind() == AnselUnitKind::Decomposed)
            ++stats_.decomposed;
        return end;
    }

    // The character has no ANSEL form: "?", after the marks that went before it.
    void replace(char*& o)
    {
        *o++ = '?';
        ++stats_.replaced;
    }

    const char16_t* s_;
    qsizetype n_;
    const AnselTable& table_;
    AnselWriteStats ownStats_;
    AnselWriteStats& stats_;
};

} // namespace

QString ConvertFromAnsel(const QString& text)
{
    // constData, unlike utf16, is inline: this runs once a value.
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    if (!holdsUpperAnselBytes(units, text.size()))
        return text;
    return decodeUnits(units, text.size(), LoadAnselTable());
}

QString DecodeAnsel(QByteArrayView bytes)
{
    const auto* units = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!holdsUpperAnselBytes(units, bytes.size()))
        return QString::fromLatin1(bytes);
    return decodeUnits(units, bytes.size(), LoadAnselTable());
}

QString DecodeAnsel(QByteArrayView bytes, const AnselTable& table)
{
    return decodeUnits(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), table);
}

QString AnselCarriersReplaced(QStringView text)
{
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    auto isCarrier = [](char16_t u) { return u == AnselCarrierCD || u == AnselCarrierCE; };
    const char16_t* first = std::find_if(begin, end, isCarrier);
    if (first == end)
        return {};
    QString out = text.toString();
    for (qsizetype i = first - begin; i < out.size(); ++i) {
        const char16_t u = out[i].unicode();
        if (isCarrier(u))
            out[i] = QChar(u == AnselCarrierCD ? AnselMidlineE : AnselMidlineO);
    }
    return out;
}

QByteArray EncodeAnsel(QStringView text, AnselWriteStats* stats)
{
    const AnselTable& table = LoadAnselTable();
    if (!needsWriting(text, table))
        return text.toLatin1();
    AnselWriter writer(text, table, stats);
    QByteArray out(writer.maxBytes(), Qt::Uninitialized);
    out.truncate(writer.run(out.data()) - out.data());
    return out;
}

} // namespace rw
