/*
 * Answers questions about couples, parents and adoption from the numbered tables of a ReportModel,
 * without changing it. Persons, families, links and events are counted from 1, and 0 stands for
 * none, so the functions check a number against its table before using it.
 */
#include "report/population/FamilyTests.h"

#include "core/ReportMarks.h"

#include "report/model/ReportModel.h"

#include <cstdlib>

namespace rw {

namespace {

bool ValidFamily(const ReportModel& model, qint32 f)
{
    return f > 0 && f <= model.ReportFams.count();
}

} // namespace

// Gives the position j that ForEachSpouseFamily passes for the matching family, not the family
// number; 0 when q is in none of them.
qint32 SpouseNumber(const ReportModel& model, qint32 p, qint32 q)
{
    qint32 found = 0;
    ForEachSpouseFamily(model, p, [&](qint32 j, qint32 f) {
        if (ValidFamily(model, f) &&
            (model.ReportFams[f].Husband == q || model.ReportFams[f].Wife == q)) {
            found = j;
            return true;
        }
        return false;
    });
    return found;
}

// The size of the result is the family number and its sign the status: family 12 gives 12 when
// FamStatus is 1, otherwise -12. Test against 0 to learn whether the two share a family at all.
qint32 WasMarried(const ReportModel& model, qint32 p, qint32 q)
{
    qint32 found = 0;
    ForEachSpouseFamily(model, p, [&](qint32, qint32 f) {
        if (!ValidFamily(model, f))
            return false;
        const ReportFam& fam = model.ReportFams[f];
        if ((fam.Husband == p && fam.Wife == q) || (fam.Wife == p && fam.Husband == q)) {
            found = fam.FamStatus == 1 ? f : -f;
            return true;
        }
        return false;
    });
    return found;
}

// False also when the sex of p is empty, so false does not mean that the sexes differ.
bool SameSex(const ReportModel& model, qint32 p, qint32 q)
{
    const qint32 n = model.ReportIndis.count();
    if (p <= 0 || q <= 0 || p > n || q > n)
        return false;
    const Text& sex = model.ReportIndis[p].Sex;
    return !sex.isEmpty() && model.ReportIndis[q].Sex == sex;
}

// The family number is returned as stored in the link; callers must check it, as HalfRelated does.
qint32 FirstParentFamily(const ReportModel& model, qint32 person)
{
    if (person <= 0 || person > model.ReportIndis.count())
        return 0;
    const qint32 node = model.ReportIndis[person].FirstParentLink;
    if (node <= 0 || node > model.ParentLinks.count())
        return 0;
    return model.ParentLinks[node].Row;
}

// Compares first parent families only. One known parent must be shared and the other differ, where
// an absent parent counts as different: couples 4 and 5 against 4 and 0 give true.
bool HalfRelated(const ReportModel& model, qint32 a, qint32 b)
{
    const qint32 fa = FirstParentFamily(model, a);
    const qint32 fb = FirstParentFamily(model, b);
    const ReportFam none;
    const ReportFam& x = ValidFamily(model, fa) ? model.ReportFams[fa] : none;
    const ReportFam& y = ValidFamily(model, fb) ? model.ReportFams[fb] : none;
    return (x.Husband != 0 && x.Husband == y.Husband && x.Wife != y.Wife) ||
           (x.Wife != 0 && x.Wife == y.Wife && x.Husband != y.Husband);
}

bool WasKidAdoptedBy(const ReportModel& model, qint32 child, qint32 family)
{
    if (child <= 0 || child > model.ReportIndis.count() || !ValidFamily(model, family))
        return false;
    const ReportIndi& person = model.ReportIndis[child];
    const ReportFam& fam = model.ReportFams[family];
    // A person's events lie in one run; the second limit keeps a run from reaching past the event
    // table.
    for (qint32 e = person.FirstEvent;
         e > 0 && e < person.FirstEvent + person.EventCount && e <= model.ReportEvents.count();
         ++e) {
        const ReportEvent& ev = model.ReportEvents[e];
        if (ev.EventCode != 5)
            continue;
        const QStringView detail = ev.ExtraTag.view();
        const qsizetype sep = detail.indexOf(ListSep);
        if (sep < 0)
            continue;
        // The text before the separator names the adopting spouse, the rest the family id. The
        // role counts only if the family has that spouse.
        const QStringView role = detail.left(sep);
        const bool byRole =
            (role == u"HUSB" && fam.Husband != 0) || (role == u"WIFE" && fam.Wife != 0);
        if (byRole && detail.mid(sep + 1) == fam.FamId.view())
            return true;
    }
    return false;
}

// Adds s to the size of d and keeps a minus once set: (2, 1, 1) gives 3, while (-2, 1, 1) and (2,
// 1, 0) give -3.
qint32 SetByMar(qint32 d, qint32 s, qint32 m)
{
    const qint32 r = std::abs(d) + s;
    return (d < 0 || m != 1) ? -r : r;
}

} // namespace rw
