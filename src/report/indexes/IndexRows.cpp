/*
 * Turns place and date index rows into text: the persons they name, the event words before them
 * and the phrased date. PersonsOf settles the persons and whether the row is listed; callers must
 * test listed, since persons may be filled in for a row that is left out. Names, event texts and
 * dates are made on first request and kept in tables, from which later rows with the same person,
 * word or date are served.
 */
#include "report/indexes/IndexRows.h"

#include "core/ReportMarks.h"
#include "core/Strings.h"
#include "dates/DatePhrasing.h"
#include "report/citations/CitationLists.h"
#include "report/indexes/IndexText.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ReportModel.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

namespace rw {

namespace {

using P = Phrase::Tag;

template <class Row> RowPersonsOf PersonsOf(const SentenceContext& text, const Row& row)
{
    RowPersonsOf who;
    const bool family = row.OwnerKind != u"I";
    who.first = row.FirstPerson;
    who.second = family ? row.SecondPerson : 0;
    // A family with partners 0 and 12 becomes 12 and 0 and is then handled as one person. A
    // personal row without a person keeps 0 and is left unlisted below.
    if (who.first == 0)
        std::swap(who.first, who.second);
    // One excluded partner takes the whole row out. A second of 0 stands for nobody and is not
    // looked up.
    if (who.first == 0 || ExcludePersonDetail(text, who.first) ||
        (who.second != 0 && ExcludePersonDetail(text, who.second)) || !IsInReport(text, who.first))
        return who;
    who.listed = !family || text.membership().FamilyInReport(who.first, who.second);
    return who;
}

QString NameAndRef(SentenceContext& text, qint32 person)
{
    return FullName(text, false, person) +
           CrossRef(text, text.model().ReportIndis[person].EntryNumber);
}

} // namespace

QString RowPersonsOf::names(SentenceContext& text) const
{
    QString named = NameAndRef(text, first);
    if (second != 0)
        named = JoinedWithAnd(text.phrases(), named, NameAndRef(text, second));
    return named;
}

QString RowPersonsOf::names(NamedPersons& named) const
{
    QString text = named.of(first);
    if (second != 0)
        text = JoinedWithAnd(named.text().phrases(), text, named.of(second));
    return text;
}

QString NamedPersons::of(qint32 person)
{
    // With name links at 1, or without a real person number, the text is made anew and stays out
    // of the table, which would otherwise hand it to rows written under other switches.
    const NameSwitches& switches = text_.names;
    if (switches.HTMLNameLinks == 1 || switches.PDFNameLinks == 1 || person <= 0)
        return NameAndRef(text_, person);
    std::vector<QString>& named = named_[switches.GermanDative ? 1 : 0];
    // Sized on first use, with one slot more than the count because person numbers index the table
    // directly.
    if (named.empty())
        named.resize(size_t(text_.ReportIndiCount()) + 1);
    if (size_t(person) >= named.size())
        return NameAndRef(text_, person);
    QString& known = named[size_t(person)];
    // A null string marks a name not made yet; an empty but non-null one counts as made.
    if (known.isNull())
        known = NameAndRef(text_, person);
    return known;
}

QString EventTexts::of(const Text& eventWord, qint32 person)
{
    const QStringView word = eventWord.view();
    auto found = known_.constFind(word);
    // Kept with its gender alternatives unresolved, so one entry serves both sexes and the choice
    // is made on each call.
    if (found == known_.constEnd())
        found = known_.insert(word, EventText(text_, word.toString()));
    if (!ContainsText(*found, GenderOpen))
        return *found;
    const ReportModel& model = text_.model();
    return GenderString(*found, person > 0 && person <= model.ReportIndis.count()
                                    ? model.ReportIndis[person].Sex.view()
                                    : QStringView());
}

const QString& PhrasedDates::of(const Text& code, const Text& recorded, const Text& altCalendar)
{
    const Date date{code.view(), recorded.view(), altCalendar.view()};
    auto found = known_.constFind(date);
    if (found == known_.constEnd()) {
        QString phrased =
            ExtractDate(code, recorded, altCalendar, mode_, text_.dates, text_.phrases());
        // A language without a word for "on" (Finnish) leaves the blank after it alone.
        if (phrased.startsWith(u' '))
            phrased.remove(0, 1);
        found = known_.insert(date, phrased);
    }
    // The reference points into the hash: a further call may insert and move the entry, so it must
    // be used or copied before then.
    return *found;
}

RowPersonsOf RowPersons(const SentenceContext& text, const PlaceIndexRow& row)
{
    return PersonsOf(text, row);
}

RowPersonsOf RowPersons(const SentenceContext& text, const DateIndexRow& row)
{
    return PersonsOf(text, row);
}

bool NonEnglishReport(const SentenceContext& text)
{
    return !text.phrases().rules().is(Grammar::English);
}

QString EventText(const SentenceContext& text, const QString& eventWord)
{
    const ReportPhrases& phrases = text.phrases();
    const LanguageRules& rules = phrases.rules();
    // Where the language names no event "of" a person ("Död till Anna", "Narození osoby Anna"
    // read wrong), the event word heads the entry as a literal event's does ("Död: Anna").
    const bool wordHeads = rules.eventWordHeadsIndexEntry();
    // An English event word such as "Birth" gives "Birth of " in English, with the blank that
    // leads to the name.
    if (!eventWord.startsWith(LiteralEventMark) && !wordHeads)
        return TranslateEvent(eventWord, phrases, NonEnglishReport(text)) + u' ' +
               text.phrase(P::GENERAL_OF_POSSESS) + u' ';
    if (!eventWord.startsWith(LiteralEventMark))
        return TranslateEvent(eventWord, phrases, NonEnglishReport(text)) +
               phrases.separator(LangSeparator::ColonSpace);
    QString e = eventWord.mid(1);
    static constexpr struct {
        const char16_t* code;
        const char16_t* velmora;
        P tag;
    } Relations[] = {{u"QX_PARTNERS", u"VELMORA:REL_PARTNERS", P::QX_PARTNERS},
                     {u"QX_FRIENDS", u"VELMORA:REL_FRIENDS", P::QX_FRIENDS},
                     {u"QX_REL_OTHER", u"VELMORA:REL_OTHER", P::QX_REL_OTHER},
                     {u"QX_REL_UNKNOWN", u"VELMORA:REL_UNKNOWN", P::QX_REL_UNKNOWN}};
    // Known codes are replaced wherever they stand in a word that holds "QX_". The second spelling
    // is tried when there is no "QX_" and the word begins with its prefix; other words go on
    // unchanged.
    if (e.contains(QLatin1String("QX_"))) {
        for (const auto& r : Relations)
            e.replace(QString::fromUtf16(r.code), text.phrase(r.tag));
    } else if (e.startsWith(QLatin1String("VELMORA:"))) {
        for (const auto& r : Relations)
            e.replace(QString::fromUtf16(r.velmora), text.phrase(r.tag));
    }
    return TranslateEvent(e, phrases, NonEnglishReport(text)) +
           phrases.separator(LangSeparator::ColonSpace);
}

} // namespace rw
