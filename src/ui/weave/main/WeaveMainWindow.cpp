#include "ui/weave/main/WeaveMainWindow.h"

#include "ui/base/DialogPlacement.h"

#include "core/TextLookup.h"

#include "core/RunContext.h"
#include "store/RecoverySave.h"
#include "tree/TreeBoxes.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/Form.h"
#include "ui/base/SignalCalls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/ChangeRecordDialogs.h"
#include "ui/weave/base/Drawing.h"
#include "ui/weave/base/PendingActionDialog.h"
#include "ui/weave/base/SmallWindows.h"
#include "ui/weave/main/DataViews.h"
#include "ui/weave/main/ImportNoticesDialog.h"
#include "ui/weave/main/LoadRunner.h"
#include "ui/weave/main/MainCommands.h"
#include "ui/weave/main/MainTreeFrame.h"
#include "ui/weave/main/PanelDialogs.h"
#include "ui/weave/main/PinnedListView.h"
#include "ui/weave/main/RecordActions.h"
#include "ui/weave/main/RecordListView.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/main/StatusBox.h"
#include "ui/weave/main/TreeFrameButtons.h"
#include "ui/weave/notes/NoteLibraryDialog.h"
#include "ui/weave/notes/RecordNotesDialog.h"
#include "ui/weave/records/SubmitterDialogs.h"
#include "ui/weave/sources/SourceDialogs.h"
#include "ui/weave/tree/TreeCanvas.h"
#include "ui/weave/tree/TreeWindow.h"
#include "weave/DroppedFiles.h"
#include "weave/EditorContext.h"
#include "weave/ExitCheck.h"
#include "weave/PanelColours.h"
#include "weave/PinnedLists.h"
#include "weave/ProjectRecognition.h"
#include "weave/Rounding.h"
#include "weave/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <cmath>

