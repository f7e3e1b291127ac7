/*
 * Decides which custom sections a run includes, by rule and by filter. ApplyAppendixFilters comes
 * first: it runs one FilterRun over the rows and turns a failed filter into INACT 1, which
 * AppInReport then reads as a refusal. SetPrefAppCounts asks AppInReport about each candidate row,
 * so its counts reflect the filters only when it is called after them. Within a row the filters
 * run as occupation, place, person, each leaving its finds in sets that the next one reads.
 */
#include "report/run/SectionMembership.h"

#include "report/citations/CitationLists.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QSet>

namespace rw {

namespace {

// The nearest standard row above (step -1) or below (step 1) row; -1 when none.
qsizetype NearestStandard(const SectionList& list, qsizetype row, int step)
{
    // From row 0 with step -1 the index starts at -1, so the loop ends at once and the caller sees
    // no neighbour.
    for (qsizetype i = row + step; i >= 0 && i < list.size(); i += step)
        if (list.rows[size_t(i)].isStandard())
            return i;
    return -1;
}

// Blank items are dropped, so " smith ; ;Jones" gives SMITH and JONES. A filter of only ";" gives
// no items, and nothing can then meet it.
QStringList FilterItems(const QString& filter)
{
    QStringList items;
    for (const QString& item : filter.split(u';'))
        if (!item.trimmed().isEmpty())
            items << item.trimmed().toUpper();
    return items;
}

// Person numbers start at 1 and 0 means nobody; the range is tested before the model is indexed.
bool InReport(const ReportModel& model, qint32 person)
{
    return person > 0 && person <= model.ReportIndis.count() &&
           model.ReportIndis[person].InReport != 0;
}

class FilterRun {
public:
    explicit FilterRun(SentenceContext& context) : context_(context), model_(context.model()) {}

    bool met(const SectionEntry& row)
    {
        // One FilterRun serves the whole list, so what the previous row found must go first.
        persons_.clear();
        places_.clear();
        if (!row.OCC.trimmed().isEmpty() && !occupations(row))
            return false;
        if (!row.PLACE.trimmed().isEmpty() && !placesMet(row))
            return false;
        return row.NAME.trimmed().isEmpty() || personsMet(row);
    }

private:
    QString fullName(qint32 person)
    {
        // The filters compare plain names, never links.
        context_.names.HTMLNameLinks = 1;
        context_.names.PDFNameLinks = 1;
        return FullName(context_, false, person).toUpper();
    }
    // Stores the three forms a person filter may name. The identifier keeps its own case, while
    // the surname and full name are upper-cased; personsMet must look each up in the same form.
    void addPerson(qint32 person)
    {
        if (person <= 0)
            return;
        persons_.insert(model_.ReportIndis[person].Surname.toString().toUpper());
        persons_.insert(fullName(person));
        persons_.insert(model_.ReportIndis[person].IndiId.toString());
    }
    bool usable(qint32 person) const
    {
        return InReport(model_, person) && !ExcludePersonDetail(context_, person);
    }

    bool occupations(const SectionEntry& row)
    {
        const QStringList items = FilterItems(row.OCC);
        // Without a later filter to feed, the first match settles the answer; with one, the whole
        // index has to be read.
        const bool collect = !row.NAME.trimmed().isEmpty() || !row.PLACE.trimmed().isEmpty();
        bool found = false;
        for (qint32 i = 1; i <= model_.OccupationIndex.count(); ++i) {
            const OccupationIndexRow& occupation = model_.OccupationIndex[i];
            if (!usable(occupation.Person) ||
                !items.contains(occupation.Occupation.toString().trimmed().toUpper()))
                continue;
            found = true;
            if (!collect)
                break;
            if (!row.NAME.trimmed().isEmpty())
                addPerson(occupation.Person);
            if (!row.PLACE.trimmed().isEmpty())
                places_.insert(occupation.PlaceText.toString().trimmed().toUpper());
        }
        return found;
    }

