// PrimaryAssignWindow ("PrimaryAssign", "Primary Media Assignment"): the individuals whose
// media have no primary picture, one row a picture (the individual's name with the id, the
// file's name), with a preview of the highlighted picture or of its cut-out. Assign as Primary
// marks the picture at once and takes the individual's rows out of the list; Previous and Next
// step through the rows; the pending button (or a double click) puts the individual on the to-do
// list. OK records the individuals served as changed, Cancel takes every mark back.
//
// OpenPrimaryAssignment is the Tools menu's "Assign Primary Media": it says "No assignable
// media." when there is nothing to assign and opens the window otherwise.
#pragma once

#include "ui/weave/base/StackedDialog.h"

#include <functional>
#include <memory>

class QTableView;

namespace rw {

class MediaPreview;
class PrimaryAssignment;
template <class T> class RowsModel;
using CandidateRows = RowsModel<int>; // the candidates by their number
class RecordEditing;

class PrimaryAssignWindow : public StackedDialog {
    Q_OBJECT
public:
    // assignment: at least one candidate.
    PrimaryAssignWindow(const EditorWindows& windows, QWidget* mainWindow,
                        std::unique_ptr<PrimaryAssignment> assignment, QWidget* parent = nullptr);
    ~PrimaryAssignWindow() override;

    // After the pending button added an entry.
    std::function<void()> onToDoAdded;

    const PrimaryAssignment& assignment() const { return *assignment_; }
    QTableView* grid() const { return grid_; }
    MediaPreview* preview() const { return preview_; }
    // The grid row highlighted (from 1; 0 for none) and the row whose picture was last shown.
    int currentRow() const { return current_; }
    int shownRow() const { return shown_; }

    // Highlights a row and sets the buttons; the preview stays as it is.
    void highlightRow(int row);
    // Shows the picture of a row, or hides the box for a row that is no picture.
    void showRowMedia(int row);
    // The buttons of the frame.
    void assignCurrent();
    void step(int delta);
    void addPending();

    void acceptDialog() override;
    void cancelDialog() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void clicked(int row);
    void showCandidates();
    QPushButton* frameButton(QWidget& frame, int index, const char* tip);

    const EditorWindows& windows_;
    QWidget* mainWindow_;
    std::unique_ptr<PrimaryAssignment> assignment_;
    CandidateRows* model_ = nullptr;
    QTableView* grid_ = nullptr;
    MediaPreview* preview_ = nullptr;
    QPushButton* assign_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* previous_ = nullptr;
    int current_ = 0;
    int shown_ = 0;
};

// The menu command: false when there was nothing to assign (the user was told so).
bool OpenPrimaryAssignment(const EditorWindows& windows, QWidget* mainWindow, RecordEditing& edits,
                           const std::function<void()>& toDoAdded);

} // namespace rw
