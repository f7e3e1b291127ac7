// Mainform: Scrivlet's main window over the line editor's engine. The canvas with its scroll
// bars, the find and replace rows, the edit, undo and file buttons below it, and the tool frames
// of the checks, the bookmarks and the copy buffer beside it. Every command turns the controls
// off, calls the engine, redraws and sets each control again from the engine's state.
//
// A file is read on a worker thread with progress and a Stop button; the open file stays until
// a read completes. Unsaved changes are the engine's: the lines differ from the ones last saved
// or read. Closing the window while a command runs stops the command first and then asks.
#pragma once

#include "platform/Email.h"
#include "textedit/BatchRepairs.h"
#include "textedit/Checks.h"
#include "textedit/LineEditor.h"
#include "textedit/LineView.h"
#include "textedit/ScrivletSettings.h"
#include "ui/base/JobRunner.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>

class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollBar;
class QTimer;

namespace rw {
class DesktopServices;
class LanguageSupport;
class PictureButton;
class TextLookup;
} // namespace rw

namespace rw::scrivlet {

class LineCanvas;

// What the window asks of the desktop, given by main() or a test.
struct ScrivletServices {
    DesktopServices* desktop = nullptr;
    std::function<void(const QString& text)> setClipboard; // Unicode text
    std::function<EmailHandOff(const EmailMessage& message)> sendEmail;
    std::function<void()> beep;
    // The reporter of unexpected errors: number, description, "Module:Procedure" and line.
    std::function<void(qint64 number, const QString& description, const QString& location,
                       qint64 line)>
        reportError;
    QString settingsPath; // "scrivlet.ini"
    QString helpFile;     // the HTML help's first page
    QString homePage;     // the maker's page for Scrivlet
    QString supportAddress;
    // The interface language: its translation tables and its layout texts with the window font.
    // Without them the windows speak English as they are built.
    const TextLookup* text = nullptr;
    const LanguageSupport* language = nullptr;

    // A text in the interface language.
    QString gui(const QString& english) const;
    // A counted text in the interface language, from its English forms (CountedText).
    QString counted(qint64 count, const QString& one, const QString& many) const;
    // Gives a window the layout texts of its controls and the window font.
    void applyLayout(QWidget& window) const;
};

inline constexpr char ProgramTitle[] = "Scrivlet Pro 2012";
// The window's page among the shipped help pages.
inline constexpr char HelpPage[] = "scrivlet.html";

// The file a command line names: the arguments joined by blanks, every "/FROMRTPS" and every
// quotation mark taken out, blanks trimmed.
QString FileFromCommandLine(const QStringList& arguments);

class ScrivletWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScrivletWindow(ScrivletServices services, QWidget* parent = nullptr);
    ~ScrivletWindow() override;

    // The start: the settings, then the file of the command line, or the open dialog when it
    // names none (offering the last file).
    void start(const QString& commandLineFile);
    // Reads the settings file and takes its place, size and state. Called before the window is
    // first shown, so that it is mapped where it was left: a place asked for after the mapping
    // is only a request to the window manager. start() reads them when nothing did before.
    void readSettings();
    // Reads path on a worker and makes it the open file; the open file stays when the read is
    // refused or cancelled. False then.
    bool openFile(const QString& path);

    textedit::LineEditor& editor() { return editor_; }
    const textedit::ScrivletSettings& settings() const { return settings_; }
    LineCanvas* canvas() const { return canvas_; }
    bool busy() const { return busy_; }
    // The control of the window design by its name ("FindBut", "Frame1", ...).
    QWidget* control(const QString& name) const;
    QString findText() const;
    QString newText() const;
    void setFindText(const QString& text);
    void setNewText(const QString& text);

    // The commands, as the buttons run them.
    void openCommand();
    void saveCommand();
    void exitCommand();
    void find(int direction);
    void change();
    // Fix in the dates and names frames: the Change of the finding, or why there is none.
    void fixFinding();
    void changeAll();
    void insertLine();
    void deleteLines();
    void cutLines();
    void copyLines();
    void pasteLines();
    void undo();
    void redo();
    void apply();
    void back();
    void forward();
    void addBookmark();
    void previousBookmark();
    void nextBookmark();
    void showCopyBuffer();
    void showOptions();
    void showAbout();
    void showHelp();
    void setEncodingEntry(int entry);
    // A check frame's search (direction 0 first, 1 next, -1 previous).
    void checkSearch(textedit::CheckKind kind, int direction);
    // The check frames' batches; each is one undo step and ends with its count.
    void fixAllDates();
    void fixAllNames();
    void changeAllMissingFiles();
    void deleteAllFindings(textedit::CheckKind kind);
    void deleteAllMatching();

