// TreeView: the family view as one object: the box model, the last drawing pass, the history
// and the gestures of the canvas (clicks, drags, double clicks, keys, the arrow and scroll
// buttons), creating and linking persons from vacant boxes. It is the same whichever window
// hosts the canvas; what differs by host, and what the tree asks of the main window (the
// current person and family, the panels), goes through TreeHost. Records are created and linked
// only through TreeRecordEditor, the editor's own operations.
#pragma once

#include "tree/TreeHistory.h"
#include "tree/TreeScene.h"

#include <QString>

namespace rw {

class DisplayContext;

class TreeHost {
public:
    virtual ~TreeHost() = default;
    // The main window's tree frame (true) or the separate tree window.
    virtual bool hostIsMain() const = 0;
    virtual Row currentIndi() const = 0;
    virtual void setCurrentIndi(Row person) = 0;
    virtual Row currentFam() const = 0;
    virtual void setCurrentFam(Row family) = 0;
    // The person and family panels show the current records.
    virtual void loadIndiFrame(bool addToVisits) { (void)addToVisits; }
    virtual void loadFamFrame() {}
    // The drawing changed: repaint, caption and history buttons.
    virtual void treeDrawn() {}
    // The panels go back to their places and the tree frame comes to the front.
    virtual void treeFrameToTop() {}
    virtual void showIndiPanelOverTree() {}
    virtual void showFamPanelOverTree() {}
    virtual bool famPanelOverTree() const { return false; }
    virtual void closeFamPanelOverTree() {}
    // Freezes (true) or lets draw again (false) the main window while records are linked.
    virtual void freezeMainWindow(bool frozen) { (void)frozen; }
};

// The editor's record operations as the tree uses them. Each new record becomes current in the
// main window; errors are thrown.
class TreeRecordEditor {
public:
    virtual ~TreeRecordEditor() = default;
    virtual Row newFamily() = 0;
    // A new individual as husband, wife or child of the family: his row.
    virtual Row newHusband(Row family) = 0;
    virtual Row newWife(Row family) = 0;
    virtual Row newChild(Row family) = 0;
    // False when refused (already a member of the family), the reason shown to the user.
    virtual bool linkHusband(Row person, Row family) = 0;
    virtual bool linkWife(Row person, Row family) = 0;
    virtual bool linkChild(Row person, Row family) = 0;
    virtual void deleteIndividual(Row person) = 0;
    virtual void deleteFamily(Row family) = 0;
    virtual void setSex(Row person, const QString& sex) = 0;
    // The name (and in the tree window the sex) of a new individual: false when cancelled.
    virtual bool enterNewName(Row person, bool inTreeWindow) = 0;
    // The finder: the chosen row, 0 for none.
    virtual Row findIndividual() = 0;
    virtual Row findFamily() = 0;
    // "Do you wish to link to an existing family?"
    virtual bool askLinkToFamily() = 0;
};

// Mouse buttons as the gestures know them.
enum class TreeMouse { Left = 1, Right = 2 };

// The hover tip's text for a point, empty for none.
class TreeView {
public:
    TreeView(DisplayContext& d, TreeHost& host);

    void setEditor(TreeRecordEditor* editor) { editor_ = editor; }
    TreeRecordEditor* editor() const { return editor_; }
    void setDrawInput(const TreeDrawInput& input) { input_ = input; }
    TreeDrawInput& drawInput() { return input_; }

    FamilyTree& tree() { return tree_; }
    const FamilyTree& tree() const { return tree_; }
    const TreeScene& scene() const { return scene_; }
    TreeHistory& history() { return history_; }

    // Emptied at start and when a project is opened: no boxes, no history.
    void reset();
    void load(Row family);
    // The drawing pass for the canvas's current size, then the history entry.
    void draw(bool keepScroll);
    // Records the state shown in the history (after a navigation of the main window settled).
    void addToHistory();

    // Canvas events, in canvas pixels.
    void mouseDown(int x, int y);
    void mouseUp(TreeMouse button, int x, int y);
    void doubleClick();
    enum class Key { Left, Right, Home, End };
    void keyUp(Key key);
    // A click on one of the scene's buttons.
    void buttonClicked(TreeButtonId id);
    QString hoverTip(int x, int y) const;
    // Whether a drag from the pressed box may drop at the point: the pointer to show.
    enum class DragPointer { None, Hand, NoDrop };
    DragPointer dragPointer(int x, int y) const;

    // History: back (0) or forward (1).
    void prevNext(int direction);
    // The main window moved to another individual or family: the tree follows.
    void updateFamTreeFrame();
    // The caption again in the language now in force (after a switch); the host is told.
    void relabel();
    void updateIndiTreeFrame();

    // Runs work as one operation of the tree: an error is reported under the procedure's name,
    // and the tree is loaded again from the records. False when work failed.
    bool guarded(const char* procedure, const std::function<void()>& work);

    // Set while the tree drives the main window's panels (they leave the tree alone).
    bool navigating() const { return navigating_; }
    bool holdFamily() const { return holdFamily_; }
    bool createBusy() const { return createBusy_; }
    bool linkingPerson() const { return linkingPerson_; }
    int downBox() const { return downBox_; }

private:
    void processMouseUp(TreeMouse button, int x);
    void recentre(Row family);
    void scrollChildren(int down, int up, bool& skipAfter);
    void syncTreeWithMain(bool keepFamily);
    void loadFamFrameHeld();
    void selectPersonOf(Row person);
    void coupleArrow(int partnerBox, int step, int personBox);
    void parentArrow(int step);
    // Creating and linking from vacant boxes.
    void newTreePerson();
    void linkTreePerson();
    void linkTreeFamily();

    DisplayContext& d_;
    TreeHost& host_;
    TreeRecordEditor* editor_ = nullptr;
    TreeDrawInput input_;
    FamilyTree tree_;
    TreeScene scene_;
    TreeHistory history_;
    int downBox_ = 0;
    int upBox_ = 0;
    bool dblClicked_ = false;
    bool mouseUpBusy_ = false;
    bool holdFamily_ = false;
    bool navigating_ = false;
    bool createBusy_ = false;
    bool linkingPerson_ = false;
};

} // namespace rw
