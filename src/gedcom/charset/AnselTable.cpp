#include "gedcom/charset/AnselTable.h"

#include "core/ProgramError.h"
#include "gedcom/charset/Ansel.h"

#include <QString>

#include <unicode/unorm2.h>

#include <algorithm>
#include <span>

namespace rw {

namespace {

struct CodeEntry {
    std::uint8_t byte;
    char16_t unit;
};

// The spacing characters. U+CDCD and U+CECE carry the bytes 0xCD and 0xCE through the
// program unchanged, so that a file read and written again keeps them (Ansel.h).
constexpr CodeEntry SpacingCharacters[] = {
    {0xA1, 0x0141}, {0xA2, 0x00D8},         {0xA3, 0x0110},         {0xA4, 0x00DE}, {0xA5, 0x00C6},
    {0xA6, 0x0152}, {0xA7, 0x02B9},         {0xA8, 0x00B7},         {0xA9, 0x266D}, {0xAA, 0x00AE},
    {0xAB, 0x00B1}, {0xAC, 0x01A0},         {0xAD, 0x01AF},         {0xAE, 0x02BC}, {0xB0, 0x02BB},
    {0xB1, 0x0142}, {0xB2, 0x00F8},         {0xB3, 0x0111},         {0xB4, 0x00FE}, {0xB5, 0x00E6},
    {0xB6, 0x0153}, {0xB7, 0x02BA},         {0xB8, 0x0131},         {0xB9, 0x00A3}, {0xBA, 0x00F0},
    {0xBC, 0x01A1}, {0xBD, 0x01B0},         {0xBE, 0x25A1},         {0xBF, 0x25A0}, {0xC0, 0x00B0},
    {0xC1, 0x2113}, {0xC2, 0x2117},         {0xC3, 0x00A9},         {0xC4, 0x266F}, {0xC5, 0x00BF},
    {0xC6, 0x00A1}, {0xCD, AnselCarrierCD}, {0xCE, AnselCarrierCE}, {0xCF, 0x00DF},
};

// The 19 marks that join a following letter into a precomposed one.
constexpr CodeEntry CombiningMarks[] = {
    {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303},
    {0xE5, 0x0304}, {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C},
    {0xEA, 0x030A}, {0xEE, 0x030B}, {0xF0, 0x0327}, {0xF1, 0x0328}, {0xF2, 0x0323},
    {0xF3, 0x0324}, {0xF4, 0x0325}, {0xF6, 0x0332}, {0xF9, 0x032E},
};

// The 10 marks that are always read and written alone.
constexpr CodeEntry SeparateMarks[] = {
    {0xEB, 0xFE20}, {0xEC, 0xFE21}, {0xED, 0x0315}, {0xEF, 0x0310}, {0xF5, 0x0333},
    {0xF7, 0x0326}, {0xF8, 0x031C}, {0xFA, 0xFE22}, {0xFB, 0xFE23}, {0xFE, 0x0313},
};

// Macron below has no byte of its own; inside a precomposed letter it is written as low line.
constexpr CodeEntry MacronBelow = {0xF6, 0x0331};

// Letters that the decomposition rule takes in but the ANSEL letter table leaves out.
constexpr char16_t ExcludedLetters[] = {
    0x01D5, 0x01D6, 0x01F8, 0x01F9, 0x021E, 0x021F, 0x0226, 0x0227, 0x0228, 0x0229,
    0x022A, 0x022B, 0x022C, 0x022D, 0x022E, 0x022F, 0x0230, 0x0231, 0x0232, 0x0233,
};

struct Range {
    char16_t first;
    char16_t last;
};
constexpr Range LetterRanges[] = {{0x00C0, 0x024F}, {0x1E00, 0x1EFF}};

std::uint32_t twoMarkKey(unsigned mark1, unsigned mark2, unsigned base)
{
    return (mark1 << 16) | (mark2 << 8) | base;
}

const UNormalizer2& nfdNormalizer()
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    if (U_FAILURE(status) || !nfd)
        throw ProgramError(
            InternalError,
            QStringLiteral("The Unicode normalisation data could not be loaded (%1).")
                .arg(QString::fromLatin1(u_errorName(status))));
    return *nfd;
}

// The full canonical decomposition of one code point, empty when it has none.
std::u16string decompositionOf(const UNormalizer2& nfd, char32_t codePoint, bool raw)
{
    UChar buffer[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = raw ? unorm2_getRawDecomposition(&nfd, codePoint, buffer, 16, &status)
                               : unorm2_getDecomposition(&nfd, codePoint, buffer, 16, &status);
    if (U_FAILURE(status) || length <= 0)
        return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), length);
}

