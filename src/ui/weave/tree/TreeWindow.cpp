/*
 * Hosts a second family view in its own top-level window. The window is the view's TreeHost: it
 * passes record and panel calls on to the main window's host and answers treeDrawn() itself by
 * refreshing its buttons, title and canvas. showCurrentFamily() starts a fresh session, and each
 * resize places the children, loads the same family again and redraws. Two timers look after the
 * geometry: one samples the bottom-right corner used when the window is put back in place, the
 * other delays saving the rectangle. Closing stops both.
 */
#include "ui/weave/tree/TreeWindow.h"

#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "display/ColourScheme.h"
#include "platform/Colours.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/weave/tree/TreeCanvas.h"
#include "weave/EditorContext.h"

#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace rw {

namespace {

// The settings hold twips while Qt works in pixels: reading divides by this and writing
// multiplies.
constexpr int Twips = 15;       // twips per pixel
constexpr int StripHeight = 40; // the button strip along the bottom
constexpr int HelpContext = 31600;

// Gives the button its size but no position; placeButtons() moves it on each resize.
QToolButton* StripButton(QWidget* strip, const char* name, const QString& tip,
                         QStyle::StandardPixmap icon, int width)
{
    auto* b = new QToolButton(strip);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setIcon(strip->style()->standardIcon(icon));
    b->resize(width, 25);
    return b;
}

} // namespace

TreeWindow::TreeWindow(EditorContext& editor, DesktopServices& desktop, DisplayContext& display,
                       TreeHost& main, QWidget* owner)
    : QWidget(owner, Qt::Window), editor_(editor), desktop_(desktop), main_(main),
      view_(display, *this)
{
    setObjectName(QStringLiteral("TreeView"));
    setMinimumSize(MinimumSize);
    const ColourScheme colours = SetRTWVColors(editor.settings.InterfaceContrast);
    QPalette back = palette();
    back.setColor(QPalette::Window, ColourToQColor(colours.SourceColor));
    setPalette(back);
    setAutoFillBackground(true);
    TreeDrawInput& in = view_.drawInput();
    in.treeBackColour = colours.SourceColor;
    in.unknownSexColour = colours.UnknownSexColor;

    canvas_ = new TreeCanvas(view_, editor.start.GuiFontName, this);
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("botpic"));
    QPalette stripBack = strip_->palette();
    stripBack.setColor(QPalette::Window, ColourToQColor(colours.FormBackColor));
    strip_->setPalette(stripBack);
    strip_->setAutoFillBackground(true);
    const TextLookup& text = editor.run.textLookup();
    help_ = StripButton(strip_, "HelpCommand", text.GuiStr(QStringLiteral("Help")),
                        QStyle::SP_DialogHelpButton, 77);
    addFamily_ = StripButton(strip_, "Command4(0)", text.GuiStr(QStringLiteral("Add Family")),
                             QStyle::SP_FileDialogNewFolder, 53);
    previous_ = StripButton(strip_, "Command3(0)", text.GuiStr(QStringLiteral("Previous")),
                            QStyle::SP_ArrowLeft, 53);
    next_ = StripButton(strip_, "Command3(1)", text.GuiStr(QStringLiteral("Next")),
                        QStyle::SP_ArrowRight, 53);
    ok_ = StripButton(strip_, "Command2(0)", text.GuiStr(QStringLiteral("OK")),
                      QStyle::SP_DialogOkButton, 77);
    connect(help_, &QToolButton::clicked, this, [this] { desktop_.showHelp(HelpContext); });
    connect(addFamily_, &QToolButton::clicked, this, &TreeWindow::addFamily);
    connect(previous_, &QToolButton::clicked, this, [this] { view_.prevNext(0); });
    connect(next_, &QToolButton::clicked, this, [this] { view_.prevNext(1); });
    connect(ok_, &QToolButton::clicked, this, &QWidget::close);

    anchorTimer_ = new QTimer(this);
    anchorTimer_->setInterval(1500);
    // bottomRight() lies one pixel inside the frame, so (1, 1) is added to get the outer edge. A
    // frame at left 100 and 500 wide gives 599 + 1 = 600, and centreMe() gets back 600 - 500 =
    // 100.
    connect(anchorTimer_, &QTimer::timeout, this,
            [this] { anchor_ = frameGeometry().bottomRight() + QPoint(1, 1); });
    // The rectangle is written once a resize has settled, not at every step of a drag.
    saveTimer_ = new QTimer(this);
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(300);
    connect(saveTimer_, &QTimer::timeout, this, &TreeWindow::saveRectangle);

    // The design size comes first, because restoreRectangle() centres the window with its present
    // size when no rectangle is stored.
    resize(DesignSize);
    restoreRectangle();
    // Needs the canvas and all the buttons, so it comes last. It gives the buttons and the title
    // their state before any family is loaded.
    treeDrawn();
}

