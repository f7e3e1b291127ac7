// MainTreeFrame: the family view in the main window's tree frame. It carries the view and its
// canvas, stands for the main window towards the view (the current individual and family, the
// panels), and drives the frame's back and forward buttons.
#pragma once

#include "display/DisplayContext.h"
#include "edit/RecordEdits.h"
#include "tree/TreePictures.h"
#include "tree/TreeRecordEditing.h"
#include "tree/TreeView.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/tree/TreeWindow.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QFrame;

namespace rw {

class DesktopServices;
class EditorContext;
class TreeCanvas;
struct EditNotice;

class MainTreeFrame : public QObject, public TreeHost, public PanelPictureSource {
    Q_OBJECT
public:
    // canvasFrame: the frame's canvas area, which the canvas fills.
    MainTreeFrame(EditorContext& editor, DesktopServices& desktop, QFrame* treeFrame,
                  QFrame* canvasFrame, QAbstractButton* previous, QAbstractButton* next,
                  QObject* parent = nullptr);
    ~MainTreeFrame() override;

    TreeView& view() { return view_; }
    TreeCanvas* canvas() const { return canvas_; }
    ThumbnailCache& thumbnails() { return cache_; }
    // The editor's operations for creating and linking from the tree (the record edits over the
    // project by default; the panels set the names dialog and the finder on them).
    TreeRecordEditing& records() { return records_; }
    // With the option for a tree window of its own ("UTVF=1"): shows that window, or hides it
    // when it is shown, and answers true; false when the tree belongs in the frame.
    bool toggleOwnWindow();
    TreeWindow* ownWindow() const { return window_; }

    // A project was opened (or closed): the tree starts afresh on the current individual.
    void projectLoaded();
    void reset();
    // The interface language changed: the tree's words and dates, in the frame and in its own
    // window, are drawn again in the new one.
    void followLanguage();
    // An edit changed individuals or families: the tree, in the frame and in its own window, is
    // drawn again from the records.
    void followEdit(const EditNotice& notice);
    // The main window moved to another individual (or family): the tree follows.
    void currentIndiChanged();
    void currentFamChanged();
    // Only the tree window follows a new current family (the frame is hidden).
    void followInOwnWindow();
    // The frame, shown again, draws the current family with its couple selected (without a
    // family, the current person's box).
    void showCurrentFamily();
    // The frame opens on the current family; with a person, on a family of theirs when the
    // current one is not (their first spouse family, else their first child family), with
    // their lowest box selected.
    void showAround(Row person);

    // The frame's buttons that follow the selected box, set each time the view has drawn
    // itself (CheckFamTreeFrameButtons).
    struct SelectionButtons {
        QAbstractButton* indiEdit = nullptr;
        QAbstractButton* indiDel = nullptr;
        QAbstractButton* indiDetach = nullptr;
        QAbstractButton* famAdd = nullptr;
        QAbstractButton* famEdit = nullptr;
        QAbstractButton* famDel = nullptr;
    };
    void setSelectionButtons(const SelectionButtons& buttons) { selectionButtons_ = buttons; }

    // Which record panel stands over the tree frame (brought there by its edit button).
    bool panelOverTree(bool family) const { return family ? famPanelOver_ : indiPanelOver_; }
    void setPanelOverTree(bool family, bool over);

    // What the panels do when the tree moves (filled by the panels).
    std::function<void(bool addToVisits)> onLoadIndiFrame;
    std::function<void()> onLoadFamFrame;
    // The record panels go back to their places beside the tree frame (the main window's).
    std::function<void()> onPanelsHome;
    // A click in the tree brings the person (or family) panel over the frame (the main
    // window places it).
    std::function<void(bool family)> onPanelOverTree;
    // A person made in the frame is named in the person panel: the panel comes over the frame
    // with the focus in its given-names box (the main window does both).
    std::function<void()> onNameInPanel;

    // The person panel shows the pictures of the tree's boxes, through the same cache.
    QPixmap preferredPicture(Row indi, QSize box) override;

    // TreeHost
    bool hostIsMain() const override { return true; }
    Row currentIndi() const override;
    void setCurrentIndi(Row person) override;
    Row currentFam() const override;
    void setCurrentFam(Row family) override;
    void loadIndiFrame(bool addToVisits) override;
    void loadFamFrame() override;
    void treeDrawn() override;
    void treeFrameToTop() override;
    void showIndiPanelOverTree() override;
    void showFamPanelOverTree() override;
    bool famPanelOverTree() const override { return famPanelOver_; }
    void closeFamPanelOverTree() override { treeFrameToTop(); }
    void freezeMainWindow(bool frozen) override;

private:
    void drawAgain();
    EditorContext& editor_;
    DesktopServices& desktop_;
    DisplayContext display_;
    ThumbnailCache cache_;
    PrimaryPictureSource pictures_;
    RecordEditing edits_;
    TreeRecordEditing records_;
    TreeView view_;
    QFrame* treeFrame_;
    TreeCanvas* canvas_ = nullptr;
    void setPictureFolders();
    QAbstractButton* previous_;
    QAbstractButton* next_;
    SelectionButtons selectionButtons_;
    QPointer<TreeWindow> window_; // refers to this object's view input and display

    bool indiPanelOver_ = false;
    bool famPanelOver_ = false;
    TreeRecordEditor* recordEditor_ = nullptr;
};

} // namespace rw
