/*
 * Runs the list behind a check window: what the window looks like, which buttons apply to a row,
 * and what each button does to the records and to the list. A CheckPlan describes the window of
 * each check, and a CheckSession holds its rows and passes repairs to edits_, new file paths to
 * relinks_ and deletions to removals_. Repairs and paths take effect at once, while deletions are
 * only marked. A session therefore ends with commit(), which sets the change marks and carries out
 * the deletions, or with rollback(), which reverses what was done. Row numbers count from 1, and 0
 * stands for no selection.
 */
#include "checks/CheckSession.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "display/RunSummary.h"
#include "edit/RecordEdits.h"
#include "store/ChangeMarks.h"
#include "store/ProjectFiles.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace rw {

namespace {

using A = CheckAction;
using S = ColourScheme;

// The frame's colour, the words, columns and buttons of each check's window, in CheckId order.
const std::array<CheckPlan, size_t(CheckId::Count)>& Plans()
{
    // PlanOf() finds a plan by its position, not by its id field, so the entries must follow the
    // order of CheckId. Within an entry the headings, the widths and the cell numbers run in
    // parallel, one for each column. The action after the buttons is one that the check's own
    // buttons offer, or nullopt.
    static const std::array<CheckPlan, size_t(CheckId::Count)> plans = {{
        {CheckId::NonEvents,
         "NonEvents",
         "Non-Event",
         "Non-Events",
         "Events deemed to have not happened",
         "",
         "",
         25700,
         &S::PlaceColor,
         {"Event", "Name"},
         {0.18, 0},
         {0, 1},
         0,
         2,
         {{"Command2", 3, "Edit", A::Edit}, {"Command2", 1, "Event Happened", A::Happened}},
         A::Edit,
         0,
         false},
        {CheckId::DateFormats,
         "NonDates",
         "Event Date Format",
         "Event Date Formats",
         "Dates in non-standard format",
         "...",
         "",
         25800,
         &S::PlaceColor,
         {"Date", "Recommended", "Name"},
         {0.28, 0.28, 0},
         {0, 1, 2},
         0,
         2,
         {{"Command2", 3, "Edit", A::Edit},
          {"Command2", 1, "Apply Recommended Date", A::Accept},
          {"Command2", 4, "Apply All Recommended Dates", A::AcceptAll}},
         A::Edit,
         0,
         false},
        {CheckId::ImprobableDates,
         "ImprobDates",
         "Improbable Date",
         "Improbable Dates",
         "Improbable event dates",
         "...",
         "",
         25800,
         &S::PlaceColor,
         {"Event", "Date", "Name(s)", "Date(s)"},
         {0.16, 0.22, 0.42, 0},
         {0, 1, 2, 3},
         0,
         2,
         {{"Command2", 3, "Edit", A::Edit}, {"Command2", 4, "Add to Pending List", A::AddToDo}},
         A::Edit,
         0,
         false},
        {CheckId::EventAges,
         "NonAges",
         "Invalid Age",
         "Invalid Ages",
         "Events for which ages are invalid",
         "",
         "",
         30900,
         &S::PlaceColor,
         {"Event", "Name", "", "Recommended"},
         {0.18, 0, 0.18, 0.18},
         {0, 1, 2, 3},
         0,
         2,
         {{"Command2", 3, "Edit Event", A::Edit},
          {"Command2", 1, "Accept Recommendation", A::Accept},
          {"Command2", 4, "Accept All Recommendations", A::AcceptAll}},
         A::Edit,
         0,
         false},
        {CheckId::MissingFiles,
         "NonFiles",
         "Missing File",
         "Missing Files",
         "Missing Files",
         "",
         "",
         25900,
         &S::MediaColor,
         {"Used", "File", "Path"},
         {0.07, 0.45, 0},
         {1, 0, 2},
         0,
         1,
         {{"Command2", 2, "References", A::References}, {"Command2", 3, "Browse", A::Browse}},
         A::Browse,
         1,
         false},
        {CheckId::UnreferencedNotes,
         "NonNotes",
         "Unreferenced Note",
         "Unreferenced Notes",
         "Unreferenced Notes",
         "",
         "",
         33700,
         &S::NoteColor,
         {"ID", "Title"},
         {0.1, 0},
         {0, 1},
         0,
         1,
         {{"Command2", 4, "Delete", A::Delete}, {"Command2", 7, "Edit", A::Edit}},
         A::Edit,
         -1,
         false},
        {CheckId::UncitedSources,
         "NonSources",
         "Uncited Source",
         "Uncited Sources",
         "Uncited Sources",
         "",
         "",
         26000,
         &S::SourceColor,
         {"ID", "Title"},
         {0.1, 0},
         {0, 1},
         0,
         1,
         {{"Command2", 4, "Delete", A::Delete}, {"Command2", 7, "Edit", A::Edit}},
         A::Edit,
         -1,
         false},
        {CheckId::UncitedRepositories,
         "NonRepositories",
         "Uncited Repositories",
         "Uncited Repositories",
         "Uncited Repositories",
         "",
         "",
         33800,
         &S::RepoColor,
         {"ID", "Title"},
         {0.1, 0},
         {0, 1},
         0,
         1,
         {{"Command2", 4, "Delete", A::Delete}, {"Command2", 7, "Edit", A::Edit}},
         A::Edit,
         -1,
         false},
        {CheckId::UnreferencedSubmitters,
         "NonSubmitters",
         "Unreferenced Submitters",
         "Unreferenced Submitters",
         "Unreferenced Submitters",
         "",
         "",
         33900,
         &S::IndiColor,
         {"ID", "Title"},
         {0.1, 0},
         {0, 1},
         0,
         1,
         {{"Command2", 4, "Delete", A::Delete}, {"Command2", 7, "Edit", A::Edit}},
         A::Edit,
         -1,
         false},
        {CheckId::IndividualNames,
         "NonNames",
         "Name",
         "Names",
         "Names missing or in non-standard format",
         "...",
         "",
         27200,
         &S::IndiColor,
         {"ID", "Name", "Recommended", ""},
         {0, 0.40, 0.40, 0.08},
         {0, 1, 2, 3},
         0,
         2,
         {{"Command2", 3, "Edit", A::Edit},
          {"Command2", 1, "Apply Recommended Name", A::Accept},
          {"Command2", 4, "Apply All Recommended Names", A::AcceptAll}},
         A::Edit,
         -1,
         false},
        {CheckId::UnspecifiedSex,
         "NonSexed",
         "Sex",
         "Sexes",
         "Individuals of unspecified sex",
         "...",
         "",
         29200,
         &S::IndiColor,
         {"ID", "Name"},
         {0.16, 0},
         {0, 1},
         0,
         2,
         {{"Command2", 3, "Male", A::Male},
          {"Command2", 1, "Female", A::Female},
          {"Command2", 4, "Add to Pending List", A::AddToDo},
          {"Command2", 5, "View in Individual Frame", A::ViewIndividual}},
         std::nullopt,
         -1,
         false},
        {CheckId::EmptyFamilies,
         "NonFamilies",
         "Non-Family",
         "Non-Families",
         "Families containing no individuals",
         "",
         "",
         27000,
         &S::FamColor,
         {"ID"},
         {0},
         {0},
         0,
         1,
         {{"Command4", 2, "Remove Family Record", A::RemoveFamily}, {"Command2", 2, "OK", A::GoTo}},
         A::GoTo,
         -1,
         true},
        {CheckId::UnmarriedPartners,
         "NonMarried",
         "Unmarried Partner",
         "Unmarried Partners",
         "Unmarried partners",
         "",
         "...",
         30700,
         &S::IndiColor,
         {"ID", "Name(s)", "Status"},
         {0.12, 0, 0.18},
         {0, 1, 2},
         0,
         2,
         {{"Command2", 3, "Married", A::Married},
          {"Command2", 1, "Not Married", A::NotMarried},
          {"Command2", 4, "Add to Pending List", A::AddToDo},
          {"Command2", 5, "View in Family Frame", A::ViewFamily},
          {"Command2", 6, "All Unrecorded Are Married", A::AllMarried}},
         std::nullopt,
         -1,
         false},
        {CheckId::PartnershipSexes,
         "NonMaleFemale",
         "Partnership Sexes",
         "Partnership Sexes",
         "Partnerships that are not Male+Female",
         "",
         "...",
         34400,
         &S::IndiColor,
         {"ID", "Name(s)", "Status"},
         {0.12, 0, 0.18},
         {0, 1, 2},
         0,
         2,
         {{"Command2", 3, "Change to Male + Female", A::MaleFemale},
          {"Command2", 4, "Add to Pending List", A::AddToDo},
          {"Command2", 5, "View in Family Frame", A::ViewFamily},
          {"Command2", 1, "Swap Husband and Wife", A::Swap}},
         std::nullopt,
         -1,
         false},
        {CheckId::NonBiologicalChildren,
         "NonChildren",
         "Non-biological Children",
         "Non-biological Children",
         "Children with non-biological family relationships",
         "",
         "",
         30600,
         &S::FamColor,
         {"Individual", "Family", "Relationship"},
         {0.4, 0.4, 0},
         {0, 1, 2},
         0,
         1,
         {{"Command2", 2, "Go To...", A::GoTo}, {"Command2", 4, "Add to Pending List", A::AddToDo}},
         A::GoTo,
         -1,
         true},
        {CheckId::OrphanFamilies,
         "Orphans",
         "Orphan",
         "Orphans",
         "Families containing children and no parents",
         "",
         "",
         27100,
         &S::FamColor,
         {"ID", "First Child"},
         {0.2, 0},
         {0, 1},
         0,
         1,
         {{"Command2", 2, "Go To...", A::GoTo}},
         A::GoTo,
         -1,
         false},
        {CheckId::AddAges,
         "NonAges",
         "Add Age",
         "Add Ages",
         "Events for which ages may be added",
         "",
         "",
         31000,
         &S::PlaceColor,
         {"Event", "Name", "Recommended"},
         {0.18, 0, 0.18},
         {0, 1, 2},
         0,
         2,
         {{"Command2", 3, "Edit Event", A::Edit},
          {"Command2", 1, "Accept Recommendation", A::Accept},
          {"Command2", 4, "Accept All Recommendations", A::AcceptAll}},
         A::Edit,
         0,
         false},
    }};
    // The table is static, so it is built on the first call and references to its plans stay
    // valid.
    return plans;
}

// Tells which tables have records that a check can delete. act() refuses a deletion when there is
// no kind, and rescanned() uses the kind to find rows already marked.
std::optional<RemovedKind> RemovedKindOf(CheckTable table)
{
    switch (table) {
    case CheckTable::Note:
        return RemovedKind::Note;
    case CheckTable::Source:
        return RemovedKind::Source;
    case CheckTable::Repository:
        return RemovedKind::Repository;
    case CheckTable::Submitter:
        return RemovedKind::Submitter;
    case CheckTable::Family:
        return RemovedKind::Family;
    default:
        return std::nullopt;
    }
}

} // namespace

