// Small tests on the families of the report model that the analysis and the membership tests
// share. They read the model only.
#pragma once

#include "report/model/ReportModel.h"

#include <QtGlobal>

namespace rw {

// Calls visit(j, family) for each spouse family of person, in list order (j from 1), and stops
// when visit answers true; the walk takes exactly the person's count of nodes. True when it
// was stopped.
template <class Visit>
bool ForEachSpouseFamily(const ReportModel& model, qint32 person, Visit&& visit)
{
    if (person <= 0 || person > model.ReportIndis.count())
        return false;
    const ReportIndi& x = model.ReportIndis[person];
    qint32 node = x.FirstSpouseLink;
    for (qint32 j = 1; j <= x.SpouseFamCount && node > 0 && node <= model.SpouseLinks.count();
         ++j, node = model.SpouseLinks[node].Next)
        if (visit(j, model.SpouseLinks[node].Family))
            return true;
    return false;
}

// Calls visit(n, link) for each child link of family, in list order (n from 1), and stops when
// visit answers true. True when it was stopped.
template <class Visit> bool ForEachChild(const ReportModel& model, qint32 family, Visit&& visit)
{
    if (family <= 0 || family > model.ReportFams.count())
        return false;
    const ReportFam& fam = model.ReportFams[family];
    qint32 node = fam.FirstChildLink;
    for (qint32 n = 1; n <= fam.ChildCount && node > 0 && node <= model.ChildLinks.count();
         ++n, node = model.ChildLinks[node].Next)
        if (visit(n, model.ChildLinks[node]))
            return true;
    return false;
}

// 1-based position, in p's spouse families, of the first family with q as a partner; 0 none.
qint32 SpouseNumber(const ReportModel& model, qint32 p, qint32 q);
// The first family of p's spouse families with p and q as its partners: its row when it is
// recorded as married, the row negated otherwise; 0 when none joins them.
qint32 WasMarried(const ReportModel& model, qint32 p, qint32 q);
// q's sex is p's, and p's is not empty.
bool SameSex(const ReportModel& model, qint32 p, qint32 q);
// Whether a partner of a family is told as a man (father, husband): the recorded sex decides;
// only a sex other than "M" or "F" leaves it to the role (husband).
inline bool ToldAsMale(QStringView sex, bool husband)
{
    return sex == u"M" || (sex != u"F" && husband);
}
// The first parent families of a and b share one partner (not absent) and differ in the other.
bool HalfRelated(const ReportModel& model, qint32 a, qint32 b);
// One of the child's adoptions names this family as the adopting one, by the husband or the
// wife the family has ("BOTH" does not count).
bool WasKidAdoptedBy(const ReportModel& model, qint32 child, qint32 family);
// The signed count of steps from a latch root: |d| + s, negative when d is or the family of the
// step is not recorded as married (m not 1).
qint32 SetByMar(qint32 d, qint32 s, qint32 m);
// The first parent family of a person; 0 none.
qint32 FirstParentFamily(const ReportModel& model, qint32 person);

} // namespace rw
