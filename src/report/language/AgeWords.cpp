#include "report/language/AgeWords.h"

#include "dates/Ages.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"

namespace rw {

QString AgesInPhrase(const ReportPhrases& phrases, QString text)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::Finnish))
        return FinnishAgeWords(text);
    if (!rules.is(Grammar::German))
        return text;
    if (text.contains(QLatin1String("Monaten")) || text.contains(QLatin1String("Tagen"))) {
        text.replace(QLatin1String("Tagen"), QLatin1String("Tage"));
        text.replace(QLatin1String("Monaten"), QLatin1String("Monate"));
    }
    text.replace(QLatin1String("Jahren"), QLatin1String("Jahre"));
    return text;
}

QString AgeOfPartner(const ReportPhrases& phrases, QString text, QStringView sex, bool wifeRole)
{
    const LanguageRules& rules = phrases.rules();
    if (rules.is(Grammar::French)) {
        const bool feminine = sex == u"F" || (sex != u"M" && wifeRole);
        text.replace(QStringLiteral("\u00E9{\u00ACe}"),
                     feminine ? QStringLiteral("\u00E9e") : QStringLiteral("\u00E9"));
    }
    if (text.contains(QLatin1String("<heshe?>")))
        text.replace(QStringLiteral("<heshe?>"),
                     phrases.RTPSLCase(
                         phrases.text(sex == u"F" ? Phrase::GENERAL_SHE : Phrase::GENERAL_HE)));
    return text;
}

} // namespace rw
