/*
 * Converts case one UTF-16 unit for one, so a converted text keeps its length and any position in
 * it stays valid. Each public function copies its view and hands the copy to upper or lower, which
 * map ASCII directly and the rest through ICU's single-character mappings. Before that, the report
 * functions swap the characters the language rules ask for, and the data functions those the
 * locale id asks for. The Turkish swaps have to come first: once the general mapping has made "i"
 * into "I", the dotted capital can no longer be told from the dotless one.
 */
#include "report/language/CaseRules.h"

#include <unicode/uchar.h>

namespace rw {

namespace {

constexpr char16_t PolishSmallA = 0x00B9;   // a with ogonek under its Windows-1250 code
constexpr char16_t PolishCapitalA = 0x00A5; // A with ogonek likewise
constexpr char16_t DotlessSmallI = 0x0131;
constexpr char16_t DottedCapitalI = 0x0130;
constexpr char16_t SmallSigma = 0x03C3;
constexpr char16_t FinalSigma = 0x03C2;
constexpr char16_t CapitalSigma = 0x03A3;

void replaceChar(QString& text, char16_t from, char16_t to)
{
    text.replace(QChar(from), QChar(to));
}

// Maps every character of text in place by map, a surrogate pair as one character.
template <typename Map> void mapCharacters(QString& text, Map map)
{
    QChar* data = text.data();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        // A surrogate without its partner fails this test and goes through the branch below as a
        // single unit.
        if (c.isHighSurrogate() && i + 1 < size && data[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(c, data[i + 1]));
            // Written back only as a pair, since a one-unit result would leave half of the old
            // character behind.
            if (QChar::requiresSurrogates(mapped)) {
                data[i] = QChar(QChar::highSurrogate(mapped));
                data[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
        } else {
            data[i] = QChar(char16_t(map(char32_t(c.unicode()))));
        }
    }
}

QString upper(QString text)
{
    // Both small sigmas share this capital, so lower can't recover the final form from the letter
    // and works it out by position.
    replaceChar(text, FinalSigma, CapitalSigma);
    mapCharacters(text, [](char32_t c) -> char32_t {
        if (c < 0x80) // ASCII: only its 26 letters have another case, known without the tables
            return c >= u'a' && c <= u'z' ? c - 0x20 : c;
        const char32_t u = char32_t(u_toupper(UChar32(c)));
        // A mapping that would need more or fewer UTF-16 units than the character has is refused
        // and the character kept, which lets mapCharacters write in place.
        return QChar::requiresSurrogates(u) == QChar::requiresSurrogates(c) ? u : c;
    });
    return text;
}

// A small sigma at the end of the text, or before a character without an upper-case form
// (a blank, punctuation, a digit), ends a word and takes its final form.
void finalSigmas(QString& text)
{
    for (qsizetype p = text.indexOf(QChar(SmallSigma)); p >= 0;
         p = text.indexOf(QChar(SmallSigma), p + 1)) {
        // There is no next character to look at here, and no further sigma to find.
        if (p == text.size() - 1) {
            text[p] = QChar(FinalSigma);
            break;
        }
        const QChar next = text.at(p + 1);
        if (u_toupper(next.unicode()) == next.unicode())
            text[p] = QChar(FinalSigma);
    }
}

QString lower(QString text)
{
    mapCharacters(text, [](char32_t c) -> char32_t {
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? c + 0x20 : c;
        const char32_t l = char32_t(u_tolower(UChar32(c)));
        return QChar::requiresSurrogates(l) == QChar::requiresSurrogates(c) ? l : c;
    });
    // Must follow the mapping: among letters still in capitals, the one after a sigma would equal
    // its own upper-case form and pass for the end of a word.
    finalSigmas(text);
    return text;
}

} // namespace

QString UpperOneToOne(QStringView text)
{
    return upper(text.toString());
}

QString LowerOneToOne(QStringView text)
{
    return lower(text.toString());
}

QString RTPSUCase(QStringView text, const LanguageRules& rules)
{
    if (text.isEmpty())
        return text.toString();
    QString out = text.toString();
    // Done only under this rule, because in other text the same two codes are the superscript one
    // and the yen sign, which must not change into each other.
    if (rules.ogonekUnderWindows1250())
        replaceChar(out, PolishSmallA, PolishCapitalA);
    return upper(std::move(out));
}

QString RTPSLCase(QStringView text, const LanguageRules& rules)
{
    if (text.isEmpty())
        return text.toString();
    QString out = text.toString();
    if (rules.ogonekUnderWindows1250())
        replaceChar(out, PolishCapitalA, PolishSmallA);
    return lower(std::move(out));
}

QString DataUCase(QStringView text, std::uint32_t systemLocaleId)
{
    if (text.isEmpty())
        return text.toString();
    QString out = text.toString();
    if (systemLocaleId == PolishLocaleId) {
        replaceChar(out, PolishSmallA, PolishCapitalA);
    } else if (systemLocaleId == TurkishLocaleId) {
        // With both swaps "ığdir" becomes "IĞDİR"; each i keeps its dot or its lack of one.
        replaceChar(out, DotlessSmallI, u'I');
        replaceChar(out, u'i', DottedCapitalI);
    }
    return upper(std::move(out));
}

QString DataLCase(QStringView text, std::uint32_t systemLocaleId)
{
    if (text.isEmpty())
        return text.toString();
    QString out = text.toString();
    if (systemLocaleId == PolishLocaleId) {
        replaceChar(out, PolishCapitalA, PolishSmallA);
    } else if (systemLocaleId == TurkishLocaleId) {
        // Left to lower, the plain capital would take the ASCII path and gain a dot.
        replaceChar(out, u'I', DotlessSmallI);
        replaceChar(out, DottedCapitalI, u'i');
    }
    return lower(std::move(out));
}

} // namespace rw
