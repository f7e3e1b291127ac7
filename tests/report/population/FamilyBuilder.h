// A report model built by hand for the population tests: persons and families with their links,
// in the form the loader leaves them.
#pragma once

#include "report/model/ReportModel.h"

#include <QString>

namespace rw::testing {

class FamilyBuilder {
public:
    ReportModel model;

    // A person "I<row>" of that sex ("M", "F" or "").
    qint32 person(const char* sex)
    {
        const qint32 row = model.ReportIndis.append();
        model.ReportIndis[row].IndiId = Text(QStringLiteral("I%1").arg(row));
        model.ReportIndis[row].Sex = Text(sex);
        return row;
    }
    // A family "F<row>" of husband and wife (0 for none), married (1), not (-1) or unknown (0).
    qint32 family(qint32 husband, qint32 wife, qint32 status = 1)
    {
        const qint32 f = model.ReportFams.append();
        ReportFam& fam = model.ReportFams[f];
        fam.FamId = Text(QStringLiteral("F%1").arg(f));
        fam.Husband = husband;
        fam.Wife = wife;
        fam.FamStatus = status;
        for (qint32 partner : {husband, wife})
            if (partner) {
                ReportIndi& p = model.ReportIndis[partner];
                const qint32 node = AppendListNode(model.SpouseLinks, p.FirstSpouseLink,
                                                   p.LastSpouseLink, p.SpouseFamCount);
                model.SpouseLinks[node].Family = f;
            }
        return f;
    }
    // child joins family f by a link of kind 1 birth, 0 adopted, 2 foster.
    void child(qint32 f, qint32 child, qint16 kind = 1)
    {
        ReportFam& fam = model.ReportFams[f];
        qint32 count = fam.ChildCount;
        const qint32 node =
            AppendListNode(model.ChildLinks, fam.FirstChildLink, fam.LastChildLink, count);
        fam.ChildCount = qint16(count);
        model.ChildLinks[node].Row = child;
        model.ChildLinks[node].Kind = kind;
        ReportIndi& c = model.ReportIndis[child];
        const qint32 up = AppendListNode(model.ParentLinks, c.FirstParentLink, c.LastParentLink,
                                         c.ParentFamCount);
        model.ParentLinks[up].Row = f;
        model.ParentLinks[up].Kind = kind;
    }
    // A married couple with their children; returns the family.
    qint32 couple(qint32 husband, qint32 wife, std::initializer_list<qint32> children)
    {
        const qint32 f = family(husband, wife);
        for (qint32 c : children)
            child(f, c);
        return f;
    }
    // A marriage event dated in year for family f.
    void marriageYear(qint32 f, int year)
    {
        const qint32 e = model.ReportEvents.append();
        model.ReportEvents[e].EventCode = 51;
        model.ReportEvents[e].EventDateCode =
            Text(QStringLiteral("A0000%1000000000000").arg(year, 4, 10, QChar(u'0')));
        model.ReportFams[f].MarriageEvent = e;
    }
};

} // namespace rw::testing
