/*
 * Lists incoming records as lines, each holding an incoming row number and cached texts, and
 * applies the row actions to the match tables those numbers point into. A line number must come
 * from the page as it now stands, because building, sorting and dropping lines all move them.
 * Flags and scores are read through the row number, so only the texts can go stale, and line()
 * renews the project ones. A filter change merely clears built, and the next build lists again.
 * Losing or changing an individual's match goes on to UnmatchNewSpouseFams, which may dissolve
 * family matches.
 */
#include "merge/MergeReport.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "merge/MergeImpact.h"
#include "merge/MergeSession.h"
#include "merge/RecordComparison.h"
#include "merge/RecordRewrite.h"
#include "merge/SlotRecords.h"
#include "merge/SlotScope.h"
#include "store/RecordStore.h"

#include <algorithm>

namespace rw {

namespace {

// The score a line shows: none without a project record.
int ShownOf(const MatchRow& row)
{
    return row.ProjectRow > 0 ? row.ShownScore : 0;
}

// The match decision after a release: the left button steps undecided, matched, new; the other
// buttons the other way.
qint16 NextMatchFlag(qint16 flag, bool leftButton)
{
    // Left from matched (1) gives new (-1), then undecided (0), then matched again. The other
    // buttons run 1, 0, -1, 1, so one step back undoes one step of the left button.
    if (leftButton)
        return flag == 1 ? -1 : flag == 0 ? 1 : 0;
    return flag == 1 ? 0 : flag == 0 ? -1 : 1;
}

// A new record without a project record has no decision to make.
bool MatchFixed(const MatchRow& row)
{
    // Both tests are needed: a record marked new that still has a project record can be stepped
    // on, while one without has nothing it could be matched to.
    return row.MatchFlag == -1 && row.ProjectRow < 1;
}

} // namespace

MergeReport::MergeReport(MergeSession& session, DisplayContext& display)
    : session_(session), display_(display)
{
}

MatchTables& MergeReport::tables()
{
    return session_.tables();
}

const MatchTables& MergeReport::tables() const
{
    return session_.data().tables;
}

const MatchRow& MergeReport::row(MergeKind kind, int line) const
{
    return tables().row(kind, page(kind).lines[size_t(line)].incoming);
}

void MergeReport::setWifeFirst(bool wifeFirst)
{
    // Asking for the same order again leaves the page built, so its sorting and anchors survive.
    if (wifeFirst_ == wifeFirst)
        return;
    wifeFirst_ = wifeFirst;
    page(MergeKind::Fam).built = false;
}

QString MergeReport::name(MergeKind kind, int slot, Row row)
{
    if (!HasYears(kind))
        return RecordText(session_.store().slot(slot), kind, row);
    // RecordText is handed its slot, but the name functions below take none, so the scope selects
    // the slot they read for the length of this call.
    const SlotScope active(session_.store(), slot);
    if (kind == MergeKind::Indi)
        return GetNameRev(display_, row, IdMode::Never);
    return wifeFirst_ ? GetHerFamNameRev(display_, row, IdMode::Never)
                      : GetFamNameRev(display_, row, IdMode::Never);
}

ReportLine MergeReport::makeLine(MergeKind kind, Row incoming)
{
    ReportLine line;
    line.incoming = incoming;
    line.mergeName = name(kind, 1, incoming);
    line.mergeId = WithoutPrefix(RecordId(session_.store().slot(1), kind, incoming),
                                 session_.data().MergeIdPrefix);
    fillProject(kind, line);
    return line;
}

void MergeReport::fillProject(MergeKind kind, ReportLine& line)
{
    const Row project = tables().row(kind, line.incoming).ProjectRow;
    // A negative ProjectRow becomes 0 here and in line(), so both agree on what no match is;
    // otherwise line() would refill such a line at each call.
    line.project = std::max<Row>(project, 0);
    if (line.project == 0) {
        line.projectName.clear();
        line.projectId.clear();
        return;
    }
    line.projectName = name(kind, 0, line.project);
    line.projectId = RecordId(session_.store().slot(0), kind, line.project).toString();
}

const ReportLine& MergeReport::line(MergeKind kind, int index)
{
    ReportLine& l = page(kind).lines[size_t(index)];
    // l.project tells which record the cached texts were made for. If they were made for project
    // row 12 and the table now says 30, they are made again; if it says 0, they are cleared. The
    // reference returned points into the page's vector and lasts only until the lines are rebuilt,
    // sorted or dropped.
    if (l.project != std::max<Row>(tables().row(kind, l.incoming).ProjectRow, 0))
        fillProject(kind, l);
    return l;
}

bool MergeReport::passes(MergeKind kind, const MatchRow& row, const ReportLine& line) const
{
    const ReportPage& p = page(kind);
    // The three flag filters answer at once, without a look at the confirmation filter. That is
    // enough because the public setters put one of the two filters back to All.
    switch (p.show) {
    case DisplayFilter::Matched:
        return row.MatchFlag == 1;
    case DisplayFilter::Possible:
        return row.MatchFlag == 0;
    case DisplayFilter::Unmatched:
        return row.MatchFlag == -1;
    case DisplayFilter::All:
        break;
    }
    switch (p.confirm) {
    case ConfirmFilter::Confirmed:
        return row.ConfirmFlag == 1;
    case ConfirmFilter::Unconfirmed:
        return row.ConfirmFlag == 0;
    case ConfirmFilter::Additions:
        // This is judged by the text and not by ProjectRow, which is why build has to make the
        // line before it can ask.
        return line.projectName.isEmpty();
    case ConfirmFilter::All:
        break;
    }
    return true;
}

void MergeReport::build(MergeKind kind)
{
    ReportPage& p = page(kind);
    if (p.built)
        return;
    p.lines.clear();
    // Anchors are line indexes and mean nothing once the lines are replaced.
    p.matchAnchor = p.confirmAnchor = -1;
    const MatchTables& t = tables();
    for (Row r = 1; r <= t.count(kind); ++r) {
        const MatchRow& row = t.row(kind, r);
        // Done is -1 after removeMergeRecord; whatever its value, a non-zero one keeps the record
        // off the page.
        if (row.Done != 0)
            continue;
        // The flag filters need no texts: rows they leave out are never named.
        if ((p.show == DisplayFilter::Matched && row.MatchFlag != 1) ||
            (p.show == DisplayFilter::Possible && row.MatchFlag != 0) ||
            (p.show == DisplayFilter::Unmatched && row.MatchFlag != -1) ||
            (p.confirm == ConfirmFilter::Confirmed && row.ConfirmFlag != 1) ||
            (p.confirm == ConfirmFilter::Unconfirmed && row.ConfirmFlag != 0))
            continue;
        ReportLine line = makeLine(kind, r);
        if (passes(kind, row, line))
            p.lines.push_back(std::move(line));
    }
    // The sort is stable, so equal scores stay in incoming row order: rows 2, 5 and 9 with scores
    // 70, 90 and 70 are listed as 5, 2, 9. A row without a project record counts as 0, whatever
    // its ShownScore holds.
    std::stable_sort(p.lines.begin(), p.lines.end(), [&](const ReportLine& a, const ReportLine& b) {
        return ShownOf(t.row(kind, a.incoming)) > ShownOf(t.row(kind, b.incoming));
    });
    p.built = true;
}

void MergeReport::sortLines(MergeKind kind, ReportSortKey key, bool ascending)
{
    ReportPage& p = page(kind);
    const MatchTables& t = tables();
    // The project cells are read as shown: each line's texts for the match it has now.
    for (size_t i = 0; i < p.lines.size(); ++i)
        line(kind, int(i));
    // Years and scores are not cached in the line but read from the tables at each comparison; 0
    // stands for an empty cell.
    const auto number = [&](const ReportLine& l) -> int {
        const MatchRow& row = t.row(kind, l.incoming);
        switch (key) {
        case ReportSortKey::MergeYear:
            return std::max<int>(row.MergeYear, 0);
        case ReportSortKey::ProjectYear:
            return row.ProjectRow > 0 ? row.ProjectYear : 0;
        default:
            return ShownOf(row);
        }
    };
    const auto text = [key](const ReportLine& l) -> const QString& {
        switch (key) {
        case ReportSortKey::MergeName:
            return l.mergeName;
        case ReportSortKey::MergeId:
            return l.mergeId;
        case ReportSortKey::ProjectName:
            return l.projectName;
        default:
            return l.projectId;
        }
    };
    // number and text both have a default branch that would quietly take a key of the other sort,
    // so a new numeric column has to be added here as well.
    const bool numeric = key == ReportSortKey::MergeYear || key == ReportSortKey::ProjectYear ||
                         key == ReportSortKey::Score;
    const auto compare = [&](const ReportLine& a, const ReportLine& b) -> int {
        if (numeric) {
            // An empty year cell sorts before every year, a negative one among them.
            const bool emptyA = number(a) == 0, emptyB = number(b) == 0;
            // Ascending project years of 0, -40 and 1850 keep that order, where plain number order
            // would put -40 first. Scores skip this test, since 0 is simply their lowest value.
            if (emptyA != emptyB && key != ReportSortKey::Score)
                return emptyA ? -1 : 1;
            return number(a) < number(b) ? -1 : number(a) > number(b) ? 1 : 0;
        }
        return QString::compare(text(a), text(b), Qt::CaseInsensitive);
    };
    // The sort moves lines, so the incoming rows behind the anchors are noted first and looked up
    // again afterwards. Incoming rows start at 1, which leaves 0 free to mean no anchor.
    const Row matchAnchor = p.matchAnchor >= 0 && p.matchAnchor < int(p.lines.size())
                                ? p.lines[size_t(p.matchAnchor)].incoming
                                : 0;
    const Row confirmAnchor = p.confirmAnchor >= 0 && p.confirmAnchor < int(p.lines.size())
                                  ? p.lines[size_t(p.confirmAnchor)].incoming
                                  : 0;
    std::stable_sort(p.lines.begin(), p.lines.end(), [&](const ReportLine& a, const ReportLine& b) {
        const int c = compare(a, b);
        // Descending order turns the test round instead of reversing the list, so equal lines keep
        // their order in both directions.
        return ascending ? c < 0 : c > 0;
    });
    // The anchors of a Shift release stay on their records.
    p.matchAnchor = matchAnchor ? lineOf(kind, matchAnchor).value_or(-1) : -1;
    p.confirmAnchor = confirmAnchor ? lineOf(kind, confirmAnchor).value_or(-1) : -1;
}

void MergeReport::setFilters(MergeKind kind, DisplayFilter show, ConfirmFilter confirm)
{
    ReportPage& p = page(kind);
    p.show = show;
    p.confirm = confirm;
    // The page is marked even when the filters stay the same, so choosing a filter again also
    // lists afresh.
    p.built = false;
}

void MergeReport::invalidateAll()
{
    for (ReportPage& p : pages_)
        p.built = false;
}

std::optional<int> MergeReport::lineOf(MergeKind kind, Row incoming) const
{
    // The search covers the lines as last listed, even while built is false; a row the filter left
    // out gives nullopt.
    const auto& lines = page(kind).lines;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].incoming == incoming)
            return int(i);
    return std::nullopt;
}