TreeWindow::~TreeWindow() = default;

void TreeWindow::restoreRectangle()
{
    const EditorSettings& s = editor_.settings;
    // A value below 1 in any of the four fields means no usable rectangle. The window is then
    // centred and that place stored at once.
    if (s.TreeViewLeft < 1 || s.TreeViewTop < 1 || s.TreeViewWidth < 1 || s.TreeViewHeight < 1) {
        centreMe();
        saveRectangle();
        return;
    }
    // The stored size includes the window frame, while resize() takes the inner size. A stored
    // width of 11250 twips is 750 pixels; with 16 pixels of frame the inner width becomes 734.
    const QSize frame = frameGeometry().size() - size();
    resize(QSize(s.TreeViewWidth / Twips, s.TreeViewHeight / Twips) - frame);
    PlaceOnScreen(*this, QPoint(s.TreeViewLeft / Twips, s.TreeViewTop / Twips));
}

void TreeWindow::saveRectangle()
{
    // Skipped here, so that the settings keep the rectangle of the normal state.
    if (isMinimized() || isMaximized())
        return;
    const QRect r = frameGeometry();
    EditorSettings& s = editor_.settings;
    // Stores the new value and tells whether it differs from the old one.
    const auto changed = [](qint32& field, int value) {
        const bool differs = field != value;
        field = value;
        return differs;
    };
    // A left or top edge off the screen is stored as pixel 1, since restoreRectangle() takes
    // values below 1 as missing: left -8 becomes 1 * 15 = 15.
    bool differs = changed(s.TreeViewLeft, std::max(1, r.left()) * Twips);
    // The operator |= evaluates its right side every time, so the field is updated even after an
    // earlier one has differed; || would skip it.
    differs |= changed(s.TreeViewTop, std::max(1, r.top()) * Twips);
    differs |= changed(s.TreeViewWidth, r.width() * Twips);
    differs |= changed(s.TreeViewHeight, r.height() * Twips);
    if (differs)
        editor_.saveSettings();
}

void TreeWindow::centreMe()
{
    const QRect outer = frameGeometry();
    // Once a corner has been sampled it decides the place: the window keeps its bottom-right
    // corner whatever its new size. Centring over the owner, or over the screen without one, is
    // for the time before that.
    if (!anchor_.isNull()) {
        PlaceOnScreen(*this, anchor_ - QPoint(outer.width(), outer.height()));
        return;
    }
    const QWidget* owner = parentWidget();
    const QRect over = owner ? owner->frameGeometry()
                             : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    PlaceOnScreen(*this, QPoint(over.left() + (over.width() - outer.width()) / 2,
                                over.top() + (over.height() - outer.height()) / 2));
}

// Forgets the history and the selection of the last session. The window is shown before
// takeSize(), so that the canvas has its real size when the family is laid out, and before draw(),
// because addFamilyAllowed() refuses while the window is hidden.
void TreeWindow::showCurrentFamily()
{
    view_.history().reset();
    view_.tree().TreeSelectedBox = 0;
    show();
    raise();
    activateWindow();
    anchor_ = frameGeometry().bottomRight() + QPoint(1, 1);
    anchorTimer_->start();
    canvas_->takeSize();
    view_.load(currentFam());
    view_.draw(false);
}

