// The tree frame's record buttons: a new family, the finders for families and individuals, the
// deletions, a new spouse family for the selected person and the removal of the selected person
// from the family shown in their box. Each runs the panels' own command and then brings the
// family view up to date; the edits end with the recovery save when one is due.
#pragma once

#include "store/Records.h"

#include <QObject>

class QAbstractButton;

namespace rw {

struct EditorWindows;
struct TreeBox;
class WeaveMainWindow;

class TreeFrameButtons : public QObject {
    Q_OBJECT
public:
    TreeFrameButtons(WeaveMainWindow& window, const EditorWindows& windows);

    // Connects a button of the frame (by its TreeButton index) to its command.
    void attach(int button, QAbstractButton* control);

    // The commands, as the buttons run them.
    void newFamily();
    void findFamily();
    void findIndividual();
    void deleteRecord(bool family);
    void addSpouseFamily();
    void detachSelected();

private:
    // The view loaded again on a family, with the first box of the person (if any) selected.
    void reloadView(Row family, Row person);
    void endOfEdit();
    // The selected box when it shows a person.
    const TreeBox* selectedPerson() const;

    WeaveMainWindow& window_;
    const EditorWindows& windows_;
};

} // namespace rw