    // Set by a test to run a step on the window's thread in the middle of a read, as the user's
    // Stop would come: once the read has told its first progress, the read waiting for the step.
    std::function<void()> whileReading;
    // The same while a search or a batch runs off the window's thread: a batch runs it at its
    // first progress, a search as it begins.
    std::function<void()> whileWorking;
    // The commands the settings name for unsaved changes: true when the window may go.
    bool confirmDiscard(const QString& question);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setCreatedSize();
    QSize sizeForControls() const;
    void keepCreatedSize();
    // A search found nothing: the words beside the search rows, and the beep.
    void notFound(const QString& words);
    QWidget* buildTextArea();
    QWidget* buildFindRows();
    QWidget* buildBottomRow();
    QWidget* buildToolFrames();
    QMenu* buildPopup();
    // A text in the interface language.
    QString gui(const QString& english) const;
    PictureButton* button(const QString& name, const QString& caption, const QString& tip,
                          void (ScrivletWindow::*command)());
    PictureButton* button(const QString& name, const QString& caption, const QString& tip,
                          std::function<void()> command);

    // Runs a command's work on a worker while the window's events go on: the lines stay as they
    // were on screen (the canvas neither paints nor takes input until the work is done), and
    // with stoppable the Stop button shows; the work then looks at stopRequested(). What the
    // work throws is thrown again here once the window is usable again.
    void runOffWindow(const std::function<void()>& work, bool stoppable);
    bool stopRequested() const;
    // A batch repair the same way, stoppable, its progress on the window's bar once it has taken
    // a while.
    void runBatch(const std::function<void(const textedit::BatchControl&)>& work);
    void runJob(JobRunner::Job job, bool stoppable);
    // A test's step (whileReading, whileWorking) as a call the work makes: the first call runs
    // the step on the window's thread and returns once it has run; later calls do nothing. No
    // call without a step.
    std::function<void()> stepFromWork(const std::function<void()>& step);
    // Controls off while a command runs, on from the engine's state when it ends.
    void controlsOff();
    void controlsOn();
    void giveKeyboardBack();
    // Runs a step that moves the view or the lines (undo, history, bookmarks), then shows the
    // view it left from the left edge.
    void showMoved(const std::function<void()>& move);
    // Redraws the canvas; puts the selected line into the find box when copyToFind.
    void redraw(bool copyToFind = false);
    // The scroll bar's range and value from the engine, without moving the view.
    void syncScroll();
    void scrollValueChanged(int value);
    void scrollKey(int key);
    void editKey(int key);
    void showPositionLabel();
    void showPointerLabel(textedit::LineNo line, QPoint at);
    void paintLabel(const QColor& background);
    void canvasReleased(bool popup, QPoint globalPos);
    void pointerClicked(textedit::LineNo line);
    void preparePopup();
    void updateCaption();
    void applyDisplayFont();
    void saveSettings();
    void reportSettingsFault(const textedit::SettingsFault& fault, const QString& location);
    void resetView();
    // The message box of the program, title "Scrivlet" unless given.
    int message(const QString& text, int buttons, int icon, const QString& title = {});
    void showRefusal();
    void addToHistory(QComboBox* box, QString& last);
    void newTextChanged();
    // A Fix All over the findings isFinding tells, off the window's thread, with its count shown.
    // one, many: the words after the count of lines changed, for one and for any other number.
    void fixAll(const textedit::FindingTest& isFinding, const QString& one, const QString& many);
    // The proposal a date or name finding offers in the replace box.
    void fillFinding(textedit::CheckKind kind, textedit::LineNo row);

    ScrivletServices services_;
    textedit::LineEditor editor_;
    textedit::ScrivletSettings settings_;
    textedit::ViewHistory history_;
    textedit::Bookmarks bookmarks_;
    textedit::CheckCursor checkCursor_;
    QHash<QString, QWidget*> controls_;
    LineCanvas* canvas_ = nullptr;
    QScrollBar* vscroll_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QComboBox* findBox_ = nullptr;
    QComboBox* newBox_ = nullptr;
    QComboBox* encodingBox_ = nullptr;
    QCheckBox* caseBox_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* searchNotice_ = nullptr;
    QWidget* content_ = nullptr; // the controls, inside the scroll area
    QSize createdSize_;
    QTimer* sizeTimer_ = nullptr;
    // The pointer under the mouse while the link tables are built on a worker thread, and the
    // timer that shows its label once they are there.
    textedit::LineNo hoverLine_ = 0;
    QPoint hoverAt_;
    QTimer* linkWait_ = nullptr;
    QProgressBar* loadProgress_ = nullptr;
    QMenu* popup_ = nullptr;
    QStringList fontNames_; // the installed fonts, collected once
    QString lastFindText_;
    QString lastReplaceText_;
    int findKind_ = 0;
    int lastScrollValue_ = 1;
    bool scrollSync_ = false;
    bool hidePositionLabel_ = false;
    bool busy_ = false;
    QPointer<QWidget> focusBeforeOff_; // the keyboard's control when the controls went off
    bool fileLoaded_ = false;
    bool closeRequested_ = false;
    bool working_ = false; // a command's work runs off the window's thread
    bool closing_ = false;
    bool readingSettings_ = false;
    bool settingsRead_ = false;
    bool settingsWriteReported_ = false; // a failed write of the settings is told once a run
    bool batch_ = false;
    JobRunner* jobs_ = nullptr; // the read's and the commands' work off the window's thread
};

} // namespace rw::scrivlet
