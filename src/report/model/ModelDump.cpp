/*
 * Reads a finished ReportModel and changes nothing in it. One function turns table sizes into
 * count lines; the other walks the persons, follows each one's chain of parent links into the
 * family table and sorts the tab-separated lines at the end. Rows are numbered from 1 throughout,
 * so a row or node of 0 means that there is none.
 */
#include "report/model/ModelDump.h"

#include "report/model/ReportModel.h"

#include <algorithm>

namespace rw {

// Withheld persons and families stay in their tables, so they are subtracted here: 10 rows with 2
// withheld print "PERSONS 8". Superseded media items are taken off the same way, while events,
// sources and notes count every row.
QStringList ModelCounts(const ReportModel& model)
{
    const ModelTotals& t = model.totals;
    return {QStringLiteral("PERSONS %1").arg(model.ReportIndis.count() - t.WithheldIndiCount),
            QStringLiteral("FAMILIES %1").arg(model.ReportFams.count() - t.WithheldFamCount),
            QStringLiteral("EVENTS %1").arg(model.ReportEvents.count()),
            QStringLiteral("SOURCES %1").arg(model.ReportSourceItems.count()),
            QStringLiteral("NOTES %1").arg(model.ReportNoteItems.count()),
            QStringLiteral("MEDIA %1").arg(model.ReportMediaItems.count() - t.SupersededMediaCount),
            QStringLiteral("withheld %1").arg(t.WithheldIndiCount + t.WithheldFamCount)};
}

namespace {

// An unlisted kind, 1 among them, reads as birth, so a new kind needs its own case here to show
// up.
const char* KindName(qint16 kind)
{
    switch (kind) {
    case 0:
        return "adopted";
    case 2:
        return "foster";
    case 3:
        return "sealing";
    default:
        return "birth";
    }
}

// Gives "-" for an event number outside the table as well as for an event without a date code, so
// the column is never empty.
QString DateOf(const ReportModel& model, qint32 event)
{
    if (event <= 0 || event > model.ReportEvents.count())
        return QStringLiteral("-");
    const QString code = model.ReportEvents[event].EventDateCode.toString();
    return code.isEmpty() ? QStringLiteral("-") : code;
}

// Identifiers in order with their numbers by value: I2 before I10.
bool IdLess(const QString& a, const QString& b)
{
    // Two indexes are needed because equal numbers can differ in length: after "I007" and "I7" the
    // positions are 4 and 2.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i, je = j;
            while (ie < a.size() && a[ie].isDigit())
                ++ie;
            while (je < b.size() && b[je].isDigit())
                ++je;
            const QString na = a.mid(i, ie - i), nb = b.mid(j, je - j);
            const qlonglong va = na.toLongLong(), vb = nb.toLongLong();
            if (va != vb)
                return va < vb;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One text has run out: the one with less left comes first, so "I2" sorts before "I2A". "I007"
    // and "I7" both have nothing left and compare equal.
    return a.size() - i < b.size() - j;
}

} // namespace

QStringList ModelPersonLines(const ReportModel& model)
{
    std::vector<std::pair<QString, QString>> lines;
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i) {
        const ReportIndi& p = model.ReportIndis[i];
        if (p.Withheld != 0 || p.IndiId.isEmpty())
            continue;
        QString name = (p.NamePrefix.isEmpty() ? QString() : p.NamePrefix.toString() + u' ') +
                       p.GivenNames.toString() + QStringLiteral(" /") + p.Surname.toString() +
                       u'/' + p.NameSuffix.toString();
        if (p.IndexSurname != p.Surname)
            name += QStringLiteral(" [") + p.IndexSurname.toString() + u']';
        QStringList parents;
        qint32 node = p.FirstParentLink;
        // Both the family count and the end of the chain stop the walk, whichever comes first.
        for (qint32 k = 0; k < p.ParentFamCount && node > 0; ++k) {
            const LinkNode& link = model.ParentLinks[node];
            const ReportFam& fam = model.ReportFams[link.Row];
            const auto id = [&](qint32 row) {
                return row > 0 ? model.ReportIndis[row].IndiId.toString() : QStringLiteral("-");
            };
            parents << fam.FamId.toString() + u':' + QLatin1String(KindName(link.Kind)) + u':' +
                           id(fam.Husband) + u'+' + id(fam.Wife);
            node = link.Next;
        }
        const QString line = p.IndiId.toString() + u'\t' + name + u'\t' +
                             (p.Sex.isEmpty() ? QStringLiteral("-") : p.Sex.toString()) + u'\t' +
                             DateOf(model, p.BirthEvent) + u'\t' + DateOf(model, p.DeathEvent) +
                             u'\t' + (parents.isEmpty() ? QStringLiteral("-") : parents.join(u' '));
        lines.emplace_back(p.IndiId.toString(), line);
    }
    // Stable, so persons whose identifiers compare equal keep their table order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return IdLess(a.first, b.first); });
    QStringList out;
    for (const auto& [id, line] : lines)
        out << line;
    return out;
}

} // namespace rw
