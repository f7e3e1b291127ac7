// ReferencesDialog ("References"): every record that refers to one note, source, repository,
// submitter, media library entry or place. Go To leads to a referring individual or family (the
// opener closes and the main window shows it); the pending buttons put one on the to-do list;
// Edit (or a double click) opens any other referring record in its editor, and the list is
// made again afterwards.
#pragma once

#include "ui/base/Relabelling.h"
#include "ui/weave/records/ChangeHistoryDialog.h"
#include "weave/ReferenceList.h"

#include <QString>

#include <memory>
#include <optional>

class QGroupBox;
class QPushButton;
class QTableView;

namespace rw {

class EditScope;
template <class T> class RowsModel;

// What the opener hands over: the kind of target (ReferenceTarget), its display name, its id
// (empty when it has none) and its back-reference list.
struct ReferenceTargetInfo {
    qint16 kind = ReferenceTarget::Note;
    QString name;
    QString id;
    QString backRefs;
};

class ReferencesDialog : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    // scope: the opener's edit scope, in which the editors opened from here nest their changes.
    ReferencesDialog(const EditorWindows& windows, QWidget* mainWindow, ReferenceTargetInfo target,
                     QWidget* parent = nullptr, EditScope* scope = nullptr);

    // The kinds of the referring records and the caption follow a switch of language.
    void relabel(const Translation& now) override;

    ~ReferencesDialog() override;

    QTableView* grid() const { return grid_; }
    // The key of the record on the grid's line (as the grid shows it, sorted or not).
    QString rowKey(int line) const;
    QGroupBox* frame() const { return frame_; }
    const std::optional<RecordToShow>& goTo() const { return goTo_; }
    std::function<void()> onToDoAdded;

    void chooseRow(int row);
    void acceptDialog() override; // Go To
    void addPending();
    void editChosen();

private:
    void loadRows();
    int chosenRow() const;
    QString chosenKey() const;

    const EditorWindows& windows_;
    QWidget* mainWindow_;
    ReferenceTargetInfo target_;
    RowsModel<ReferenceRow>* model_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* goToButton_ = nullptr;
    QPushButton* pendingFamily_ = nullptr;
    QPushButton* pendingIndividual_ = nullptr;
    QPushButton* editButton_ = nullptr;
    EditScope* scope_ = nullptr;
    std::optional<RecordToShow> goTo_;
};

} // namespace rw