QString normalizedNfd(const UNormalizer2& nfd, const QString& text)
{
    QString out(text.size() * 4 + 4, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = unorm2_normalize(
        &nfd, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()),
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status))
        return {};
    out.truncate(n);
    return out;
}

} // namespace

AnselForm::AnselForm(AnselUnitKind kind, QByteArrayView bytes, bool isMark)
    : packed_(std::uint32_t(kind) << KindShift | std::uint32_t(bytes.size()) << SizeShift |
              (isMark ? MarkBit : 0))
{
    for (qsizetype i = 0; i < bytes.size() && i < MaxBytes; ++i)
        packed_ |= std::uint32_t(std::uint8_t(bytes[i])) << (8 * i);
}

QByteArray AnselForm::bytes() const
{
    QByteArray out(size(), Qt::Uninitialized);
    put(out.data());
    return out;
}

QByteArray AnselLetter::bytes() const
{
    QByteArray out;
    for (int i = 0; i < markCount; ++i)
        out.append(char(marks[i]));
    out.append(char(base));
    return out;
}

AnselTable::AnselTable() : forms_(0x10000), oneMarkLetters_(32 * 256, 0)
{
    addCodeTable();
    addLetters();
    addDecompositions();
}

char16_t AnselTable::letter(unsigned mark1, unsigned mark2, unsigned base) const
{
    if (mark1 > 0xFF || mark2 > 0xFF || base > 0xFF)
        return 0;
    const std::uint32_t key = twoMarkKey(mark1, mark2, base);
    const auto it = std::lower_bound(twoMarkKeys_.begin(), twoMarkKeys_.end(), key);
    if (it == twoMarkKeys_.end() || *it != key)
        return 0;
    return twoMarkLetters_[it - twoMarkKeys_.begin()];
}

// Bytes without an entry read as themselves; only ASCII is written as its own byte.
void AnselTable::addCodeTable()
{
    for (unsigned b = 0; b < 256; ++b) {
        byteKind_[b] = AnselByteKind::Plain;
        byteChar_[b] = char16_t(b);
    }
    for (const CodeEntry& e : SpacingCharacters) {
        byteKind_[e.byte] = AnselByteKind::Spacing;
        byteChar_[e.byte] = e.unit;
    }
    for (const CodeEntry& e : CombiningMarks) {
        byteKind_[e.byte] = AnselByteKind::CombiningMark;
        byteChar_[e.byte] = e.unit;
    }
    for (const CodeEntry& e : SeparateMarks) {
        byteKind_[e.byte] = AnselByteKind::Mark;
        byteChar_[e.byte] = e.unit;
    }

    // ASCII is its own byte. The other bytes without an entry are no ANSEL characters: other
    // readers take them for errors, so the characters of their codes (» U+00BB among them) are
    // not written as those bytes.
    for (unsigned u = 0; u < 0x80; ++u)
        forms_[u] = AnselForm(AnselUnitKind::Same, QByteArray(1, char(u)));
    for (const CodeEntry& e : SpacingCharacters)
        forms_[e.unit] = AnselForm(AnselUnitKind::Converted, QByteArray(1, char(e.byte)));
    for (std::span<const CodeEntry> marks :
         {std::span<const CodeEntry>(CombiningMarks), std::span<const CodeEntry>(SeparateMarks)}) {
        for (const CodeEntry& e : marks)
            forms_[e.unit] = AnselForm(AnselUnitKind::Converted, QByteArray(1, char(e.byte)), true);
    }
}

