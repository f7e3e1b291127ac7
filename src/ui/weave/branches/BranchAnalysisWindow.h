// BranchAnalysisWindow: the Analysis window over the last branch analysis. The sections view
// lists every section (kind, members, the root indented by nesting, the person it hangs on);
// View opens the members of the highlighted section in a second window on top; Go To makes a
// person current and closes. As the selection window of a branch export ("Branch Select")
// several sections can be chosen, with a scope for the subject's own section and whether each
// section's root person goes too; OK hands the choice back. Each row's tooltip tells how its
// person is related to the section's root.
#pragma once

#include "branches/BranchExport.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/RecordList.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTableView;
class QAbstractItemModel;

namespace rw {

class BranchAnalysis;
class BranchWords;
class DisplayContext;
class PictureButton;
struct SectionGridRow;
template <class T> class RowsModel;

struct BranchWindowSetup {
    const BranchAnalysis& analysis;
    DisplayContext& display;
    const BranchWords* words = nullptr; // none: rows carry no tooltip
    bool exportSelection = false;
};

class BranchAnalysisWindow : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    // The frame's caption and the sections' connection words follow a switch of language.
    void relabel(const Translation& now) override;

    // The sections window; the members window of one section row when shownSection is above 0.
    BranchAnalysisWindow(const EditorWindows& windows, QWidget* mainWindow,
                         const BranchWindowSetup& setup, qint32 shownSection = 0,
                         QWidget* parent = nullptr);

    // After the window closed: the person to make current (Go To), or the export choice (OK).
    std::optional<Row> goToPerson() const { return goTo_; }
    std::optional<BranchExportChoice> exportChoice() const { return choice_; }

    QTableView* grid() const { return grid_; }
    // Grid rows: highlights one (0 for none), as a click does.
    void highlightRow(int row);

    void acceptDialog() override;

private:
    bool sectionsView() const { return shownSection_ == 0; }
    void build();
    void selectionChanged();
    void viewMembers();
    void goTo();
    Row personAt(int row) const;
    void showFrameCaption();
    // Members window sorted by a name column: finds the first member whose name starts with
    // what was typed within the search delay; anything else beeps.
    void typeAhead(QChar letter);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const EditorWindows& windows_;
    QWidget* mainWindow_;
    BranchWindowSetup setup_;
    qint32 shownSection_;
    QAbstractItemModel* model_ = nullptr;           // what the grid shows
    RowsModel<SectionGridRow>* sections_ = nullptr; // the sections view's rows
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    QCheckBox* includeRoots_ = nullptr;
    QLabel* scopeLabel_ = nullptr;
    QComboBox* scope_ = nullptr;
    PictureButton* view_ = nullptr;
    PictureButton* help_ = nullptr;
    PictureButton* goToButton_ = nullptr;
    PictureButton* cancel_ = nullptr;
    PictureButton* ok_ = nullptr;
    TypeAhead typing_;
    std::optional<Row> goTo_;
    std::optional<BranchExportChoice> choice_;
};

} // namespace rw
