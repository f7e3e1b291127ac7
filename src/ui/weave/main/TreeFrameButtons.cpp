#include "ui/weave/main/TreeFrameButtons.h"

#include "tree/TreeBoxes.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/main/RecordActions.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/WeaveMainWindow.h"
#include "ui/weave/tree/TreeWindow.h"
#include "weave/EditorContext.h"
#include "weave/MainLayout.h"

#include <QAbstractButton>

namespace rw {

TreeFrameButtons::TreeFrameButtons(WeaveMainWindow& window, const EditorWindows& windows)
    : QObject(&window), window_(window), windows_(windows)
{
}

void TreeFrameButtons::attach(int button, QAbstractButton* control)
{
    const auto run = [this, control](auto command) {
        connect(control, &QAbstractButton::clicked, this, command);
    };
    switch (button) {
    case TVFamNew:
        return run([this] { newFamily(); });
    case TVFamFind:
        return run([this] { findFamily(); });
    case TVIndiFind:
        return run([this] { findIndividual(); });
    case TVIndiDel:
        return run([this] { deleteRecord(false); });
    case TVFamDel:
        return run([this] { deleteRecord(true); });
    case TVFamAdd:
        return run([this] { addSpouseFamily(); });
    case TVIndiDetach:
        return run([this] { detachSelected(); });
    default:
        return;
    }
}

void TreeFrameButtons::endOfEdit()
{
    if (window_.commandsReady())
        window_.commands().endOfCommand();
}

void TreeFrameButtons::reloadView(Row family, Row person)
{
    TreeView& view = window_.familyTree()->view();
    FamilyTree& boxes = view.tree();
    boxes.TreeSelectedBox = 0;
    view.load(family);
    if (person > 0)
        boxes.TreeSelectedBox = boxes.boxOf(person);
    view.draw(false);
}

void TreeFrameButtons::newFamily()
{
    window_.recordActions().click(7);
    window_.familyTree()->currentFamChanged();
}

void TreeFrameButtons::findFamily()
{
    window_.recordActions().click(9);
}

// The view is centred again on a family of the current individual, whether the finder chose
// someone or was left.
void TreeFrameButtons::findIndividual()
{
    window_.recordActions().click(8);
    EditorContext& editor = windows_.editor;
    const Row person = editor.project.View.CurrentIndi;
    const Row family = FamFromIndi(editor.store, person);
    if (family != window_.recordPanels()->currentFam())
        window_.recordPanels()->showFam(family);
    reloadView(family, person);
}

// The record action deletes the current record (with its question and the recovery copy).
void TreeFrameButtons::deleteRecord(bool family)
{
    window_.recordActions().click(family ? 6 : 5);
    if (windows_.editor.project.View.CurrentFam == 0)
        reloadView(window_.familyTree()->view().tree().TreeFamily, 0);
    else
        window_.familyTree()->currentFamChanged();
}

const TreeBox* TreeFrameButtons::selectedPerson() const
{
    const FamilyTree& boxes = window_.familyTree()->view().tree();
    const int selected = boxes.TreeSelectedBox;
    return boxes.holds(selected) && boxes[selected].Person > 0 ? &boxes[selected] : nullptr;
}

// A new family with the selected person as its husband, or its wife when she is female.
void TreeFrameButtons::addSpouseFamily()
{
    const TreeBox* box = selectedPerson();
    if (!box)
        return;
    const Row person = box->Person;
    const bool female = box->Sex == u"F";
    window_.familyTree()->treeFrameToTop();
    RecordPanels& panels = *window_.recordPanels();
    panels.showIndi(person);
    panels.newFamily();
    panels.pressButton(female ? 22 : 5);
    reloadView(panels.currentFam(), person);
    endOfEdit();
}

// The person of the selected box leaves the family the box shows them in: as husband, wife or
// child, after the question. The family shown before comes back.
void TreeFrameButtons::detachSelected()
{
    const FamilyTree& boxes = window_.familyTree()->view().tree();
    const int selected = boxes.TreeSelectedBox;
    if (!selectedPerson())
        return;
    RecordPanels& panels = *window_.recordPanels();
    const Row before = windows_.editor.project.View.CurrentFam;
    const Row person = boxes[selected].Person;
    if (selected <= 14) {
        panels.showFam(boxes[selected].SpouseFam);
        panels.pressButton(selected % 2 == 1 ? 6 : 23);
    } else {
        panels.showFam(boxes[selected].ChildFam);
        panels.removeChild(person);
    }
    panels.showFam(before);
    reloadView(boxes.TreeFamily, 0);
    endOfEdit();
}

} // namespace rw
