/*
 * Copies the model's chained spouse and child links into flat arrays, where a list is the stretch
 * between two neighbouring offsets. build appends in row order, so an offset is simply the array's
 * length at that moment. spouseNumber and wasMarried scan a short spouse list directly and send a
 * long one through partnerPlaces, which keeps what it worked out for that person. Both routes must
 * give the same answer for the same pair.
 */
#include "report/population/LinkTables.h"

#include "report/model/ReportModel.h"

namespace rw {

namespace {

// Appends to out the payload of the first count nodes of a chain from first, ending early at a
// broken link, and returns the new end.
template <class Node, class Out, class Take>
qint32 CopyChain(const ReportTable<Node>& nodes, qint32 first, qint32 count, LargeVector<Out>& out,
                 Take take)
{
    qint32 node = first;
    for (qint32 k = 0; k < count && node > 0 && node <= nodes.count(); ++k) {
        out.push_back(take(nodes[node]));
        node = nodes[node].Next;
    }
    return qint32(out.size());
}

// The year of a family's marriage event as its date code gives it; 0 without a readable one.
qint32 MarriageYear(const ReportModel& model, const ReportFam& fam)
{
    const qint32 e = fam.MarriageEvent;
    if (e <= 0 || e > model.ReportEvents.count())
        return 0;
    const QStringView code = model.ReportEvents[e].EventDateCode.view();
    // PARSEFAIL is itself nine characters long, so the length test alone would let it through. The
    // year is read from positions 5 to 8, counted from 0.
    if (code.isEmpty() || code == u"PARSEFAIL" || code.size() < 9)
        return 0;
    bool ok = false;
    const int year = code.mid(5, 4).toInt(&ok);
    return ok ? year : 0;
}

} // namespace

void LinkTables::build(const ReportModel& model)
{
    release();
    const qint32 persons = model.ReportIndis.count();
    spouseStart_.reserve(size_t(persons) + 2);
    spouseFamilies_.reserve(size_t(model.SpouseLinks.count()));
    for (qint32 p = 1; p <= persons; ++p) {
        const ReportIndi& x = model.ReportIndis[p];
        // The end of one list is the start of the next. Lists of 2, 0 and 1 families give
        // spouseStart_ 0, 0, 2, 2, 3, so person 2 has the empty stretch from 2 to 2.
        spouseStart_.push_back(CopyChain(model.SpouseLinks, x.FirstSpouseLink, x.SpouseFamCount,
                                         spouseFamilies_,
                                         [](const SpouseNode& n) { return n.Family; }));
    }
    const qint32 families = model.ReportFams.count();
    families_.pop_back(); // the end row, put back after the last family
    families_.reserve(size_t(families) + 2);
    children_.reserve(size_t(model.ChildLinks.count()));
    for (qint32 f = 1; f <= families; ++f) {
        const ReportFam& fam = model.ReportFams[f];
        // childBegin is taken before the children are copied. childCount can exceed the rows
        // copied when a chain breaks early, so children measures a list by the next row's
        // childBegin instead.
        families_.push_back({fam.Husband, fam.Wife, fam.FamStatus, MarriageYear(model, fam),
                             qint32(children_.size()), fam.ChildCount, fam.FamWithheld != 0,
                             false});
        CopyChain(model.ChildLinks, fam.FirstChildLink, fam.ChildCount, children_,
                  [](const LinkNode& n) {
                      return Child{n.Row, n.Kind};
                  });
    }
    families_.push_back({});
    // Without this end row the last family's children would have no limit, and familyCount, which
    // subtracts two rows, would be one short.
    families_.back().childBegin = qint32(children_.size());
}

void LinkTables::release()
{
    *this = LinkTables{};
}

void LinkTables::appendPerson(qint32 spouseFamily)
{
    spouseFamilies_.push_back(spouseFamily);
    spouseStart_.push_back(qint32(spouseFamilies_.size()));
}

void LinkTables::truncatePersons(qint32 count)
{
    if (count < 0 || count >= personCount())
        return;
    std::erase_if(partners_, [count](const auto& entry) { return entry.first > count; });
    // The last offset kept is the end of person count's list: with count 3, five offsets remain
    // and spouseStart_[4] says how many family rows stay.
    spouseStart_.resize(size_t(count) + 2);
    spouseFamilies_.resize(size_t(spouseStart_.back()));
}

const LinkTables::PartnerPlaces& LinkTables::partnerPlaces(qint32 person) const
{
    static const PartnerPlaces none;
    const auto families = spouseFamilies(person);
    if (families.size() < LongList)
        return none;
    auto [at, made] = partners_.try_emplace(person);
    if (!made)
        return at->second;
    PartnerPlaces& places = at->second;
    for (size_t j = 0; j < families.size(); ++j) {
        const qint32 f = families[j];
        if (!holdsFamily(f))
            continue;
        const Family& fam = families_[size_t(f)];
        for (const qint32 partner : {fam.husband, fam.wife}) {
            // An absent partner, row 0, is entered as well, so a question about 0 is answered as
            // in the direct scan. A number of 0 means not yet set, which keeps the first family.
            PartnerPlace& place = places[partner];
            if (place.number == 0)
                place.number = qint32(j) + 1;
        }
        const qint32 other = fam.husband == person ? fam.wife : fam.husband;
        if ((fam.husband == person || fam.wife == person) && places[other].married == 0)
            places[other].married = fam.status == 1 ? f : -f;
    }
    return places;
}

qint32 LinkTables::spouseNumber(qint32 p, qint32 q) const
{
    const auto families = spouseFamilies(p);
    if (families.size() >= LongList) {
        const PartnerPlaces& places = partnerPlaces(p);
        const auto found = places.find(q);
        return found == places.end() ? 0 : found->second.number;
    }
    for (size_t j = 0; j < families.size(); ++j) {
        const Family* fam = holdsFamily(families[j]) ? &families_[size_t(families[j])] : nullptr;
        if (fam && (fam->husband == q || fam->wife == q))
            return qint32(j) + 1;
    }
    return 0;
}

qint32 LinkTables::wasMarried(qint32 p, qint32 q) const
{
    const auto families = spouseFamilies(p);
    if (families.size() >= LongList) {
        const PartnerPlaces& places = partnerPlaces(p);
        const auto found = places.find(q);
        return found == places.end() ? 0 : found->second.married;
    }
    for (const qint32 f : families) {
        if (!holdsFamily(f))
            continue;
        const Family& fam = families_[size_t(f)];
        // The first family joining the two decides, even if a later one is recorded as married:
        // family 12 gives 12 with status 1 and -12 with status 0 or -1.
        if ((fam.husband == p && fam.wife == q) || (fam.wife == p && fam.husband == q))
            return fam.status == 1 ? f : -f;
    }
    return 0;
}

} // namespace rw