const CheckPlan& PlanOf(CheckId id)
{
    return Plans()[size_t(id)];
}

QString FrameCaption(DisplayContext& d, const CheckPlan& plan, qsizetype count)
{
    // With beforeCount "..." and 12 rows the title "T" becomes "T... (12)"; with afterCount "..."
    // it becomes "T (12)...". Only the title goes through GuiStr().
    return d.GuiStr(QString::fromLatin1(plan.frameTitle)) + QString::fromLatin1(plan.beforeCount) +
           QStringLiteral(" (") + QString::number(count) + u')' +
           QString::fromLatin1(plan.afterCount);
}

QStringList RowCells(const CheckPlan& plan, const CheckRow& row)
{
    // The separator must be the one the scans join their cells with.
    const QStringList cells = row.text.split(QStringLiteral(" | "));
    QStringList shown;
    for (const int cell : plan.cells)
        shown << cells.value(cell);
    return shown;
}

// Tells columns filled from the user's records from those holding the program's own words, such as
// an event type or a status. The column counts from 0 and must be one of the plan's headings.
bool ShowsRecordData(const CheckPlan& plan, int column)
{
    const QLatin1StringView heading(plan.headings.at(size_t(column)));
    // Settled by position, because the headings "Individual" and "Family" are not in the list
    // below.
    if (plan.id == CheckId::NonBiologicalChildren)
        return column < 2; // the child's and the family's names
    // The same heading in the date and age checks gives false.
    if (plan.id == CheckId::IndividualNames && heading == "Recommended")
        return true; // a name built from the stored one
    // Headings are compared whole, which is why "Name" and "Name(s)" are both listed. An empty
    // heading matches none of them.
    for (const char* data :
         {"ID", "Name", "Name(s)", "Title", "File", "Path", "First Child", "Date"})
        if (heading == QLatin1StringView(data))
            return true;
    return false;
}

