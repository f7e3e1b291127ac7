// RTWVMain: the editor's main window. It lays out its panels by the layout plan at every
// resize, keeps its placement in the settings (once per completed resize), shows the family-tree
// frame over the record panels, opens the project or GEDCOM file named on the command line or
// dropped on it (the load on a worker thread with the progress window and Stop), and asks the
// unsaved-changes question on every way it can close. The panels are frames that later windows
// fill.
#pragma once

#include "edit/EditNotice.h"
#include "store/ProjectFiles.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/main/PanelDialogs.h"
#include "weave/LoadDriver.h"
#include "weave/MainLayout.h"
#include "weave/RecordList.h"

#include <QMainWindow>

#include <array>
#include <map>
#include <optional>

class QAction;
class QFrame;
class QPushButton;
class QTimer;
class QToolButton;

namespace rw {

class LoadRunner;
class MainTreeFrame;
class MainCommands;
class PinnedListView;
class TextLookup;
class RecordListView;
class RecordActions;
class RecordPanels;
class ProgressWindow;
class StatusBox;

// The factor from design pixels to the window's pixels for a font: 1 for the design font's
// height and smaller, growing with larger fonts, in steps of an eighth.
double DesignScale(int fontHeight);

class WeaveMainWindow : public QMainWindow, public Relabelling, private LoadWindow {
    Q_OBJECT
public:
    explicit WeaveMainWindow(const EditorWindows& windows, QWidget* parent = nullptr);
    ~WeaveMainWindow() override;

    // What the window's dialogs are given: the windows it was made with, and its own services.
    const EditorWindows& windows() const { return windows_; }

    // Size and place from the settings, centred on the screen when none are stored.
    void restorePlacement();
    // After the window is shown: opens the command line's file, or says it is missing; shows
    // the family tree on the first run of this version.
    void startUp();

    // Opens a project file, or imports a GEDCOM file into a new project of its name, after the
    // unsaved-changes question; the load runs on a worker thread.
    void openFile(const QString& path);
    // Files dropped on the window: the first project or GEDCOM file is opened; anything else is
    // refused with a message.
    void openDropped(const QStringList& paths);
    // Work on the worker thread: a load or a save.
    bool loading() const;
    // A long operation runs: work on the worker thread, or one on this thread.
    bool longWorkRuns() const;

    // Lays out the window for its size (AdjustWindowLayout); forceSave records the placement
    // even when the size did not change.
    void AdjustWindowLayout(bool forceSave);
    const MainLayoutPlan& layoutPlan() const { return plan_; }
    double layoutScale() const { return scale_; }
    // Writes the placement when it changed since it was last written.
    void savePlacement(bool force);
    // How long the window's size and place must stay put before the placement is written.
    static constexpr int PlacementSettleMs = 400;
    // A resize or move waits for that time to pass before its placement is written.
    bool placementPending() const;

    // The editor's message box over this window: 6 Yes, 7 No (also when closed otherwise), 1 OK.
    int RTWVMessageBox(const QString& text, int buttons, int icon, const QString& title);

    // The status line.
    void ShowStatus(const QString& text, double done, double total, StatusColour colour);
    void StatusError(const QString& text);
    void StatusConfirm(const QString& text);
    void StatusReady();
    // The ready text of the status line, which the window draws itself, and the panels.
    void relabel(const Translation& now) override;
    StatusBox* statusBox() const { return statusBox_; }

    // The family-tree frame over the record panels.
    void ShowTreeViewFrame();
    // The record action "Family Tree " (Command4(12)), with the steps of every record action.
    void familyTreeAction();
    // What that action does: the family view in its own window shown or hidden again, or the
    // frame shown and brought to the front with the panels in their places.
    void showFamilyTree();
    // The record action buttons Command4(0) to Command4(12).
    RecordActions& recordActions() const { return *recordActions_; }
    void closeTreeFrame();
    // The person (or family) panel over the shown tree frame, away from the selection; a second
    // press puts it back in its place. Only one panel stands over the frame at a time. From a
    // click in the tree a panel already over the frame stays there, placed for the new selection.
    void togglePanelOverTree(bool family, bool fromTreeClick = false);
    // One record panel back in its place beside the tree frame.
    void panelHome(bool family);
    bool treeFrameShown() const;
    // The family view is shown as the window starts (the settings and the version decide).
    bool treeViewAtStart() const;
    MainTreeFrame* familyTree() const { return familyTree_; }
    void RepositionIndiFamFrames();

    // The unsaved-changes question, when there are changes: true when the window may go on
    // (the changes saved or let go), false to stay as it is.
    bool confirmDiscard();
    // The desktop session ends without room for questions: unsaved work goes to the recovery
    // copy, which the next opening of the project offers.
    void saveRecoveryCopy();
    // The program is told to end (SIGTERM at the end of the desktop session): nobody is there
    // to answer, so nothing is asked and no open dialog holds it up. Work under way is stopped
    // and waited for, the box being edited is kept, the unsaved edits go to the recovery copy,
    // and the program ends.
    void endWithoutQuestions();