LineRange MergeReport::releaseOnMatch(MergeKind kind, int line, bool leftButton, bool shiftAlone)
{
    ReportPage& p = page(kind);
    session_.markDataChanged();
    LineRange changed;
    const int anchor = p.matchAnchor;
    if (shiftAlone && anchor >= 0 && anchor != line && anchor < int(p.lines.size())) {
        const qint16 value = row(kind, anchor).MatchFlag;
        const int step = anchor < line ? 1 : -1;
        for (int i = anchor + step; i != line + step; i += step) {
            MatchRow& r = tables().row(kind, p.lines[size_t(i)].incoming);
            if (!MatchFixed(r))
                r.MatchFlag = value;
        }
        // The range is a span to repaint, so it takes in the anchor and the fixed rows although
        // they were not written.
        changed = {std::min(anchor, line), std::max(anchor, line)};
    } else {
        MatchRow& r = tables().row(kind, p.lines[size_t(line)].incoming);
        if (!MatchFixed(r)) {
            r.MatchFlag = NextMatchFlag(r.MatchFlag, leftButton);
            changed = {line, line};
        }
    }
    // The next Shift release copies from this line. Clearing the other column's anchor makes a
    // Shift release there act as a plain one.
    p.matchAnchor = line;
    p.confirmAnchor = -1;
    return changed;
}

