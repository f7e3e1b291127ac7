// The sentences of whole persons as the narrative writes them after the name, and the in-band
// marks of a text made visible: what the golden-text tests compare.
#pragma once

#include "core/ReportMarks.h"
#include "report/population/FamilyTests.h"
#include "report/text/BirthSentence.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"
#include "report/text/MarriageSentence.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"

#include <QString>

#include <string>

namespace rw::testing {

// Birth (with the language's closing verb, where it has one), the events, each marriage and the
// family's own events.
inline QString PersonText(SentenceContext& context, qint32 person)
{
    const ReportModel& model = context.model();
    QString text = FullName(context, false, person);
    QString birth = BirthDetail(context, person, QString());
    const QString endVerb = context.phrase(Phrase::WAS_BORN_END_VERB);
    if (!birth.isEmpty() && !endVerb.isEmpty())
        birth += u' ' + endVerb;
    text += birth.isEmpty() ? QStringLiteral(".") : birth + u'.';
    text += EventDetail(context, person);
    ForEachSpouseFamily(model, person, [&](qint32, qint32 family) {
        QString sentence = MarriageOf(context, person, family, 0, 0, person).text;
        if (sentence.startsWith(QString::fromUtf16(NoFamilyTreeMark)))
            sentence.remove(0, int(std::char_traits<char16_t>::length(NoFamilyTreeMark)));
        text += QStringLiteral("\n  [marriage] ") + sentence;
        const QString events = EventDetailFamily(context, family);
        if (!events.isEmpty())
            text += QStringLiteral("\n  [family] ") + events;
        return false;
    });
    return CheckDateNamePlacePeriods(text);
}

// The in-band marks that remain for the page layer, made visible.
inline QString Visible(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(IndentMark.toString(), QStringLiteral("[indent]"));
    text.replace(QString(BulletMarker), QStringLiteral("[bullet]"));
    text.replace(QString(CrossRefOpen), QStringLiteral("["));
    text.replace(QString(CrossRefClose), QStringLiteral("]"));
    text.replace(QString(NoBreakSpace), QStringLiteral("~"));
    return text;
}

} // namespace rw::testing