    ProgressWindow* progressWindow() const { return progress_; }
    // The progress window and status box as saves and loads drive them.
    ProjectProgress& progress() { return progressHooks_; }
    // The menus, tool bar and project commands.
    MainCommands& commands() const { return *commands_; }
    bool commandsReady() const { return commands_ != nullptr; }
    // After a command changed the open project: caption and status line.
    void showProjectState();
    // A new project was made in the store: the window shows it as after a load.
    void showNewProject();
    // Before a new project replaces the open one: the panels empty and at home.
    void resetForProject();
    RecordListView* recordList() const { return recordList_; }
    PinnedListView* bookmarks() const { return bookmarks_; }
    PinnedListView* toDos() const { return toDos_; }
    // The bookmark and to-do area on (a project is open) or off.
    void EnableBookmarking(bool enable);
    // A family tree is on screen (the frame, or the tree's own window), so a change redraws it.
    bool TreeViewVisible() const;

    // Makes a record current as a choice in the record list does: the individual (with a visit
    // history entry when asked) or the family.
    void showRecord(rw::ListKind kind, rw::Row record, bool addToHistory);
    // Asks the text of a new to-do for an individual or a family; nothing when cancelled.
    std::optional<QString> askToDoText(bool family);
    // The person and family panels in Frame1 and Frame3.
    RecordPanels* recordPanels() const { return recordPanels_; }
    // The record dialogs behind the panels' buttons and event grids.
    PanelDialogs& panelDialogs() { return panelDialogs_; }

Q_SIGNALS:
    void loadFinished(rw::LoadResult result);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window opens whole on its screen, wherever it was asked to open.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showReady(const TextLookup& text);
    // LoadWindow
    void lockForLoad() override;
    void resetMain() override;
    void statusError(const QString& text) override;
    void showLoaded(const LoadedProject& loaded) override;
    void showEmpty() override;
    // The progress window as progress() drives it.
    void fillProgress();
    void start(const QString& caption, const QString& step);
    void showProgress(const QString& text, qint64 done, qint64 total);

    QString GuiStr(const QString& english) const;
    void buildArea();
    QFrame* addPanel(const QString& name);
    void buildRecordList();
    void buildRecordPanels();
    void followEdit(const EditNotice& notice);
    void buildTreeFrame();
    void buildPanelIcons();
    void showPanelIcons();
    void applyPlan();
    void placeTreeFrame();
    void setCaption();
    void setCommandsEnabled(bool enabled);
    void loadEnded(LoadResult result);
    void dragPanel(QWidget* panel, QEvent* event);
    void fillServices();

    MainWindowServices services_;
    EditorWindows windows_;
    EditorContext& editor_;
    PanelDialogs panelDialogs_;
    QWidget* area_ = nullptr;
    std::map<QString, QFrame*> panels_; // Frame1 ... Frame6, FamTreeFrame
    std::array<QPushButton*, RecordActionCount> actions_{};
    std::array<QFrame*, 2> lines_{}; // Line1(3), Line1(2)
    QFrame* statusFrame_ = nullptr;
    StatusBox* statusBox_ = nullptr;
    RecordListView* recordList_ = nullptr;
    PinnedListView* bookmarks_ = nullptr;
    PinnedListView* toDos_ = nullptr;
    bool recordListLaidOut_ = false; // the list's columns were laid out for a shown list
    QFrame* treeFrame_ = nullptr;
    QFrame* canvas_ = nullptr;
    std::array<QToolButton*, TreeButtonCount> treeButtons_{};
    QToolButton* closeTree_ = nullptr;
    // The panels' corner icons: close (while the tree frame is shown) and tree (otherwise).
    struct PanelIcons {
        QToolButton* close = nullptr;
        QToolButton* tree = nullptr;
    };
    PanelIcons indiIcons_, famIcons_;
    MainTreeFrame* familyTree_ = nullptr;
    MainCommands* commands_ = nullptr;
    ProgressWindow* progress_ = nullptr;
    ProjectProgress progressHooks_;
    LoadRunner* loader_ = nullptr;
    RecordPanels* recordPanels_ = nullptr;
    RecordActions* recordActions_ = nullptr;
    QTimer* placementTimer_ = nullptr;
    EditNotices::Subscription edits_; // every edit of the project, wherever it was made

    MainLayoutPlan plan_;
    double scale_ = 1;
    PlacementRecorder placement_;
    bool started_ = false;
    bool closing_ = false;
    bool asking_ = false;     // the unsaved-changes question is up
    bool readyShown_ = false; // the status line shows the ready text
    QPoint dragLast_;
};

} // namespace rw