void TreeWindow::placeButtons()
{
    const int w = width(), h = height();
    canvas_->setGeometry(0, 0, w, h - StripHeight);
    strip_->setGeometry(0, h - StripHeight, w, StripHeight);
    // The x positions below belong to the design width of 733. Help stays at the left, Previous
    // and Next take half the growth and OK all of it. At the minimum width of 476 the growth is
    // -257, which puts Previous at 180, Next at 244, OK at 387 and Add Family at (180 + 8) / 2 =
    // 94, with no overlap.
    const int growth = w - DesignSize.width();
    const int top = 8;
    help_->move(8, top);
    previous_->move(308 + growth / 2, top);
    next_->move(372 + growth / 2, top);
    ok_->move(644 + growth, top);
    addFamily_->move((previous_->x() + help_->x()) / 2, top);
}

void TreeWindow::resizeEvent(QResizeEvent*)
{
    // Sets the canvas geometry that takeSize() reads next.
    placeButtons();
    if (!view_.tree().empty()) {
        canvas_->takeSize();
        view_.load(view_.tree().TreeFamily);
        // The flag is set for this one drawing and cleared straight after, so later drawings are
        // not affected by it.
        view_.tree().ChildScrollPinned = true;
        view_.draw(true);
        view_.tree().ChildScrollPinned = false;
    }
    // Starting a running timer begins its interval again, so a drag leads to one save, 300 ms
    // after its last step.
    saveTimer_->start();
}

void TreeWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window never stays maximised or minimised: maximising gives its design size,
    // minimising its smallest size at its last bottom-right corner. Done after the window
    // manager has finished with the state change.
    if (isMaximized()) {
        // With this as context object, Qt drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            showNormal();
            resize(DesignSize);
            centreMe();
        });
    } else if (isMinimized()) {
        QTimer::singleShot(0, this, [this] {
            showNormal();
            resize(MinimumSize);
            centreMe();
        });
    }
}

void TreeWindow::closeEvent(QCloseEvent* event)
{
    anchorTimer_->stop();
    // A pending save is done now, so that closing within 300 ms of a resize does not lose the new
    // rectangle. The corner timer starts again in showCurrentFamily().
    if (saveTimer_->isActive()) {
        saveTimer_->stop();
        saveRectangle();
    }
    QWidget::closeEvent(event);
}

void TreeWindow::treeDrawn()
{
    const TreeHistory& history = view_.history();
    previous_->setEnabled(history.canGoBack());
    next_->setEnabled(history.canGoForward());
    addFamily_->setEnabled(addFamilyAllowed());
    const QString caption = view_.tree().caption;
    setWindowTitle(caption.isEmpty()
                       ? editor_.run.textLookup().GuiStr(QStringLiteral("Family Tree"))
                       : caption);
    // Schedules a paint of the new scene; Qt merges several requests into one paint event.
    canvas_->update();
}

bool TreeWindow::addFamilyAllowed() const
{
    const FamilyTree& tree = view_.tree();
    const int s = tree.TreeSelectedBox;
    if (s <= 0 || !tree.holds(s) || !isVisible())
        return false;
    // Boxes 1 to 14 are couples of an odd box and the even one after it: box 5 has partner 6, and
    // box 6 has partner 5. A family can be added when the partner's box is not vacant. Any higher
    // box needs a person without a spouse family.
    if (s <= 14) {
        const int partner = s % 2 ? s + 1 : s - 1;
        return !tree[partner].Vacant;
    }
    return tree[s].SpouseFam == 0;
}

void TreeWindow::addFamily()
{
    TreeRecordEditor* editor = view_.editor();
    const FamilyTree& tree = view_.tree();
    // The row is taken before load() replaces the contents of the tree. Row 0 means there is no
    // person in the selected box.
    const Row person = tree.personIn(tree.TreeSelectedBox);
    if (!editor || person == 0)
        return;
    view_.guarded("Command4_Click", [&] {
        setCurrentIndi(person);
        const Row family = editor->newFamily();
        setCurrentFam(family);
        loadIndiFrame(false);
        // Someone whose sex is not F, unknown included, is linked as husband.
        const bool woman = editor_.store.active().IndiRecords[person].Sex == u"F";
        if (woman)
            editor->linkWife(person, family);
        else
            editor->linkHusband(person, family);
        // Loaded after the link, so that the person is part of the new tree and boxOf() can find
        // the box to select.
        view_.load(family);
        view_.tree().TreeSelectedBox = view_.tree().boxOf(person);
        view_.draw(false);
    });
}

} // namespace rw
