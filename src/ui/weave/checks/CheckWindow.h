// CheckWindow: the window of one data check over a CheckSession. The grid lists the session's
// rows (model/view), the row buttons run the session's actions on the selected row and the grid
// follows; OK marks the changes, Cancel, Stop Cycle and the close box (by the preference) put
// everything back. Stop Cycle shows only while the all-checks run goes on. What the window asks
// of the rest of the editor (the record editors, the to-do text, making a record current, a file
// to relink to) comes through CheckWindowServices, so tests script it.
#pragma once

#include "checks/CheckSession.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/StackedDialog.h"

#include <functional>
#include <map>
#include <optional>

class QGroupBox;
class QTableView;

namespace rw {

class PictureButton;
template <class T> class RowsModel;
using FindingRows = RowsModel<int>; // the session's rows by their place in it

struct CheckWindowServices {
    // The text of a new to-do; nothing when the user cancelled.
    std::function<std::optional<QString>(bool family)> askToDo;
    // A to-do entry was added to the project's list.
    std::function<void()> toDosChanged;
    // Makes the record current in the main window (with a visit-history entry when asked).
    std::function<void(bool family, Row row, bool addToHistory)> show;
    // Opens the record editor of the row modally over parent; true when it confirmed changes.
    // Edit stays disabled while it is empty or canEdit says no.
    std::function<bool(StackedDialog& parent, const CheckRow& row)> editRecord;
    std::function<bool(const CheckRow& row)> canEdit;
    // A file to relink a missing file to, chosen over parent (empty: none chosen).
    std::function<QString(StackedDialog& parent, const CheckRow& row)> pickFile;
    // What uses a missing file, shown over parent: true when one of those records was made
    // current (the window then closes, keeping its relinks as OK does).
    std::function<bool(StackedDialog& parent, const CheckRow& row)> showReferences;
    // After OK: the project changed as applied says (removed families' pinned entries go).
    std::function<void(const RecordRemovals::Applied& applied)> committed;
    RecordEditing* editing = nullptr;
};

class CheckWindow : public StackedDialog, public Relabelling {
    Q_OBJECT
public:
    enum class Ending { Open, Ok, Cancel, StopCycle, GoTo };

    // The rows' words (event names, statuses, relationships) and the frame's caption follow a
    // switch of language.
    void relabel(const Translation& now) override;

    CheckWindow(const EditorWindows& windows, QWidget* mainWindow, CheckSession& session,
                const CheckWindowServices& services, bool cycleRunning, QWidget* parent = nullptr);
    ~CheckWindow() override;

    Ending ending() const { return ending_; }
    bool cycleEnded() const { return cycleEnded_; }
    QTableView* grid() const { return grid_; }
    QGroupBox* frame() const { return frame_; }
    // The button of the action; nullptr when the window has none.
    PictureButton* button(CheckAction action) const;
    // Highlights the 1-based row (0 for none) and sets the row buttons.
    void highlightRow(int row);
    int highlightedRow() const { return highlighted_; }
    // Runs a button's action on the highlighted row, as its click does.
    void run(CheckAction action);
    void stopCycle();

    void acceptDialog() override;
    void cancelDialog() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refill(int select);
    void fitColumns();
    void updateButtons();
    void addToDo();
    void edit();
    void browse();
    void references();
    bool wheel(bool down, Qt::KeyboardModifiers modifiers);
    bool letterJump(const QString& typed);

    const EditorWindows& windows_;
    CheckSession& session_;
    const CheckWindowServices& services_;
    bool cycleRunning_;
    FindingRows* model_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
    std::map<CheckAction, PictureButton*> buttons_;
    PictureButton* stop_ = nullptr;
    int highlighted_ = 0;
    Ending ending_ = Ending::Open;
    bool cycleEnded_ = false;
};

} // namespace rw
