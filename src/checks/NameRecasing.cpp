#include "checks/NameRecasing.h"

#include "store/Records.h"

#include <QStringList>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <array>

namespace rw {
namespace {

constexpr QStringView Separators = u" ,.;:+=*&\\/-\"'([{";

// The text in small letters by the rules of the root locale; empty when ICU fails.
QString LowerWhole(QStringView text)
{
    if (text.isEmpty())
        return {};
    QString out(text.size() + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_strToLower(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                  reinterpret_cast<const UChar*>(text.utf16()),
                                  int32_t(text.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(length);
        status = U_ZERO_ERROR;
        length = u_strToLower(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                              reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                              "", &status);
    }
    if (U_FAILURE(status))
        return {};
    out.resize(length);
    return out;
}

QChar UpperChar(QChar c)
{
    const UChar32 upper = u_toupper(c.unicode());
    return upper <= 0xFFFF ? QChar(char16_t(upper)) : c;
}

bool EndsMac(const QString& result)
{
    if (result == u"Mac")
        return true;
    return result.size() >= 4 && (result.endsWith(u" Mac") || result.endsWith(u"-Mac"));
}

QString ApplyMcRule(const QString& text)
{
    if (text.size() <= 4 || !text.contains(u"Mc"))
        return text;
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (word.size() >= 3 && word.startsWith(u"Mc"))
            word[2] = UpperChar(word[2]);
    }
    return words.join(u' ');
}

QString TrimBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

QString LowerText(QStringView text)
{
    const QString lower = LowerWhole(text);
    return lower.size() == text.size() ? lower : text.toString().toLower();
}

// The particles, longest first where one begins another.
constexpr std::array<QStringView, 30> Particles = {
    u"van der ", u"van den ", u"vander ", u"vanden ", u"van de ", u"van 't ", u"della ", u"de la ",
    u"in 't ",   u"van't ",   u"dela ",   u"in't ",   u"von ",    u"van ",    u"der ",   u"den ",
    u"del ",     u"de' ",     u"las ",    u"du ",     u"da ",     u"de ",     u"di ",    u"le ",
    u"la ",      u"li ",      u"lo ",     u"in ",     u"d' ",     u"of "};

QString RomanSuffix(const QString& suffix)
{
    if (suffix.isEmpty())
        return suffix;
    QString framed = QStringLiteral(" ") + suffix + u' ';
    if (framed.contains(QStringLiteral(" I"))) {
        framed.replace(QStringLiteral(" Ii "), QStringLiteral(" II "));
        framed.replace(QStringLiteral(" Iii "), QStringLiteral(" III "));
        framed.replace(QStringLiteral(" Iv "), QStringLiteral(" IV "));
        framed.replace(QStringLiteral(" Ix "), QStringLiteral(" IX "));
    }
    if (framed.contains(QStringLiteral(" V"))) {
        framed.replace(QStringLiteral(" Vi "), QStringLiteral(" VI "));
        framed.replace(QStringLiteral(" Vii "), QStringLiteral(" VII "));
        framed.replace(QStringLiteral(" Viii "), QStringLiteral(" VIII "));
    }
    return TrimBlanks(framed);
}

} // namespace

QString ReCase(QStringView text, int mode)
{
    // Lower-cased whole, so that context rules (the final sigma) see the word; when the case
    // mapping changes the length the letters are lower-cased one by one instead.
    const QString lower = LowerWhole(text);
    const bool aligned = lower.size() == text.size();
    QString result;
    result.reserve(text.size());
    bool capitalise = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (capitalise) {
            result += UpperChar(c);
            capitalise = false;
        } else if (EndsMac(result)) {
            result += c;
        } else {
            result += aligned ? lower[i] : c.toLower();
        }
        if (Separators.contains(c))
            capitalise = true;
    }
    if (mode == 2)
        result = ApplyMcRule(result);
    return TrimBlanks(result);
}

int KnownNamePrefix(QStringView lowerText)
{
    const QString padded = lowerText.toString() + u' ';
    for (QStringView particle : Particles) {
        if (padded.startsWith(particle))
            return int(particle.size()) - 1;
    }
    return 0;
}

namespace {

// True when ReCase(text, mode) gives the text back: every letter that starts a word is as its
// capital is, every other letter as its small letter is, with no blank at either end. A text
// with "Mc" (mode 2), a capital I with a dot (the one letter whose small form is two
// characters, which would put ReCase's letters out of step) or a character beyond the basic
// plane is left to ReCase.
bool KeepsCase(QStringView text, int mode)
{
    if (text.isEmpty())
        return true;
    if (text.front() == u' ' || text.back() == u' ' || (mode == 2 && text.contains(u"Mc")))
        return false;
    bool capitalise = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (capitalise ? (u >= u'a' && u <= u'z') : (u >= u'A' && u <= u'Z'))
                return false;
        } else if (c.isSurrogate() || u == 0x0130 ||
                   UChar32(capitalise ? u_toupper(u) : u_tolower(u)) != u) {
            return false;
        }
        capitalise = Separators.contains(c);
    }
    return true;
}

} // namespace

bool InStandardCase(const NameRecord& name)
{
    // With no blank in the surname no particle can move out of it.
    return name.Rare->SurnamePrefix.isEmpty() && name.Rare->Suffix.isEmpty() &&
           !name.Surname.view().contains(u' ') && KeepsCase(name.Rare->Prefix.view(), 1) &&
           KeepsCase(name.Given.view(), 2) && KeepsCase(name.Surname.view(), 2);
}

RecasedName RecaseNameParts(const NameRecord& name)
{
    RecasedName r;
    r.prefix = ReCase(name.Rare->Prefix.view(), 1);
    r.given = ReCase(name.Given.view(), 2);
    const QString surnamePrefix = name.Rare->SurnamePrefix.toString();
    r.surnamePrefix = KnownNamePrefix(LowerText(surnamePrefix)) > 0 ? LowerText(surnamePrefix)
                                                                    : ReCase(surnamePrefix, 1);
    const QString surname = name.Surname.toString();
    const int n = KnownNamePrefix(LowerText(surname));
    const QString rest = n > 0 ? TrimBlanks(surname.mid(n)) : QString();
    if (n == 0 || rest.isEmpty()) {
        r.surname = ReCase(surname, 2);
    } else {
        const QString particle = LowerText(surname.left(n));
        r.surname = ReCase(rest, 2);
        r.particleMoved = true;
        if (r.surnamePrefix.isEmpty())
            r.surnamePrefix = particle;
        else if (r.surnamePrefix != particle)
            r.surnamePrefix += u' ' + particle;
    }
    r.suffix = RomanSuffix(ReCase(name.Rare->Suffix.view(), 1));
    return r;
}

} // namespace rw
