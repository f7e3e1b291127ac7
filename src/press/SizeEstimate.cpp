#include "press/SizeEstimate.h"

#include <cmath>

namespace rw {

namespace {

// Nearest whole number, a half to the even one.
qint64 Round(double x)
{
    return qint64(std::nearbyint(x));
}

} // namespace

double ReportedShare(qint64 persons, qint64 loadedPersons)
{
    return loadedPersons > 0 ? double(float(persons) / float(loadedPersons)) : 0.0;
}

SizeEstimate EstimateReportSize(const SizeEstimateInput& in)
{
    SizeEstimate out;
    const float fontSize = in.fontSize == 0 ? 10.0f : in.fontSize;
    const double scale = double(fontSize / 10.0f);
    const double share = ReportedShare(in.persons, in.loadedPersons);
    qint64 pagination = 0;
    const auto step = [&pagination] { pagination = Round(double(pagination) + 0.7); };

    out.titlePages = in.sectionsOnRight ? 4 : 2;
    out.individualPages = Round(scale * double((in.persons + 12) / 11));
    if (out.individualPages == 0)
        out.individualPages = 1;
    if (in.sources) {
        out.sourceCount = Round(share * double(in.loadedSources) * 1.5);
        out.sourcePages = qMax<qint64>(1, Round(double(out.sourceCount + 20) / 10.0));
        step();
    }
    if (in.trees && in.treeCount > 0) {
        step();
        const qint64 t = in.treeCount;
        out.treePages = Round(0.9 * double(t) + 1) / (in.twoTreesPerPage ? 2 : 3);
        if (t > 45)
            out.treePages += (t - 45) / 60 + 1;
        out.treePages += 1;
    }
    if (in.media && in.mediaItems > 0) {
        step();
        out.mediaPages = (in.mediaItems + 5) / 6;
    }
    if (in.notes && in.noteMeasure > 0) {
        step();
        out.notePages = Round(scale * double(Round(double(in.noteMeasure) / 300.0)));
    }
    const auto index = [&](bool ticked, qint64 count, double factor, qint64& pages) {
        if (!ticked)
            return;
        step();
        pages = Round(scale * double(Round((factor * double(count) + 40.0) / 40.0)));
    };
    index(in.occupationIndex, in.occupationRows, 1.1, out.occupationPages);
    index(in.placeIndex, in.placeRows, 1.1, out.placePages);
    index(in.dateIndex, in.dateRows, 0.92, out.datePages);
    if (in.individualsIndex) {
        step();
        out.indexPages = Round(scale * double(Round(0.8 * double(in.persons + 50) / 50.0)));
    }
    out.sectionPagination =
        in.sectionsOnRight ? Round(double(in.latchCount) / 2.0 + double(pagination)) : 0;
    out.total = out.titlePages + out.individualPages + out.treePages + out.mediaPages +
                out.sourcePages + out.notePages + out.occupationPages + out.placePages +
                out.datePages + out.indexPages + out.sectionPagination;
    return out;
}

QString SizeEstimateMessage(const SizeEstimateInput& in, const SizeEstimate& e,
                            const std::function<QString(const QString&)>& tr)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString indent(9, u' ');
    const QString pages = u' ' + tr(QStringLiteral("pages")) + u')';
    const auto line = [&](qint64 count, const char* label, qint64 figure) {
        return indent + QString::number(count) + u' ' + tr(QLatin1String(label)) +
               QString::number(figure) + pages + crlf;
    };
    const auto plain = [&](const char* label, qint64 figure) {
        return indent + tr(QLatin1String(label)) + QString::number(figure) + pages + crlf;
    };
    const float fontSize = in.fontSize == 0 ? 10.0f : in.fontSize;
    QString text =
        tr(QStringLiteral("This is an approximate estimate of the size of a formatted")) + crlf +
        tr(QStringLiteral("report using font size ")) + QString::number(Round(double(fontSize))) +
        u'.' + crlf + crlf;
    text += plain("Title pages (", e.titlePages);
    text += line(in.persons, "Individuals (", e.individualPages);
    if (in.trees && in.treeCount > 0)
        text += line(in.treeCount, "FamilyTrees (", e.treePages);
    if (in.notes && in.noteMeasure > 0)
        text += line(Round(double(in.noteMeasure) / 10.0), "Lines of Notes (", e.notePages);
    if (in.media && in.mediaItems > 0)
        text += line(in.mediaItems, "Media Items (", e.mediaPages);
    if (in.sources)
        text += line(e.sourceCount, "Sources (", e.sourcePages);
    if (in.occupationIndex)
        text += line(in.occupationRows, "Occupation Index Entries (", e.occupationPages);
    if (in.placeIndex)
        text += line(in.placeRows, "Place Index Entries (", e.placePages);
    if (in.dateIndex)
        text += line(in.dateRows, "Date Index Entries (", e.datePages);
    if (in.individualsIndex)
        text += line(in.persons, "Index Entries (", e.indexPages);
    if (in.sectionsOnRight)
        text += plain("Section Pagination (", e.sectionPagination);
    text += crlf + tr(QStringLiteral("Total: ")) + QString::number(e.total) + u' ' +
            tr(QStringLiteral("pages"));
    return text;
}

} // namespace rw
