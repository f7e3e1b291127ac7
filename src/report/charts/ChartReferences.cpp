#include "report/charts/ChartReferences.h"

#include "core/ReportMarks.h"
#include "report/language/PhraseTags.h"
#include "report/model/ReportModel.h"
#include "report/population/Population.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"

#include <QStringList>

namespace rw {

namespace {

QString Titled(const SentenceContext& context, QChar kind, QStringView line, const QString& title)
{
    const ReportOutputKind& out = context.output();
    return out.PDFHyperlinks || out.OutputToHTML ? InBandLink(kind, line, title) : title;
}

} // namespace

QString AddAncDecLinks(const SentenceContext& context, qint32 person)
{
    if (person <= 0 || person > context.model().ReportIndis.count() ||
        person == context.population().ReportSubject)
        return {};
    const ReportIndi& p = context.model().ReportIndis[person];
    // (the lists are read as views: this runs for every entry of the narrative)
    QStringList titles;
    // An ancestor met on several lines of one chart (cousins married) is pointed to once: the
    // first line, not "Paternal Ancestry, Paternal Ancestry and Paternal Ancestry".
    QStringList shown;
    const auto add = [&](QChar kind, QStringView line, const QString& title) {
        if (shown.contains(title))
            return;
        shown << title;
        titles << Titled(context, kind, line, title);
    };
    for (const QStringView item : p.AncChartLinks.view().tokenize(ListSep, Qt::SkipEmptyParts)) {
        const bool paternal = item.startsWith(u'F');
        const qsizetype slash = item.indexOf(u'/');
        const qint32 section = item.mid(1, slash - 1).toInt();
        QString title = context.phrase(paternal ? Phrase::PATERNAL_ANCESTRY_SECT
                                                : Phrase::MATERNAL_ANCESTRY_SECT);
        if (section > 0)
            title += QStringLiteral(" (") + QString::number(section) + u')';
        add(paternal ? u'U' : u'V', item.mid(slash + 1), title);
    }
    for (const QStringView item : p.DescChartLinks.view().tokenize(ListSep, Qt::SkipEmptyParts)) {
        // "group/line"; a line without a group reads as no line
        const qsizetype slash = item.indexOf(u'/');
        const qint32 group = item.left(slash < 0 ? item.size() : slash).toInt();
        const QStringView line = slash < 0 ? QStringView() : item.mid(slash + 1);
        if (line.toInt() <= 0)
            continue; // a partner's line
        QString title = context.phrase(Phrase::DESCENDANTS_SECT);
        if (group > 0)
            title += QStringLiteral(" (") + QString::number(group) + u')';
        add(u'W', line, title);
    }
    if (titles.isEmpty())
        return {};
    QString phrase = titles.last();
    if (titles.size() > 1)
        phrase = QStringList(titles.mid(0, titles.size() - 1)).join(QStringLiteral(", ")) + u' ' +
                 context.phrase(Phrase::GENERAL_AND) + u' ' + phrase;
    return context.phrases().RTPSLCase(context.phrase(Phrase::GENERAL_SEE)) + u' ' + phrase;
}

} // namespace rw