namespace rw {

namespace {

constexpr int DesignFontHeight = 16;
const QString Caption = QStringLiteral("Rootweave %1").arg(ProgramVersion);

void paint(QWidget* widget, ColourValue colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ColourToQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QRect scaled(const QRect& r, double scale)
{
    return QRect(int(std::lround(r.left() * scale)), int(std::lround(r.top() * scale)),
                 int(std::lround(r.width() * scale)), int(std::lround(r.height() * scale)));
}

// The project file a GEDCOM import makes: in a folder of the file's name under the projects
// root, with a number added when a project of that name is there already.
QString NewProjectFileFor(const QString& root, const QString& gedcom)
{
    const QString base = QFileInfo(gedcom).completeBaseName();
    QString name = base;
    for (int n = 2; QFileInfo::exists(QDir(root).filePath(name)); ++n)
        name = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return ProjectFileFor(root, name);
}

} // namespace

double DesignScale(int fontHeight)
{
    const double scale = double(fontHeight) / DesignFontHeight;
    return std::clamp(std::round(scale * 8) / 8, 1.0, 3.0);
}

WeaveMainWindow::WeaveMainWindow(const EditorWindows& windows, QWidget* parent)
    : QMainWindow(parent), windows_(windows), editor_(windows.editor)
{
    fillServices();
    setObjectName(QStringLiteral("RTWVMain"));
    setAcceptDrops(true);
    scale_ = DesignScale(fontMetrics().height());
    buildArea();
    buildRecordPanels();
    progress_ = new ProgressWindow(windows_.forms, editor_.run.textLookup(), this);
    progress_->onStop = [this] {
        if (loading())
            loader_->stop();
        else
            editor_.run.flags().processActive = false;
    };
    fillProgress();
    loader_ = new LoadRunner(editor_, *this, progressHooks_, this);
    connect(loader_, &LoadRunner::finished, this, &WeaveMainWindow::loadEnded);
    commands_ = new MainCommands(*this, windows_, *loader_);
    // The record actions that need an open project follow the commands' state.
    connect(commands_, &MainCommands::stateUpdated, recordActions_, &RecordActions::updateStates);
    // The Branches menu follows the current individual and the family links.
    recordPanels_->editing().hooks.branchesChanged = [this] { commands_->updateState(); };
    ConnectDataViews(*this, windows_);
    edits_ = editor_.notices.subscribe([this](const EditNotice& notice) { followEdit(notice); });
    placementTimer_ = new QTimer(this);
    placementTimer_->setSingleShot(true);
    placementTimer_->setInterval(PlacementSettleMs);
    connect(placementTimer_, &QTimer::timeout, this, [this] { savePlacement(false); });
    // The panels never get less room than the smallest normal window gives them; a window
    // made smaller still (a small screen at a large scale) scrolls them.
    area_->setMinimumSize(int(MainMinimumInner.width() * scale_),
                          int(MainMinimumInner.height() * scale_));
    setCaption();
    StatusReady();
    RegisterSourceDialogs(commands_->openers(), windows_, this);
    RegisterNoteLibrary(commands_->openers(), windows_, this);
    RegisterSubmitterDialogs(commands_->openers(), windows_, this);
    commands_->updateState();
}

void WeaveMainWindow::fillServices()
{
    services_.window = this;
    services_.editing = [this]() -> RecordEditing& { return recordPanels_->editing(); };
    services_.statusError = [this](const QString& text) { StatusError(text); };
    services_.statusConfirm = [this](const QString& text) {
        StatusConfirm(text);
        recordPanels_->holdStatusLine();
    };
    services_.showRecord = [this](ListKind kind, Row record, bool addToHistory) {
        showRecord(kind, record, addToHistory);
    };
    services_.showInPanels = [this](ListKind kind, Row record) {
        if (kind == ListKind::Families)
            recordPanels_->showFam(record);
        else
            recordPanels_->showIndi(record);
    };
    services_.refreshToDos = [this] { toDos_->refresh(); };
    windows_.mainWindow = &services_;
}

WeaveMainWindow::~WeaveMainWindow()
{
    loader_->wait();
}

QString WeaveMainWindow::GuiStr(const QString& english) const
{
    return editor_.run.GuiStr(english);
}

QFrame* WeaveMainWindow::addPanel(const QString& name)
{
    auto* panel = new QFrame(area_);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panels_[name] = panel;
    return panel;
}

void WeaveMainWindow::buildArea()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("MainScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    area_ = new QWidget;
    area_->setObjectName(QStringLiteral("MainArea"));
    scroll->setWidget(area_);
    setCentralWidget(scroll);
    area_->installEventFilter(this);
    paint(addPanel(QStringLiteral("Frame1")), IndiColorMale);
    for (const char* name : {"Frame3", "Frame4", "Frame2", "Frame6"})
        addPanel(QString::fromLatin1(name));
    // Over the family view the family panel hides the boxes behind it, as it looks at home.
    panels_["Frame3"]->setAutoFillBackground(true);
    buildRecordList();
    panels_["Frame1"]->installEventFilter(this);
    panels_["Frame3"]->installEventFilter(this);
    for (int i = 0; i < RecordActionCount; ++i) {
        auto* button = new QPushButton(area_);
        nameControl(button, QStringLiteral("Command4"), i);
        actions_[size_t(i)] = button;
    }
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(area_);
        nameControl(line, QStringLiteral("Line1"), 3 - i);
        line->setFrameShape(QFrame::NoFrame);
        paint(line, i == 0 ? 0xA0A0A0 : White);
        lines_[size_t(i)] = line;
    }
    statusFrame_ = addPanel(QStringLiteral("Frame5"));
    statusFrame_->setFrameShape(QFrame::NoFrame);
    statusBox_ = new StatusBox(statusFrame_);
    buildTreeFrame();
}

void WeaveMainWindow::buildRecordList()
{
    QFrame* frame = panels_["Frame6"];
    recordList_ = new RecordListView(
        editor_, [this](const QString& s) { return GuiStr(s); }, frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(recordList_);
    connect(recordList_, &RecordListView::recordChosen, this, &WeaveMainWindow::showRecord);
    const std::pair<const char*, PinnedKind> pinned[] = {{"Frame4", PinnedKind::Bookmarks},
                                                         {"Frame2", PinnedKind::ToDos}};
    for (const auto& [name, kind] : pinned) {
        QFrame* holder = panels_[QString::fromLatin1(name)];
        auto* view = new PinnedListView(
            editor_, kind, [this](const QString& s) { return GuiStr(s); },
            [this](bool family) { return askToDoText(family); }, holder);
        auto* box = new QVBoxLayout(holder);
        box->setContentsMargins(1, 1, 1, 1);
        box->addWidget(view);
        connect(view, &PinnedListView::recordChosen, this, &WeaveMainWindow::showRecord);
        (kind == PinnedKind::Bookmarks ? bookmarks_ : toDos_) = view;
        view->setBookmarking(false); // until a project is open
    }
}

std::optional<QString> WeaveMainWindow::askToDoText(bool family)
{
    editor_.formStack.reset(
        GuiStr(family ? QStringLiteral("Family") : QStringLiteral("Individual")));
    PendingActionDialog dialog(windows_, this);
    dialog.showModal();
    if (!dialog.action())
        return std::nullopt;
    // The list adds the " - " before a text itself.
    return dialog.action()->isEmpty() ? QString() : dialog.action()->mid(3);
}

void WeaveMainWindow::showRecord(ListKind kind, Row record, bool addToHistory)
{
    if (record < 1)
        return;
    if (kind == ListKind::Families) {
        editor_.project.View.CurrentFam = record;
        recordPanels_->showFam(record);
    } else {
        editor_.project.View.CurrentIndi = record;
        if (addToHistory)
            editor_.histories.pushIndividual(record);
        recordPanels_->showIndi(record);
    }
    recordList_->selectCurrent();
    bookmarks_->currentChanged();
    toDos_->currentChanged();
    if (treeFrameShown())
        kind == ListKind::Families ? familyTree_->currentFamChanged()
                                   : familyTree_->currentIndiChanged();
    else if (kind == ListKind::Families)
        familyTree_->followInOwnWindow();
}

void WeaveMainWindow::buildRecordPanels()
{
    PanelWindow window;
    window.ask = [this](const QString& text, int buttons, int icon, const QString& title) {
        return RTWVMessageBox(text, buttons, icon, title);
    };
    window.statusError = [this](const QString& text) { StatusError(text); };
    window.statusReady = [this] { StatusReady(); };
    window.showRecord = [this](bool family, Row record) {
        showRecord(family ? ListKind::Families : ListKind::Individuals, record, true);
    };
    window.beep = [] { QApplication::beep(); };
    window.stackBase = [this](const QString& word) {
        // The family view's own window stays open beneath the dialogs, as their first level.
        const TreeWindow* tree = familyTree_ ? familyTree_->ownWindow() : nullptr;
        editor_.formStack.reset(word, tree && tree->isVisible() ? 1 : 0);
        editor_.formStack.recordPosition(x(), y());
    };
    recordPanels_ =
        new RecordPanels(editor_, std::move(window), panels_["Frame1"], panels_["Frame3"], this);
    RegisterPanelDialogs(panelDialogs_, windows_, this);
    if (windows_.dialogs)
        RegisterNoteOpeners(*windows_.dialogs, windows_, this);
    if (windows_.dialogs)
        RegisterChangeRecordDialog(*windows_.dialogs, windows_, this);
    recordPanels_->setDialogs(&panelDialogs_);
    recordActions_ = new RecordActions(*this, windows_);
    for (int i = 0; i < RecordActionCount; ++i)
        recordActions_->attach(i, actions_[size_t(i)]);
    recordActions_->attach(12, recordPanels_->familyTreeButton());
    recordPanels_->setPictures(familyTree_);
    // The family view moves the panels with it, besides the lists.
    familyTree_->onLoadIndiFrame = [this, lists = familyTree_->onLoadIndiFrame](bool addToVisits) {
        recordPanels_->followTree(true);
        if (lists)
            lists(addToVisits);
        recordActions_->updateStates();
    };
    familyTree_->onLoadFamFrame = [this, lists = familyTree_->onLoadFamFrame] {
        recordPanels_->followTree(false);
        if (lists)
            lists();
        recordActions_->updateStates();
    };
    // The record list selects the row of the record the panels show.
    recordPanels_->onIndiShown = [this] {
        recordList_->selectCurrent();
        recordActions_->updateStates();
        if (commands_)
            commands_->updateState();
    };
    recordPanels_->onFamShown = [this] {
        recordList_->selectCurrent();
        recordActions_->updateStates();
    };
    // A deleted record's first bookmark and first to-do go with it.
    recordPanels_->onRecordDeleted = [this](const QString& entry) {
        for (QStringList* items : {&editor_.lists.BookmarkItems, &editor_.lists.ToDoItems})
            RemovePinned(*items, PinnedPosition(*items, entry));
        bookmarks_->refresh();
        toDos_->refresh();
    };
}

// Whatever changed the project (a panel, a dialog, a check window, a merge), what the window
// shows follows: the record list's lines and the bookmarks and to-dos in place (they keep their
// order and selection), the panels and the family view.
void WeaveMainWindow::followEdit(const EditNotice& notice)
{
    FollowEditInRecordList(editor_.display, editor_.recordList, notice,
                           [this](ListKind kind, Row line, int column) {
                               recordList_->cellChanged(kind, line, column);
                           });
    if (FollowEditInPinned(editor_.display, editor_.lists, editor_.project, notice) > 0) {
        bookmarks_->refresh();
        toDos_->refresh();
    }
    // The renamed individual, when current, counts as visited already.
    const Row current = editor_.project.View.CurrentIndi;
    if (notice.isRenamed(current))
        editor_.histories.individuals.setLastPushed(current);
    recordPanels_->followEdit(notice);
    familyTree_->followEdit(notice);
}

void WeaveMainWindow::buildTreeFrame()
{
    treeFrame_ = addPanel(QStringLiteral("FamTreeFrame"));
    treeFrame_->setToolTip(GuiStr(QStringLiteral("Family Tree")));
    paint(treeFrame_, TreeFrameColor());
    canvas_ = new QFrame(treeFrame_);
    canvas_->setObjectName(QStringLiteral("Canvas"));
    paint(canvas_, White);
    const QStyle::StandardPixmap icons[TreeButtonCount] = {QStyle::SP_DialogHelpButton,
                                                           QStyle::SP_FileDialogContentsView,
                                                           QStyle::SP_FileDialogDetailedView,
                                                           QStyle::SP_DialogResetButton,
                                                           QStyle::SP_TrashIcon,
                                                           QStyle::SP_FileDialogNewFolder,
                                                           QStyle::SP_ArrowLeft,
                                                           QStyle::SP_ArrowRight,
                                                           QStyle::SP_FileDialogContentsView,
                                                           QStyle::SP_FileDialogDetailedView,
                                                           QStyle::SP_TrashIcon,
                                                           QStyle::SP_FileDialogNewFolder,
                                                           QStyle::SP_DialogCloseButton};
    for (int b = 0; b < TreeButtonCount; ++b) {
        auto* button = new QToolButton(treeFrame_);
        button->setObjectName(QString::fromLatin1(TreeButtons[size_t(b)].name));
        button->setToolTip(GuiStr(QString::fromLatin1(TreeButtons[size_t(b)].tip)));
        button->setIcon(style()->standardIcon(icons[b]));
        treeButtons_[size_t(b)] = button;
    }
    connect(treeButtons_[TVCancel], &QToolButton::clicked, this, &WeaveMainWindow::closeTreeFrame);
    familyTree_ = new MainTreeFrame(editor_, windows_.desktop, treeFrame_, canvas_,
                                    treeButtons_[TVPrevious], treeButtons_[TVNext], this);
    familyTree_->onPanelsHome = [this] { RepositionIndiFamFrames(); };
    familyTree_->setSelectionButtons({treeButtons_[TVIndiEdit], treeButtons_[TVIndiDel],
                                      treeButtons_[TVIndiDetach], treeButtons_[TVFamAdd],
                                      treeButtons_[TVFamEdit], treeButtons_[TVFamDel]});
    // A person chosen in the tree is the current record of the lists too.
    familyTree_->onLoadIndiFrame = [this](bool addToVisits) {
        if (addToVisits)
            editor_.histories.pushIndividual(editor_.project.View.CurrentIndi);
        recordList_->selectCurrent();
        bookmarks_->currentChanged();
        toDos_->currentChanged();
    };
    closeTree_ = new QToolButton(treeFrame_);
    closeTree_->setObjectName(QStringLiteral("CloseTreeFrame"));
    closeTree_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeTree_->setAutoRaise(true);
    closeTree_->setToolTip(GuiStr(QStringLiteral("Close TreeView")));
    connect(closeTree_, &QToolButton::clicked, this, &WeaveMainWindow::closeTreeFrame);
    for (const bool family : {false, true})
        connect(treeButtons_[family ? TVFamEdit : TVIndiEdit], &QToolButton::clicked, this,
                [this, family] {
                    togglePanelOverTree(family);
                    if (commands_)
                        commands_->endOfCommand();
                });
    // The tree's own clicks bring a panel over it, placed away from the new selection.
    familyTree_->onPanelOverTree = [this](bool family) { togglePanelOverTree(family, true); };
    familyTree_->onNameInPanel = [this] {
        togglePanelOverTree(false, true);
        recordPanels_->focusGivenNames();
    };
    auto* recordButtons = new TreeFrameButtons(*this, windows_);
    for (const int b :
         {TVFamNew, TVFamFind, TVIndiFind, TVIndiDel, TVFamDel, TVFamAdd, TVIndiDetach})
        recordButtons->attach(b, treeButtons_[size_t(b)]);
    connect(treeButtons_[TVHelp], &QToolButton::clicked, this,
            [this] { windows_.desktop.showHelp(34600); });
    treeFrame_->hide();
    buildPanelIcons();
}

namespace {

// A small corner icon of a record panel: its picture stretched to the icon.
QToolButton* AddPanelIcon(QFrame* panel, const QString& name, const QIcon& icon, const QString& tip)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setIconSize(QSize(17, 12));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void WeaveMainWindow::buildPanelIcons()
{
    const QIcon close = style()->standardIcon(QStyle::SP_TitleBarCloseButton);
    const QIcon tree = style()->standardIcon(QStyle::SP_FileDialogListView);
    const QString closeTip = GuiStr(QStringLiteral("Close"));
    const QString treeTip = GuiStr(QStringLiteral("TreeView"));
    QFrame* indi = panels_["Frame1"];
    QFrame* fam = panels_["Frame3"];
    indiIcons_ = {AddPanelIcon(indi, QStringLiteral("CloseIndiFrame"), close, closeTip),
                  AddPanelIcon(indi, QStringLiteral("ShowIndiTreeFrame"), tree, treeTip)};
    famIcons_ = {AddPanelIcon(fam, QStringLiteral("CloseFamFrame"), close, closeTip),
                 AddPanelIcon(fam, QStringLiteral("ShowTreeFrame"), tree, treeTip)};
    connect(indiIcons_.close, &QToolButton::clicked, this, [this] { panelHome(false); });
    connect(famIcons_.close, &QToolButton::clicked, this, [this] { panelHome(true); });
    connect(indiIcons_.tree, &QToolButton::clicked, this, [this] {
        familyTreeAction();
        if (treeFrameShown())
            familyTree_->showAround(editor_.project.View.CurrentIndi);
    });
    connect(famIcons_.tree, &QToolButton::clicked, this, [this] {
        familyTreeAction();
        if (treeFrameShown())
            familyTree_->showAround(0);
    });
    showPanelIcons();
}

// The close icons while the tree frame is shown, the tree icons while it is not; the person
// panel has no tree icon when the tree opens in a window of its own.
void WeaveMainWindow::showPanelIcons()
{
    const bool shown = treeFrameShown();
    indiIcons_.close->setVisible(shown);
    famIcons_.close->setVisible(shown);
    indiIcons_.tree->setVisible(!shown && !editor_.settings.TreeViewSeparate);
    famIcons_.tree->setVisible(!shown);
    for (const PanelIcons& icons : {indiIcons_, famIcons_}) {
        const QWidget* panel = icons.close->parentWidget();
        for (QToolButton* icon : {icons.close, icons.tree}) {
            icon->setGeometry(panel->width() - 21, panel->height() - 14, 19, 12);
            icon->raise();
        }
    }
}

void WeaveMainWindow::AdjustWindowLayout(bool forceSave)
{
    if (isMinimized() || !area_)
        return;
    LayoutInput input;
    input.inner = QSize(int(area_->width() / scale_), int(area_->height() / scale_));
    const QSize outer = frameGeometry().size();
    input.outer = QSize(int(outer.width() / scale_), int(outer.height() / scale_));
    input.showPanelPictures = editor_.settings.ShowPreferredPictures;
    input.showGreatGrandLists = editor_.settings.ShowGreatGrand;
    plan_ = PlanMainLayout(input);
    setUpdatesEnabled(false);
    applyPlan();
    setUpdatesEnabled(true);
    if (forceSave)
        savePlacement(true);
    else
        placementTimer_->start();
}

void WeaveMainWindow::applyPlan()
{
    const double s = scale_;
    const std::pair<const char*, QRect> places[] = {{"Frame1", plan_.Frame1},
                                                    {"Frame3", plan_.Frame3},
                                                    {"Frame4", plan_.Frame4},
                                                    {"Frame2", plan_.Frame2},
                                                    {"Frame6", plan_.Frame6}};
    const bool treeShown = treeFrameShown();
    for (const auto& [name, rect] : places) {
        QFrame* panel = panels_[QString::fromLatin1(name)];
        panel->setGeometry(scaled(rect, s));
        // Covered by the tree frame, a record panel at home is drawn behind it.
        panel->setProperty(DrawnBehindProperty, false);
    }
    panels_["Frame6"]->setVisible(plan_.ThreeColumns);
    const bool listWasShown = editor_.recordList.RecordListShown;
    editor_.recordList.RecordListShown = plan_.ThreeColumns;
    if (plan_.ThreeColumns && (!listWasShown || !recordListLaidOut_)) {
        recordListLaidOut_ = true;
        recordList_->ShowIndiGrid(true);
    }
    for (int i = 0; i < RecordActionCount; ++i) {
        actions_[size_t(i)]->setGeometry(scaled(plan_.Command4[size_t(i)], s));
        actions_[size_t(i)]->setVisible(i < 10 || plan_.EventGridToggles);
    }
    const int lineRight = plan_.Frame3.left() + plan_.Frame3.width() + 4;
    lines_[0]->setGeometry(scaled(QRect(0, plan_.SeparatorY, lineRight, 1), s));
    lines_[1]->setGeometry(scaled(QRect(0, plan_.Separator2Y, lineRight, 1), s));
    // The status line's design reaches beyond the window's edges; what shows is the part inside.
    const QRect status = scaled(plan_.Frame5, s);
    const QRect shown = status.intersected(area_->rect());
    statusFrame_->setGeometry(shown);
    statusBox_->setGeometry(scaled(plan_.StatusPicture, s).translated(-shown.topLeft()));
    placeTreeFrame();
    if (treeShown) {
        for (const char* name : {"Frame1", "Frame3"})
            panels_[QString::fromLatin1(name)]->setProperty(DrawnBehindProperty, true);
        for (QPushButton* action : actions_)
            action->setProperty(DrawnBehindProperty, true);
    } else {
        for (QPushButton* action : actions_)
            action->setProperty(DrawnBehindProperty, false);
    }
    // The panels are back at home.
    familyTree_->setPanelOverTree(false, false);
    familyTree_->setPanelOverTree(true, false);
    showPanelIcons();
}

// PositionTreeViewFrame applied: the frame over both record panels and the record-action row,
// its canvas level with the individual panel and its button row.
void WeaveMainWindow::placeTreeFrame()
{
    const double s = scale_;
    const TreeFramePlan tree = PositionTreeViewFrame(plan_.FamTreeFrame, plan_.Frame1.height(),
                                                     plan_.Command4[11].top(), plan_.SeparatorY);
    QRect frame = plan_.FamTreeFrame;
    frame.setHeight(tree.frameHeight);
    treeFrame_->setGeometry(scaled(frame, s));
    const double t = TwipsPerPixel / s; // twips per window pixel
    canvas_->setGeometry(int(tree.canvasLeft / t), int(tree.canvasTop / t),
                         int(tree.canvasWidth / t), int(tree.canvasHeight / t));
    for (int b = 0; b < TreeButtonCount; ++b) {
        const double width = TreeButtons[size_t(b)].width;
        treeButtons_[size_t(b)]->setGeometry(int(std::lround(tree.buttonLeft[size_t(b)] / t)),
                                             int(std::lround(tree.buttonTop / t)), int(width / t),
                                             int(375 / t));
    }
    closeTree_->setGeometry(int(tree.closeLeft / t), int(tree.closeTop / t), int(285 / t),
                            int(180 / t));
    // The canvas ends where the button row begins.
    canvas_->resize(canvas_->width(),
                    std::min(canvas_->height(), treeButtons_[TVHelp]->y() - canvas_->y() - 1));
}

void WeaveMainWindow::savePlacement(bool force)
{
    WindowPlacement stored{editor_.settings.MainLeft, editor_.settings.MainTop,
                           editor_.settings.MainWidth, editor_.settings.MainHeight,
                           editor_.settings.MainMaximized};
    // The place of the window's frame and the size inside it, as move() and resize() take them.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    if (!placement_.record(normal, isMaximized(), force, stored))
        return;
    editor_.settings.MainLeft = stored.left;
    editor_.settings.MainTop = stored.top;
    editor_.settings.MainWidth = stored.width;
    editor_.settings.MainHeight = stored.height;
    editor_.settings.MainMaximized = stored.maximized;
    editor_.saveSettings();
}

void WeaveMainWindow::restorePlacement()
{
    const EditorSettings& s = editor_.settings;
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    if (s.MainWidth >= 1 && s.MainHeight >= 1) {
        const QRect stored(s.MainLeft / TwipsPerPixel, s.MainTop / TwipsPerPixel,
                           s.MainWidth / TwipsPerPixel, s.MainHeight / TwipsPerPixel);
        resize(stored.size().boundedTo(RoomOnScreen(*this)));
        // A place off every screen comes back onto this one, and the window whole onto it.
        move(available.intersects(stored) ? stored.topLeft() : available.topLeft());
    } else {
        const QSize size(int(900 * scale_), int(680 * scale_));
        resize(size.boundedTo(RoomOnScreen(*this)));
        move(available.center() - rect().center());
    }
    KeepOnScreen(*this);
    if (s.MainMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void WeaveMainWindow::startUp()
{
    if (started_)
        return;
    started_ = true;
    // The step between stacked dialogs: half of what the window's frame, title and menu bars
    // take of its height.
    editor_.formStack.CascadeStep =
        RoundEven((frameGeometry().height() - centralWidget()->height()) / 2.0);
    const StartupValues& start = editor_.start;
    if (!start.MissingCommandLineFile.isEmpty())
        windows_.desktop.message(this,
                                 GuiStr(QStringLiteral("The file %1 cannot be found."))
                                     .arg(start.MissingCommandLineFile),
                                 GuiStr(QStringLiteral("Specified File Not Found")), 0, 48);
    if (!start.CommandLineFile.isEmpty()) {
        openFile(start.CommandLineFile);
        return;
    }
    if (treeViewAtStart())
        ShowTreeViewFrame();
    const StartProject project =
        ChooseStartProject(editor_.ProjectList, editor_.settings.ReloadLastProject != 0,
                           editor_.settings.ProjectFile, editor_.folders.ProjectsRoot);
    switch (project.action) {
    case StartProject::Choose:
        commands_->openProject();
        break;
    case StartProject::Open:
        openFile(project.projectFile);
        break;
    case StartProject::Nothing:
        ShowStatus(GuiStr(QStringLiteral(
                       "Open an existing project, or start a new project, via the \"File\" menu.")),
                   0, 0, 0);
        break;
    }
}

// The family view opens with the window when it was open as the last run ended, when the
// Preferences ask for it always, and on the first run of a new version; in the main window only.
bool WeaveMainWindow::treeViewAtStart() const
{
    const EditorSettings& s = editor_.settings;
    return s.TreeViewSeparate == 0 &&
           (s.TreeViewReopen || s.AlwaysShowTreeView == 1 || editor_.start.FirstRunOfVersion);
}

bool WeaveMainWindow::loading() const
{
    // The panels show their first, empty records before the load runner is made.
    return loader_ && loader_->running();
}

// While the worker thread runs, its run flag is the worker's to read and write.
bool WeaveMainWindow::longWorkRuns() const
{
    return loading() || editor_.run.flags().processActive;
}

void WeaveMainWindow::openFile(const QString& path)
{
    if (loading() || !confirmDiscard())
        return;
    const DropKind kind = ClassifyDrop(path);
    if (kind != DropKind::Project && kind != DropKind::Gedcom) {
        windows_.desktop.message(this, GuiStr(DropRefusal(kind, path)), Caption, 0, 48);
        return;
    }
    LoadRequest request;
    QString projectFile = path;
    if (kind == DropKind::Gedcom) {
        // A new project, made as an import by the menu makes it.
        projectFile = NewProjectFileFor(editor_.folders.ProjectsRoot, path);
        if (!commands_->takeNewProject(projectFile, Caption))
            return;
        request.ReadingGedcom = true;
        request.ImportGedFile = QFileInfo(path).absoluteFilePath();
        request.EncodingFromData = true;
    } else if (!commands_->takeProject(path)) {
        return;
    }
    ProjectState& state = editor_.project;
    const QFileInfo file(projectFile);
    state.ProjectFile = file.absoluteFilePath();
    state.ProjectBaseName = file.completeBaseName();
    state.ProjectFolder = file.absolutePath() + u'/';
    loader_->start(request);
}

void WeaveMainWindow::openDropped(const QStringList& paths)
{
    for (const QString& path : paths) {
        const DropKind kind = ClassifyDrop(path);
        if (kind == DropKind::Project || kind == DropKind::Gedcom) {
            openFile(path);
            return;
        }
    }
    const QString first = paths.value(0);
    windows_.desktop.message(this, GuiStr(DropRefusal(ClassifyDrop(first), first)), Caption, 0, 48);
}

void WeaveMainWindow::loadEnded(LoadResult result)
{
    // What the reader noticed in the file, whichever command loaded it; the window is usable
    // beside it.
    if (result == LoadResult::Loaded)
        ImportNoticesDialog::ShowFor(windows_, loader_->loadNotices(), this);
    // The commands' own work ends in the commands.
    if (commands_->ownsWork()) {
        setCommandsEnabled(true);
        return;
    }
    progress_->unload();
    setCommandsEnabled(true);
    // The project now open is the one to open next time: after a GEDCOM file named on the
    // command line, the project its import made, not the GEDCOM file again.
    if (result == LoadResult::Loaded)
        editor_.settings.ProjectFile = editor_.project.ProjectFile;
    commands_->loadEnded(result);
    setCaption();
    StatusReady();
    Q_EMIT loadFinished(result);
    if (closing_)
        close();
}

// LoadWindow, on this thread.
void WeaveMainWindow::lockForLoad()
{
    setCommandsEnabled(false);
    setWindowTitle(Caption);
    ShowStatus(QString(), 0, 0, 0);
}

void WeaveMainWindow::resetMain()
{
    RepositionIndiFamFrames();
    familyTree_->reset();
}

void WeaveMainWindow::statusError(const QString& text)
{
    StatusError(text);
}

void WeaveMainWindow::showLoaded(const LoadedProject&)
{
    editor_.histories.reset();
    editor_.recordList.GridShowsFamilies = editor_.project.View.ListShowsFamilies;
    // The family list: first when the record list shows it, else once the first person is
    // painted (the load's work is waiting meanwhile, so the store is this thread's).
    const bool listsFamilies = editor_.recordList.GridShowsFamilies;
    if (listsFamilies)
        editor_.completeFamilyList();
    recordList_->ShowIndiGrid(true);
    EnableBookmarking(true);
    recordPanels_->showLoaded(editor_.project.View.CurrentIndi, editor_.project.View.CurrentFam);
    setCaption();
    familyTree_->projectLoaded();
    // "Always Display TreeView": every load shows the family view of its current person.
    if (editor_.settings.AlwaysShowTreeView == 1 && editor_.settings.TreeViewSeparate == 0 &&
        !treeFrameShown() && editor_.project.View.CurrentIndi > 0)
        ShowTreeViewFrame();
    StatusReady();
    if (!listsFamilies) {
        repaint();
        editor_.completeFamilyList();
    }
}

void WeaveMainWindow::showEmpty()
{
    familyTree_->reset();
    EnableBookmarking(false);
    recordPanels_->showIndi(0);
    recordPanels_->showFam(0);
    editor_.project.ProjectBaseName.clear();
    setCaption();
}

void WeaveMainWindow::setCommandsEnabled(bool enabled)
{
    commands_->updateState();
    recordActions_->setAllEnabled(enabled);
}

void WeaveMainWindow::showProjectState()
{
    EnableBookmarking(!editor_.project.ProjectFile.isEmpty());
    recordPanels_->showLoaded(editor_.project.View.CurrentIndi, editor_.project.View.CurrentFam);
    setCaption();
    StatusReady();
}

void WeaveMainWindow::showNewProject()
{
    resetMain();
    showLoaded(LoadedProject{});
}

void WeaveMainWindow::resetForProject()
{
    recordPanels_->showIndi(0);
    recordPanels_->showFam(0);
    RepositionIndiFamFrames();
    editor_.histories.reset();
    recordList_->ShowIndiGrid(true);
    bookmarks_->refresh();
    toDos_->refresh();
}

void WeaveMainWindow::setCaption()
{
    const QString& name = editor_.project.ProjectBaseName;
    setWindowTitle(name.isEmpty() ? Caption : name + QStringLiteral(" - ") + Caption);
}

void WeaveMainWindow::fillProgress()
{
    ProjectProgress& p = progressHooks_;
    p.stage = [this](const QString& caption, const QString& step) { start(caption, step); };
    p.progress = [this](const QString& text, qint64 done, qint64 total) {
        showProgress(text, done, total);
    };
    p.close = [this] { progress_->unload(); };
    p.sound = [] { QApplication::beep(); };
    p.status = [this](const QString& text, int done, int total, StatusColour colour) {
        ShowStatus(text, done, total, colour);
    };
    p.ready = [this] { StatusReady(); };
}

// The progress window, for loads and saves.
void WeaveMainWindow::start(const QString& caption, const QString& step)
{
    progress_->setWindowTitle(caption.isEmpty() ? GuiStr(QStringLiteral("Progress")) : caption);
    progress_->setStep(step);
    progress_->setPercent(0);
    progress_->showModeless();
    progress_->CenterMe();
}

// A step's text on the step line, a count on the bar.
void WeaveMainWindow::showProgress(const QString& text, qint64 done, qint64 total)
{
    if (total > 0)
        progress_->setPercent(int(done * 100 / total));
    if (total <= 0 || !text.isEmpty())
        progress_->setStep(text);
}

void WeaveMainWindow::ShowStatus(const QString& text, double done, double total,
                                 StatusColour colour)
{
    readyShown_ = false;
    if (const auto drawing = editor_.status.ShowStatus(text, done, total, colour, longWorkRuns()))
        statusBox_->draw(*drawing);
}

int WeaveMainWindow::RTWVMessageBox(const QString& text, int buttons, int icon,
                                    const QString& title)
{
    return windows_.desktop.message(this, text, title, buttons, icon);
}

void WeaveMainWindow::StatusError(const QString& text)
{
    ShowStatus(text, 100, 100, StatusErrorColor);
    QApplication::beep();
}

void WeaveMainWindow::StatusConfirm(const QString& text)
{
    ShowStatus(text, 100, 100, StatusOkColor);
    QApplication::beep();
}

void WeaveMainWindow::StatusReady()
{
    showReady(editor_.run.textLookup());
}

void WeaveMainWindow::showReady(const TextLookup& text)
{
    if (longWorkRuns())
        return;
    const SlotTables& slot = editor_.store.active();
    ShowStatus(StatusReadyText(slot.IndiRecords.count() - slot.DelIndiCount,
                               slot.FamRecords.count() - slot.DelFamCount, text),
               0, 0, 0);
    readyShown_ = true;
}

void WeaveMainWindow::relabel(const Translation& now)
{
    // The panels' event names and captions come from the display, in the language in force;
    // loading them again shows the ready line, as every load of the panels does.
    if (recordPanels_)
        recordPanels_->reload();
    else if (readyShown_)
        showReady(TranslationLookup(now));
    if (familyTree_)
        familyTree_->followLanguage();
    // The Branches menu names the current individual and the analysis root in its entries.
    if (commands_)
        commands_->updateState();
}

void WeaveMainWindow::ShowTreeViewFrame()
{
    if (familyTree_->toggleOwnWindow())
        return;
    treeFrame_->show();
    treeFrame_->raise();
    editor_.start.FirstRunOfVersion = false;
    editor_.settings.TreeViewOpen = true;
    applyPlan();
    showPanelIcons();
    // While hidden the tree followed nothing: it opens on the family the panel shows.
    familyTree_->showCurrentFamily();
}

void WeaveMainWindow::familyTreeAction()
{
    recordActions_->click(12);
}

void WeaveMainWindow::showFamilyTree()
{
    if (editor_.settings.TreeViewSeparate) {
        // The window's dialogs stack from the main window, as the family view's own base.
        if (!familyTree_->ownWindow() || !familyTree_->ownWindow()->isVisible())
            editor_.formStack.reset(GuiStr(QStringLiteral("Family Tree")));
        familyTree_->toggleOwnWindow();
    } else {
        if (!treeFrameShown())
            ShowTreeViewFrame();
        familyTree_->treeFrameToTop();
    }
}

void WeaveMainWindow::closeTreeFrame()
{
    RepositionIndiFamFrames();
    treeFrame_->hide();
    editor_.settings.TreeViewOpen = false;
    applyPlan();
    showPanelIcons();
}

void WeaveMainWindow::panelHome(bool family)
{
    const QRect tree = scaled(plan_.FamTreeFrame, scale_);
    QFrame* panel = panels_[family ? "Frame3" : "Frame1"];
    panel->move(family ? FamPanelHome(tree, panel->width()) : IndiPanelHome(tree));
    familyTree_->setPanelOverTree(family, false);
    if (treeFrameShown()) {
        treeFrame_->raise();
        familyTree_->canvas()->setFocus();
    }
}

void WeaveMainWindow::togglePanelOverTree(bool family, bool fromTreeClick)
{
    if (!treeFrameShown())
        return;
    if (familyTree_->panelOverTree(family) && !fromTreeClick) {
        panelHome(family);
        return;
    }
    if (familyTree_->panelOverTree(!family))
        panelHome(!family);
    const FamilyTree& boxes = familyTree_->view().tree();
    const int selected = boxes.TreeSelectedBox;
    QFrame* panel = panels_[family ? "Frame3" : "Frame1"];
    const QRect frame = treeFrame_->geometry();
    const int boxLeft = boxes.holds(std::abs(selected)) ? int(boxes[std::abs(selected)].Left) : 0;
    panel->move(family ? FamPanelOverTree(frame, panel->width(), selected)
                       : IndiPanelOverTree(frame, panel->width(), boxLeft));
    panel->raise();
    panel->setFocus();
    familyTree_->setPanelOverTree(family, true);
}

void WeaveMainWindow::EnableBookmarking(bool enable)
{
    bookmarks_->setBookmarking(enable);
    toDos_->setBookmarking(enable);
}

bool WeaveMainWindow::TreeViewVisible() const
{
    const TreeWindow* own = familyTree_->ownWindow();
    return treeFrameShown() || (own && own->isVisible());
}

bool WeaveMainWindow::treeFrameShown() const
{
    return treeFrame_ && !treeFrame_->isHidden();
}

void WeaveMainWindow::RepositionIndiFamFrames()
{
    const QRect tree = scaled(plan_.FamTreeFrame, scale_);
    QFrame* indi = panels_["Frame1"];
    QFrame* fam = panels_["Frame3"];
    if (indi->pos() != IndiPanelHome(tree))
        indi->move(IndiPanelHome(tree));
    if (fam->pos() != FamPanelHome(tree, fam->width()))
        fam->move(FamPanelHome(tree, fam->width()));
    if (treeFrameShown())
        treeFrame_->raise();
}

// Left-dragging a record panel over the shown tree frame; the panel comes to the front.
void WeaveMainWindow::dragPanel(QWidget* panel, QEvent* event)
{
    RestorePictureButtonColours(this);
    if (!treeFrameShown())
        return;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragLast_ = mouse->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove && mouse->buttons() == Qt::LeftButton) {
        const QPoint now = mouse->globalPosition().toPoint();
        panel->move(panel->pos() + (now - dragLast_));
        panel->raise();
        dragLast_ = now;
    }
}

bool WeaveMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize)
        AdjustWindowLayout(false);
    if ((watched == panels_["Frame1"] || watched == panels_["Frame3"]) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
        dragPanel(static_cast<QWidget*>(watched), event);
    return QMainWindow::eventFilter(watched, event);
}

void WeaveMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !isMaximized() && !isFullScreen())
        KeepOnScreen(*this);
}

void WeaveMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        placementTimer_->start();
}