// The precomposed letters: every code point of the two Latin ranges whose canonical
// decomposition is an ANSEL base letter and one or two combining marks, less the exclusions.
void AnselTable::addLetters()
{
    const UNormalizer2& nfd = nfdNormalizer();
    auto combiningByte = [](char16_t mark) -> std::uint8_t {
        if (mark == MacronBelow.unit)
            return MacronBelow.byte;
        for (const CodeEntry& e : CombiningMarks) {
            if (e.unit == mark)
                return e.byte;
        }
        return 0;
    };
    auto baseByte = [](char16_t base) -> std::uint8_t {
        if ((base >= u'A' && base <= u'Z') || (base >= u'a' && base <= u'z'))
            return std::uint8_t(base);
        if (base == 0x00C6)
            return 0xA5;
        if (base == 0x00E6)
            return 0xB5;
        return 0;
    };

    for (const Range& range : LetterRanges) {
        for (char32_t cp = range.first; cp <= range.last; ++cp) {
            if (std::ranges::find(ExcludedLetters, char16_t(cp)) != std::end(ExcludedLetters))
                continue;
            const std::u16string d = decompositionOf(nfd, cp, false);
            if (d.size() < 2 || d.size() > 3)
                continue;
            AnselLetter letter;
            letter.unit = char16_t(cp);
            letter.base = baseByte(d[0]);
            letter.markCount = std::uint8_t(d.size() - 1);
            bool allMarks = letter.base != 0;
            for (int i = 0; i < letter.markCount && allMarks; ++i) {
                letter.marks[i] = combiningByte(d[i + 1]);
                allMarks = letter.marks[i] != 0;
            }
            if (!allMarks)
                continue;
            std::sort(letter.marks.begin(), letter.marks.begin() + letter.markCount);
            letters_.push_back(letter);
        }
    }

    for (const AnselLetter& l : letters_) {
        forms_[l.unit] = AnselForm(AnselUnitKind::Converted, l.bytes());
        if (l.markCount == 1) {
            oneMarkLetters_[(l.marks[0] - 0xE0) * 256 + l.base] = l.unit;
        } else {
            twoMarkKeys_.push_back(twoMarkKey(l.marks[0], l.marks[1], l.base));
            twoMarkKeys_.push_back(twoMarkKey(l.marks[1], l.marks[0], l.base));
        }
    }
    std::sort(twoMarkKeys_.begin(), twoMarkKeys_.end());
    twoMarkLetters_.resize(twoMarkKeys_.size());
    for (const AnselLetter& l : letters_) {
        if (l.markCount != 2)
            continue;
        for (std::uint32_t key : {twoMarkKey(l.marks[0], l.marks[1], l.base),
                                  twoMarkKey(l.marks[1], l.marks[0], l.base)}) {
            const auto it = std::lower_bound(twoMarkKeys_.begin(), twoMarkKeys_.end(), key);
            twoMarkLetters_[it - twoMarkKeys_.begin()] = l.unit;
        }
    }
}

// A character with no ANSEL form of its own is written through its canonical decomposition
// when every piece has one: the mark bytes in front, as ANSEL puts them, then the base. The form
// is kept only when reading it back gives a canonically equal text; some letters (U+01D5 among
// them) cannot be told apart from another letter in ANSEL and stay "?".
void AnselTable::addDecompositions()
{
    const UNormalizer2& nfd = nfdNormalizer();
    auto formBytes = [&](auto& self, char32_t cp, int depth) -> QByteArray {
        if (cp < 0x10000) {
            const AnselForm f = form(char16_t(cp));
            if ((f.kind() == AnselUnitKind::Same || f.kind() == AnselUnitKind::Converted) &&
                !f.isMark())
                return f.bytes();
        }
        if (depth > 4)
            return {};
        const std::u16string d = decompositionOf(nfd, cp, true);
        if (d.size() == 1)
            return self(self, d[0], depth + 1);
        if (d.size() != 2 || QChar::isSurrogate(d[0]) || QChar::isSurrogate(d[1]))
            return {};
        const AnselForm mark = form(d[1]);
        if (!mark.isMark())
            return {};
        const QByteArray base = self(self, d[0], depth + 1);
        return base.isEmpty() ? QByteArray() : mark.bytes() + base;
    };

    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (QChar::isSurrogate(cp) || form(char16_t(cp)).kind() != AnselUnitKind::Replaced)
            continue;
        const QByteArray bytes = formBytes(formBytes, cp, 0);
        if (bytes.isEmpty() || bytes.size() > AnselForm::MaxBytes)
            continue;
        const char16_t unit = char16_t(cp);
        if (readsBackAs(bytes, QStringView(&unit, 1)))
            forms_[unit] = AnselForm(AnselUnitKind::Decomposed, bytes);
    }
}

bool AnselTable::readsBackAs(QByteArrayView bytes, QStringView text) const
{
    const UNormalizer2& nfd = nfdNormalizer();
    return normalizedNfd(nfd, DecodeAnsel(bytes, *this)) == normalizedNfd(nfd, text.toString());
}

const AnselTable& LoadAnselTable()
{
    static const AnselTable table;
    return table;
}

} // namespace rw
