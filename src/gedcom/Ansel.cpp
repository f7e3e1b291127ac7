#include "gedcom/Ansel.h"

#include "gedcom/AnselTable.h"

#include <cstdint>

namespace rw {

namespace {

// The bytes whose presence makes a value worth converting.
inline bool isUpperAnselByte(unsigned unit)
{
    return (unit >= 0xA1 && unit <= 0xCF) || (unit >= 0xE0 && unit <= 0xFF);
}

template <typename Unit>
bool holdsUpperAnselBytes(const Unit* units, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (isUpperAnselByte(units[i]))
            return true;
    }
    return false;
}

// The reading scan. Marks wait, in the order read, until their letter has been produced and then
// follow it; a mark that combines with the next byte (or the next mark and byte) into a letter of
// the letter table becomes that letter. Units above U+00FF pass as they are.
template <typename Unit>
QString decodeUnits(const Unit* s, qsizetype n, const AnselTable& table)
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
    for (QChar c : text) {
        if (table.needsWriting(c.unicode()))
            return true;
    }
    return false;
}

class AnselWriter {
public:
    AnselWriter(QStringView text, const AnselTable& table, AnselWriteStats* stats)
        : text_(text), table_(table), stats_(stats ? stats : &ownStats_),
          out_(3 * text.size(), Qt::Uninitialized), o_(out_.data())
    {
    }

    QByteArray run()
    {
        const qsizetype n = text_.size();
        qsizetype i = 0;
        while (i < n)
            i = writeCluster(i);
        out_.truncate(o_ - out_.data());
        return out_;
    }

private:
    // One character with the marks that follow it; returns where the next one starts.
    qsizetype writeCluster(qsizetype i)
    {
        const qsizetype n = text_.size();
        const char16_t u = text_[i].unicode();
        const AnselForm f = table_.form(u);
        if (f.isMark) { // a mark at the start of the text, with no letter before it
            put(f);
            return i + 1;
        }
        qsizetype next = i + 1;
        if (QChar::isHighSurrogate(u) && next < n && text_[next].isLowSurrogate())
            ++next;
        qsizetype end = next;
        while (end < n && table_.form(text_[end].unicode()).isMark)
            ++end;

        if (u == AnselMarkCarrier && end > next && end == n) { // marks that end the value
            putMarks(next, end);
            return end;
        }
        char* const start = o_;
        putMarks(next, end);
        if (next - i == 2 || f.kind == AnselUnitKind::Replaced) {
            replace(start, end - next);
            return end;
        }
        put(f);
        // Two marks or more may read back as another letter (U+0308 U+0304 on u is read as
        // U+1E7B, the marks in either order); such a cluster cannot be written.
        const qsizetype markBytes = (end - next) + (f.size - 1);
        if (end > next && markBytes >= 2 &&
            !table_.readsBackAs(QByteArrayView(start, o_ - start), text_.sliced(i, end - i))) {
            o_ = start;
            replace(start, 0);
            return end;
        }
        if (f.kind == AnselUnitKind::Decomposed)
            ++stats_->decomposed;
        return end;
    }

    void put(const AnselForm& f)
    {
        for (int k = 0; k < f.size; ++k)
            *o_++ = char(f.bytes[k]);
    }
    void putMarks(qsizetype from, qsizetype end)
    {
        for (qsizetype k = from; k < end; ++k)
            put(table_.form(text_[k].unicode()));
    }
    // The character has no ANSEL form: "?" after the marks that went before it.
    void replace(char* start, qsizetype markCount)
    {
        o_ = start + markCount;
        *o_++ = '?';
        ++stats_->replaced;
    }

    QStringView text_;
    const AnselTable& table_;
    AnselWriteStats ownStats_;
    AnselWriteStats* stats_;
    QByteArray out_;
    char* o_;
};

} // namespace

QString ConvertFromAnsel(const QString& text)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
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

QString ConvertToAnsel(const QString& text, QStringView exportCharSet, AnselWriteStats* stats)
{
    if (exportCharSet != u"ANSEL")
        return text;
    const AnselTable& table = LoadAnselTable();
    if (!needsWriting(text, table))
        return text;
    return QString::fromLatin1(AnselWriter(text, table, stats).run());
}

QByteArray EncodeAnsel(QStringView text, AnselWriteStats* stats)
{
    const AnselTable& table = LoadAnselTable();
    if (!needsWriting(text, table))
        return text.toLatin1();
    return AnselWriter(text, table, stats).run();
}

} // namespace rw
