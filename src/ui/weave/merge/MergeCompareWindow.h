// The two windows of a merge that look at one incoming record closely:
//
// "MergeCompare" sets two records side by side, line by line, coloured by agreement: on the left
// the merge side (an incoming record, or in alias mode an alias individual), on the right the
// project side. The user removes lines, takes lines over from the other side, moves level-1
// structures, confirms or unconfirms the pair and accepts the record the merge keeps, or steps
// to the previous or next pair. A pointer line opens a comparison of the two records it names.
//
// "MergeAlternates" lists every candidate project record of one incoming record with its score;
// a candidate can be compared with the incoming record or made its match, after the user has
// seen which other match that undoes.
#pragma once

#include "merge/Alternatives.h"
#include "merge/PairComparison.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"
#include "ui/weave/merge/MergeConfirmWindows.h"

#include <QIcon>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QGroupBox;
class QTableView;

namespace rw {

class PictureButton;
template <class T> class RowsModel;
struct ShownCompareLine;
using CompareRows = RowsModel<ShownCompareLine>;
using AlternativeRows = RowsModel<AlternativeRow>;

struct ComparisonRequest {
    ComparedPair pair;
    int score = 0;                // shown in the frame's caption (not in alias mode)
    bool noNavigation = false;    // no "Previous" and "Next"
    bool confirmListOpen = false; // opened from the pending updates: no confirm buttons either
    bool readOnly = false;        // a nested pair whose merge side is no incoming record: look only
};

struct ComparisonAnswer {
    // "NOCHANGE" after Cancel; empty when every merge line was removed (the pair's row is then
    // marked done); else the record the merge keeps, to be stored as the incoming record.
    QString value;
    int navigation = 0;          // -1 the previous pair, 1 the next, 0 none
    bool flagsChanged = false;   // a match row changed: write the comparison file
    bool recordsChanged = false; // the lines were edited or a nested comparison stored a record
};

inline const QString NoChange = QStringLiteral("NOCHANGE");

class MergeCompare : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    MergeCompare(const EditorWindows& windows, QWidget* mainWindow, MergeData& data,
                 ComparisonRequest request, QWidget* parent = nullptr);
    ~MergeCompare() override;

    const ComparisonAnswer& answer() const { return answer_; }
    QTableView* grid() const { return view_; }
    const PairComparison& comparison() const { return *comparison_; }
    qint16 pairConfirmFlag() const { return confirmFlag_; }

    void acceptDialog() override;
    void cancelDialog() override;
    void relabel(const Translation& now) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Action { DeleteMerge, UseProject, DeleteProject, UseMerge, MoveUp, MoveDown };
    QString frameCaption(const Translation& words) const;
    PictureButton* button(const QString& name, const char* tip, QWidget* parent,
                          const QIcon& picture = {});
    void reload(int current);
    // The two sides share the grid's width: it is never so narrow that either head is cut.
    void holdBothHeads();
    void selectionChanged();
    // The line whose cells name the records their lines point to; -1 for none.
    void expand(int row);
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void runAction(Action action);
    void confirm(qint16 flag);
    void showDifferences(bool only);
    void viewLinked();
    // OK, Previous and Next: the record kept and the pair's decision written. False when the
    // record came out empty and the pair was marked done instead.
    bool finish(int navigation);

    const EditorWindows& windows_;
    MergeData& data_;
    ComparisonRequest request_;
    std::unique_ptr<PairComparison> comparison_;
    CompareRows* model_ = nullptr;
    std::vector<qsizetype> shown_; // the lines the grid shows, in the comparison's lines
    int expanded_ = -1;
    ComparisonAnswer answer_;
    ColourScheme colours_;
    qint16 confirmFlag_ = 0;
    bool differencesOnly_ = false;
    QGroupBox* frame_ = nullptr;
    QTableView* view_ = nullptr;
    PictureButton* view1_ = nullptr;
    std::array<PictureButton*, 6> actions_{};
    PictureButton* confirm_ = nullptr;
    PictureButton* unconfirm_ = nullptr;
    PictureButton* showDiff_ = nullptr;
    PictureButton* showAll_ = nullptr;
    PictureButton* previous_ = nullptr;
    PictureButton* next_ = nullptr;
};