LineRange MergeReport::releaseOnConfirm(MergeKind kind, int line, bool shiftAlone)
{
    ReportPage& p = page(kind);
    session_.markDataChanged();
    const int anchor = p.confirmAnchor;
    int from = line;
    // Every value but 1 turns to 1, so a record excluded earlier (-1) can be confirmed by a plain
    // release.
    qint16 value = row(kind, line).ConfirmFlag == 1 ? 0 : 1;
    if (shiftAlone && anchor >= 0 && anchor != line && anchor < int(p.lines.size())) {
        from = anchor;
        value = row(kind, anchor).ConfirmFlag;
    }
    const int step = from <= line ? 1 : -1;
    // Here the anchor line is written too and simply gets its own value back. Without a copy, from
    // equals line and the loop writes one row.
    for (int i = from; i != line + step; i += step)
        tables().row(kind, p.lines[size_t(i)].incoming).ConfirmFlag = value;
    p.confirmAnchor = line;
    p.matchAnchor = -1;
    return {std::min(from, line), std::max(from, line)};
}

void MergeReport::releaseElsewhere(MergeKind kind)
{
    page(kind).matchAnchor = page(kind).confirmAnchor = -1;
}

bool MergeReport::AlternativesExist(MergeKind kind, int line) const
{
    const MatchRow& m = row(kind, line);
    if (m.Candidates.empty())
        return false;
    // With project row 12 and 12 as the sole candidate there is nothing else to offer; without a
    // project row the same list does offer 12.
    if (m.ProjectRow >= 1 && m.Candidates.size() == 1 && m.Candidates[0].row == m.ProjectRow)
        return false;
    // A candidate deleted since, or that took an incoming record already, is no alternative.
    const SlotTables& project = session_.store().slot(0);
    return std::any_of(m.Candidates.begin(), m.Candidates.end(), [&](const Candidate& c) {
        return !IsDeleted(project, kind, c.row) && session_.data().marks.mergedOf(kind, c.row) == 0;
    });
}

