// AnselTable: the ANSEL (ANSI/NISO Z39.47) code table of GEDCOM files, with its precomposed
// letters, in the shapes that the two conversions of Ansel.h look things up in. The letter table
// is generated from ICU's canonical decompositions, not typed in; LoadAnselTable() builds the
// whole table once per run and hands out the same read-only instance after that.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rw {

// The byte classes of ANSEL text.
enum class AnselByteKind : std::uint8_t {
    Plain,         // no entry: reads as the character with the byte's code
    Spacing,       // one of the 39 spacing characters
    Mark,          // one of the 10 marks that are always read alone
    CombiningMark, // one of the 19 marks that join a following letter
};

// How the writer treats one UTF-16 code unit.
enum class AnselUnitKind : std::uint8_t {
    Same,       // ASCII: written as its own byte
    Converted,  // one of the 470 units of the ANSEL code and letter tables
    Decomposed, // no ANSEL form of its own; its canonical decomposition is written instead
    Replaced,   // nothing in ANSEL reads back as it: written as "?"
};

// How a code unit is written, in 32 bits: up to three bytes (two marks and a base), their
// number, the unit's kind, and whether it is one of the 29 combining marks, which go in front of
// their base.
class AnselForm {
public:
    AnselForm() = default;
    AnselForm(AnselUnitKind kind, QByteArrayView bytes, bool isMark = false);

    AnselUnitKind kind() const { return AnselUnitKind((packed_ >> KindShift) & 3); }
    bool isMark() const { return (packed_ & MarkBit) != 0; }
    int size() const { return int((packed_ >> SizeShift) & 3); }
    std::uint8_t byte(int i) const { return std::uint8_t(packed_ >> (8 * i)); }
    QByteArray bytes() const;

    // Appends the bytes at out and returns the end.
    char* put(char* out) const
    {
        std::uint32_t packed = packed_; // a copy: the bytes written may alias the form
        for (int i = 0, n = int((packed >> SizeShift) & 3); i < n; ++i, packed >>= 8)
            *out++ = char(packed);
        return out;
    }

    // The same with one store of four bytes, of which the ones after the form's own do not count:
    // out must have room for a fourth.
    char* putPadded(char* out) const
    {
        const std::uint32_t le = qToLittleEndian(packed_);
        std::memcpy(out, &le, sizeof le);
        return out + size();
    }

    static constexpr int MaxBytes = 3;

private:
    static constexpr int SizeShift = 24;
    static constexpr int KindShift = 26;
    static constexpr std::uint32_t MarkBit = 1u << 28;
    std::uint32_t packed_ = std::uint32_t(AnselUnitKind::Replaced) << KindShift;
};

// One precomposed letter: its marks in ascending byte order, then the base byte.
struct AnselLetter {
    char16_t unit = 0;
    std::uint8_t markCount = 0;
    std::array<std::uint8_t, 2> marks{};
    std::uint8_t base = 0;
    QByteArray bytes() const;
};

class AnselTable {
public:
    // Builds every table; throws ProgramError when ICU's normalisation data is missing.
    AnselTable();

    // Reading.
    AnselByteKind kind(unsigned byte) const { return byteKind_[byte]; }
    bool isMark(unsigned byte) const
    {
        return byte < 256 && byteKind_[byte] >= AnselByteKind::Mark;
    }
    // The character a byte reads as when it stands alone (its own code for a plain byte).
    char16_t charOf(unsigned byte) const { return byteChar_[byte]; }
    // The precomposed letter of mark + base, 0 when the letter table has none.
    char16_t letter(unsigned mark, unsigned base) const
    {
        return mark - 0xE0u < 32u && base < 256u ? oneMarkLetters_[(mark - 0xE0u) * 256u + base]
                                                 : 0;
    }
    // The two-mark letter of mark1 + mark2 + base, the marks in either order; 0 when none.
    char16_t letter(unsigned mark1, unsigned mark2, unsigned base) const;

    // Writing.
    const AnselForm& form(char16_t unit) const { return forms_[unit]; }
    // True exactly for the 470 code units that ANSEL has a form of its own for.
    bool converts(char16_t unit) const { return form(unit).kind() == AnselUnitKind::Converted; }
    // False for every unit that the writer hands on unchanged (ASCII among them).
    bool needsWriting(char16_t unit) const
    {
        return unit >= 0x80 && form(unit).kind() != AnselUnitKind::Same;
    }

    // True when ANSEL bytes read back as a text canonically equal to text.
    bool readsBackAs(QByteArrayView bytes, QStringView text) const;

    // The 402 precomposed letters in code point order.
    const std::vector<AnselLetter>& letters() const { return letters_; }

private:
    void addCodeTable();
    void addLetters();
    void addDecompositions();

    std::vector<AnselForm> forms_; // indexed by code unit
    std::array<AnselByteKind, 256> byteKind_{};
    std::array<char16_t, 256> byteChar_{};
    std::vector<char16_t> oneMarkLetters_;   // indexed by (mark - 0xE0) * 256 + base
    std::vector<std::uint32_t> twoMarkKeys_; // sorted (mark1, mark2, base), both orders
    std::vector<char16_t> twoMarkLetters_;   // the letter of each key
    std::vector<AnselLetter> letters_;
};

// The table of the run, built at the first call. When building fails the error passes to the
// caller and the next call builds it anew.
const AnselTable& LoadAnselTable();

} // namespace rw
