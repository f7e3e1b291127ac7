#include "report/language/GenderAlternatives.h"

#include "core/Strings.h"

namespace rw {

QString GenderString(QStringView text, QStringView sex)
{
    qsizetype open = FindText(text, GenderOpen);
    if (open < 0)
        return text.toString();
    const bool female = sex == u"F";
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
            const QStringView alternative = piece.first(close);
            const qsizetype slash = alternative.indexOf(u'/');
            if (slash >= 0)
                out += female ? alternative.sliced(slash + 1) : alternative.first(slash);
            else if (female)
                out += alternative;
            out += piece.sliced(close + 1);
        }
        open = next;
    }
    return out;
}

} // namespace rw
