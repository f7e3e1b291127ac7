// EntryListPanel: a frame holding a grid of one row per entry of a working list and the buttons
// that edit the list: Remove, New, Down, Up and Edit. The row buttons follow the highlighted row
// (Down not on the last row, Up not on the first, the others while a row is highlighted); a click
// outside the rows puts the last highlight back, and the keyboard moves the highlight as a click
// does. The entries are texts (rows or identifiers); the owner says how an entry is shown, made
// and edited. The column headings are given in English and shown in the interface language of the
// moment. The list dialogs of names, aliases and associations and the call numbers of a
// repository citation are built on it.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QTableView;
class QVBoxLayout;

namespace rw {

class PictureButton;
class TextLookup;
template <class T> class RowsModel;

class EntryListPanel : public QGroupBox {
    Q_OBJECT
public:
    enum Action { Remove, New, Down, Up, Edit, ActionCount };

    // The owner's part.
    struct Behaviour {
        std::function<QStringList(const QString& entry)> cells;
        std::function<QString()> newEntry;                      // empty: nothing made
        std::function<QString(const QString& entry)> editEntry; // empty: unchanged
        std::function<bool()> mayRemove;                        // none: always
        std::function<void(const QString& entry)> removed;      // the entry left the list
        std::function<void()> highlightChanged;
        // Runs last after every action (a dialog goes on with a cascade from a child here).
        std::function<void()> afterAction;
    };

    // The buttons are named by the control array and index of each action.
    // headings: in English.
    EntryListPanel(const QString& caption, const std::vector<const char*>& headings,
                   const QString& buttonArray, const std::array<int, ActionCount>& indexes,
                   const TextLookup& text, Behaviour behaviour, QWidget* parent);
    ~EntryListPanel() override;

    const QStringList& entries() const { return entries_; }
    void setEntries(QStringList entries);
    int highlightedRow() const { return highlighted_; } // from 1; 0 for none
    void highlightRow(int row);
    void reload();
    void run(Action action);
    PictureButton* button(Action action) const { return buttons_[size_t(action)]; }
    // Where a dialog adds buttons of its own beside the list's.
    QVBoxLayout& buttonColumn() { return *column_; }
    QTableView& grid() const { return *grid_; }

private:
    void setRowButtons();
    void removeRow();
    void addRow();
    void move(int delta);
    void editRow();

    Behaviour behaviour_;
    QStringList entries_;
    int highlighted_ = 0;
    bool showing_ = false;                    // the panel itself moves the grid's current row
    RowsModel<QStringList>* model_ = nullptr; // the cells of each entry
    QTableView* grid_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::array<PictureButton*, ActionCount> buttons_{};
};

} // namespace rw