ValidationSummary SummariseValidation(DisplayContext& d, int started, int total)
{
    const RunSummary summary = SummariseRun(
        d, started, total, QStringLiteral("validations completed."),
        QStringLiteral("Validations Complete"), QStringLiteral("Validations Teminated"));
    return {summary.text, summary.title};
}

// The rows are taken over as the first list. The rescan function may be empty: rescanned() then
// works on the rows it already has, and rephrase() does nothing. Both edits_ and relinks_ work on
// the store of this display context.
CheckSession::CheckSession(DisplayContext& d, CheckId id, std::vector<CheckRow> rows, Rescan rescan)
    : d_(d), id_(id), plan_(PlanOf(id)), rows_(std::move(rows)), rescan_(std::move(rescan)),
      edits_(d.store()), relinks_(d.store())
{
}

bool CheckSession::hasRecommendation(const CheckRow& row) const
{
    // A recommendation that begins with a minus sign, such as an age of "-3", shows that something
    // is wrong with the dates but cannot be written as a value. CheckEdits::acceptAge() makes the
    // same test, so the button and the repair agree.
    return !row.recommended.isEmpty() && !row.recommended.startsWith(u'-');
}

bool CheckSession::enabled(CheckAction action, int row) const
{
    // A row of 0, or one past the end of a list that has become shorter, counts as no selection.
    const bool selected = row >= 1 && row <= int(rows_.size());
    switch (action) {
    // The two actions on the whole list do not look at the selection; they need at least one row
    // they could change.
    case A::AcceptAll:
        return std::any_of(rows_.begin(), rows_.end(),
                           [this](const CheckRow& r) { return hasRecommendation(r); });
    case A::AllMarried:
        return std::any_of(rows_.begin(), rows_.end(),
                           [](const CheckRow& r) { return r.stored == u"0"; });
    // The stored status "0" is the unrecorded one. A row already set to not married holds "-1" and
    // does not keep the button enabled.
    case A::Accept:
        return selected && hasRecommendation(rows_[size_t(row - 1)]);
    default:
        return selected;
    }
}

