#include "report/citations/CitationReferrers.h"

#include "core/FieldParts.h"
#include "core/ReportMarks.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "report/citations/CitationPage.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationText.h"
#include "report/language/Euphony.h"
#include "report/model/ReportModel.h"
#include "report/text/ContextSwitches.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QHash>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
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
    return JoinedWithAnd(context.text.phrases(), first, second);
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

// A name link pause still pending would fall on the first name of the section only: its
// entries are made in turn.
bool PausePending(const SentenceContext& text)
{
    return text.names.HTMLNameLinks == 1 || text.names.PDFNameLinks == 1;
}

const std::vector<CitationMark>& MarksOf(const CitationRun& run, QChar kind)
{
    return kind == SourceLinkKind ? run.sources : run.notes;
}

// Whether two runs' marks give every citing item alike: the same numbers and referrers.
bool SameReferences(const CitationRun& a, const CitationRun& b)
{
    const auto same = [](const std::vector<CitationMark>& x, const std::vector<CitationMark>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const CitationMark& m, const CitationMark& n) {
                              return m.number == n.number && m.referrers == n.referrers;
                          });
    };
    return same(a.sources, b.sources) && same(a.notes, b.notes);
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
    for (const QStringView key : FieldParts(list, EntrySep, Qt::SkipEmptyParts)) {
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
        if (l.count >= 2)
            out += QStringLiteral(" (") + CountOfTimes(context.text.phrases(), l.count) + u')';
    }
    if (out.isEmpty())
        return out;
    return out.mid(sep.size()) + u'.';
}

std::optional<CitingParagraph> CitingParagraphAfter(CitationPage& page, float indent,
                                                    const QString& label)
{
    PageLayout& layout = page.layout();
    layout.formsAhead();
    if (!layout.laysLinesAhead())
        return std::nullopt;
    page.italic(true);
    const float offset = page.textWidth(label);
    page.italic(false);
    return CitingParagraph{layout, {offset, indent, 0}, ParagraphFace::Italic};
}

