#include "report/language/GenderAlternatives.h"

#include "core/Strings.h"
#include "report/language/LanguageRules.h"

namespace rw {
namespace {

// text with each alternative replaced by what written() makes of it (the text between the
// braces); a "{¬" with no "}" after it is written as a plain "{" and the rest of the text.
template <typename Written> QString ResolveAlternatives(QStringView text, Written written)
{
    qsizetype open = FindText(text, GenderOpen);
    if (open < 0)
        return text.toString();
    QString out;
    out.reserve(text.size());
    out += text.first(open);
    while (open >= 0) {
        const qsizetype start = open + GenderOpen.size();
        const qsizetype next = FindText(text, GenderOpen, start);
        const QStringView piece = text.sliced(start, (next < 0 ? text.size() : next) - start);
        const qsizetype close = piece.indexOf(u'}');
        if (close < 0) {
            out += u'{';
            out += piece;
        } else {
            written(out, piece.first(close));
            out += piece.sliced(close + 1);
        }
        open = next;
    }
    return out;
}

} // namespace

QString GenderString(QStringView text, QStringView sex)
{
    const bool female = sex == u"F";
    return ResolveAlternatives(text, [female](QString& out, QStringView alternative) {
        const qsizetype slash = alternative.indexOf(u'/');
        if (slash >= 0)
            out += female ? alternative.sliced(slash + 1) : alternative.first(slash);
        else if (female)
            out += alternative;
    });
}

QString GenderStringFor(const LanguageRules& rules, QStringView text, QStringView sex)
{
    if (sex == u"M" || sex == u"F" || !rules.bothFormsForUnknownSex())
        return GenderString(text, sex);
    return ResolveAlternatives(text, [](QString& out, QStringView alternative) {
        const qsizetype slash = alternative.indexOf(u'/');
        const QStringView male = slash >= 0 ? alternative.first(slash) : QStringView();
        const QStringView female = slash >= 0 ? alternative.sliced(slash + 1) : alternative;
        if (male.isEmpty()) {
            out += u'(';
            out += female;
            out += u')';
        } else {
            out += male;
            out += u'/';
            out += female;
        }
    });
}

} // namespace rw
