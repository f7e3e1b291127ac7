// MergeConfirmDialog ("MergeConfirm"): the pending updates of a merge, the rows the dependency
// confirmation locked, highest score first. The user compares any row's pair, switches an
// individual offered as new to update its matched record instead (a click on its mark), shows
// families wife first or husband first, and answers: Apply Updates settles the alternatives and
// writes the rows into the project, Go To leads back to the current row in the merge report,
// Cancel leaves everything as it was. The dialog never clears the locks: its opener does, on
// every way out.
#pragma once

#include "merge/PendingUpdates.h"
#include "ui/weave/base/StackedDialog.h"
#include "ui/weave/merge/MergeConfirmWindows.h"

class QFrame;
class QGroupBox;
class QTableView;

namespace rw {

class MergeColumnFitter;
class PictureButton;
template <class T> class RowsModel;
using PendingUpdateRows = RowsModel<PendingUpdate>;

class MergeConfirmDialog : public StackedDialog {
    Q_OBJECT
public:
    MergeConfirmDialog(const EditorWindows& windows, QWidget* mainWindow, MergeData& data,
                       const MergeConfirmHooks& hooks);
    ~MergeConfirmDialog() override;

    // The list's columns.
    enum Column { TagColumn, MergeColumn, ProjectColumn, ScoreColumn, ConfirmColumn, NewColumn };

    const MergeConfirmAnswer& answer() const { return answer_; }
    const std::vector<PendingUpdate>& rows() const;
    QTableView* grid() const { return grid_; }
    QGroupBox* frame() const { return frame_; }
    FamilyNameOrder familyOrder() const { return order_; }
    // The red frame around Apply Updates: shown while a row comes in as new by its alternative.
    bool alternativesFramed() const { return framed_; }
    int currentRow() const; // -1 for none

    void highlightRow(int row);
    // A click in the list: the row becomes current; on the mark of an individual's alternative
    // the alternative switches.
    void cellClicked(int row, int column);
    void switchFamilyOrder();
    void compareCurrent();
    void applyUpdates();
    void acceptDialog() override; // Go To
    void cancelDialog() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ApplyResult applyOffThisThread();
    void loadList();
    void sortBy(int column);
    void followSelection();
    void showAlternativeFrame();

    const EditorWindows& windows_;
    MergeData& data_;
    MergeConfirmHooks hooks_;
    PendingUpdateRows* model_ = nullptr;
    int sortedBy_ = ScoreColumn;
    bool descending_ = true;
    AlternativeChoices choices_;
    FamilyNameOrder order_ = FamilyNameOrder::HusbandFirst;
    MergeConfirmAnswer answer_;
    bool framed_ = false;
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    MergeColumnFitter* columns_ = nullptr;
    QFrame* shape_ = nullptr;
    PictureButton* compare_ = nullptr;
    PictureButton* husbandFirst_ = nullptr; // FamOrder(0)
    PictureButton* wifeFirst_ = nullptr;    // FamOrder(1)
    PictureButton* apply_ = nullptr;
    PictureButton* goTo_ = nullptr;
    PictureButton* cancel_ = nullptr;
};

} // namespace rw
