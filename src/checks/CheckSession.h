// CheckSession: one opening of a check window as engine code. It holds the rows the scan found,
// runs the window's row actions over them (the repairs through CheckEdits, the deletions through
// RecordRemovals, the relinks through MediaRelinks), keeps what OK marks and what Cancel puts
// back. CheckPlan is what each check's window shows: its words, columns and buttons.
#pragma once

#include "checks/CheckEdits.h"
#include "checks/CheckScans.h"
#include "checks/MediaRelinks.h"
#include "display/ColourScheme.h"
#include "edit/RecordRemovals.h"

#include <functional>
#include <optional>
#include <vector>

namespace rw {

struct ProjectState;
class RecordEditing;

// What a button of a check window does with the selected row (or with all rows).
enum class CheckAction {
    Edit,           // opens the record's editor
    AddToDo,        // the row's individual or family goes onto the to-do list
    ViewIndividual, // the row's individual becomes current; the window stays
    ViewFamily,     // the row's family becomes current; the window stays
    GoTo,           // the row's record becomes current and the window closes
    Accept,         // the row's recommendation is written
    AcceptAll,      // every row's recommendation is written
    Happened,       // the event happened after all
    MaleFemale,     // the husband becomes male and the wife female
    Swap,           // husband and wife change places
    Male,
    Female,
    Married,
    NotMarried,
    AllMarried,   // every family without a marriage status becomes married
    Delete,       // the record is marked for removal at OK
    RemoveFamily, // the empty family is marked for removal at OK
    References,   // lists what uses the missing file
    Browse,       // relinks the missing file to one the user picks
};

struct CheckButtonPlan {
    const char* control; // the control array ("Command2", "Command4")
    int index;
    const char* tip; // the English text of its tip and caption
    CheckAction action;
};

struct CheckPlan {
    CheckId id;
    const char* window;      // the window's name ("ImprobDates")
    const char* stackWord;   // the word on the dialog stack
    const char* captionWord; // the word after the stack's caption
    const char* frameTitle;  // the grid frame's caption before its count
    const char* beforeCount; // "..." where the caption has it before " (n)"
    const char* afterCount;  // "..." where the caption has it after " (n)"
    int help;                // the help context
    // The frame's colour: the events' rose, the individuals' cyan, the families' green, or the
    // colour of the kind of record listed (media, notes, sources, repositories).
    ColourValue ColourScheme::*frameColour;
    std::vector<const char*> headings;
    std::vector<double> widths; // share of the grid's width per column; 0 takes the rest
    std::vector<int> cells;     // the row text's cell shown in each column
    int okIndex;                // Command2 index of OK and Cancel
    int cancelIndex;
    std::vector<CheckButtonPlan> buttons;
    std::optional<CheckAction> doubleClick;
    // A typed letter selects the first row whose cell in this column begins with it; -1: none.
    int letterJumpColumn;
    bool goToEndsCycle; // Go To ends the all-checks run
};

// The plan of each check's window (AddAges is the event-ages window in its adding mode).
const CheckPlan& PlanOf(CheckId id);
// The translated grid frame caption with its count: "Improbable event dates... (7)".
QString FrameCaption(DisplayContext& d, const CheckPlan& plan, qsizetype count);
// The row's cells in the plan's column order.
QStringList RowCells(const CheckPlan& plan, const CheckRow& row);
// Whether the plan's column shows the records' own data (identifiers, names, titles, files, the
// dates as they are stored) rather than words of the interface.
bool ShowsRecordData(const CheckPlan& plan, int column);

// The message the all-checks run ends with: its text and title.
struct ValidationSummary {
    QString text, title;
};
ValidationSummary SummariseValidation(DisplayContext& d, int started, int total);

// What the window does after an action.
struct CheckActionResult {
    bool acted = false;    // something was done (the rows may have changed)
    bool close = false;    // the window closes (Go To)
    bool endCycle = false; // the all-checks run ends
    int select = 0;        // the 1-based grid row to select afterwards; 0 for none
};

class CheckSession {
public:
    // rows: the scan's rows; rescan gives them again from the tables (after an edit, or when a
    // repair changes other rows too).
    using Rescan = std::function<std::vector<CheckRow>()>;
    CheckSession(DisplayContext& d, CheckId id, std::vector<CheckRow> rows, Rescan rescan);

    const CheckPlan& plan() const { return plan_; }
    DisplayContext& display() const { return d_; }
    CheckId id() const { return id_; }
    const std::vector<CheckRow>& rows() const { return rows_; }
    // Whether the action can run on the 1-based row (0: no row selected).
    bool enabled(CheckAction action, int row) const;

    // The actions that change the project's records, on the 1-based row. Returns what the
    // window does next; an action that cannot run on the row does nothing.
    CheckActionResult act(CheckAction action, int row);
    // After the record editor closed with changes on the row: the editor's changes are its own
    // (Cancel here does not take them back), and the rows are found again.
    CheckActionResult edited(int row);
    // After a missing file was relinked to path from the row.
    CheckActionResult relink(int row, const QString& path);
    // The rows' words again in the interface language now in force (after a switch), found
    // by a scan of the tables; the list keeps its rows, in their order.
    void rephrase();

    // The record a row's to-do entry names, and the one its View or Go To makes current.
    struct Shown {
        bool family = false;
        Row row = 0;
        Row family2 = 0; // Go To of a child link shows its family too
    };
    Shown toDoRecord(int row) const;
    Shown shownRecord(int row) const;

    // OK: marks the owners of the repairs changed in their order, removes the marked records
    // and keeps the relinks. The identifiers of the families removed (their pinned entries go).
    RecordRemovals::Applied commit(ProjectState& project, RecordEditing& editing);
    // Cancel, Stop Cycle: everything the window changed goes back; the marks are forgotten.
    void rollback();

private:
    CheckActionResult removeRow(int row);
    CheckActionResult rescanned(int select);
    CheckActionResult acceptAll();
    CheckActionResult allMarried();
    bool accept(const CheckRow& row);
    bool hasRecommendation(const CheckRow& row) const;

    DisplayContext& d_;
    CheckId id_;
    const CheckPlan& plan_;
    std::vector<CheckRow> rows_;
    Rescan rescan_;
    CheckEdits edits_;
    RecordRemovals removals_;
    MediaRelinks relinks_;
};

} // namespace rw