    bool placesMet(const SectionEntry& row)
    {
        const QStringList items = FilterItems(row.PLACE);
        const bool collect = !row.NAME.trimmed().isEmpty();
        // Persons found by an occupation are narrowed to those found here as well.
        const QSet<QString> earlierPersons = persons_;
        persons_.clear();
        bool found = false;
        for (qint32 i = 1; i <= model_.PlaceIndex.count(); ++i) {
            const PlaceIndexRow& place = model_.PlaceIndex[i];
            // A family's event counts only if the second person, when there is one, passes the
            // same tests as the first.
            const bool family = place.OwnerKind.view() == u"F";
            if (!usable(place.FirstPerson) || (family && place.SecondPerson > 0 &&
                                               (ExcludePersonDetail(context_, place.SecondPerson) ||
                                                !InReport(model_, place.SecondPerson))))
                continue;
            const QString text = place.PlaceText.toString().trimmed().toUpper();
            // An occupation filter limits the places too: if the only baker found worked in LEEDS,
            // places_ holds LEEDS and a YORK event is passed over, even though YORK is in the
            // row's place filter.
            if (!items.contains(text) || (!places_.isEmpty() && !places_.contains(text)))
                continue;
            found = true;
            if (!collect)
                break;
            // Narrowing goes by identifier, since a surname could also belong to somebody the
            // occupation filter did not find.
            for (const qint32 person : {place.FirstPerson, family ? place.SecondPerson : 0})
                if (person > 0 &&
                    (earlierPersons.isEmpty() ||
                     earlierPersons.contains(model_.ReportIndis[person].IndiId.toString())))
                    addPerson(person);
        }
        return found;
    }

    bool personsMet(const SectionEntry& row)
    {
        const QStringList items = FilterItems(row.NAME);
        for (qint32 person = 1; person <= model_.ReportIndis.count(); ++person) {
            if (!InReport(model_, person))
                continue;
            const QString surname = model_.ReportIndis[person].Surname.toString().toUpper();
            const QString id = model_.ReportIndis[person].IndiId.toString().toUpper();
            QString name;
            // The full name is made only when an item is not the surname, then kept for the
            // person's remaining items.
            for (const QString& item : items) {
                QString match;
                if (item == surname)
                    match = surname;
                else if (item == (name.isEmpty() ? (name = fullName(person)) : name))
                    match = name;
                else if (item == id)
                    match = model_.ReportIndis[person].IndiId.toString();
                // An empty persons_ sets no limit, so any reported person who matches will do.
                if (!match.isEmpty() && (persons_.isEmpty() || persons_.contains(match)))
                    return true;
            }
        }
        return false;
    }

    SentenceContext& context_;
    const ReportModel& model_;
    QSet<QString> persons_;
    QSet<QString> places_;
};

} // namespace

bool AppInReport(const SectionList& list, qsizetype row, const ReportOptions& options,
                 const SectionPresent& present)
{
    if (options.IncludeCustomSections != 1 || row < 0 || row >= list.size())
        return false;
    const qint16 rule = list.rows[size_t(row)].INACT;
    if (rule == 0)
        return true;
    if (rule < 2 || rule > 4)
        return false;
    // A neighbour found at -1 is refused before the list is indexed, and an empty predicate counts
    // as absent.
    const auto neighbourPresent = [&](int step) {
        const qsizetype at = NearestStandard(list, row, step);
        return at >= 0 && present && present(list.rows[size_t(at)].DEFAULT);
    };
    // The side a rule does not ask about counts as met: with rule 3, before is true and the
    // section below alone decides.
    const bool before = (rule == 2 || rule == 4) ? neighbourPresent(-1) : true;
    const bool after = (rule == 3 || rule == 4) ? neighbourPresent(1) : true;
    return before && after;
}

void ApplyAppendixFilters(SectionList& list, SentenceContext& context)
{
    FilterRun filters(context);
    // Rows with INACT 2 to 4 keep their neighbour rule and are not filtered. A row with all three
    // filters blank passes unchanged.
    for (SectionEntry& row : list.rows)
        if (row.INACT == 0 && !filters.met(row))
            row.INACT = 1;
}

PrefAppCounts SetPrefAppCounts(const SectionList& list, const ReportOptions& options,
                               const SectionPresent& present)
{
    PrefAppCounts counts;
    if (options.IncludeCustomSections != 1)
        return counts;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const SectionEntry& row = list.rows[size_t(i)];
        if (row.isStandard())
            continue;
        // Integer division groups the rows: 105 / 10 is 10, a preface, and 2103 / 10 is 210, an
        // appendix.
        const qint32 group = row.SECT / 10;
        if (group == 10 && list.AutoPrefaces == 1 && AppInReport(list, i, options, present))
            ++counts.PrefaceCount;
        if (group == 210 && list.AutoAppendices == 1 && AppInReport(list, i, options, present))
            ++counts.AppendixCount;
    }
    return counts;
}

} // namespace rw
