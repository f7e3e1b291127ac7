#include "report/citations/CitationReferrers.h"

#include "platform/SideBySide.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/model/ReportModel.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/ReportMarks.h"
#include "report/text/SentenceContext.h"

#include <QHash>

#include <memory>
#include <utility>
#include <vector>

namespace rw {

namespace {

// The group a referrer key is listed in, 0 when it is not listed for this kind.
int GroupOf(QStringView key, QChar kind)
{
    switch (key.front().unicode()) {
    case u'F':
        return 1;
    case u'N':
        return kind == u'N' ? 0 : 2;
    case u'S':
        return kind == u'S' ? 0 : 3;
    case u'M':
    case u'P':
    case u'D':
        return 4;
    case u'B':
        return 5;
    default:
        return 1;
    }
}

QString PersonText(CitationContext& context, qint32 person)
{
    SentenceContext& text = context.text;
    if (person < 1 || person > text.model().ReportIndis.count())
        return QString();
    return FullName(text, false, person) +
           CrossRef(text, text.model().ReportIndis[person].EntryNumber);
}

// The partners of a family, each with its cross-reference, the lower report number first.
QString PartnersText(CitationContext& context, qint32 family)
{
    const ReportModel& model = context.text.model();
    if (family < 1 || family > model.ReportFams.count())
        return QString();
    qint32 a = model.ReportFams[family].Husband;
    qint32 b = model.ReportFams[family].Wife;
    const auto number = [&](qint32 p) {
        return p > 0 && p <= model.ReportIndis.count() ? model.ReportIndis[p].EntryNumber : 0;
    };
    if (a > 0 && b > 0 && number(b) < number(a))
        std::swap(a, b);
    const QString first = a > 0 ? PersonText(context, a) : QString();
    const QString second = b > 0 ? PersonText(context, b) : QString();
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + u' ' + context.text.phrase(Phrase::GENERAL_AND) + u' ' + second;
}

QString PieceText(CitationContext& context, QStringView key)
{
    const SentenceContext& text = context.text;
    bool ok = false;
    if (!QStringView(u"FNSMPDB").contains(key.front())) // a person's row, the commonest key
        return PersonText(context, EntryIndex(key));    // row 0, no person, for no number
    const qint32 n = key.mid(1).toInt(&ok);
    const QString number = key.mid(1).toString();
    switch (key.front().unicode()) {
    case u'F':
        return ok ? PartnersText(context, n) : QString();
    case u'N': {
        if (!context.run.validNote(n))
            return QString();
        const qint32 shown = context.run.notes[size_t(n)].number;
        return ReferenceLink(context, NoteLinkKind, shown,
                             text.phrase(Phrase::GENERAL_NOTE) + u' ' + QString::number(shown));
    }
    case u'S': {
        if (!context.run.validSource(n))
            return QString();
        const qint32 shown = context.run.sources[size_t(n)].number;
        return ReferenceLink(context, SourceLinkKind, shown,
                             text.phrase(Phrase::GENERAL_SOURCE) + u' ' + QString::number(shown));
    }
    case u'M':
        return ReferenceLink(context, MediaLinkKind, n,
                             text.phrase(Phrase::MEDIA_SECT) + u' ' + number);
    case u'P':
        return ReferenceLink(context, MediaLinkKind, n,
                             text.phrase(Phrase::PHOTOGRAPH_SINGULAR) + u' ' + number);
    case u'D':
        return ReferenceLink(context, DocumentLinkKind, n,
                             text.phrase(Phrase::DOCUMENT_SINGULAR) + u' ' + number);
    case u'B':
        return ReferenceLink(context, RestingPlaceLinkKind, n,
                             text.phrase(Phrase::PLACE_OF_REST_SINGULAR) + u' ' + number);
    default:
        return QString();
    }
}

// Lists made beside the writer run to their end: the writer asks before each entry.
bool KeepGoing(const CitationContext& context)
{
    return context.readOnly || !context.run.keepGoing || context.run.keepGoing();
}

bool Cancelled(const CitationContext& context)
{
    return context.run.keepGoing && !context.run.keepGoing();
}

} // namespace

QString DescribeRefered(CitationContext& context, const QString& list, QChar kind)
{
    if (list.isEmpty())
        return QString();
    // The distinct keys in the order of their first citation, with their counts; counted by a
    // hash, so that a source cited ten thousand times costs ten thousand look-ups.
    struct Piece {
        QStringView key; // into list
        qint32 count = 0;
    };
    std::vector<Piece> pieces;
    QHash<QStringView, size_t> seen;
    for (const QStringView key : QStringView(list).tokenize(EntrySep, Qt::SkipEmptyParts)) {
        const auto it = seen.constFind(key);
        if (it != seen.constEnd()) {
            ++pieces[*it].count;
            continue;
        }
        seen.insert(key, pieces.size());
        pieces.push_back({key, 1});
    }
    // Two keys can name one referrer (a person, and a family of which he is the one partner):
    // it is listed once, with the citations of both counted.
    struct Listed {
        QString text;
        qint32 count = 0;
    };
    std::vector<Listed> listed;
    QHash<QString, size_t> listedAt;
    for (int group = 1; group <= 5; ++group)
        for (const Piece& piece : pieces) {
            if (GroupOf(piece.key, kind) != group)
                continue;
            if (!KeepGoing(context))
                return QString();
            QString shown = PieceText(context, piece.key);
            if (shown.isEmpty())
                continue;
            const auto at = listedAt.constFind(shown);
            if (at != listedAt.constEnd()) {
                listed[*at].count += piece.count;
                continue;
            }
            listedAt.insert(shown, listed.size());
            listed.push_back({std::move(shown), piece.count});
        }
    const QString sep = context.text.phrases().separator(LangSeparator::SemicolonSpace);
    QString out;
    for (const Listed& l : listed) {
        out += sep + l.text;
        if (l.count == 2)
            out += QStringLiteral(" (") + context.text.phrase(Phrase::TWICE) + u')';
        else if (l.count > 2)
            out += QStringLiteral(" (") +
                   QString(context.text.phrase(Phrase::N_TIMES))
                       .replace(QStringLiteral("<n>"), QString::number(l.count)) +
                   u')';
    }
    if (out.isEmpty())
        return out;
    return out.mid(sep.size()) + u'.';
}

bool WriteSectionEntries(
    CitationContext& context, const std::vector<qint32>& rows, QChar kind,
    const std::function<QString(CitationContext& context, qint32 row)>& lists,
    const std::function<void(qint32 row, const QString& lists, const QString& citing)>& write)
{
    const std::vector<CitationMark>& marks =
        kind == SourceLinkKind ? context.run.sources : context.run.notes;
    const auto referrers = [&](size_t k) -> const QString& {
        return marks[size_t(rows[k])].referrers;
    };
    const auto writeFrom = [&](size_t first) {
        for (size_t k = first; k < rows.size(); ++k) {
            if (Cancelled(context))
                return false;
            const QString own = lists(context, rows[k]);
            write(rows[k], own, DescribeRefered(context, referrers(k), kind));
        }
        return true;
    };
    // A name link pause still pending would fall on the first name of the section only.
    const NameSwitches& names = context.text.names;
    const bool pausePending = names.HTMLNameLinks == 1 || names.PDFNameLinks == 1;
    const size_t threads =
        pausePending ? 1 : SideBySideThreads(rows.size(), context.run.sectionThreads);
    if (threads <= 1)
        return writeFrom(0);

    // A sentence context a slot: a slot is never made in twice at once. The names the writer
    // remembered are not copied; each helper remembers its own for one entry.
    std::vector<std::unique_ptr<SentenceContext>> texts(threads);
    {
        NameMemo memo = std::move(context.text.nameMemo);
        context.text.nameMemo = {};
        for (auto& text : texts) {
            text = std::make_unique<SentenceContext>(context.text);
            text->processLog = nullptr;
        }
        context.text.nameMemo = std::move(memo);
    }
    struct Made {
        QString citing;
        bool failed = false;
    };
    std::vector<Made> made(threads);
    size_t heldAt = rows.size();
    const bool complete = RunInOrder(
        rows.size(), unsigned(threads), threads,
        [&](size_t k, size_t slot) {
            SentenceContext& text = *texts[slot];
            CitationContext beside{text, context.run, context.pictures, true};
            try {
                made[slot] = {DescribeRefered(beside, referrers(k), kind), false};
            } catch (...) {
                made[slot] = {QString(), true}; // made again here, where errors are reported
            }
            text.nameMemo = {};
        },
        [&](size_t k, size_t slot) {
            if (Cancelled(context))
                return false;
            CitationContext settled{context.text, context.run, context.pictures, true};
            const QString own = lists(settled, rows[k]);
            if (settled.unsettled) {
                heldAt = k;
                return false;
            }
            write(rows[k], own,
                  made[slot].failed ? DescribeRefered(context, referrers(k), kind)
                                    : made[slot].citing);
            return true;
        });
    if (complete)
        return true;
    return heldAt < rows.size() && writeFrom(heldAt);
}

} // namespace rw