bool MergeReport::FamMustBeNew(int line) const
{
    const SlotTables& incoming = session_.store().slot(1);
    const FamRecord& fam = incoming.FamRecords[page(MergeKind::Fam).lines[size_t(line)].incoming];
    for (const Text* partner : {&fam.HusbandId, &fam.WifeId}) {
        if (partner->isEmpty())
            continue;
        const Row indi = FindRecord(incoming, MergeKind::Indi, partner->view());
        // An identifier that leads to no incoming record does not count. One partner who is found
        // and has ProjectRow 0 is enough to make the family new.
        if (indi > 0 && tables().row(MergeKind::Indi, indi).ProjectRow == 0)
            return true;
    }
    return false;
}

void MergeReport::removeMatch(MergeKind kind, int line, bool* familiesChanged)
{
    const Row incoming = page(kind).lines[size_t(line)].incoming;
    MatchRow& m = tables().row(kind, incoming);
    MergeData& data = session_.data();
    // The candidate is given the score the match had, so this must come before ProjectRow and
    // Score are reset below.
    if (m.ProjectRow >= 1) {
        // The project record stays on offer as an alternative.
        if (m.Candidates.empty())
            m.Candidates.push_back({m.ProjectRow, m.Score});
        // The hit is cleared only when it names this record; if another incoming record holds it,
        // that entry stays.
        if (data.marks.hitOf(kind, m.ProjectRow) == incoming)
            data.marks.hit(kind, m.ProjectRow) = 0;
    }
    m.ChoiceMark = 0;
    m.ProjectRow = 0;
    m.Score = -1;
    m.ProjectYear = 0;
    // Together with ProjectRow 0 this is the state MatchFixed recognises, so releases on the match
    // cell no longer change the line.
    m.MatchFlag = -1;
    m.ShownScore = 0;
    session_.markDataChanged();
    if (kind == MergeKind::Indi) {
        // The call returns nothing, so the family rows are copied before it and compared after it.
        // For other kinds familiesChanged is not written, and the caller's own starting value
        // stands.
        const std::vector<MatchRow> before = tables().rows(MergeKind::Fam);
        UnmatchNewSpouseFams(session_.store(), data);
        if (familiesChanged)
            *familiesChanged = before != tables().rows(MergeKind::Fam);
    }
}