bool WriteSectionEntries(
    CitationContext& context, const std::vector<qint32>& rows, QChar kind,
    const std::function<QString(CitationContext& context, qint32 row)>& lists,
    const std::function<void(qint32 row, const QString& lists, const QString& citing,
                             const FormedParagraph* formed)>& write,
    CitingItemsAhead* ahead, const CitingParagraph* paragraph)
{
    const std::vector<CitationMark>& marks = MarksOf(context.run, kind);
    const std::vector<std::optional<QString>> madeAhead =
        ahead ? ahead->take(context, rows) : std::vector<std::optional<QString>>();
    const auto citing = [&](CitationContext& made, size_t k) {
        if (k < madeAhead.size() && madeAhead[k])
            return *madeAhead[k];
        return DescribeRefered(made, marks[size_t(rows[k])].referrers, kind);
    };
    const auto writeFrom = [&](size_t first) {
        for (size_t k = first; k < rows.size(); ++k) {
            if (Cancelled(context))
                return false;
            const QString own = lists(context, rows[k]);
            write(rows[k], own, citing(context, k), nullptr);
        }
        return true;
    };
    const size_t left =
        rows.size() -
        size_t(std::count_if(madeAhead.begin(), madeAhead.end(),
                             [](const std::optional<QString>& m) { return bool(m); }));
    // (with every item made ahead, helpers are wanted only to form the paragraphs)
    const size_t threads =
        PausePending(context.text) || (left == 0 && !paragraph)
            ? 1
            : SideBySideThreads(left == 0 ? rows.size() : left, context.run.sectionThreads);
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
    // Each thread forms paragraphs on measurers of its own, made and let go of on it (this one
    // forms without laying lines out ahead).
    std::vector<AheadMeasurers> measurers(paragraph ? threads : 0);
    for (size_t thread = 1; thread < measurers.size(); ++thread)
        paragraph->layout.layLinesAheadIn(measurers[thread]);
    struct Made {
        QString citing;
        bool failed = false;
        std::optional<FormedParagraph> formed;
    };
    std::vector<Made> made(threads);
    size_t heldAt = rows.size();
    const bool complete = RunInOrderOnThreads(
        rows.size(), unsigned(threads), threads,
        [&](size_t k, size_t slot, size_t thread) {
            SentenceContext& text = *texts[slot];
            CitationContext beside{text, context.run, context.pictures, true};
            try {
                made[slot] = {citing(beside, k), false, std::nullopt};
                if (paragraph)
                    made[slot].formed =
                        paragraph->layout.formParagraph(made[slot].citing, true, paragraph->face,
                                                        &measurers[thread], &paragraph->indents);
            } catch (...) {
                // made again here, where errors are reported
                made[slot] = {QString(), true, std::nullopt};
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
            Made& m = made[slot];
            if (m.failed)
                write(rows[k], own, citing(context, k), nullptr);
            else
                write(rows[k], own, m.citing, m.formed ? &*m.formed : nullptr);
            m = {};
            return true;
        },
        [&](size_t thread) {
            if (thread < measurers.size())
                measurers[thread].clear();
        });
    if (complete)
        return true;
    return heldAt < rows.size() && writeFrom(heldAt);
}

struct CitingItemsAhead::Beside {
    Beside(const CitationContext& context, QChar kind_)
        : kind(kind_), text(context.text), run(context.run), pictures(context.pictures),
          switches(ContextSwitches::readBy(context.text)), rows(NumberedRows(MarksOf(run, kind)))
    {
        text.nameMemo = {}; // the names it makes are its own
        text.processLog = nullptr;
        text.adoptionTree = nullptr;
        run.textWidth = nullptr; // the walk's output is the walk's
        run.keepGoing = nullptr;
        items.resize(rows.size());
    }

    void make()
    {
        CitationContext context{text, run, pictures, true};
        const std::vector<CitationMark>& marks = MarksOf(run, kind);
        const ContextSwitches began = ContextSwitches::of(text);
        for (size_t k = 0; k < rows.size() && !worker.stopRequested(); ++k)
            items[k] = DescribeRefered(context, marks[size_t(rows[k])].referrers, kind);
        // Items that moved a switch (a name link pause ended) leave the walk's context
        // otherwise than made in turn: none is taken.
        kept = began.holdIn(text);
    }

    const QChar kind;
    SentenceContext text;
    CitationRun run;
    const ReportPictureList* const pictures;
    const ContextSwitches switches;
    const std::vector<qint32> rows;
    std::vector<std::optional<QString>> items; // the helper's until it is joined
    bool kept = false;
    Worker worker; // last: gone before what its job uses
};

CitingItemsAhead::CitingItemsAhead(const CitationContext& context, QChar kind)
    : beside_(std::make_unique<Beside>(context, kind))
{
    if (beside_->rows.empty() || !beside_->worker.start([b = beside_.get()] { b->make(); }))
        beside_.reset();
}

CitingItemsAhead::~CitingItemsAhead() = default;

std::vector<std::optional<QString>> CitingItemsAhead::take(const CitationContext& context,
                                                           const std::vector<qint32>& rows)
{
    if (!beside_)
        return {};
    const std::unique_ptr<Beside> b = std::move(beside_);
    // The writer keeps answering Cancel while it waits.
    while (!b->worker.waitFor(std::chrono::milliseconds(50)))
        if (Cancelled(context)) {
            b->worker.requestStop();
            break;
        }
    // Items left unmade by an error are made again in turn, where the error is reported.
    if (!b->worker.joinCleanly() || !b->kept || rows != b->rows ||
        b->switches != ContextSwitches::readBy(context.text) || PausePending(context.text) ||
        !SameReferences(context.run, b->run))
        return {};
    return std::move(b->items);
}

} // namespace rw