// Shows the comparison modally over parent (a dialog of the stack, or null for a window
// opened from the main window). Closed by OK, Previous or Next it has written the pair's
// confirmation (or its done flag) into data's match tables.
ComparisonAnswer OpenComparison(const EditorWindows& windows, QWidget* mainWindow,
                                StackedDialog* parent, MergeData& data,
                                const ComparisonRequest& request);

// The request for an incoming record (slot 1) against a project record (slot 0, 0 for none),
// both rendered as GEDCOM text.
ComparisonRequest MergePairRequest(RecordStore& store, const MergePair& pair);
// The comparison as the confirmation and impact windows open it (their answers are not used;
// the decisions it writes are the match rows').
ComparePair CompareMergePair(const EditorWindows& windows, MergeData& data);

// The aliases dialog's comparison: an alias individual against the current individual, both of
// the project, found by the level-0 lines of their texts. The combined record, or "NOCHANGE"
// when cancelled.
QString OpenAliasComparison(const EditorWindows& windows, StackedDialog& parent,
                            const QString& aliasText, const QString& currentText);

// Asks the user to agree to the effects of choosing a candidate of an individual or a family
// (ImpactOfAlternative): true to go on. Without one the merge's impact window asks.
using AlternativeImpactCheck =
    std::function<bool(StackedDialog& parent, const ImpactTable& effects, qint16 chosenScore)>;

struct AlternativesAnswer {
    Row chosen = 0;    // the incoming row when it got a new match, 0 when nothing changed
    Row displaced = 0; // the incoming row that lost its match to the chosen candidate, 0 none
    bool flagsChanged = false;
    bool recordsChanged = false; // the incoming record's lines were lined up anew
};

class MergeAlternates : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    MergeAlternates(const EditorWindows& windows, QWidget* mainWindow, MergeData& data,
                    MergeKind kind, Row incoming, AlternativeImpactCheck impactCheck,
                    QWidget* parent = nullptr);
    ~MergeAlternates() override;

    const AlternativesAnswer& answer() const { return answer_; }
    QTableView* grid() const { return view_; }
    // The candidates in the order shown, with the row where the current match is shown.
    AlternativeList list() const;

    void acceptDialog() override;
    void cancelDialog() override;
    void relabel(const Translation& now) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Fills the grid; the candidate keep (else the current match) is selected.
    void load(Row keep);
    void selectProject(Row project);
    Row selectedProject() const;
    int scoreColumn() const; // the picture's column follows it
    void sortBy(int column);
    void sortRows();
    int currentRow() const;
    void setButtons();
    void compare();
    void swapOrder();
    // Whether the user agrees to what choosing the candidate undoes (nothing to undo: yes).
    bool agreed(const AlternativeRow& candidate);

    const EditorWindows& windows_;
    MergeData& data_;
    MergeKind kind_;
    Row incoming_;
    AlternativeImpactCheck impactCheck_;
    AlternativeRows* model_ = nullptr;
    Row match_ = 0; // the incoming record's current match, 0 for none
    AlternativesAnswer answer_;
    bool wifeFirst_ = false;
    int sortColumn_ = -1; // none: the order of the list (by the score shown)
    bool descending_ = true;
    QString title_; // the incoming record's, in the frame's caption
    QGroupBox* frame_ = nullptr;
    QTableView* view_ = nullptr;
    PictureButton* view1_ = nullptr;
    PictureButton* ok_ = nullptr;
    std::array<PictureButton*, 2> famOrder_{};
};

// Shows the alternatives of incoming row `incoming` modally. impactCheck is asked when an
// individual's or a family's choice undoes other matches; without one the impact window asks.
AlternativesAnswer OpenAlternatives(const EditorWindows& windows, QWidget* mainWindow,
                                    StackedDialog* parent, MergeData& data, MergeKind kind,
                                    Row incoming, AlternativeImpactCheck impactCheck = {});

} // namespace rw
