// The report-content boxes of the report window ("Include...") as data: each box's value and
// enabled state, the dialog buttons and surrounds that hang on them, and the dots mark of a
// ticked box whose button is shown. A box set to a new value runs its click handling at once
// (store the option, apply the box's rule), also when a rule sets it, so rules nest as the
// window's boxes do; setting the value a box already has runs nothing. The window binds its
// widgets to this model and only mirrors it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

namespace rw {

struct LatchRow;
struct ReportOptions;

enum class ContentBox {
    Check1,  // "Indirect Relations"
    Check2,  // "Custom Sections"
    Check3,  // "Index of Individuals"
    Check4,  // "Notes"
    Check5,  // "Media (images) Section"
    Check6,  // "Associated"
    Check7,  // "Parents' Ancestries"
    Check8,  // "Index of Occupations"
    Check9,  // "Thumbnails in Narrative"
    Check10, // "Descendants"
    Check11, // "Index of Anniversaries"
    Check21, // "Family Tree Charts"
    Check24, // "Relationship Paths"
    Check25, // "Introduction"
    Check26, // "...with contents list" under Check5
    Check27, // "Name Derivations"
    Check29, // "Unconnected"
    Check31, // "Causes of Death"
    Check33, // "Index of Places"
    Check34, // "Index of Dates"
    Check36, // "... direct line only" under Check21
    Check37, // "Sources"
    Check38, // "...with contents list" under Check37
    Check12_0,
    Check12_1,
    Check12_2,
    Check12_3,
    Check12_4,
    Check12_5,
    Check12_6,
    Check12_7,
    Check12_8,
    Count
};
constexpr int ContentBoxCount = int(ContentBox::Count);
constexpr ContentBox IndexDetailBox(int i)
{
    return ContentBox(int(ContentBox::Check12_0) + i);
}

enum class ContentButton {
    Command3,  // "Select..." indirect branches
    Command4,  // "Select..." unconnected groups
    Command12, // "Select..." associated groups
    Command13, // "Select" the section control file
    Command9_0,
    Command9_1,
    Command9_2,
    Command9_3,
    Command9_4, // "Edit..." descriptor files
    Count
};
constexpr int ContentButtonCount = int(ContentButton::Count);

enum class BranchClass { Indirect, Associated, Unconnected };

struct ContentBoxState {
    qint16 value = 0;
    bool enabled = false;
    bool marked = false; // carries the dots mark
};

// What the loaded data, the analysis and the descriptor files can fill.
struct ContentFacts {
    bool hostMode = false;
    bool dataLoaded = false;
    bool analysisDone = false;
    qint32 mediaCount = 0;
    qint32 documentCount = 0;     // media items that are documents
    qint32 restingPlaceCount = 0; // pictures of places of rest
    qint32 thumbnailPersonCount = 0;
    qint32 noteCount = 0;
    bool sourcesPresent = false;
    qint32 indirectRelationCount = 0;
    qint32 placeEntries = 0;
    qint32 occupationEntries = 0;
    qint32 deathCauseEntries = 0;
    qint32 dateEntries = 0;
    bool subjectHasAncestors = false;
    bool subjectHasDescendants = false;
    bool occDescs = false, occPics = false, placeDescs = false, placePics = false,
         placeMaps = false, yearDescs = false, deathDescs = false, namePics = false;

    // The media make sections of their own: documents and pictures of places of rest beside
    // the photographs (some of the items, not all of them).
    bool severalMediaSections() const
    {
        const qint32 apart = documentCount + restingPlaceCount;
        return apart != 0 && apart != mediaCount;
    }
};

// The branches of an analysis: LatchList rows from 1 (row 0 blank); rows 2..lastIndirect are
// the indirect branches, then the associated ones up to lastAssociated, then the unconnected
// ones. A root is positive while its branch is reported.
struct BranchLatches {
    std::vector<LatchRow>* rows = nullptr;
    qint64 lastIndirect = 1;
    qint64 lastAssociated = 1;
    std::function<QString(qint32 person)> personId;
};

// The chosen roots of one class: ids each preceded by Chr(7), closed by one more; state 0 none
// listed, 1 some, 2 all.
struct BranchSelection {
    QString list;
    qint16 state = 0;
};

class ReportContentRules {
public:
    explicit ReportContentRules(ReportOptions& options);

    void setFacts(const ContentFacts& facts) { facts_ = facts; }
    const ContentFacts& facts() const { return facts_; }
    void setLatches(BranchLatches latches) { latches_ = std::move(latches); }
    void setSelection(BranchClass kind, BranchSelection selection)
    {
        selections_[size_t(kind)] = std::move(selection);
    }

    // A box takes a new value, by the user or by code: its click handling runs.
    void setValue(ContentBox box, qint16 value);
    void setEnabled(ContentBox box, bool enabled) { boxes_[size_t(box)].enabled = enabled; }
    const ContentBoxState& box(ContentBox box) const { return boxes_[size_t(box)]; }
    bool buttonVisible(ContentButton button) const { return buttonVisible_[size_t(button)]; }
    bool surroundVisible(BranchClass kind) const { return surroundVisible_[size_t(kind)]; }
    // Every box's value from its option, the click handling running as it would for the box
    // (the settings reader's last step).
    void valuesFromOptions();

    // Enables the boxes the data can fill and clears the others (with true), or locks every box
    // (with false); in host mode it only records the subject's ancestors and descendants.
    void OptionsEnabled(bool enable);
    // The window's content frame switched off: every box disabled.
    void disableAll();
    // Every box's rule, in the window's order.
    void CheckAllClicks();
    // Select All and Deselect All of the "Include..." frame.
    void selectAll(bool tick);
    // The branch dialog's OK: the class's new selection, and the frame that tells of a partial
    // choice shown as the selection now says (the roots' signs are the dialog's).
    void branchesChosen(BranchClass kind, BranchSelection selection);

    qint16 AncestorsPresent = 0;
    qint16 DescendantsPresent = 0;

    // The report option a box stores; null for the index sub-boxes (IndexDetailBoxes).
    static qint16 ReportOptions::*OptionOf(ContentBox box);

private:
    ContentBoxState& state(ContentBox box) { return boxes_[size_t(box)]; }
    bool on(ContentBox box) const { return box_(box).value == 1 && box_(box).enabled; }
    const ContentBoxState& box_(ContentBox box) const { return boxes_[size_t(box)]; }
    void click(ContentBox box);
    void clear(ContentBox box);
    void enableOrClear(ContentBox box, bool condition);
    void groupB();
    void setButton(ContentButton button, bool shown) { buttonVisible_[size_t(button)] = shown; }

    void subBoxRule(ContentBox parent, ContentBox sub, bool extra, qint16 ReportOptions::*subOption,
                    bool clearWhenParentTicked);
    void indexParentRule(ContentBox parent, int index, bool flag);
    void branchRule(BranchClass kind);
    void CheckClick2();
    void CheckClick27();
    void CheckClick12(int index);

    ReportOptions& options_;
    ContentFacts facts_;
    BranchLatches latches_;
    std::array<BranchSelection, 3> selections_;
    std::array<ContentBoxState, ContentBoxCount> boxes_{};
    std::array<bool, ContentButtonCount> buttonVisible_{};
    std::array<bool, 3> surroundVisible_{};
};

// The dots mark: caption padded with "." until its drawn width reaches the box width less 24
// pixels; "&&" is measured as one "&" and every "&" comes back doubled.
QString AddCheckEllipsis(const QString& caption, int boxWidthPixels,
                         const std::function<int(const QString&)>& textWidth);

} // namespace rw