// The row must be in the list, which act() makes sure of through enabled(). References into rows_
// must not be used after this call.
CheckActionResult CheckSession::removeRow(int row)
{
    rows_.erase(rows_.begin() + (row - 1));
    CheckActionResult result;
    result.acted = true;
    // The selection keeps its number and so moves to the row that followed. Of 5 rows, removing
    // row 2 selects the new row 2, removing row 5 selects row 4, and removing the only row of a
    // list gives 0.
    result.select = rows_.empty() ? 0 : std::min(row, int(rows_.size()));
    return result;
}

// Builds the list anew after a change that may affect more than one row, and keeps the selection
// as near as it can to where it was. All references into rows_ are invalid afterwards.
CheckActionResult CheckSession::rescanned(int select)
{
    std::vector<CheckRow> rows = rescan_ ? rescan_() : rows_;
    // Records marked for removal stay out of the list until OK removes them.
    std::erase_if(rows, [this](const CheckRow& r) {
        // Tables without a removal kind give nullopt here, and their rows stay.
        const auto kind = RemovedKindOf(r.table);
        return kind && removals_.marked(*kind, r.record);
    });
    rows_ = std::move(rows);
    CheckActionResult result;
    result.acted = true;
    // Held between 1 and the number of rows: a selection of 4 becomes 3 when 3 rows are left, and
    // 0 becomes 1. Only an empty list gives 0.
    result.select = rows_.empty() ? 0 : std::min(std::max(select, 1), int(rows_.size()));
    return result;
}

// Writes the recommendation of one row into its record and tells whether it did. The list is left
// alone, so that act() and acceptAll() can each take the row out in their own way.
bool CheckSession::accept(const CheckRow& row)
{
    switch (id_) {
    case CheckId::DateFormats:
        if (!hasRecommendation(row))
            return false;
        edits_.setEventDate(row.record, row.recommended);
        return true;
    case CheckId::EventAges:
    case CheckId::AddAges:
        // acceptAge() tests the recommendation itself and also chooses between the two ages of a
        // family event.
        return edits_.acceptAge(row);
    case CheckId::IndividualNames: {
        if (!hasRecommendation(row))
            return false;
        // The recommended text only shows that there is something to do. The parts are worked out
        // again from the record as it stands now, since the row holds the name as one text and
        // applyName() needs it in parts.
        edits_.applyName(row.record, RecaseNameParts(d_.active().NameRecords[row.record]));
        return true;
    }
    default:
        return false;
    }
}

