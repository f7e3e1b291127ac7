// MergeImpactDialog ("MergeImpact"): what else changes when a match of a merge is removed or
// replaced, one row per effect in the order given (the record whose match changes first, in
// cyan; a match that goes, in red; a record left without a match, in green), and a yes or no.
// Any listed pair can be compared. The dialog changes nothing: its opener acts on a yes.
#pragma once

#include "merge/MergeImpact.h"
#include "ui/weave/base/StackedDialog.h"
#include "ui/weave/merge/MergeConfirmWindows.h"

class QGroupBox;
class QTableView;

namespace rw {

class PictureButton;
struct ImpactLine;
template <class T> class RowsModel;
using ImpactRows = RowsModel<ImpactLine>;

class MergeImpactDialog : public StackedDialog {
    Q_OBJECT
public:
    MergeImpactDialog(const EditorWindows& windows, QWidget* mainWindow, const MergeData& data,
                      const ImpactTable& effects, ImpactMode mode, qint16 chosenScore,
                      ComparePair compare);
    ~MergeImpactDialog() override;

    enum Column { TagColumn, MergeColumn, ProjectColumn, ScoreColumn, MarkColumn };

    bool answeredYes() const { return yes_; }
    QTableView* grid() const { return grid_; }
    QGroupBox* frame() const { return frame_; }
    int currentRow() const; // -1 for none
    // The listed row's texts and score, as shown.
    QString cell(int row, Column column) const;

    void highlightRow(int row);
    void compareCurrent();
    void acceptDialog() override; // yes
    void cancelDialog() override; // no

private:
    void followSelection();

    const EditorWindows& windows_;
    ComparePair compare_;
    ColourScheme colours_;
    ImpactRows* model_ = nullptr;
    bool yes_ = false;
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    PictureButton* compareButton_ = nullptr;
};

} // namespace rw
