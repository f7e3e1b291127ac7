#include "report/text/BirthSentence.h"

#include "dates/DatePhrasing.h"
#include "report/language/GenderAlternatives.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/EventCleanup.h"
#include "report/text/Places.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

namespace rw {

QString BirthDetail(SentenceContext& context, qint32 person, const QString& parentage)
{
    const ReportModel& model = context.model();
    if (person <= 0 || person > model.ReportIndis.count())
        return {};
    const ReportIndi& indi = model.ReportIndis[person];
    const qint32 birthRow =
        indi.BirthEvent > 0 && indi.BirthEvent <= model.ReportEvents.count() ? indi.BirthEvent : 0;
    const ReportEvent& birth = model.ReportEvents[birthRow];
    const LanguageRules& rules = context.phrases().rules();

    context.sentence.AgencyWord = context.phrase(Phrase::GENERAL_VIA);
    QString text = context.phrase(Phrase::WAS_BORN);
    QString date;
    QString place;
    if (!context.membership().ExcludeDetails(person)) {
        date = ExtractDate(birth.EventDateCode, birth.DateText, birth.AltCalendarText,
                           int(DateStyle::Phrase), context.dates, context.phrases());
        if (rules.is(Grammar::Catalan))
            date = context.phrases().CheckCatalanOf(date);
        place = DescribeAddrPlac(context, PlaceKind::Other, birth.Agency, birth.EventPlace,
                                 birth.AddressExtra, QString());
    }
    const bool nothing = date.isEmpty() && place.isEmpty();
    // Between a date and what follows, the place phrase stands between commas, or runs on from
    // the date and closes with one (Swedish, Czech); a language that closes the clause with its
    // participle runs date and place into it ("wurde am 4. Juli 1951 in Greenwich als Tochter
    // von X geboren").
    const bool participleLast = !context.phrase(Phrase::WAS_BORN_END_VERB).isEmpty();
    if (!date.isEmpty() && !place.isEmpty() && !participleLast)
        place = (rules.placeRunsOnFromDate() ? QString() : QStringLiteral(",")) + place + u',';
    ReplaceEvery(text, QStringLiteral("<date>"), date);
    ReplaceEvery(text, QStringLiteral("<place>"), place);
    ReplaceEvery(text, QStringLiteral(",,"), QStringLiteral(","));
    text = GenderStringFor(rules, text, indi.Sex.view());
    // A Romance birth verb with neither date nor place would stand alone before the parents
    // ("est née, fille de", "nasceu, filha de"): the entry goes on with the parents alone.
    if (nothing &&
        (rules.is(Grammar::Spanish) || rules.is(Grammar::Catalan) || rules.is(Grammar::French) ||
         rules.is(Grammar::Italian) || rules.is(Grammar::Portuguese)))
        return {};
    ResolveDeferredBrackets(text);
    const bool typed = !birth.TypeText.isEmpty() && context.options().StandardEventTypes == 1;
    if (nothing && parentage.isEmpty() && !typed)
        return {};
    if (typed)
        ReplaceEvery(text, QStringLiteral("<type>"),
                     QString(QStringLiteral(" (") + birth.TypeText.toString() + u')'));
    else
        RemoveEvery(text, QStringLiteral("<type>"));
    SweepPlaceholders(text);
    ReplaceEvery(text, QStringLiteral("  "), QStringLiteral(" "));
    TrimTrailingSpaces(text);
    // English closes a place set off from the date before the parents: "was born on 20
    // February 1920, in Brookline, MA, USA, to Joseph Kennedy".
    if (text.endsWith(u',') && (parentage.isEmpty() || !rules.is(Grammar::English)))
        text.chop(1);
    ReplaceEvery(text, QStringLiteral("  "), QStringLiteral(" "));
    TrimLeadingSpaces(text);
    if (text.isEmpty())
        return {};
    return u' ' + text;
}

} // namespace rw