CheckActionResult CheckSession::acceptAll()
{
    // From the end, so that a row's place is not moved by the rows taken out after it.
    CheckActionResult result;
    // The index is unsigned, so it is tested before it is lowered: 3 rows give 2, 1 and 0, and an
    // empty list gives no pass. Rows that accept() refuses stay in the list. The owners are noted
    // in this order too, the last row first.
    for (size_t i = rows_.size(); i-- > 0;) {
        if (accept(rows_[i])) {
            rows_.erase(rows_.begin() + qsizetype(i));
            result.acted = true;
        }
    }
    // No row is selected afterwards, even when refused rows remain.
    result.select = 0;
    return result;
}

CheckActionResult CheckSession::allMarried()
{
    CheckActionResult result;
    // The condition does the repair as well. That works because std::erase_if calls it exactly
    // once for each row, so no family is set or noted twice for the same row.
    std::erase_if(rows_, [&](const CheckRow& r) {
        if (r.stored != u"0")
            return false;
        edits_.setMarried(r.record, 1);
        result.acted = true;
        return true;
    });
    // Selects the last of the remaining rows, or 0 when none are left.
    result.select = int(rows_.size());
    return result;
}

// Carries out one button. The empty result means that nothing was done, either because the action
// was not enabled or because the repair was refused.
CheckActionResult CheckSession::act(CheckAction action, int row)
{
    // This test is what makes the index into rows_ further down valid.
    if (!enabled(action, row))
        return {};
    // The two actions on the whole list come before the row is looked up, because they may be
    // called with no row selected.
    if (action == A::AcceptAll)
        return acceptAll();
    if (action == A::AllMarried)
        return allMarried();
    // This refers into rows_, so each case has to finish with it before it calls removeRow() or
    // rescanned().
    const CheckRow& r = rows_[size_t(row - 1)];
    SlotTables& t = d_.active();
    switch (action) {
    case A::Accept:
        // A refused recommendation leaves the row where it is.
        return accept(r) ? removeRow(row) : CheckActionResult{};
    case A::Happened:
        edits_.setHappened(r.record);
        return removeRow(row);
    case A::Male:
    case A::Female:
        edits_.setSex(r.record, action == A::Male ? QStringLiteral("M") : QStringLiteral("F"));
        return removeRow(row);
    case A::MaleFemale: {
        const FamRecord& fam = t.FamRecords[r.record];
        const Row husband = d_.store().GetITableInd(fam.HusbandId.view());
        const Row wife = d_.store().GetITableInd(fam.WifeId.view());
        // A partner who is missing has no row above 0 and is passed over, so a family with only a
        // husband gets one change.
        if (husband > 0)
            edits_.setSex(husband, QStringLiteral("M"));
        if (wife > 0)
            edits_.setSex(wife, QStringLiteral("F"));
        // A person can be a partner in several families, so a changed sex may alter other rows as
        // well as this one. The list is therefore scanned again instead of losing just this row.
        return rescanned(row);
    }
    case A::Swap: {
        // Copied, because the row it belongs to is replaced by the rescan while the id is still
        // needed to find the family again.
        const QString id = r.id;
        edits_.swapPartners(r.record);
        // This selects by place in the list, which stands if the swap has taken the family out of
        // it. The loop below replaces it when the family is still there, perhaps in another place.
        CheckActionResult result = rescanned(row);
        // The swapped family keeps the selection when it is still listed.
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].id == id)
                result.select = int(i) + 1;
        return result;
    }
    case A::Married:
        edits_.setMarried(r.record, 1);
        return removeRow(row);
    // The row stays, since a couple who are not married still belong in this list; only its status
    // changes.
    case A::NotMarried: {
        edits_.setMarried(r.record, -1);
        CheckRow& changed = rows_[size_t(row - 1)];
        // With "-1" in place of "0" the row is no longer taken by the action that marks all
        // unrecorded couples as married.
        changed.stored = QStringLiteral("-1");
        QStringList cells = changed.text.split(QStringLiteral(" | "));
        // The status is the last of the cells, after the ID and the names. split() returns at
        // least one element, so last() has something to refer to.
        cells.last() = UnmarriedStatusWord(d_, -1);
        changed.text = cells.join(QStringLiteral(" | "));
        CheckActionResult result;
        result.acted = true;
        result.select = row;
        return result;
    }
    case A::Delete:
    case A::RemoveFamily: {
        const auto kind = RemovedKindOf(r.table);
        // The record is only marked here and stays in the store until commit(). If the mark is
        // refused, the row stays too.
        if (!kind || !removals_.mark(d_.store(), *kind, r.record))
            return {};
        return removeRow(row);
    }
    case A::GoTo: {
        CheckActionResult result;
        result.close = true;
        // The plan decides whether going to a record also ends a run through several checks.
        result.endCycle = plan_.goToEndsCycle;
        return result;
    }
    // Edit, Browse, References, AddToDo and the two View actions have no case of their own and end
    // here with the empty result. What comes of an edit or a new path reaches the session through
    // edited() and relink().
    default:
        return {};
    }
}

