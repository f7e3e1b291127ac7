// The record action buttons of the main window, Command4(0) to Command4(12): a step back or
// forward through the individuals' and the families' visit histories, a new or deleted
// individual or family, the finders for individuals and families, the panels' event grids shown
// or hidden, and the family tree. One handler runs them all, for a click and for the windows
// that run an action as if its button were clicked: the tooltip hidden and the ready status
// shown, the action, then the recovery copy when one is due (not after a deletion refused at its
// question).
#pragma once

#include <QObject>

#include <array>

class QAbstractButton;

namespace rw {

struct EditorWindows;
class WeaveMainWindow;

inline constexpr int RecordActionButtons = 13; // Command4(0) to Command4(12)

class RecordActions : public QObject {
    Q_OBJECT
public:
    RecordActions(WeaveMainWindow& window, const EditorWindows& windows);

    // Gives the button of the index its picture and tooltip and connects it to click().
    void attach(int index, QAbstractButton* button);
    // Command4_Click: the action of the index; any other index runs only the common steps.
    void click(int index);
    // The buttons that follow the editor's state: the history steps by the histories'
    // positions, the deletions by whether a record is current, the others by whether a project
    // is open.
    void updateStates();
    // All buttons on (a project is open and no work runs) or off; on, the states follow the
    // records again.
    void setAllEnabled(bool enabled);

private:
    // The action of the index; false when it was refused (a deletion answered No).
    bool run(int index);
    // One step back or forward through the individuals' (or the families') visit history.
    void step(bool families, bool forward);
    void find(bool families);

    WeaveMainWindow& window_;
    const EditorWindows& windows_;
    std::array<QAbstractButton*, RecordActionButtons> buttons_{};
    bool enabled_ = true;
};

} // namespace rw
