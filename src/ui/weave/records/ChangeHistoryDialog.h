// ChangeHistoryDialog ("AllChanges", "Change History"): the most recent changes of the open
// project, newest first. The Date heading turns the order round, Record and Name / Title sort by
// their text; Go To leads to a changed individual or family, and the pending buttons put one on
// the to-do list; Edit opens a changed source, note, repository or submitter in its editor.
#pragma once

#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"
#include "ui/weave/records/RecordEditors.h"
#include "weave/ChangeHistory.h"
#include "weave/RecordList.h"

#include <memory>
#include <optional>

class QBoxLayout;
class QGroupBox;
class QPushButton;
class QTableView;

namespace rw {

class ChangeRowModel;
class RunContext;

struct RecordToShow {
    ListKind kind = ListKind::Individuals;
    Row row = 0;
};

// The buttons of the two lists of records to visit (Change History, References): Edit and the two
// "Add to Pending List" in the frame, under its list; Help, Go To and Cancel at the dialog's foot.
struct VisitListButtons {
    QPushButton* edit = nullptr;
    QPushButton* pendingFamily = nullptr;
    QPushButton* pendingIndividual = nullptr;
    QPushButton* help = nullptr;
    QPushButton* goTo = nullptr;
    QPushButton* cancel = nullptr;
};
// Adds the frame's row to inFrame, then the frame and the foot's row to layout.
VisitListButtons AddVisitListButtons(QWidget& dialog, QGroupBox& frame, QBoxLayout& inFrame,
                                     QBoxLayout& layout, const RunContext& run);

class ChangeHistoryDialog : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    ChangeHistoryDialog(const EditorWindows& windows, QWidget* mainWindow);
    ~ChangeHistoryDialog() override;

    // The record kinds and dates follow a switch of language, in the order shown.
    void relabel(const Translation& now) override;

    QTableView* grid() const { return grid_; }
    QGroupBox* frame() const { return frame_; }
    // The record Go To chose; nothing when the dialog closed otherwise.
    const std::optional<RecordToShow>& goTo() const { return goTo_; }
    // Called after a to-do was added, for the main window's list.
    std::function<void()> onToDoAdded;

    void chooseRow(int row);
    void sortByHeading(int column);
    void acceptDialog() override; // Go To
    void addPending();
    // Edit: the chosen source, note or repository in its editor.
    void editChosen();

private:
    // The editor of a row's key; none for individuals and families.
    static std::optional<EditableRecord> EditableOfKey(const QString& key);
    void loadChanges();
    QString chosenKey() const;
    void chooseKey(const QString& key);

    const EditorWindows& windows_;
    QWidget* mainWindow_;
    ChangeRowModel* model_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* goToButton_ = nullptr;
    QPushButton* pendingFamily_ = nullptr;
    QPushButton* pendingIndividual_ = nullptr;
    QPushButton* editButton_ = nullptr;
    std::vector<ChangeEntry> listed_;
    bool newestFirst_ = true;
    int textSort_ = -1; // the column sorted by its text; -1: by date
    std::optional<RecordToShow> goTo_;
};

} // namespace rw
