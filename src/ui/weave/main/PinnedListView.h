// The bookmark and to-do lists of the main window ("Bookmarks" in Frame4, "Pending" in Frame2):
// the user's own order of quick links, with buttons that add the current individual or family,
// remove the selected entry and move it up or down. A click on an entry makes its record
// current.
#pragma once

#include "weave/PinnedLists.h"
#include "weave/RecordList.h"

#include <QFrame>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QListView;
class QStringListModel;
class QToolButton;

namespace rw {

class EditorContext;

enum class PinnedKind { Bookmarks, ToDos };

class PinnedListView : public QFrame {
    Q_OBJECT
public:
    // askToDo: the text of a new to-do for an individual (false) or a family (true); nothing
    // when the user cancelled.
    using AskToDo = std::function<std::optional<QString>(bool family)>;
    PinnedListView(EditorContext& editor, PinnedKind kind,
                   std::function<QString(const QString&)> guiStr, AskToDo askToDo = {},
                   QWidget* parent = nullptr);

    // Shows the entries afresh (after a load, a rename, a deletion elsewhere).
    void refresh();
    // The add buttons follow whether there is a current individual and family.
    void currentChanged();
    // The whole list on or off (off while no project is open); an empty list stays disabled.
    void setBookmarking(bool enabled);

    // The buttons: add individual, add family, remove, up, down.
    enum Button { AddIndividual, AddFamily, Remove, Up, Down, ButtonCount };
    QToolButton* button(Button b) const { return buttons_[size_t(b)]; }
    QListView* list() const { return list_; }
    void press(Button b);

Q_SIGNALS:
    void recordChosen(rw::ListKind kind, rw::Row record, bool addToHistory);

private:
    QStringList& items();
    void add(bool family);
    void select(int position);
    int selectedPosition() const;
    void entryClicked();
    void updateButtons();

    EditorContext& editor_;
    PinnedKind kind_;
    std::function<QString(const QString&)> guiStr_;
    AskToDo askToDo_;
    QLabel* caption_ = nullptr;
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
    std::array<QToolButton*, ButtonCount> buttons_{};
    bool bookmarking_ = true;
};

} // namespace rw
