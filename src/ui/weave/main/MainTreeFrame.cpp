/*
 * Keeps the main window's family tree in step with the current person and family, which live in
 * the editor's project and not here. Changes come in through the "changed", "load" and "follow"
 * methods, which load a family into the view and draw it; the view calls back through the TreeHost
 * methods to move the current records, refresh the panels and update the buttons. An optional
 * separate tree window shares the display context, pictures and record editor held here. Callers
 * set the current person or family first and then announce the change. Steps that draw more than
 * once hold the history, so that one move leaves one entry.
 */
#include "ui/weave/main/MainTreeFrame.h"

#include "core/DataFolders.h"
#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "display/ColourScheme.h"
#include "edit/EditNotice.h"
#include "media/MediaPictures.h"
#include "store/FamilyLinks.h"
#include "tree/TreeBoxes.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/tree/NewIndividualDialog.h"
#include "ui/weave/tree/TreeCanvas.h"
#include "ui/weave/tree/TreeWindow.h"
#include "weave/EditorContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QPixmap>
#include <QVBoxLayout>

#include <utility>

namespace rw {

MainTreeFrame::MainTreeFrame(EditorContext& editor, DesktopServices& desktop, QFrame* treeFrame,
                             QFrame* canvasFrame, QAbstractButton* previous, QAbstractButton* next,
                             QObject* parent)
    : QObject(parent), editor_(editor), desktop_(desktop), display_(editor.store),
      pictures_(editor.store, cache_), edits_(editor.store, editor.project), records_(edits_),
      view_(display_, *this), treeFrame_(treeFrame), previous_(previous), next_(next)
{
    const ColourScheme colours = SetRTWVColors(editor.settings.InterfaceContrast);
    TreeDrawInput& in = view_.drawInput();
    in.treeBackColour = colours.SourceColor;
    in.unknownSexColour = colours.UnknownSexColor;
    in.pictures = &pictures_;
    auto* layout = new QVBoxLayout(canvasFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_ = new TreeCanvas(view_, editor.start.GuiFontName, canvasFrame);
    canvas_->setObjectName(QStringLiteral("TreeCanvas"));
    layout->addWidget(canvas_);
    // Remembered so that toggleOwnWindow can give the tree window the same editor when it creates
    // that window later.
    recordEditor_ = &records_;
    view_.setEditor(&records_);
    records_.askFamily = [this] {
        const TextLookup& text = editor_.run.textLookup();
        return desktop_.message(
                   treeFrame_->window(),
                   text.GuiStr(QStringLiteral("Do you wish to link to an existing family?")),
                   text.GuiStr(QStringLiteral("Link to Individual or Family")), 4, 32) == 6;
    };
    // In the tree window the name and sex are asked at once; in the frame they are typed into
    // the person panel.
    records_.enterName = [this](Row person, bool inTreeWindow) {
        if (inTreeWindow)
            return NewIndividualDialog::Ask(edits_, person, desktop_, editor_.run.textLookup(),
                                            window_);
        // Once the tree is drawn afresh and the click is over, so nothing takes the focus back.
        if (onNameInPanel)
            QMetaObject::invokeMethod(
                this, [this] { onNameInPanel(); }, Qt::QueuedConnection);
        // In the frame the answer is yes at once, before a name has been typed; only the dialog
        // branch can report a refusal.
        return true;
    };
    records_.refused = [this](const QString& why) {
        QApplication::beep();
        desktop_.message(treeFrame_->window(), why,
                         editor_.run.textLookup().GuiStr(QStringLiteral("Family Link Error")), 0,
                         48);
    };
    connect(previous_, &QAbstractButton::clicked, this, [this] { view_.prevNext(0); });
    connect(next_, &QAbstractButton::clicked, this, [this] { view_.prevNext(1); });
    treeDrawn();
}

// The tree window uses this object's display context and pictures: it goes first.
MainTreeFrame::~MainTreeFrame()
{
    // window_ is a QPointer, so it reads null if the window has already been destroyed, and
    // deleting null does nothing.
    delete window_.data();
}

Row MainTreeFrame::currentIndi() const
{
    return editor_.project.View.CurrentIndi;
}
// Only stores the row: nothing is drawn or loaded until currentIndiChanged or a panel load
// follows. The same holds for setCurrentFam.
void MainTreeFrame::setCurrentIndi(Row person)
{
    editor_.project.View.CurrentIndi = person;
}
Row MainTreeFrame::currentFam() const
{
    return editor_.project.View.CurrentFam;
}
void MainTreeFrame::setCurrentFam(Row family)
{
    editor_.project.View.CurrentFam = family;
}

void MainTreeFrame::loadIndiFrame(bool addToVisits)
{
    if (onLoadIndiFrame)
        onLoadIndiFrame(addToVisits);
}

void MainTreeFrame::loadFamFrame()
{
    if (onLoadFamFrame)
        onLoadFamFrame();
}

void MainTreeFrame::setPictureFolders()
{
    pictures_.setSearchFolders({editor_.project.ProjectFolder});
    pictures_.setEnabled(editor_.settings.ShowPreferredPictures);
    pictures_.setPlaceholder(editor_.start.NoPicFile);
    // File thumbnails need the setting to be exactly 1 and a project folder to put them in;
    // otherwise an empty function removes the maker left by an earlier project.
    if (editor_.settings.CacheThumbnails != 1 || editor_.project.ProjectFolder.isEmpty()) {
        pictures_.setThumbnailFile({});
        return;
    }
    // The project's thumbnail cache: a large picture is read and reduced once, then its small
    // copy serves every later start of the editor.
    pictures_.setThumbnailFile([this](const QString& picture, const QRect& cut) {
        // Runs later, when a picture is wanted, so the folder is worked out from the project open
        // at that moment.
        CacheFolders caches;
        CheckCacheFolders(caches, editor_.project.ProjectFolder, true, false);
        PictureWorkspace workspace(editor_.start.NoPicFile);
        const CropRect part{cut.x(), cut.y(), cut.width(), cut.height()};
        return MakeThumbnailFile(workspace, caches.ThumbnailFolder, picture,
                                 cut.isEmpty() ? nullptr : &part);
    });
}

QPixmap MainTreeFrame::preferredPicture(Row indi, QSize box)
{
    // The panels may show a new project's first individual before the tree hears of it.
    setPictureFolders();
    return QPixmap::fromImage(pictures_.boxPicture(indi, box));
}

void MainTreeFrame::projectLoaded()
{
    // The old project's pictures and boxes go before anything is drawn, since row numbers of the
    // new project could otherwise match cached entries of the old one.
    cache_.reset();
    view_.reset();
    setPictureFolders();
    if (currentIndi() > 0)
        currentIndiChanged();
    else
        canvas_->update();
}

void MainTreeFrame::reset()
{
    cache_.reset();
    view_.reset();
    if (window_)
        window_->close();
}

void MainTreeFrame::followLanguage()
{
    // The frame's view and the tree window share display_, so setting the language once serves
    // both redraws.
    display_.setGuiLanguage(editor_.display.GuiLanguage());
    drawAgain();
}

void MainTreeFrame::followEdit(const EditNotice& notice)
{
    // The boxes show the persons' primary pictures.
    if (!notice.individuals.empty() || !notice.families.empty() ||
        notice.touches(EditedTable::Media))
        drawAgain();
}

// The same family drawn again adds nothing to the trees' histories.
void MainTreeFrame::drawAgain()
{
    // The second entry is null until a tree window has been created, hence the check in the loop.
    for (TreeView* view : {&view_, window_ ? &window_->view() : nullptr}) {
        if (!view)
            continue;
        if (view->tree().empty()) {
            view->relabel(); // no boxes, but a caption ("Family Tree of ") all the same
            continue;
        }
        TreeHistory& history = view->history();
        // The former value is put back at the end instead of false, so a redraw inside a longer
        // hold does not end that hold early.
        const bool held = std::exchange(history.hold, true);
        // Each view reloads the family it is showing, not the current one, so a tree window on
        // family 8 stays there while the frame shows family 3.
        view->load(view->tree().TreeFamily);
        view->draw(true);
        history.hold = held;
    }
}

bool MainTreeFrame::toggleOwnWindow()
{
    if (!editor_.settings.TreeViewSeparate) {
        // A window left from when the option was on is closed before the tree goes back to the
        // frame.
        if (window_)
            window_->close();
        return false;
    }
    // Created on first use, then only hidden and shown again.
    if (!window_) {
        window_ = new TreeWindow(editor_, desktop_, display_, *this, treeFrame_->window());
        window_->setRecordEditor(recordEditor_);
        window_->view().drawInput().pictures = &pictures_;
    }
    if (window_->isVisible())
        window_->hide();
    else
        window_->showCurrentFamily();
    return true;
}

void MainTreeFrame::currentIndiChanged()
{
    TreeHistory& history = view_.history();
    history.hold = true;
    canvas_->takeSize();
    view_.updateFamTreeFrame();
    history.hold = false;
    view_.addToHistory(); // one entry, taken after the tree has settled
}

void MainTreeFrame::followInOwnWindow()
{
    // A hidden window is not kept up to date; toggleOwnWindow has it show the current family when
    // it reappears.
    if (!window_ || !window_->isVisible() || window_->view().holdFamily())
        return;
    TreeView& own = window_->view();
    // -13 selects the couple instead of a single box. While the view is navigating, the selection
    // is left alone.
    if (!own.navigating())
        own.tree().TreeSelectedBox = -13;
    own.load(currentFam());
    own.draw(true);
}

void MainTreeFrame::showCurrentFamily()
{
    canvas_->takeSize();
    view_.load(currentFam());
    FamilyTree& boxes = view_.tree();
    // This comes after load because boxOf searches the loaded boxes. With current family 5 the
    // selection is -13; with family 0 it is the current person's box.
    if (!view_.navigating())
        boxes.TreeSelectedBox = currentFam() > 0 ? -13 : boxes.boxOf(currentIndi());
    view_.draw(false);
}

void MainTreeFrame::currentFamChanged()
{
    followInOwnWindow();
    TreeHistory& history = view_.history();
    // Updating the frame may draw several times; the hold keeps those out of the history until the
    // single addToHistory below.
    history.hold = true;
    canvas_->takeSize();
    view_.updateIndiTreeFrame();
    history.hold = false;
    view_.addToHistory();
}

void MainTreeFrame::showAround(Row person)
{
    // The family changes only if the person is outside it and has one of their own; when
    // FamFromIndi gives 0, the current family stays.
    if (person > 0 && !IndiInFam(editor_.store, person, currentFam())) {
        if (const Row family = FamFromIndi(editor_.store, person)) {
            setCurrentFam(family);
            loadFamFrame();
        }
    }
    canvas_->takeSize();
    view_.load(currentFam());
    FamilyTree& boxes = view_.tree();
    if (person > 0) {
        // Box 0 means the person has no box in this tree, and the selection then stays as it was.
        if (const int box = boxes.boxOf(person))
            boxes.TreeSelectedBox = box;
    }
    view_.draw(false);
}

// Records the state only; no panel is raised or moved here.
void MainTreeFrame::setPanelOverTree(bool family, bool over)
{
    (family ? famPanelOver_ : indiPanelOver_) = over;
}

// Also called once at the end of the constructor, so the buttons start out matching an empty
// history.
void MainTreeFrame::treeDrawn()
{
    const TreeHistory& history = view_.history();
    previous_->setEnabled(history.canGoBack());
    next_->setEnabled(history.canGoForward());
    const TreeFrameButtonStates on = CheckFamTreeFrameButtons(editor_.store, view_.tree());
    const SelectionButtons& b = selectionButtons_;
    const std::pair<QAbstractButton*, bool> states[] = {
        {b.indiEdit, on.indiEdit}, {b.indiDel, on.indiDel}, {b.indiDetach, on.indiDetach},
        {b.famAdd, on.famAdd},     {b.famEdit, on.famEdit}, {b.famDel, on.famDel}};
    // The selection buttons are null until setSelectionButtons supplies them, so missing ones are
    // skipped.
    for (const auto& [button, enabled] : states)
        if (button)
            button->setEnabled(enabled);
    const QString caption = view_.tree().caption;
    treeFrame_->setAccessibleName(caption);
    if (!caption.isEmpty())
        treeFrame_->setToolTip(caption);
    // canvas_ is null while the constructor is still building the view, which already knows this
    // object as its host.
    if (canvas_)
        canvas_->update();
}

void MainTreeFrame::treeFrameToTop()
{
    // The panels go home first, so that raising the tree frame afterwards leaves it on top. Both
    // flags are then cleared, as neither panel covers it any more.
    if (onPanelsHome)
        onPanelsHome();
    treeFrame_->raise();
    canvas_->setFocus();
    indiPanelOver_ = false;
    famPanelOver_ = false;
}

namespace {

// The person panel (Frame1) or the family panel (Frame3) in front of the tree frame.
void RaisePanel(QFrame* treeFrame, const char* name)
{
    // Searches by object name among all descendants of the frame's parent; without a match nothing
    // happens.
    if (QWidget* panel = treeFrame->parentWidget()->findChild<QWidget*>(QString::fromLatin1(name)))
        panel->raise();
}

} // namespace

void MainTreeFrame::showIndiPanelOverTree()
{
    // When a handler is set it does the placing, and this method leaves indiPanelOver_ alone;
    // setPanelOverTree is there to record the result. false stands for the person panel, true for
    // the family panel.
    if (onPanelOverTree)
        return onPanelOverTree(false);
    RaisePanel(treeFrame_, "Frame1");
    indiPanelOver_ = true;
}

void MainTreeFrame::showFamPanelOverTree()
{
    if (onPanelOverTree)
        return onPanelOverTree(true);
    RaisePanel(treeFrame_, "Frame3");
    famPanelOver_ = true;
}

void MainTreeFrame::freezeMainWindow(bool frozen)
{
    // Qt does not count these calls: one call with false resumes painting, however many calls with
    // true came before.
    if (QWidget* window = treeFrame_->window())
        window->setUpdatesEnabled(!frozen);
}

} // namespace rw