bool WeaveMainWindow::placementPending() const
{
    return placementTimer_->isActive();
}

void WeaveMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (placementTimer_)
        placementTimer_->start();
}

bool WeaveMainWindow::confirmDiscard()
{
    // A second close while the question is up (a signal, the session's end) waits for its answer.
    if (asking_)
        return false;
    asking_ = true;
    const auto answered = qScopeGuard([this] { asking_ = false; });
    return commands_->settle();
}

void WeaveMainWindow::saveRecoveryCopy()
{
    if (!editor_.project.DataChanged || loading())
        return;
    WindowsEnabler forms;
    RecoveryState recovery;
    recovery.AutoSaveDue = true;
    ProjectFiles files = editor_.projectFiles(progressHooks_);
    DoAutoSave(files, recovery, forms);
}

void WeaveMainWindow::endWithoutQuestions()
{
    if (loading()) {
        // A load stops as for a close (an import keeps what it read), other work where it can;
        // the end is taken up again once it has. Work waiting for an answer gets the one that
        // changes no file: its question closes, as every open dialog does.
        loader_->stopForClose();
        loader_->answerNoMore();
        CloseModalDialogs();
        QTimer::singleShot(50, this, [this] { endWithoutQuestions(); });
        return;
    }
    recordPanels_->commitEditing();
    saveRecoveryCopy();
    savePlacement(true);
    // Every event loop ends, those of open dialogs and questions too.
    QCoreApplication::exit(0);
}

void WeaveMainWindow::closeEvent(QCloseEvent* event)
{
    // A close while the question is up, or while its save runs, waits for them.
    if (asking_) {
        event->ignore();
        return;
    }
    if (loading()) {
        // The load ends first (as Stop does, but an import keeps what it read); the window
        // closes when it has.
        closing_ = true;
        loader_->stopForClose();
        event->ignore();
        return;
    }
    closing_ = false;
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    savePlacement(true);
    event->accept();
}

void WeaveMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void WeaveMainWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The drop is answered at once; the file opens once the drop has ended.
    QTimer::singleShot(0, this, [this, paths] { openDropped(paths); });
}

} // namespace rw
