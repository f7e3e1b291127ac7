// MergeReport: what the merge report shows and what its row actions do, without a window. One
// page per record kind lists the incoming records still in the merge, under the page's display
// filter or confirmation filter, from the highest shown score down, each beside its project
// match. The match tables stay the only record of pairings and flags: a line keeps the texts of
// its two records, and every flag, score and project cell is read from the table when shown, so
// the view can never disagree with what is saved.
//
// The actions follow the report's mouse rules: a release on the match cell steps the match
// decision (the left button one way, the others the other way), on the confirmation cell it
// confirms or takes the confirmation back, and Shift alone copies the value of the line last
// released on in that column over the lines between. Every change marks the comparison data due.
#pragma once

#include "merge/MergeData.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace rw {

class DisplayContext;
class MergeSession;
class RecordStore;

// Which lines a page lists by their match flag.
enum class DisplayFilter : qint16 { All = 0, Matched = 1, Possible = 2, Unmatched = 3 };
// Which lines a page lists by their confirmation; Additions: those without a project text.
enum class ConfirmFilter : qint16 { All = 0, Confirmed = 1, Unconfirmed = 2, Additions = 5 };

// The columns a click on a page's heading sorts by (the flag columns sort nothing).
enum class ReportSortKey {
    MergeName,
    MergeId,
    MergeYear,
    ProjectName,
    ProjectId,
    ProjectYear,
    Score
};

// One listed incoming record. The project texts belong to the project record they were made
// for; a line whose match changed since is shown with its new match's texts.
struct ReportLine {
    Row incoming = 0;
    QString mergeName, mergeId;
    Row project = 0; // the project record of the texts below, 0 for none
    QString projectName, projectId;
};

struct ReportPage {
    DisplayFilter show = DisplayFilter::All;
    ConfirmFilter confirm = ConfirmFilter::All;
    bool built = false;
    std::vector<ReportLine> lines;
    // The lines (0-based) of the last release in the match and the confirmation column; -1 none.
    int matchAnchor = -1;
    int confirmAnchor = -1;
};

// A closed range of lines that an action changed, for the view to repaint.
struct LineRange {
    int first = 0, last = -1;
    bool empty() const { return last < first; }
};

class MergeReport {
public:
    MergeReport(MergeSession& session, DisplayContext& display);

    MergeSession& session() { return session_; }
    MatchTables& tables();
    const MatchTables& tables() const;
    ReportPage& page(MergeKind kind) { return pages_[size_t(KindIndex(kind))]; }
    const ReportPage& page(MergeKind kind) const { return pages_[size_t(KindIndex(kind))]; }
    const MatchRow& row(MergeKind kind, int line) const;

    // Family names: husband first, or wife first; a change rebuilds the families page.
    bool wifeFirst() const { return wifeFirst_; }
    void setWifeFirst(bool wifeFirst);

    // Lists the page again when it is not built: every row not done that passes its filter.
    void build(MergeKind kind);
    // Sets one filter (the other goes back to All); the page is listed afresh at its next build.
    void setDisplayFilter(MergeKind kind, DisplayFilter filter)
    {
        setFilters(kind, filter, ConfirmFilter::All);
    }
    void setConfirmFilter(MergeKind kind, ConfirmFilter filter)
    {
        setFilters(kind, DisplayFilter::All, filter);
    }
    // Orders the page's lines by one column, as a click on its heading asks: names and
    // identifiers as text regardless of case, years and scores as numbers, an empty cell before
    // every other; lines that compare equal keep their order. A listing afresh goes back to the
    // highest score first.
    void sortLines(MergeKind kind, ReportSortKey key, bool ascending);
    // Every page is listed afresh at its next showing (after an apply).
    void invalidateAll();
    // The line of an incoming row on its page, if listed.
    std::optional<int> lineOf(MergeKind kind, Row incoming) const;

    // The texts of a line's project side, made for the project record it now has.
    const ReportLine& line(MergeKind kind, int line);

    // A release on the match cell of a line; answers the lines changed.
    LineRange releaseOnMatch(MergeKind kind, int line, bool leftButton, bool shiftAlone);
    // A release on the confirmation cell of a line.
    LineRange releaseOnConfirm(MergeKind kind, int line, bool shiftAlone);
    // A release on any other cell of a line.
    void releaseElsewhere(MergeKind kind);

    // Whether another project candidate can be offered for the line's record.
    bool AlternativesExist(MergeKind kind, int line) const;
    // Whether the line's family has a husband or wife without a project match.
    bool FamMustBeNew(int line) const;

    // Remove Match: the record comes in as new; its project record stays a candidate. A line
    // without a project record only changes its flags. For an individual the family matches that
    // lose their ground follow (UnmatchNewSpouseFams); familiesChanged says whether any did.
    void removeMatch(MergeKind kind, int line, bool* familiesChanged = nullptr);
    // Remove Merge Record: the record leaves the merge; its line goes.
    void removeMergeRecord(MergeKind kind, int line);
    // The line of a record done meanwhile (a comparison emptied it) leaves the page.
    void dropLine(MergeKind kind, int line);
    // After an alternative was chosen for the line's record: it and the record that lost its
    // project record are unconfirmed (the confirmation was given to another pairing), listed or
    // not; an individual's families follow.
    void alternativeChosen(MergeKind kind, Row incoming, Row displaced,
                           bool* familiesChanged = nullptr);
    // After a comparison: stores the record text it gave back (only a text that differs from the
    // record's own; a record done meanwhile keeps its text and answers false), then excludes every
    // other record matched to the same project record when this one is confirmed.
    bool comparisonClosed(MergeKind kind, Row incoming, const QString& text);
    // The incoming and project texts of a line's pair, for the comparison window.
    QString incomingText(MergeKind kind, Row incoming);
    QString projectText(MergeKind kind, Row project);
    // The line's incoming texts again (its record was rewritten).
    void refreshIncoming(MergeKind kind, int line);

    // "1 individual", or the count and "individuals", in the interface language.
    QString frameCount(MergeKind kind) const;

private:
    void setFilters(MergeKind kind, DisplayFilter show, ConfirmFilter confirm);
    ReportLine makeLine(MergeKind kind, Row incoming);
    void fillProject(MergeKind kind, ReportLine& line);
    bool passes(MergeKind kind, const MatchRow& row, const ReportLine& line) const;
    QString name(MergeKind kind, int slot, Row row);

    MergeSession& session_;
    DisplayContext& display_;
    std::array<ReportPage, 6> pages_;
    bool wifeFirst_ = false;
};

} // namespace rw