// To be called once a record editor has confirmed changes to the row's record. From then on
// rollback() leaves that record as the editor wrote it.
CheckActionResult CheckSession::edited(int row)
{
    if (row < 1 || row > int(rows_.size()))
        return {};
    const CheckRow& r = rows_[size_t(row - 1)];
    // This must come before the rescan, which replaces the row that r refers to.
    edits_.keep(r.table, r.record);
    return rescanned(row);
}

CheckActionResult CheckSession::relink(int row, const QString& path)
{
    // The range is tested first, so that relink() is not reached with a row outside the list. If
    // relink() fails, the list stays as it was.
    if (row < 1 || row > int(rows_.size()) || !relinks_.relink(rows_[size_t(row - 1)].record, path))
        return {};
    return rescanned(row);
}

// Renews the texts without changing which rows are listed, their order or their stored values.
void CheckSession::rephrase()
{
    if (!rescan_)
        return;
    const auto key = [](const CheckRow& r) {
        // The record alone is not enough: a family event can have one age row for the husband and
        // one for the wife, which differ only in wifeAge. The text is left out, as it is the part
        // expected to differ.
        return std::tuple(r.table, r.record, r.owner, r.familyOwner, r.wifeAge);
    };
    std::map<decltype(key(CheckRow())), QString> texts;
    // If two rows have the same key, emplace() keeps the text of the first.
    for (const CheckRow& found : rescan_())
        texts.emplace(key(found), found.text);
    // A row that the new scan does not find keeps its old text.
    for (CheckRow& row : rows_)
        if (const auto text = texts.find(key(row)); text != texts.end())
            row.text = text->second;
}

// Names the individual or family that a pending-list entry for this row is about: true stands for
// a family, followed by its row.
CheckSession::Shown CheckSession::toDoRecord(int row) const
{
    if (row < 1 || row > int(rows_.size()))
        return {};
    const CheckRow& r = rows_[size_t(row - 1)];
    switch (r.table) {
    case CheckTable::Individual:
        return {false, r.record, 0};
    case CheckTable::Family:
        return {true, r.record, 0};
    default:
        // An event's owner; a child link's family.
        return {r.familyOwner, r.owner, 0};
    }
}

CheckSession::Shown CheckSession::shownRecord(int row) const
{
    if (row < 1 || row > int(rows_.size()))
        return {};
    const CheckRow& r = rows_[size_t(row - 1)];
    if (r.table == CheckTable::FamilyLink)
        return {false, d_.store().GetITableInd(r.id), r.owner};
    return toDoRecord(row);
}

// Completes the session. The repairs are already in the records, so what remains is to mark their
// owners as changed, carry out the deletions and mark the project if a file was relinked.
RecordRemovals::Applied CheckSession::commit(ProjectState& project, RecordEditing& editing)
{
    // Owners are marked before anything is removed, while each noted row still stands for the
    // record that was changed. An owner noted twice is marked twice.
    for (const QString& owner : edits_.changedOwners()) {
        // The separator and the letter take up positions 0 and 1, so "E12" after its separator
        // gives row 12 of the families.
        const Row row = owner.mid(2).toInt();
        if (owner.at(1) == u'E')
            editing.SetFamChange(row);
        else
            editing.SetIndiChange(row);
    }
    RecordRemovals::Applied applied;
    // Without marked records the default result is returned as it is.
    if (!removals_.empty())
        applied = removals_.apply(d_.store(), project, editing);
    if (relinks_.changed()) {
        markChanged(project);
    }
    return applied;
}

// Puts back the repairs and the relinked paths. Records that edited() has passed to keep() are not
// among them.
void CheckSession::rollback()
{
    edits_.undoAll();
    relinks_.undoAll();
    // Marked records were never taken out of the store, so forgetting the marks is enough.
    removals_ = RecordRemovals();
}

} // namespace rw
