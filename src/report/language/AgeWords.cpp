#include "report/language/AgeWords.h"

#include "dates/Ages.h"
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

} // namespace rw
