// The record list grid of the main window: every individual or every family of the open project,
// one row per line of the store's record list (a model over the lines, never an item per row).
// A click or a navigation key makes the row's record current; a click on a heading sorts by that
// column, a second click reverses it; typing letters selects the first row whose name begins
// with them; the wheel scrolls or, when the preference asks, steps the selection; a name cut off
// by its column shows in full as a tool tip.
#pragma once

#include "weave/RecordList.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QTableView>

#include <functional>

class QLabel;
class QToolButton;

namespace rw {

class EditorContext;

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    RecordListModel(EditorContext& editor, std::function<QString(const QString&)> guiStr,
                    QObject* parent = nullptr);

    ListKind kind() const { return kind_; }
    // Shows the lines of kind afresh (after a build, a sort or a switch).
    void showLines(ListKind kind);
    // One cell was rewritten in the store (a partner's new name).
    void cellChanged(Row line, int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    EditorContext& editor_;
    std::function<QString(const QString&)> guiStr_;
    ListKind kind_ = ListKind::Individuals;
};

// The grid itself: the key, wheel and heading handling of the record list.
class RecordListGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordListGrid(QWidget* parent = nullptr);

Q_SIGNALS:
    // A navigation key moved the selection to row (1-based).
    void navigated(int row);
    // A letter was typed.
    void typed(QChar letter);
    // The wheel turned over the grid; handled tells the grid not to scroll.
    void wheelTurned(bool towardsUser, bool shiftOnly, bool& handled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class RecordListView : public QFrame {
    Q_OBJECT
public:
    RecordListView(EditorContext& editor, std::function<QString(const QString&)> guiStr,
                   QWidget* parent = nullptr);

    // Fills the grid from the lines of the kind the state shows; recomputeWidths lays the
    // columns out afresh, otherwise the widths last computed or dragged are kept.
    void ShowIndiGrid(bool recomputeWidths);
    // Shows the other kind of record.
    void SwitchIndiGrid();
    // Selects the current record's row (after a panel load), without making anything current.
    void selectCurrent();
    // A cell of a line of kind was written afresh in the store; shown when the list shows kind.
    void cellChanged(ListKind kind, Row line, int column);

    RecordListGrid* grid() const { return grid_; }
    RecordListModel* model() const { return model_; }
    QToolButton* switchButton() const { return switch_; }

Q_SIGNALS:
    // The user chose a record: the individual's or family's row in its table; addToHistory is
    // false for moves by the keyboard.
    void recordChosen(rw::ListKind kind, rw::Row record, bool addToHistory);

private:
    void chooseRow(int row, bool addToHistory);
    void sortByHeading(int section);
    void typeAhead(QChar letter);
    void keepDraggedWidth(int section, int newSize);
    void layoutColumns();
    // Widens each column narrower than its head (after the heads changed language).
    void widenCutHeads();
    Row currentLine() const;

    EditorContext& editor_;
    std::function<QString(const QString&)> guiStr_;
    RecordListModel* model_ = nullptr;
    RecordListGrid* grid_ = nullptr;
    QLabel* caption_ = nullptr;
    QToolButton* switch_ = nullptr;
    TypeAhead typing_;
    bool filling_ = false; // widths set by the fill are not the user's
};

} // namespace rw
