#include "report/language/Euphony.h"

#include "core/ReportMarks.h"
#include "report/language/CatalanElision.h"
#include "report/language/ReportPhrases.h"

namespace rw {

namespace {

// The text from the first character a reader sees: marks are passed over, and so is a link's
// kind and target up to the mark that opens its visible text.
QStringView VisibleFrom(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == LinkStartMark) {
            const qsizetype visible = text.indexOf(LinkTextMark, i);
            if (visible < 0)
                return {};
            i = visible;
        } else if (c.unicode() >= 0x20) {
            return text.sliced(i);
        }
    }
    return {};
}

// The first letter a reader sees in text; 0 when the text opens with no letter.
QChar FirstVisibleLetter(QStringView text)
{
    const QStringView visible = VisibleFrom(text);
    return !visible.isEmpty() && visible.front().isLetter() ? visible.front() : QChar();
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

QString OfBeforeName(const ReportPhrases& phrases, const QString& lead, QStringView name)
{
    const LanguageRules& rules = phrases.rules();
    const bool french = rules.is(Grammar::French);
    if ((!french && !rules.is(Grammar::Catalan)) || !lead.endsWith(QLatin1String(" de ")))
        return lead;
    const QStringView visible = VisibleFrom(name);
    const bool elides =
        french ? !visible.isEmpty() && IsVowel(visible.front()) : CatalanElidesBefore(visible);
    return elides ? lead.left(lead.size() - 3) + QStringLiteral("d'") : lead;
}

} // namespace rw
