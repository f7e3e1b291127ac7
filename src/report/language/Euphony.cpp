#include "report/language/Euphony.h"

#include "core/ReportMarks.h"
#include "report/language/ReportPhrases.h"

namespace rw {

namespace {

// The first letter a reader sees in text: marks are passed over, and so is a link's kind and
// target up to the mark that opens its visible text. 0 when the text opens with no letter.
QChar FirstVisibleLetter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == LinkStartMark) {
            const qsizetype visible = text.indexOf(LinkTextMark, i);
            if (visible < 0)
                return {};
            i = visible;
        } else if (c.unicode() >= 0x20) {
            return c.isLetter() ? c : QChar();
        }
    }
    return {};
}

} // namespace

QString WordBefore(const ReportPhrases& phrases, Phrase::Tag word, QStringView next)
{
    const QString& text = phrases.text(word);
    if (!phrases.rules().is(Grammar::Italian) || (text != u"a" && text != u"e"))
        return text;
    const QChar first = FirstVisibleLetter(next);
    return first.toLower() == text.front() ? text + u'd' : text;
}

QString JoinedWithAnd(const ReportPhrases& phrases, const QString& left, const QString& right)
{
    return left + u' ' + WordBefore(phrases, Phrase::GENERAL_AND, right) + u' ' + right;
}

} // namespace rw