void MergeReport::removeMergeRecord(MergeKind kind, int line)
{
    // Done is set first because the line supplies the row number; later builds then leave the
    // record out.
    tables().row(kind, page(kind).lines[size_t(line)].incoming).Done = -1;
    dropLine(kind, line);
}

void MergeReport::dropLine(MergeKind kind, int line)
{
    ReportPage& p = page(kind);
    p.lines.erase(p.lines.begin() + line);
    // The lines below move up by one, so an old anchor could point at another record.
    p.matchAnchor = p.confirmAnchor = -1;
    session_.markDataChanged();
}

void MergeReport::alternativeChosen(MergeKind kind, Row incoming, Row displaced,
                                    bool* familiesChanged)
{
    // A confirmation given to the pairing before is not one of the new pairing.
    tables().row(kind, incoming).ConfirmFlag = 0;
    if (displaced > 0)
        tables().row(kind, displaced).ConfirmFlag = 0;
    session_.markDataChanged();
    if (kind == MergeKind::Indi) {
        const std::vector<MatchRow> before = tables().rows(MergeKind::Fam);
        // This judges the families by the tables as they stand, so the chosen pairing must already
        // be written there.
        UnmatchNewSpouseFams(session_.store(), session_.data());
        if (familiesChanged)
            *familiesChanged = before != tables().rows(MergeKind::Fam);
    }
}

QString MergeReport::incomingText(MergeKind kind, Row incoming)
{
    MergeRenderer renderer(session_.store());
    return renderer.render(1, kind, incoming);
}

QString MergeReport::projectText(MergeKind kind, Row project)
{
    if (project < 1)
        return QString();
    MergeRenderer renderer(session_.store());
    return renderer.render(0, kind, project);
}

bool MergeReport::comparisonClosed(MergeKind kind, Row incoming, const QString& text)
{
    MatchRow& m = tables().row(kind, incoming);
    bool stored = false;
    // An empty text and the word NOCHANGE both mean there is nothing to store. incomingText
    // renders the whole record, so that comparison comes last, after the cheap tests.
    if (!text.isEmpty() && text != u"NOCHANGE" && m.Done == 0 &&
        text != incomingText(kind, incoming)) {
        RecordRewriter rewriter(session_.store(), session_.data());
        rewriter.MergeReplaceRecord(1, kind, incoming, text);
        session_.store().setActiveSlot(0);
        session_.markRecordRewritten();
        stored = true;
    }
    // One confirmed record per project record: its rivals are excluded.
    if (m.ConfirmFlag == 1 && m.ProjectRow > 0) {
        // The tables are searched rather than the page, so rivals hidden by a filter are excluded
        // too. If rows 4 and 9 both have project row 30 and 4 is confirmed, 9 gets -1.
        for (Row j = 1; j <= tables().count(kind); ++j) {
            MatchRow& other = tables().row(kind, j);
            if (j != incoming && other.ProjectRow == m.ProjectRow && other.ConfirmFlag != -1) {
                other.ConfirmFlag = -1;
                session_.markDataChanged();
            }
        }
    }
    // This tells only of the text: it can be false although rivals were just excluded.
    return stored;
}

void MergeReport::refreshIncoming(MergeKind kind, int index)
{
    ReportLine& l = page(kind).lines[size_t(index)];
    l.mergeName = name(kind, 1, l.incoming);
}

QString MergeReport::frameCount(MergeKind kind) const
{
    static constexpr const char* Single[] = {"1 individual", "1 family",     "1 note",
                                             "1 source",     "1 repository", "1 submitter"};
    static constexpr const char* Plural[] = {"individuals", "families",     "notes",
                                             "sources",     "repositories", "submitters"};
    // Both word lists are indexed by KindIndex, so their order has to follow it.
    const size_t k = size_t(KindIndex(kind));
    const qsizetype n = qsizetype(page(kind).lines.size());
    const RunContext& run = session_.store().context();
    // One record is looked up as a whole phrase; any other count, 0 included, puts the number
    // before a translated word.
    if (n == 1)
        return run.GuiStr(QString::fromLatin1(Single[k]));
    // The word in the form the count takes: Polish "2 osoby" beside "5 osób".
    const QString word = QString::fromLatin1(Plural[k]);
    return QString::number(n) + u' ' + CountedForm(run.textLookup(), n, word, word);
}

} // namespace rw
