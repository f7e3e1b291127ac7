/*
 * Builds Scrivlet's main window and turns each user action into calls on the one line editor,
 * editor_, which holds the document, the selection and the undo steps. An editing command follows
 * a fixed order: controlsOff(), the edit, a history_ entry, syncScroll() and redraw() so that
 * scroll bar and canvas follow the editor, then controlsOn(), which works out anew which buttons
 * are usable. Slow work goes through runOffWindow() or runBatch() into runJob(), which locks the
 * canvas while the job runs. busy_, working_, batch_ and closeRequested_ tell the event handlers
 * what is under way. Opening a file reads into a separate document that replaces the present one
 * only when the read succeeds.
 */
#include "ui/scrivlet/ScrivletWindow.h"

#include "core/TextLookup.h"
#include "textedit/ControlStates.h"
#include "textedit/GedFileSaver.h"
#include "textedit/NameChecks.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/JobRunner.h"
#include "ui/base/LanguageSwitch.h"
#include "ui/scrivlet/LineCanvas.h"
#include "ui/scrivlet/ScrivletDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <mutex>

namespace rw::scrivlet {

using namespace rw::textedit;

namespace {

// Icon codes that message() passes on to the desktop service; a command that wants no icon passes
// 0 instead.
constexpr int IconCritical = 16;
constexpr int IconQuestion = 32;
constexpr int IconExclamation = 48;
// A question whose Yes loses work: Enter answers No.
constexpr int ButtonsYesNo = 4 + MessageBoxNoByDefault;

// The encoding box's entries and the codes they store.
struct EncodingEntry {
    const char* text;
    FileEncodingCode code;
};
// The position in this table is the row in the encoding box: buildFindRows() adds the entries in
// this order, setEncodingEntry() uses the chosen row as the index, and EntryOfEncoding() returns
// the same positions as plain numbers. A new or moved entry therefore has to be matched there by
// hand.
constexpr EncodingEntry EncodingEntries[] = {
    {"ANSI", EncodingAnsiCrLf}, {"UTF-8", EncodingUtf8Bom}, {"Unicode", EncodingUtf16LEBom}};

// Gives the box row for a file's encoding. Both UTF-16 byte orders share the "Unicode" row, while
// the table stores the little-endian code for it, so choosing that row for a big-endian file sets
// the little-endian one. A code not named here falls back to row 0, "ANSI".
int EntryOfEncoding(FileEncodingCode code)
{
    if (code == EncodingUtf8Bom)
        return 1;
    if (code == EncodingUtf16LEBom || code == EncodingUtf16BEBom)
        return 2;
    return 0;
}

// The search buttons of a check frame and the frame around them.
struct CheckFrame {
    // The frame and button names are also the keys under which the widgets are stored in
    // controls_. The control states look widgets up by those names and pass over a name they don't
    // find, so a misspelt one leaves its button out of the enabling without any message.
    const char* frame;
    const char* caption;
    // Travels into the button handlers as the argument of checkSearch(), and decides in
    // buildToolFrames() which fixing or deleting buttons the frame gets beside its three search
    // buttons.
    CheckKind kind;
    const char* previous;
    const char* first;
    const char* next;
};
// The floating label's usual background.
constexpr QRgb LabelYellow = qRgb(255, 255, 192);

// The table order is the order of the frames from top to bottom, because buildToolFrames() adds
// them to the column as it walks the table.
constexpr CheckFrame CheckFrames[] = {
    {"Frame1", "Non-Standard DATEs", CheckKind::BadDate, "FindDatePrev", "FindDateFirst",
     "FindDateNext"},
    {"Frame7", "Non-Standard NAMEs", CheckKind::BadName, "FindNamePrevBut", "FindNameFirstBut",
     "FindNameNextBut"},
    {"Frame9", "Missing Files", CheckKind::MissingFile, "FindMissFilePrevBut",
     "FindMissFileFirstBut", "FindMissFileNextBut"},
    {"Frame2", "Dead Links", CheckKind::DeadLink, "FindMissPrevBut", "FindMissFirstBut",
     "FindMissNextBut"},
    {"Frame3", "Unlinked Records", CheckKind::UnlinkedRecord, "FindUnlinkPrevBut",
     "FindUnlinkFirstBut", "FindUnlinkNextBut"},
    {"Frame4", "Duplicate Records", CheckKind::DuplicateRecord, "FindDupPrevBut", "FindDupFirstBut",
     "FindDupNextBut"},
    {"Frame5", "Parentless Families", CheckKind::ParentlessFamily, "FindParlessPrevBut",
     "FindParlessFirstBut", "FindParlessNextBut"},
};

// The kind of the last search as the control states read it.
int FindKindOf(CheckKind kind)
{
    // These numbers share findKind_ with three set elsewhere: 0 for no search, 1 while a text
    // search runs, and -1 after the user worked in the canvas. Duplicate and unlinked records give
    // the same 4, so the control states can't tell those two apart. There is no default branch,
    // which lets a compiler point out a kind added to the enum but not here.
    switch (kind) {
    case CheckKind::BadDate:
        return 2;
    case CheckKind::DeadLink:
        return 3;
    case CheckKind::DuplicateRecord:
    case CheckKind::UnlinkedRecord:
        return 4;
    case CheckKind::ParentlessFamily:
        return 5;
    case CheckKind::BadName:
        return 7;
    case CheckKind::MissingFile:
        return 8;
    }
    return 0;
}

// The batch message: the count, and the refusals as Change All reports them.
// one, many: the English words of the count for one and for any other number.
QString CountMessage(const ScrivletServices& services, int count, const QString& one,
                     const QString& many, int refused)
{
    // The refusals follow after an empty line, and only when there are any, so a batch without
    // refusals shows just its count. The singular and plural wordings are chosen by counted(),
    // separately for each of the two numbers.
    QString text = services.counted(count, one, many);
    if (refused > 0)
        text += QStringLiteral("\r\n\r\n") +
                services.counted(refused, QStringLiteral("%1 level error - changes ignored."),
                                 QStringLiteral("%1 level errors - changes ignored."));
    return text;
}

// A picture button as narrow as its caption or picture allows, so that the tool frames stay a
// slim column beside the canvas.
class CompactButton : public PictureButton {
public:
    using PictureButton::PictureButton;
    // Takes the base class's width only as an upper limit. With a style margin of 6, the margins
    // come to 2 * 6 + 6 = 18, so a 16 pixel picture asks for 34 pixels even if the base class
    // wants 75. The height is left as it is, which keeps the buttons in a row level.
    QSize sizeHint() const override
    {
        const QSize normal = PictureButton::sizeHint();
        const int margins = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) + 6;
        const int content =
            text().isEmpty() ? iconSize().width() : fontMetrics().horizontalAdvance(text());
        return QSize(qMin(normal.width(), content + margins), normal.height());
    }
    // Makes the compact width the minimum too, so that a layout short of room doesn't squeeze a
    // button until its caption is cut. buildTextArea() also relies on it for the width of the "T"
    // and "B" buttons.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

// Without a text lookup the English text is its own translation, so a window built with bare
// services still shows complete captions.
QString ScrivletServices::gui(const QString& english) const
{
    return text ? text->GuiStr(english) : english;
}

// CountedText() needs a lookup to work with, so a default one stands in when the services carry
// none. It is static and so built once, at the first call.
QString ScrivletServices::counted(qint64 count, const QString& one, const QString& many) const
{
    static const TextLookup english;
    return CountedText(text ? *text : english, count, one, many);
}

// Without a language the window keeps the texts and the layout it was built with. The call only
// makes sense once the controls exist, which is why the constructor makes it after
// buildControls().
void ScrivletServices::applyLayout(QWidget& window) const
{
    if (language)
        language->ApplyToForm(window);
}

// Puts the arguments back into one line, so that a path with blanks that arrived in pieces becomes
// whole again. The arguments "/FROMRTPS", "C:\My" and "Files\a.ged" join to "/FROMRTPS C:\My
// Files\a.ged"; removing the switch and any quotes and trimming the ends leaves "C:\My
// Files\a.ged". The switch is matched in capitals only. The result is empty when no file was
// named, which start() takes as a request to ask for one.
QString FileFromCommandLine(const QStringList& arguments)
{
    QString line = arguments.join(u' ');
    line.remove(QStringLiteral("/FROMRTPS"));
    line.remove(u'"');
    return line.trimmed();
}

// The steps depend on each other. The controls must exist before the layout texts are applied and
// before their states are set, and the size is measured last because captions in another language
// change how much room the controls need. controlsOff() followed by controlsOn() brings the window
// into its state without a file, in which Open is the command that works.
ScrivletWindow::ScrivletWindow(ScrivletServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowTitle(QString::fromLatin1(ProgramTitle));
    jobs_ = new JobRunner(this);
    buildControls();
    editor_.setTextLookup(services_.text);
    services_.applyLayout(*this);
    controlsOff();
    busy_ = false;
    controlsOn();
    setCreatedSize();
}

// The window as created: 11850 x 8115 twips, or as large as its controls need where the font or
// the language makes them larger, and never larger than the screen. A window dragged smaller
// grows back to that size soon after (keepCreatedSize); it can still be made smaller by a
// screen too small for it, and then scrolls its controls. Controls that grow later (the commands
// a file turns on, a caption in another language) widen it the same way.
void ScrivletWindow::setCreatedSize()
{
    createdSize_ = sizeForControls();
    resize(createdSize_);
    // The timer is made after the first resize. resizeEvent() and eventFilter() test this pointer
    // before they use it, since both can run before the timer exists.
    sizeTimer_ = new QTimer(this);
    sizeTimer_->setSingleShot(true);
    // Each resize event starts the single-shot timer again, so keepCreatedSize() runs once, 350 ms
    // after the last movement, and doesn't work against the user while the edge is still being
    // dragged.
    sizeTimer_->setInterval(350);
    connect(sizeTimer_, &QTimer::timeout, this, &ScrivletWindow::keepCreatedSize);
    content_->installEventFilter(this); // its layout requests tell that the controls changed
}

QSize ScrivletWindow::sizeForControls() const
{
    constexpr int TwipsPerPixel = 15;
    // Measured in the fonts of the style, as the controls are shown.
    content_->ensurePolished();
    // 11850 / 15 gives 790 and 8115 / 15 gives 541 pixels. Each direction is then widened on its
    // own: controls asking for 900 x 500 make it 900 x 541. The screen limit comes last, so it
    // wins over what the controls need, and the scroll area makes up the difference.
    QSize size = QSize(11850, 8115) / TwipsPerPixel;
    size = size.expandedTo(content_->sizeHint());
    return size.boundedTo(RoomOnScreen(*this));
}

// createdSize_ only ever grows here, while the screen limit is applied to a copy, so a window
// moved to a larger screen can reach its full size again. If the created size is 860 x 541 and the
// window was dragged to 700 x 600, it becomes 860 x 600: the short side grows and the longer one
// stays. A minimised, maximised or full-screen window has its size from the window system and is
// left alone.
void ScrivletWindow::keepCreatedSize()
{
    if (isMinimized() || isMaximized() || isFullScreen())
        return;
    createdSize_ = createdSize_.expandedTo(sizeForControls());
    const QSize smallest = createdSize_.boundedTo(RoomOnScreen(*this));
    if (width() < smallest.width() || height() < smallest.height()) {
        resize(size().expandedTo(smallest));
        HoldSizeWhileAnswered(*this);
        // The scroll bars of the smaller window are asked about again for the new size.
        RemeasureScrollAreas(*this);
        // Grown past the screen's right or bottom edge, the window moves back onto it.
        if (isVisible())
            KeepOnScreen(*this);
    }
}

ScrivletWindow::~ScrivletWindow() = default;

// ---- controls ------------------------------------------------------------------------------

PictureButton* ScrivletWindow::button(const QString& name, const QString& caption,
                                      const QString& tip, std::function<void()> command)
{
    // Registers each button under its name, which is how control() and the enabling lists reach it
    // later. The window is the parent only at first: the layout that takes the button moves it to
    // its own widget.
    auto* made = new CompactButton(name, this);
    made->setText(caption);
    made->setToolTip(tip);
    // A click doesn't take the focus, so the keyboard stays in the canvas or the find box while
    // the user presses buttons. Commands that want it elsewhere call setFocus() themselves.
    made->setFocusPolicy(Qt::TabFocus);
    connect(made, &QPushButton::clicked, this, [command = std::move(command)] { command(); });
    controls_.insert(name, made);
    return made;
}

PictureButton* ScrivletWindow::button(const QString& name, const QString& caption,
                                      const QString& tip, void (ScrivletWindow::*command)())
{
    return button(name, caption, tip, [this, command] { (this->*command)(); });
}

QString ScrivletWindow::gui(const QString& english) const
{
    return services_.gui(english);
}

// Returns null for a name that was never registered. The loops over the control lists test for
// that; the calls with a fixed name use the result directly, so those names must match the ones
// given when the controls were built.
QWidget* ScrivletWindow::control(const QString& name) const
{
    return controls_.value(name);
}

void ScrivletWindow::buildControls()
{
    // The window scrolls its controls when the screen is too small for them.
    auto* content = content_ = new QWidget;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ContentScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A click on a button, which takes no focus, leaves the keyboard where it was rather than
    // giving it to the scroll area around it.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* columns = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    left->addWidget(buildTextArea(), 1);
    left->addWidget(buildFindRows());
    left->addWidget(buildBottomRow());
    columns->addLayout(left, 1);
    columns->addWidget(buildToolFrames());
    scroll->setWidget(content);
    popup_ = buildPopup();

    // The label is a child of the window and not of the text area, so it can lie across the canvas
    // and the scroll bar. Both methods that place it therefore translate their points with
    // mapTo(this, ...). Without its own filled background the text beneath would show through.
    positionLabel_ = new QLabel(this);
    positionLabel_->setObjectName(QStringLiteral("Pictlab"));
    positionLabel_->setAutoFillBackground(true);
    paintLabel(QColor(LabelYellow));
    positionLabel_->hide();
    controls_.insert(QStringLiteral("Pictlab"), positionLabel_);
    // Repeats every 25 ms while the link tables are being built, asking for the same line and
    // point again. showPointerLabel() starts it when the tables aren't ready and stops it once
    // they are, or once there is no line to label.
    linkWait_ = new QTimer(this);
    linkWait_->setInterval(25);
    connect(linkWait_, &QTimer::timeout, this, [this] {
        // A command's work may be reading the tables meanwhile: the label waits for it.
        if (!busy_ && !working_)
            showPointerLabel(hoverLine_, hoverAt_);
    });
}

QWidget* ScrivletWindow::buildTextArea()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Picture2"));
    controls_.insert(QStringLiteral("Picture2"), area);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    canvas_ = new LineCanvas(editor_, area);
    controls_.insert(QStringLiteral("Picture1"), canvas_);
    vscroll_ = new QScrollBar(Qt::Vertical, area);
    vscroll_->setObjectName(QStringLiteral("VScroll1"));
    // The values of this bar are places in the line list counted from 1, so the range starts at 1
    // even while there are no lines. syncScroll() sets the real length.
    vscroll_->setRange(1, 1);
    controls_.insert(QStringLiteral("VScroll1"), vscroll_);
    hscroll_ = new QScrollBar(Qt::Horizontal, area);
    hscroll_->setObjectName(QStringLiteral("HScroll1"));
    // The leftmost position is 1, which is why the commands that show another place set this bar
    // to 1: the start of the found line is then in view.
    hscroll_->setRange(1, 2500);
    hscroll_->setPageStep(250);
    controls_.insert(QStringLiteral("HScroll1"), hscroll_);
    // setValue() calls scrollValueChanged() before it returns, and that would show the position
    // label. The flag keeps the label hidden for just this jump; it must be cleared again straight
    // after, or later scrolling would show no position either.
    auto* top = button(QStringLiteral("TopBut"), QStringLiteral("T"), gui("Top"), [this] {
        positionLabel_->hide();
        hidePositionLabel_ = true;
        vscroll_->setValue(vscroll_->minimum());
        hidePositionLabel_ = false;
        canvas_->setFocus();
    });
    auto* bottom = button(QStringLiteral("BotBut"), QStringLiteral("B"), gui("Bottom"), [this] {
        positionLabel_->hide();
        hidePositionLabel_ = true;
        vscroll_->setValue(vscroll_->maximum());
        hidePositionLabel_ = false;
        canvas_->setFocus();
    });
    // The two buttons sit in the scroll bar's column and take its width, unless their one-letter
    // caption needs more in the current font.
    for (QPushButton* edge : {top, bottom})
        edge->setFixedWidth(qMax(vscroll_->sizeHint().width(), edge->minimumSizeHint().width()));
    grid->addWidget(canvas_, 0, 0, 3, 1);
    grid->addWidget(top, 0, 1);
    grid->addWidget(vscroll_, 1, 1, Qt::AlignHCenter);
    grid->addWidget(bottom, 2, 1);
    grid->addWidget(hscroll_, 3, 0);
    grid->setRowStretch(1, 1);

    connect(vscroll_, &QScrollBar::valueChanged, this, &ScrivletWindow::scrollValueChanged);
    connect(hscroll_, &QScrollBar::valueChanged, canvas_, &LineCanvas::setSideways);
    // Sets the kind to -1 once the user works in the canvas, so the control states no longer take
    // the selection for the result of a check. A text search leaves the -1 standing; a check, a
    // change or a newly read file replaces it.
    connect(canvas_, &LineCanvas::interacted, this, [this] { findKind_ = -1; });
    connect(canvas_, &LineCanvas::selectionChanged, this,
            [this](bool copyToFind) { redraw(copyToFind); });
    connect(canvas_, &LineCanvas::topLineMoved, this, &ScrivletWindow::syncScroll);
    connect(canvas_, &LineCanvas::scrollKey, this, &ScrivletWindow::scrollKey);
    // The wheel moves the scroll bar rather than the canvas, so the top line changes through
    // scrollValueChanged() alone. While a command is busy the turn is dropped, because the lines
    // may be changing.
    connect(canvas_, &LineCanvas::wheelRows, this, [this](int rows) {
        if (fileLoaded_ && !busy_)
            vscroll_->setValue(
                qBound(vscroll_->minimum(), vscroll_->value() + rows, vscroll_->maximum()));
    });
    connect(canvas_, &LineCanvas::editKey, this, &ScrivletWindow::editKey);
    connect(canvas_, &LineCanvas::pointerClicked, this, &ScrivletWindow::pointerClicked);
    connect(canvas_, &LineCanvas::released, this, &ScrivletWindow::canvasReleased);
    connect(canvas_, &LineCanvas::hoverPointer, this, &ScrivletWindow::showPointerLabel);
    return area;
}

QWidget* ScrivletWindow::buildFindRows()
{
    auto* rows = new QWidget(this);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    const QIcon previous = style()->standardIcon(QStyle::SP_ArrowLeft);
    const QIcon next = style()->standardIcon(QStyle::SP_ArrowRight);

    auto makeBox = [&](const char* name) {
        auto* box = new ComboBox(QString::fromLatin1(name), rows);
        box->setEditable(true);
        // The box must not add entries by itself: addToHistory() decides what enters the list and
        // keeps equal texts out of it.
        box->setInsertPolicy(QComboBox::NoInsert);
        // The history is offered in the list; a search is for the text as typed, never for an
        // entry that completes it.
        box->setCompleter(nullptr);
        box->setMinimumContentsLength(12);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The window system gives the keys to the box, which hands them to its text without
        // passing filters; a test may type into the text itself.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        controls_.insert(QString::fromLatin1(name), box);
        return box;
    };
    findBox_ = makeBox("FindText");
    newBox_ = makeBox("NewText");
    // Also runs when a command fills the find box itself. The busy_ test matters then, because
    // controlsOn() would clear busy_ and enable the buttons in the middle of that command, which
    // calls controlsOn() itself at its end.
    connect(findBox_, &QComboBox::editTextChanged, this, [this] {
        searchNotice_->clear(); // it told of a search for another text
        if (!busy_)
            controlsOn();
    });
    connect(newBox_, &QComboBox::editTextChanged, this, &ScrivletWindow::newTextChanged);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(button(
        QStringLiteral("FindCopyBut"), QStringLiteral("↓"), gui("Copy From Text Display"), [this] {
            findBox_->setFocus();
            // A SelStart of 0 means that no line is selected; the find box then only receives the
            // keyboard and keeps its text.
            if (editor_.SelStart)
                setFindText(editor_.document().constructRec(editor_.SelStart));
        }));
    PictureButton* findPrev = button(QStringLiteral("FindPrevBut"), QString(), gui("Find Previous"),
                                     [this] { find(-1); });
    findPrev->setIcon(previous);
    findRow->addWidget(findPrev);
    findRow->addWidget(
        button(QStringLiteral("FindBut"), gui("Find"), gui("Find First"), [this] { find(0); }));
    PictureButton* findNext =
        button(QStringLiteral("FindNextBut"), QString(), gui("Find Next"), [this] { find(1); });
    findNext->setIcon(next);
    findRow->addWidget(findNext);
    findRow->addWidget(findBox_, 1);
    findRow->addWidget(button(QStringLiteral("DeleteBut"), gui("Delete"), gui("Delete"),
                              &ScrivletWindow::deleteLines));
    findRow->addWidget(button(QStringLiteral("DeleteAllBut"), gui("Delete All"), gui("Delete All"),
                              &ScrivletWindow::deleteAllMatching));

    auto* replaceRow = new QHBoxLayout;
    replaceRow->addWidget(
        button(QStringLiteral("RepCopyBut"), QStringLiteral("↓"), gui("Copy From Above"), [this] {
            newBox_->setFocus();
            setNewText(findText());
        }));
    replaceRow->addWidget(button(QStringLiteral("InsertBut"), gui("Insert"), gui("Insert"),
                                 &ScrivletWindow::insertLine));
    replaceRow->addWidget(newBox_, 1);
    replaceRow->addWidget(button(QStringLiteral("ReplaceBut"), gui("Change"), gui("Change"),
                                 &ScrivletWindow::change));
    replaceRow->addWidget(button(QStringLiteral("ReplaceAllBut"), gui("Change All"),
                                 gui("Change All"), &ScrivletWindow::changeAll));

    auto* optionRow = new QHBoxLayout;
    caseBox_ = new QCheckBox(gui("Case Sensitive"), rows);
    caseBox_->setObjectName(QStringLiteral("ChkCaseSens"));
    controls_.insert(QStringLiteral("ChkCaseSens"), caseBox_);
    // readSettings() sets this box too. Saving at that moment would put the window's present place
    // into settings_ before the stored place had been applied, and write that to the file.
    connect(caseBox_, &QCheckBox::toggled, this, [this] {
        if (!readingSettings_)
            saveSettings();
    });
    optionRow->addWidget(caseBox_);
    // What the last search found nothing of, in words: the beep alone is often not heard.
    searchNotice_ = new QLabel(rows);
    searchNotice_->setObjectName(QStringLiteral("SearchNotice"));
    optionRow->addWidget(searchNotice_, 1);
    optionRow->addWidget(
        button(QStringLiteral("UndoBut"), gui("Undo"), gui("Undo"), &ScrivletWindow::undo));
    optionRow->addWidget(
        button(QStringLiteral("RedoBut"), gui("Redo"), gui("Redo"), &ScrivletWindow::redo));
    optionRow->addStretch(1);
    auto* encodingLabel = new QLabel(gui("Encoding:"), rows);
    encodingLabel->setObjectName(QStringLiteral("enclab"));
    optionRow->addWidget(encodingLabel);
    encodingBox_ = new ComboBox(QStringLiteral("Combo1"), rows);
    for (const EncodingEntry& entry : EncodingEntries)
        encodingBox_->addItem(gui(QString::fromLatin1(entry.text)));
    controls_.insert(QStringLiteral("Combo1"), encodingBox_);
    // activated is sent for a choice made by the user and not for setCurrentIndex(), so
    // resetView() can show a new file's encoding without this being taken as a wish to change it.
    connect(encodingBox_, &QComboBox::activated, this, &ScrivletWindow::setEncodingEntry);
    optionRow->addWidget(encodingBox_);

    grid->addLayout(findRow, 0, 0);
    grid->addLayout(replaceRow, 1, 0);
    grid->addLayout(optionRow, 2, 0);
    return rows;
}

QWidget* ScrivletWindow::buildBottomRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        button(QStringLiteral("HelpBut"), gui("Help"), gui("Help"), &ScrivletWindow::showHelp));
    layout->addWidget(
        button(QStringLiteral("AboutBut"), gui("About"), gui("About"), &ScrivletWindow::showAbout));
    layout->addWidget(button(QStringLiteral("OpenBut"), gui("Open..."), gui("Load GEDCOM File"),
                             &ScrivletWindow::openCommand));
    // Stop and Open take turns in the row: a read or a stoppable job hides Open and shows Stop,
    // and its end swaps them back. closeEvent() also reads the visible Stop button as a sign that
    // something is running.
    PictureButton* stop =
        button(QStringLiteral("cancelbut"), gui("Stop"), gui("Stop"), [this] { jobs_->stop(); });
    stop->hide();
    layout->addWidget(stop);
    loadProgress_ = new QProgressBar(row);
    loadProgress_->setObjectName(QStringLiteral("LoadProgress"));
    loadProgress_->setRange(0, 100);
    loadProgress_->hide();
    layout->addWidget(loadProgress_);
    layout->addWidget(button(QStringLiteral("OptionsBut"), gui("Options"), gui("Preferences"),
                             &ScrivletWindow::showOptions));
    layout->addStretch(1);
    PictureButton* backButton =
        button(QStringLiteral("BackBut"), QString(), gui("Back"), &ScrivletWindow::back);
    backButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    layout->addWidget(backButton);
    PictureButton* forwardButton =
        button(QStringLiteral("ForwardBut"), QString(), gui("Forward"), &ScrivletWindow::forward);
    forwardButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    layout->addWidget(forwardButton);
    layout->addStretch(1);
    layout->addWidget(
        button(QStringLiteral("ApplyBut"), gui("Apply"), gui("Apply"), &ScrivletWindow::apply));
    layout->addWidget(button(QStringLiteral("SaveBut"), gui("Save..."), gui("Save"),
                             &ScrivletWindow::saveCommand));
    layout->addWidget(
        button(QStringLiteral("ExitBut"), gui("Exit"), gui("Exit"), &ScrivletWindow::exitCommand));
    return row;
}

QWidget* ScrivletWindow::buildToolFrames()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const QIcon previous = style()->standardIcon(QStyle::SP_ArrowLeft);
    const QIcon next = style()->standardIcon(QStyle::SP_ArrowRight);
    // Makes one titled frame, registers it and returns the row its buttons go into. The frames
    // stack in the order of the calls. The event filter lets the window notice the pointer
    // entering a frame.
    auto frame = [&](const char* name, const char* caption) {
        auto* box = new QGroupBox(gui(QString::fromLatin1(caption)), column);
        box->setObjectName(QString::fromLatin1(name));
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        box->installEventFilter(this);
        controls_.insert(box->objectName(), box);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 4);
        layout->addWidget(box);
        return row;
    };
    auto add = [&](QHBoxLayout* row, PictureButton* made) {
        // Child widgets inherit the bold font set on the frame for its title. Giving each button
        // the window's own font keeps its caption in normal weight, and narrow.
        made->setFont(font());
        row->addWidget(made);
        return made;
    };
    for (const CheckFrame& check : CheckFrames) {
        QHBoxLayout* row = frame(check.frame, check.caption);
        const CheckKind kind = check.kind;
        add(row, button(QString::fromLatin1(check.previous), QString(), gui("Find Previous"),
                        [this, kind] { checkSearch(kind, -1); }))
            ->setIcon(previous);
        add(row, button(QString::fromLatin1(check.first), gui("First"), gui("Find First"),
                        [this, kind] { checkSearch(kind, 0); }));
        add(row, button(QString::fromLatin1(check.next), QString(), gui("Find Next"),
                        [this, kind] { checkSearch(kind, 1); }))
            ->setIcon(next);
        // The first three buttons are the same for every kind; what follows depends on whether
        // findings can be corrected, changed or deleted in one go. Kinds without such a command
        // get an empty stretch, so their three buttons keep to the left.
        switch (kind) {
        case CheckKind::BadDate:
            // Dates and names share fixFinding(), because for both the search has already put the
            // faulty text into the find box and the proposal into the replace box.
            add(row, button(QStringLiteral("FixBut"), gui("Fix"), gui("Fix"),
                            &ScrivletWindow::fixFinding));
            add(row, button(QStringLiteral("AutoDateBut"), gui("Fix All"), gui("Fix All"),
                            &ScrivletWindow::fixAllDates));
            break;
        case CheckKind::BadName:
            add(row, button(QStringLiteral("BadNameFixBut"), gui("Fix"), gui("Fix"),
                            &ScrivletWindow::fixFinding));
            add(row, button(QStringLiteral("BadNameAutoFixBut"), gui("Fix All"), gui("Fix All"),
                            &ScrivletWindow::fixAllNames));
            break;
        case CheckKind::MissingFile:
            add(row, button(QStringLiteral("MissFileChangeAllBut"), gui("Change All"),
                            gui("Change All"), &ScrivletWindow::changeAllMissingFiles));
            break;
        case CheckKind::DeadLink:
            add(row, button(QStringLiteral("AutoMissBut"), gui("Delete All"), gui("Delete All"),
                            [this] { deleteAllFindings(CheckKind::DeadLink); }));
            break;
        case CheckKind::UnlinkedRecord:
            add(row, button(QStringLiteral("AutoUnlinkBut"), gui("Delete All"), gui("Delete All"),
                            [this] { deleteAllFindings(CheckKind::UnlinkedRecord); }));
            break;
        default:
            row->addStretch(1);
        }
    }
    QHBoxLayout* marks = frame("Frame8", "Bookmarks");
    add(marks, button(QStringLiteral("BookBackBut"), QString(), gui("Previous BookMark"),
                      &ScrivletWindow::previousBookmark))
        ->setIcon(previous);
    add(marks, button(QStringLiteral("BookAddBut"), gui("Add"), gui("Add Bookmark"),
                      &ScrivletWindow::addBookmark));
    add(marks, button(QStringLiteral("BookForwardBut"), QString(), gui("Next Bookmark"),
                      &ScrivletWindow::nextBookmark))
        ->setIcon(next);
    QHBoxLayout* buffer = frame("Frame6", "Copy Buffer");
    add(buffer,
        button(QStringLiteral("CopyBut"), gui("Copy"), gui("Copy"), &ScrivletWindow::copyLines));
    add(buffer,
        button(QStringLiteral("CutBut"), gui("Cut"), gui("Cut"), &ScrivletWindow::cutLines));
    add(buffer, button(QStringLiteral("PasteBut"), gui("Paste"), gui("Paste"),
                       &ScrivletWindow::pasteLines));
    add(buffer, button(QStringLiteral("CopyViewBut"), gui("View"), gui("View the copy buffer"),
                       &ScrivletWindow::showCopyBuffer));
    layout->addStretch(1);
    return column;
}

QMenu* ScrivletWindow::buildPopup()
{
    // The menu entries call the same commands as the buttons and have no enabling rules of their
    // own: preparePopup() copies the buttons' states just before the menu opens.
    auto* menu = new QMenu(QStringLiteral("Popup"), this);
    menu->setObjectName(QStringLiteral("menupopup"));
    auto item = [&](const char* name, const char* text, std::function<void()> command) {
        QAction* action = menu->addAction(gui(QString::fromLatin1(text)));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    };
    item("menucut", "Cut", [this] { cutLines(); });
    item("menucopy", "Copy", [this] { copyLines(); });
    item("menudelete", "Delete", [this] { deleteLines(); });
    menu->addSeparator();
    item("menupaste", "Paste", [this] { pasteLines(); });
    menu->addSeparator();
    item("menuinsert", "Insert", [this] { insertLine(); });
    return menu;
}

bool ScrivletWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Finds which of the two boxes the event belongs to, whether it reached the box or the line
    // edit inside it. The null test is needed because the filter is installed while the first box
    // is still being made, before findBox_ and newBox_ are set.
    QComboBox* box = nullptr;
    for (QComboBox* edited : {findBox_, newBox_})
        if (edited && (watched == edited || watched == edited->lineEdit()))
            box = edited;
    if (box && event->type() == QEvent::KeyPress) {
        // A key taken here is accepted: one left ignored goes on to the box's parents, which
        // move the focus on Tab.
        auto* key = static_cast<QKeyEvent*>(event);
        // A plain Tab puts a tab character into the text instead of moving to the next control, so
        // lines containing tabs can be searched for and typed.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            box->lineEdit()->insert(QStringLiteral("\t"));
            key->accept();
            return true;
        }
        // Enter stands for Find in the find box and for Change in the replace box. It obeys the
        // button: while that is disabled nothing runs, yet the key is still consumed and doesn't
        // travel on to the parents.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (box == findBox_) {
                if (control(QStringLiteral("FindBut"))->isEnabled())
                    find(0);
            } else if (control(QStringLiteral("ReplaceBut"))->isEnabled()) {
                change();
            }
            key->accept();
            return true;
        }
    }
    if (event->type() == QEvent::Enter && qobject_cast<QGroupBox*>(watched))
        RestorePictureButtonColours(this);
    // Controls that grew (another language's captions) widen the window at once, before they
    // are shown cut; a window dragged smaller grows back a moment later.
    if (watched == content_ && event->type() == QEvent::LayoutRequest && sizeTimer_) {
        // The comparison is true as soon as one direction is too large for the window. A wish of
        // 860 x 541 in a window of 790 x 600 is cut to 790 x 541, which differs from the wish, so
        // the window grows. Where the wish fits, only the timer is started.
        const QSize wanted = sizeForControls();
        if (isVisible() && wanted != wanted.boundedTo(size()))
            keepCreatedSize();
        sizeTimer_->start();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- control states --------------------------------------------------------------------------

void ScrivletWindow::controlsOff()
{
    // busy_ is set before anything is disabled, so that handlers set off by the disabling already
    // see a command running.
    busy_ = true;
    // Has to be taken before the loop below, because disabling a focused widget moves the focus
    // away from it. A second controlsOff() before the matching controlsOn() keeps the first
    // widget, the one the user was really in.
    if (!focusBeforeOff_)
        focusBeforeOff_ = focusWidget();
    searchNotice_->clear();
    for (const ControlSetting& setting : ControlsOff())
        if (QWidget* widget = control(QString::fromLatin1(setting.name)))
            widget->setEnabled(false);
    for (QAction* action : popup_->actions())
        action->setEnabled(false);
}

bool ScrivletWindow::stopRequested() const
{
    return jobs_->stopRequested();
}

// Wraps a step that belongs on the window's thread so that work on another thread can ask for it.
// An empty step gives an empty function, which the callers test before they call it.
std::function<void()> ScrivletWindow::stepFromWork(const std::function<void()>& step)
{
    if (!step)
        return {};
    // Progress is reported many times in one job, but the step is to run once. The flag is held by
    // a shared pointer because a once_flag can't be copied while the returned function can; every
    // copy then shares the same flag.
    auto once = std::make_shared<std::once_flag>();
    return [this, step, once] { std::call_once(*once, [&] { jobs_->onWindow(step); }); };
}

// Returns only when the work has ended. That is why callers may let the work write into their
// local variables by reference and read the results on the next line.
void ScrivletWindow::runOffWindow(const std::function<void()>& work, bool stoppable)
{
    const std::function<void()> step = stepFromWork(whileWorking);
    runJob({[&] {
               if (step)
                   step();
               work();
           }},
           stoppable);
}

void ScrivletWindow::runBatch(const std::function<void(const BatchControl&)>& work)
{
    // Written by the work and read by the window while it refreshes the bar, hence atomic. It and
    // the step are captured by reference, which holds because runJob() doesn't return before the
    // job is over.
    std::atomic<int> percent{0};
    const std::function<void()> step = stepFromWork(whileWorking);
    const BatchControl control{[this] { return stopRequested(); },
                               [&percent, &step](int p) {
                                   percent = p;
                                   if (step)
                                       step();
                               }};
    JobViewCalls progress;
    progress.show = [this] {
        loadProgress_->setValue(0);
        loadProgress_->show();
    };
    progress.pull = [this, &percent] { loadProgress_->setValue(percent.load()); };
    progress.hide = [this] { loadProgress_->hide(); };
    // A batch can always be stopped. The work has to look at the control's stop call itself; the
    // Stop button merely raises the request.
    runJob({[&] { work(control); }, &progress}, true);
}

void ScrivletWindow::runJob(JobRunner::Job job, bool stoppable)
{
    // The canvas draws from the same editor the work may be changing on another thread, so
    // painting and input are both switched off first. The window goes on handling events during
    // the job, which is what lets Stop and a wish to close get through, and is also why the scroll
    // bars are locked.
    canvas_->setUpdatesEnabled(false);
    canvas_->setEnabled(false);
    vscroll_->setEnabled(false);
    hscroll_->setEnabled(false);
    QWidget* stop = control(QStringLiteral("cancelbut"));
    QWidget* open = control(QStringLiteral("OpenBut"));
    if (stoppable) {
        open->hide();
        stop->show();
        // controlsOff() has usually run before, so the Stop button is enabled expressly here.
        stop->setEnabled(true);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Marks exactly the time the job runs. closeEvent() then puts off closing, and the timer
    // behind the pointer label leaves the link tables alone.
    working_ = true;
    const JobEnd end = jobs_->run(std::move(job));
    working_ = false;
    QApplication::restoreOverrideCursor();
    if (stoppable) {
        stop->hide();
        open->show();
    }
    vscroll_->setEnabled(true);
    hscroll_->setEnabled(true);
    canvas_->setEnabled(true);
    canvas_->setUpdatesEnabled(true);
    if (closeRequested_) {
        // The window was asked to close meanwhile: it asks as it always does once the command
        // has shown its end.
        closeRequested_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
    // An exception from the work is passed on last, after the cursor, the buttons and the canvas
    // have been put back, so that whoever handles it finds the window restored.
    if (end == JobEnd::Failed)
        std::rethrow_exception(jobs_->failure());
}

void ScrivletWindow::controlsOn()
{
    // Inside a batch the commands must stay off, so this returns early and leaves busy_ set. A
    // batch clears batch_ before its own last call.
    if (batch_)
        return;
    busy_ = false;
    if (!fileLoaded_) {
        // Without a file the list of controlsOff() is used once more, and then Open alone is
        // enabled out of it. The text area is switched off as a whole, which takes the canvas and
        // both scroll bars with it.
        for (const ControlSetting& setting : ControlsOff())
            if (QWidget* widget = control(QString::fromLatin1(setting.name)))
                widget->setEnabled(false);
        control(QStringLiteral("OpenBut"))->setEnabled(true);
        control(QStringLiteral("Picture2"))->setEnabled(false);
        giveKeyboardBack();
        return;
    }
    control(QStringLiteral("Picture2"))->setEnabled(true);
    // The states are worked out from a snapshot of the editor, the boxes and the histories rather
    // than adjusted step by step. A command therefore needs no knowledge of which buttons it
    // affects; it only has to finish its changes before calling controlsOn().
    ControlInputs in;
    in.selStart = editor_.SelStart;
    in.selEnd = editor_.SelEnd;
    in.findText = !findText().isEmpty();
    in.newText = !newText().isEmpty();
    in.findKind = findKind_;
    in.copyCount = int(editor_.copyBuffer().size());
    in.historyPos = history_.position();
    in.historyCount = history_.count();
    in.editSeq = editor_.EditSeq;
    in.editSeqLimit = editor_.EditSeqLimit;
    in.bookmarkPos = bookmarks_.position();
    in.bookmarkCount = bookmarks_.count();
    for (const ControlSetting& setting : ControlsOn(in)) {
        QWidget* widget = control(QString::fromLatin1(setting.name));
        // A state of Unchanged means that the rules have no opinion on that control, so it keeps
        // what it has.
        if (widget && setting.state != ControlState::Unchanged)
            widget->setEnabled(setting.state == ControlState::Enabled);
    }
    // Comes after the enabling, because the focus is only given to a widget that is enabled by
    // then.
    giveKeyboardBack();
}

// A control disabled while a command ran lost the keyboard to the next one: it has it again
// once it is on, so that Enter in the find box can be pressed again.
void ScrivletWindow::giveKeyboardBack()
{
    // The remembered widget is forgotten even when it can't take the focus, so that the next
    // controlsOff() notes the focus afresh.
    QWidget* const had = focusBeforeOff_;
    focusBeforeOff_ = nullptr;
    if (had && had != focusWidget() && had->isEnabled() && had->isVisibleTo(this))
        had->setFocus();
}

void ScrivletWindow::newTextChanged()
{
    // While a command is busy its closing controlsOn() sets these buttons, so typing and filling
    // the box change nothing here.
    if (busy_ || !fileLoaded_)
        return;
    bool on = false;
    // With text in both boxes there is something to replace. With an empty find box the change is
    // offered only when exactly one line is selected and that line is blank: typing "1 SEX M" then
    // turns Change on for the empty line, but not for a line with text. An empty replace box turns
    // both buttons off.
    if (!newText().isEmpty()) {
        if (!findText().isEmpty())
            on = true;
        else
            on = editor_.SelStart > 0 && !editor_.GroupSelect() &&
                 editor_.document().constructRec(editor_.SelStart).isEmpty();
    }
    control(QStringLiteral("ReplaceBut"))->setEnabled(on);
    control(QStringLiteral("ReplaceAllBut"))->setEnabled(on);
}

// ---- texts -----------------------------------------------------------------------------------

QString ScrivletWindow::findText() const
{
    return findBox_->currentText();
}

QString ScrivletWindow::newText() const
{
    return newBox_->currentText();
}

void ScrivletWindow::setFindText(const QString& text)
{
    findBox_->setEditText(text);
}

void ScrivletWindow::setNewText(const QString& text)
{
    newBox_->setEditText(text);
}

// Newest first, no two alike; a text already in the list stays where it is.
void ScrivletWindow::addToHistory(QComboBox* box, QString& last)
{
    // last belongs to the box passed in and saves searching the list when the same command is
    // repeated with the same text. It is updated even if the text turns out to be in the list
    // already.
    const QString text = box->currentText();
    if (text == last)
        return;
    last = text;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text)
            return;
    box->insertItem(0, text);
    // Inserting an entry can change the box's current entry and with it the visible text, so the
    // text is put back.
    box->setEditText(text);
}

int ScrivletWindow::message(const QString& text, int buttons, int icon, const QString& title)
{
    return services_.desktop->message(
        this, text, title.isEmpty() ? QStringLiteral("Scrivlet") : title, buttons, icon);
}

void ScrivletWindow::showRefusal()
{
    // Says nothing when the editor left no reason. The text is cleared once shown, so that a later
    // failure without a reason of its own can't bring up this one again.
    if (editor_.EditMessage.isEmpty())
        return;
    message(editor_.EditMessage, 0, editor_.firstLineRefused() ? IconExclamation : IconCritical);
    editor_.EditMessage.clear();
}

bool ScrivletWindow::confirmDiscard(const QString& question)
{
    // Nothing is asked when there is nothing to lose. Any answer but Yes counts as a refusal,
    // which includes the No that Enter gives.
    if (!editor_.isModified())
        return true;
    return message(question, ButtonsYesNo, IconQuestion, gui("Unsaved Changes")) ==
           MessageBoxAnswer::Yes;
}

// ---- drawing and scrolling -------------------------------------------------------------------

void ScrivletWindow::redraw(bool copyToFind)
{
    // Repaints the canvas and, when asked, lets the find box follow the selection: the text of a
    // single line goes into it, while a group or a line marked as deleted empties it. With no line
    // selected the box keeps its text.
    canvas_->update();
    const LineNo line = editor_.SelStart;
    if (!copyToFind || line == 0)
        return;
    if (editor_.GroupSelect() || editor_.document().line(line).Deleted)
        setFindText(QString());
    else
        setFindText(editor_.document().constructRec(line));
}

void ScrivletWindow::syncScroll()
{
    // Setting the range and the value sends valueChanged. The flag makes scrollValueChanged() only
    // note the number then, since CurrentLine is already right and must not be moved a second
    // time.
    scrollSync_ = true;
    // With 1000 lines and the top line at place 40 the bar runs from 1 to 1000 and stands at 40.
    // An empty list still gives 1 to 1. This has to be called after anything that adds lines or
    // sets CurrentLine from outside the bar, or the next scroll starts from an outdated place.
    const int length = int(qMax<qint64>(1, editor_.listLength()));
    vscroll_->setRange(1, length);
    vscroll_->setPageStep(canvas_->visibleRows());
    vscroll_->setValue(int(qMax<qint64>(1, editor_.listPosition(editor_.CurrentLine))));
    lastScrollValue_ = vscroll_->value();
    scrollSync_ = false;
}

void ScrivletWindow::scrollValueChanged(int value)
{
    if (scrollSync_) {
        lastScrollValue_ = value;
        return;
    }
    // Only the distance from the last value counts: from 40 to 43 the top line goes three lines
    // on. lastScrollValue_ must therefore be kept up to date on every way through this method.
    const int distance = value - lastScrollValue_;
    if (distance == 0)
        return;
    // The top line walks by the distance, stopping at the ends of the list; far moves take
    // the index instead of the walk.
    const GedDocument& doc = editor_.document();
    LineNo line = editor_.CurrentLine;
    // With 30 rows in view, a move of up to 60 lines is walked from neighbour to neighbour, and a
    // longer one, such as dragging the bar, is looked up by place. The place is held within the
    // list, so a drag past the end stops at the last line.
    if (qAbs(distance) > 2 * canvas_->visibleRows()) {
        const qint64 place = editor_.listPosition(line) + distance;
        line = editor_.lineAt(qBound<qint64>(1, place, editor_.listLength()));
    } else {
        for (int step = 0; step < qAbs(distance); ++step) {
            const LineNo to = distance < 0 ? doc.prev(line) : doc.next(line);
            if (to == 0)
                break;
            line = to;
        }
    }
    // A line number of 0 means no line; the old top line stays then, instead of leaving the view
    // without one.
    if (line)
        editor_.CurrentLine = line;
    lastScrollValue_ = value;
    redraw();
    showPositionLabel();
}

// The floating label (the scroll position or a pointer's record) on its background.
void ScrivletWindow::paintLabel(const QColor& background)
{
    QPalette colours = positionLabel_->palette();
    colours.setColor(QPalette::Window, background);
    // The text is black whatever the desktop's colours are, because all the label's backgrounds
    // are light and the light text of a dark theme would be hard to read on them.
    colours.setColor(QPalette::WindowText, QColor(0, 0, 0));
    positionLabel_->setPalette(colours);
}

void ScrivletWindow::showPositionLabel()
{
    if (hidePositionLabel_)
        return;
    const QString text = QStringLiteral(" %1 ").arg(lastScrollValue_);
    paintLabel(QColor(LabelYellow));
    positionLabel_->setText(text);
    positionLabel_->adjustSize();
    const QRect bar(vscroll_->mapTo(this, QPoint(0, 0)), vscroll_->size());
    const int span = qMax(1, vscroll_->maximum());
    const int top =
        bar.top() + bar.width() + int((bar.height() - 2.3 * bar.width()) * lastScrollValue_ / span);
    positionLabel_->move(bar.left() - positionLabel_->width() + bar.width() / 2, top);
    positionLabel_->raise();
    positionLabel_->show();
}

void ScrivletWindow::showPointerLabel(LineNo line, QPoint at)
{
    // Kept for the waiting timer, which calls this method again with the same line and point when
    // the tables weren't ready.
    hoverLine_ = line;
    hoverAt_ = at;
    if (line == 0 || busy_) {
        linkWait_->stop();
        positionLabel_->hide();
        return;
    }
    // After an edit the tables are built afresh off the window's thread (a second on a file of
    // a million people); the label follows when they are ready.
    const LinkTables* links = editor_.linksIfBuilt();
    if (!links) {
        positionLabel_->hide();
        linkWait_->start();
        return;
    }
    linkWait_->stop();
    // Reached only with finished tables. The label is built on the window's thread from the
    // document and those tables, which is why it isn't shown while a command is busy.
    const PointerLabel label = LabelFor(editor_.document(), *links, line);
    positionLabel_->setText(u' ' + label.text + u' ');
    // Light red when the record has no name, red for a dead link.
    paintLabel(label.colour == LabelColour::DeadLink ? QColor(255, 128, 128)
               : label.colour == LabelColour::NoName ? QColor(255, 192, 192)
                                                     : QColor(LabelYellow));
    positionLabel_->adjustSize();
    positionLabel_->move(canvas_->mapTo(this, at) + QPoint(12, 12));
    positionLabel_->raise();
    positionLabel_->show();
}

void ScrivletWindow::scrollKey(int key)
{
    // Keys only work out a new bar value; moving the top line and repainting follow from the bar's
    // signal. Page Up at value 5 with 30 rows gives -25, which is raised to 1 at the end. At
    // either end the value doesn't change, so no signal is sent and nothing is redrawn.
    const int value = vscroll_->value();
    const int rows = canvas_->visibleRows();
    int to = value;
    switch (key) {
    case Qt::Key_Down:
        to = value + 1;
        break;
    case Qt::Key_Up:
        to = value - 1;
        break;
    case Qt::Key_PageDown:
        to = value + rows;
        break;
    case Qt::Key_PageUp:
        to = value - rows;
        break;
    case Qt::Key_Home:
        to = vscroll_->minimum();
        break;
    case Qt::Key_End:
        to = vscroll_->maximum();
        break;
    default:
        return;
    }
    vscroll_->setValue(qBound(vscroll_->minimum(), to, vscroll_->maximum()));
}

void ScrivletWindow::editKey(int key)
{
    if (busy_)
        return;
    // Delete works on a single line or a group, Insert only with exactly one line selected, since
    // the new line needs one place to go. Escape undoes, and reads the Undo button's state so that
    // the rule for it stays in one place.
    if (key == Qt::Key_Delete && editor_.SelStart > 0)
        deleteLines();
    else if (key == Qt::Key_Insert && editor_.SelStart > 0 && !editor_.GroupSelect())
        insertLine();
    else if (key == Qt::Key_Escape && control(QStringLiteral("UndoBut"))->isEnabled())
        undo();
}

void ScrivletWindow::canvasReleased(bool popup, QPoint globalPos)
{
    // The states must be brought up to date first, because the menu copies them from the buttons
    // in preparePopup().
    controlsOn();
    if (!popup)
        return;
    preparePopup();
    popup_->popup(globalPos);
}

void ScrivletWindow::preparePopup()
{
    // Each pair names a menu entry and the button whose state it takes over. A new entry in
    // buildPopup() needs a pair here, or it keeps whatever state controlsOff() last gave it.
    const std::pair<const char*, const char*> items[] = {{"menucut", "CutBut"},
                                                         {"menucopy", "CopyBut"},
                                                         {"menudelete", "DeleteBut"},
                                                         {"menupaste", "PasteBut"},
                                                         {"menuinsert", "InsertBut"}};
    for (const auto& [item, buttonName] : items)
        if (auto* action = popup_->findChild<QAction*>(QString::fromLatin1(item)))
            action->setEnabled(control(QString::fromLatin1(buttonName))->isEnabled());
}

void ScrivletWindow::pointerClicked(LineNo line)
{
    // The scroll bar and the canvas are brought in line only when the jump took place; the buttons
    // are refreshed either way, since the click itself may have changed what is selected.
    if (LineJump(editor_, line, history_)) {
        syncScroll();
        redraw();
    }
    controlsOn();
}

void ScrivletWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (sizeTimer_)
        sizeTimer_->start();
    // The page step is the number of rows in view, which changes with the height. The range and
    // the top line stay the same.
    if (fileLoaded_)
        vscroll_->setPageStep(canvas_->visibleRows());
}

// ---- files -----------------------------------------------------------------------------------

void ScrivletWindow::readSettings()
{
    settingsRead_ = true;
    // Keeps the case box's signal from saving while its value is being put in; see the test where
    // that signal is connected.
    readingSettings_ = true;
    SettingsFault fault;
    settings_ = ReadScrivletSettings(services_.settingsPath, &fault);
    // A fault is reported, but the start goes on with whatever settings the read returned.
    if (fault)
        reportSettingsFault(fault, QStringLiteral("Scrvini:ReadINI"));
    caseBox_->setChecked(settings_.caseSensitive != 0);
    editor_.NameFixMode = settings_.nameFixMode;
    if (settings_.placementRead) {
        // A window saved minimised comes back normal, at its last normal place.
        const WindowPlacement& place = settings_.placement;
        // The normal place is set before the window is maximised, so that it has this place to
        // return to when the user restores it. A width or height of 0 or less is passed over and
        // the created size stays.
        if (place.width > 0 && place.height > 0)
            setGeometry(place.left, place.top, place.width, place.height);
        setWindowState(place.state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    }
    readingSettings_ = false;
    applyDisplayFont();
}

void ScrivletWindow::start(const QString& commandLineFile)
{
    if (!settingsRead_)
        readSettings();
    QString file = commandLineFile;
    // A file named on the command line that doesn't exist isn't opened, but its name is offered in
    // the dialog. Without any name the last file of the settings is offered. If the dialog gives
    // no existing file, the stored name becomes empty and the window starts without a file.
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        FileDialogRequest request;
        request.title = gui("Open GEDCOM File");
        request.filter = gui("GEDCOM Files (*.ged)|*.ged");
        request.defaultFile = file.isEmpty() ? settings_.fileName : file;
        file = services_.desktop->fileDialog(this, request);
        settings_.fileName = QFileInfo(file).isFile() ? file : QString();
        saveSettings();
    } else {
        // The file of the command line is the last file from now on: the next start offers it.
        settings_.fileName = QFileInfo(file).absoluteFilePath();
    }
    if (QFileInfo(file).isFile())
        openFile(file);
}

void ScrivletWindow::openCommand()
{
    // Yes only ends the command: nothing is saved here, and the user saves and then opens again.
    // No goes on, and the changes are dropped once the new file has been read.
    if (editor_.isModified() &&
        message(gui("Do you want to save changes first?"), ButtonsYesNo, IconQuestion,
                gui("Unsaved Changes")) == MessageBoxAnswer::Yes)
        return;
    FileDialogRequest request;
    request.title = gui("Open GEDCOM File");
    request.filter = gui("GEDCOM Files (*.ged)|*.ged");
    request.defaultFile = editor_.document().fileName();
    const QString file = services_.desktop->fileDialog(this, request);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    settings_.fileName = file;
    saveSettings();
    openFile(file);
}

bool ScrivletWindow::openFile(const QString& path)
{
    if (busy_ && fileLoaded_)
        return false;
    controlsOff();
    control(QStringLiteral("OpenBut"))->hide();
    control(QStringLiteral("cancelbut"))->show();
    control(QStringLiteral("cancelbut"))->setEnabled(true);
    loadProgress_->setValue(0);
    loadProgress_->show();
    canvas_->setMessage({});
    setWindowTitle(QString::fromLatin1(ProgramTitle) + QStringLiteral(" - ") +
                   QFileInfo(path).fileName());
    QApplication::setOverrideCursor(Qt::BusyCursor);

    // The file is read into a document of its own. When the read fails or is stopped, the file now
    // open, its changes and its undo steps are untouched.
    auto read = std::make_unique<GedDocument>();
    GedReadResult result;
    std::atomic<int> percent{0};
    const std::function<void()> step = stepFromWork(whileReading);
    // The reader watches the job runner's own stop flag, so the Stop button and a wish to close
    // reach it by the same way. The percentage is only stored here; the window fetches it when it
    // refreshes the bar.
    GedReadControl readControl{&jobs_->stopFlag(), [&percent, &step](int p) {
                                   percent = p;
                                   if (step)
                                       step();
                               }};
    readControl.text = services_.text;
    // The read's progress is the window's own bar, up with its Stop button from the start.
    JobViewCalls progress;
    progress.pull = [this, &percent] { loadProgress_->setValue(percent.load()); };
    const JobEnd end =
        jobs_->run({[&] { result = GedFileReader::Read(path, *read, readControl); }, &progress, 0});
    // Unlike runJob(), which throws a failure on to its caller, a failed read is turned into an
    // ordinary result, so the code below shows it as a file that can't be opened.
    if (end == JobEnd::Failed) {
        result.status = GedReadResult::CannotOpen;
        result.message = QStringList{JobRunner::FailureText(jobs_->failure())};
    }
    QApplication::restoreOverrideCursor();
    control(QStringLiteral("cancelbut"))->hide();
    control(QStringLiteral("OpenBut"))->show();
    loadProgress_->hide();

    // A read that ends in any status other than success, Refused or CannotOpen gives no message:
    // the earlier file, if there was one, simply stays.
    if (result) {
        editor_.adopt(std::move(*read));
        editor_.NameFixMode = settings_.nameFixMode;
        fileLoaded_ = true;
        resetView();
    } else if (result.status == GedReadResult::Refused ||
               result.status == GedReadResult::CannotOpen) {
        message(result.message.join(QStringLiteral("\r\n")), 0, IconCritical);
        // Without a file kept open, the reason stays on the canvas until the next file is read.
        if (result.status == GedReadResult::Refused && !fileLoaded_)
            canvas_->setMessage(result.message);
    }
    // The caption already named the new file while it was being read. This names the file actually
    // held, which after a failed read is the earlier one or none.
    updateCaption();
    busy_ = false;
    controlsOn();
    if (closeRequested_) {
        closeRequested_ = false;
        QTimer::singleShot(0, this, &QWidget::close);
    }
    return bool(result);
}

void ScrivletWindow::resetView()
{
    // The stored views, the bookmarks and the check's position refer to lines of the document just
    // replaced, so none of them may survive into the new one.
    history_.clear();
    bookmarks_.clear();
    checkCursor_ = {};
    findKind_ = 0;
    editor_.CurrentLine = editor_.document().first();
    encodingBox_->setCurrentIndex(EntryOfEncoding(editor_.document().encoding()));
    hscroll_->setValue(1);
    applyDisplayFont();
    syncScroll();
    // Added after the top line is set and the scroll bar follows it, so the first view to go back
    // to is the start of the file.
    history_.add(editor_);
    redraw();
}

void ScrivletWindow::updateCaption()
{
    const QString file = editor_.document().fileName();
    setWindowTitle(fileLoaded_ ? QString::fromLatin1(ProgramTitle) + QStringLiteral(" - ") +
                                     QFileInfo(file).fileName()
                               : QString::fromLatin1(ProgramTitle));
}

void ScrivletWindow::applyDisplayFont()
{
    // The settings keep one font for ANSI files and one for the rest, so this has to run after a
    // file is read, after the encoding crosses between the two, and after the options change. Only
    // the font's name comes from the settings; the size follows the application's font.
    const bool ansi = editor_.document().encoding() == EncodingAnsiCrLf;
    QFont font(ansi ? settings_.ansiFont : settings_.unicodeFont);
    font.setPointSizeF(QApplication::font().pointSizeF());
    canvas_->setFont(font);
    canvas_->update();
}

void ScrivletWindow::saveSettings()
{
    settings_.caseSensitive = caseBox_->isChecked() ? 1 : 0;
    if (!fileLoaded_ && settings_.fileName.isEmpty())
        settings_.fileName.clear();
    WindowPlacement& place = settings_.placement;
    // The codes are 0 for normal, 1 for minimised and 2 for maximised. readSettings() acts on 2
    // alone, so a window closed while minimised opens as a normal one.
    place.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    // A minimised or maximised window keeps the normal place it comes back to.
    const QRect normal = place.state == 0 ? geometry() : normalGeometry();
    // Without a valid normal place the values read earlier stay in the settings.
    if (normal.isValid()) {
        place.left = normal.left();
        place.top = normal.top();
        place.width = normal.width();
        place.height = normal.height();
    }
    // With no settings path the values are still brought up to date in memory, but nothing is
    // written and no fault is reported.
    if (services_.settingsPath.isEmpty())
        return;
    const SettingsFault fault =
        FaultOfWrite(SaveScrivletSettings(services_.settingsPath, settings_));
    // The same failure at every later save would end the program as a repeated error.
    if (fault && !settingsWriteReported_) {
        settingsWriteReported_ = true;
        reportSettingsFault(fault, QStringLiteral("Scrvini:SaveINI"));
    }
}

void ScrivletWindow::reportSettingsFault(const SettingsFault& fault, const QString& location)
{
    if (services_.reportError)
        services_.reportError(fault.number, fault.description, location, fault.line);
}

void ScrivletWindow::saveCommand()
{
    controlsOff();
    FileDialogRequest request;
    request.save = true;
    request.confirmOverwrite = true;
    request.title = gui("Save GEDCOM File As...");
    request.filter = gui("GEDCOM Files (*.ged)|*.ged");
    request.defaultFile = editor_.document().fileName();
    QString path = services_.desktop->fileDialog(this, request);
    // Cuts the path at its first null character: a name followed by nulls, as from a fixed-size
    // buffer, keeps only the part before them. Without a null the whole path is taken.
    path = path.left(path.indexOf(QChar(0)) < 0 ? path.size() : path.indexOf(QChar(0)));
    // "family" becomes "family.ged", while "TREE.GED" is kept, since the ending is compared in
    // small letters. "family.txt" becomes "family.txt.ged".
    if (!path.isEmpty() && !path.right(4).toLower().endsWith(QStringLiteral(".ged"))) {
        path += QStringLiteral(".ged");
        // The dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(path) &&
            message(gui("%1 already exists.").arg(QDir::toNativeSeparators(path)) + u'\n' +
                        gui("Do you want to replace it?"),
                    ButtonsYesNo, IconExclamation) != MessageBoxAnswer::Yes)
            path.clear();
    }
    if (!path.isEmpty()) {
        // The document counts as saved, and takes the new name, only after the write succeeded.
        // After a failure it is still modified, so closing goes on asking.
        const GedSaveResult saved =
            SaveGedFile(editor_.document(), path, editor_.document().encoding(), services_.text);
        if (saved) {
            // The lines now live in the file saved: it becomes the current file, as the
            // caption, the next save and the file reopened at the next start say.
            editor_.markSaved();
            editor_.document().setFileName(path);
            settings_.fileName = QFileInfo(path).absoluteFilePath();
            updateCaption();
        } else
            message(saved.message, 0, IconCritical);
    }
    controlsOn();
}

void ScrivletWindow::exitCommand()
{
    if (busy_) {
        // A running command stops at its next step; the window stays.
        jobs_->stop();
        if (!fileLoaded_) {
            closing_ = true;
            saveSettings();
            close();
        }
        return;
    }
    if (!confirmDiscard(gui("Exit without saving changes?")))
        return;
    saveSettings();
    // The question has been answered, so closeEvent() must not ask it again. The flag has to be
    // set before close(), which calls closeEvent() directly.
    closing_ = true;
    close();
}

void ScrivletWindow::closeEvent(QCloseEvent* event)
{
    // The flag counts for this one close and is cleared at once, so a later close asks again.
    if (closing_) {
        closing_ = false;
        event->accept();
        return;
    }
    // Two signs are needed because there are two ways of working: commands run through runJob(),
    // which sets working_, while openFile() runs its job itself and shows the Stop button. Both
    // look at closeRequested_ when they end and then send the close again from the event loop.
    if (busy_ && (working_ || control(QStringLiteral("cancelbut"))->isVisible())) {
        // The read or the command ends first (one that can be stopped stops); then the window
        // asks as it always does.
        jobs_->stop();
        closeRequested_ = true;
        event->ignore();
        return;
    }
    if (!confirmDiscard(gui("Exit without saving changes?"))) {
        event->ignore();
        return;
    }
    saveSettings();
    event->accept();
}

void ScrivletWindow::setEncodingEntry(int entry)
{
    if (entry < 0 || entry >= int(std::size(EncodingEntries)))
        return;
    const FileEncodingCode before = editor_.document().encoding();
    const FileEncodingCode after = EncodingEntries[entry].code;
    editor_.setEncoding(after);
    // The display font depends only on whether the file is ANSI. Going from ANSI to UTF-8 changes
    // it, going from UTF-8 to Unicode doesn't.
    if ((before == EncodingAnsiCrLf) != (after == EncodingAnsiCrLf))
        applyDisplayFont();
    controlsOn();
}

void ScrivletWindow::showHelp()
{
    services_.desktop->openFile(services_.helpFile);
}

// ---- find and replace ------------------------------------------------------------------------

void ScrivletWindow::find(int direction)
{
    addToHistory(findBox_, lastFindText_);
    controlsOff();
    // A -1 left by work in the canvas is kept through the whole search, here and again below.
    // Otherwise the kind is 1 while the search runs and 0 afterwards.
    if (findKind_ != -1)
        findKind_ = 1;
    // The text and the case setting are read before the job starts, because the work runs off the
    // window's thread, where widgets may not be touched.
    const QString text = findText();
    const bool caseSensitive = caseBox_->isChecked();
    LineNo found = 0;
    runOffWindow([&] { found = editor_.findString(direction, true, text, caseSensitive); }, false);
    if (found) {
        hscroll_->setValue(1);
        syncScroll();
        redraw();
    } else {
        notFound(gui("Not found"));
    }
    if (findKind_ != -1)
        findKind_ = 0;
    history_.add(editor_);
    controlsOn();
}

void ScrivletWindow::notFound(const QString& words)
{
    // The words stay until the find text is edited or the next command clears them in
    // controlsOff().
    searchNotice_->setText(words);
    if (services_.beep)
        services_.beep();
}

void ScrivletWindow::change()
{
    addToHistory(newBox_, lastReplaceText_);
    // Replacing a text by itself would change nothing, so it ends here without an edit or an entry
    // in the history.
    if (newText() == findText())
        return;
    controlsOff();
    findKind_ = -1;
    if (editor_.replace(findText(), newText(), caseBox_->isChecked())) {
        history_.add(editor_);
        if (!batch_) {
            syncScroll();
            redraw();
        }
    } else if (!batch_ && editor_.SelStart != 0) {
        showRefusal();
    }
    editor_.EditMessage.clear();
    findKind_ = 0;
    controlsOn();
}

void ScrivletWindow::fixFinding()
{
    // A finding without a correction ("2 DATE 11st") leaves the replace box as the find box: Fix
    // All passes it over, and a single Fix says so rather than doing nothing.
    if (newText() == findText()) {
        addToHistory(newBox_, lastReplaceText_);
        message(gui("No correction was found for this line. Type one into the replace box, then "
                    "press Fix."),
                0, IconExclamation);
        return;
    }
    change();
}

void ScrivletWindow::changeAll()
{
    addToHistory(newBox_, lastReplaceText_);
    findKind_ = -1;
    controlsOff();
    const QString text = findText(), replacement = newText();
    const bool caseSensitive = caseBox_->isChecked();
    LineEditor::ReplaceAllResult result;
    runOffWindow([&] { result = editor_.replaceAll(text, replacement, caseSensitive); }, false);
    editor_.SetSelect(editor_.SelStart, false);
    // The view ends on the last line the search matched.
    if (result.lastMatch)
        editor_.CurrentLine = result.lastMatch;
    syncScroll();
    redraw();
    // The icon follows the outcome: nothing changed and nothing refused gives an exclamation mark,
    // nothing changed but some refused gives the error icon, and 5 changed with 2 refused gives an
    // exclamation mark again. When every match was changed there is no icon.
    int icon = 0;
    if (result.changed == 0)
        icon = result.refused == 0 ? IconExclamation : IconCritical;
    else if (result.refused > 0)
        icon = IconExclamation;
    message(result.message, 0, icon);
    findKind_ = 0;
    controlsOn();
}

// ---- line commands ---------------------------------------------------------------------------

void ScrivletWindow::insertLine()
{
    addToHistory(newBox_, lastReplaceText_);
    controlsOff();
    if (editor_.insert(editor_.SelStart, newText())) {
        history_.add(editor_);
        syncScroll();
        redraw();
    } else {
        showRefusal();
    }
    controlsOn();
    // Comes after controlsOn(), which gives the keyboard back to the widget that had it before.
    // Called earlier it would be overruled; this way the next line can be typed at once.
    newBox_->setFocus();
}

void ScrivletWindow::deleteLines()
{
    controlsOff();
    // Deleting and cutting repaint without syncScroll(), whereas inserting and pasting call it
    // because they add lines to the list.
    if (editor_.deleteSelection()) {
        history_.add(editor_);
        redraw();
    } else {
        showRefusal();
    }
    controlsOn();
}

void ScrivletWindow::copyLines()
{
    const QString text = editor_.copy();
    // The clipboard is optional. The editor's own copy buffer is filled in any case, and that is
    // the one Paste takes its lines from.
    if (services_.setClipboard)
        services_.setClipboard(text);
    redraw();
    // The document hasn't changed, so there is no entry in the history, but the number of copied
    // lines has, and the states depend on it.
    controlsOn();
}

void ScrivletWindow::cutLines()
{
    controlsOff();
    const QString text = editor_.cut();
    if (services_.setClipboard)
        services_.setClipboard(text);
    history_.add(editor_);
    redraw();
    controlsOn();
}

void ScrivletWindow::pasteLines()
{
    controlsOff();
    if (editor_.paste()) {
        history_.add(editor_);
        syncScroll();
        redraw();
    } else {
        showRefusal();
    }
    controlsOn();
}

// The common frame for commands that take the view somewhere else. The move runs between switching
// the controls off and synchronising the bar, so it may change the lines, the selection and the
// top line freely. It adds nothing to the history itself, which Back and Forward need, as they
// walk through that very list.
void ScrivletWindow::showMoved(const std::function<void()>& move)
{
    controlsOff();
    hscroll_->setValue(1);
    move();
    syncScroll();
    redraw();
    controlsOn();
}

void ScrivletWindow::undo()
{
    showMoved([this] { editor_.Undo(); });
}

void ScrivletWindow::redo()
{
    showMoved([this] { editor_.Redo(); });
}

void ScrivletWindow::apply()
{
    showMoved([this] { editor_.Apply(); });
}

// ---- views -----------------------------------------------------------------------------------

void ScrivletWindow::back()
{
    // Asked before showMoved(), so that with nothing to go back to the sideways position and the
    // search notice stay as they are.
    if (history_.canBack())
        showMoved([this] { history_.back(editor_); });
}

void ScrivletWindow::forward()
{
    if (history_.canForward())
        showMoved([this] { history_.forward(editor_); });
}

void ScrivletWindow::addBookmark()
{
    bookmarks_.add(editor_);
    controlsOn();
}

void ScrivletWindow::previousBookmark()
{
    if (bookmarks_.count() > 0)
        showMoved([this] { bookmarks_.back(editor_); });
}

void ScrivletWindow::nextBookmark()
{
    if (bookmarks_.count() > 0)
        showMoved([this] { bookmarks_.forward(editor_); });
}

// ---- the small windows -----------------------------------------------------------------------

void ScrivletWindow::showCopyBuffer()
{
    CopyBufferWindow window(services_, editor_.copyBuffer(), this);
    window.exec();
}

void ScrivletWindow::showOptions()
{
    // The list of installed fonts is fetched at the first opening of the options and kept for
    // later ones.
    if (fontNames_.isEmpty())
        fontNames_ = OptionsWindow::InstalledFonts();
    OptionsWindow window(services_, settings_, fontNames_, this);
    if (window.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog gets this far. The editor keeps its own copy of the name mode, so it
    // has to be set along with the settings.
    settings_ = window.settings();
    editor_.NameFixMode = settings_.nameFixMode;
    saveSettings();
    applyDisplayFont();
    redraw();
}

void ScrivletWindow::showAbout()
{
    AboutBox box(services_, editor_.document().fileName(), this);
    box.exec();
}

// ---- checks ----------------------------------------------------------------------------------

void ScrivletWindow::fillFinding(CheckKind kind, LineNo row)
{
    const GedDocument& doc = editor_.document();
    // For these two kinds the finding isn't a text to be replaced, so the find box is left as the
    // user had it.
    if (kind == CheckKind::DuplicateRecord || kind == CheckKind::ParentlessFamily)
        return;
    setFindText(doc.constructRec(row));
    if (kind == CheckKind::BadName) {
        // For a name the boxes take the text as it stands and the text rebuilt from the parts,
        // which is the pair fixFinding() then hands to change(). The first setFindText() with the
        // full line is overwritten on purpose of this pair.
        QString current, rebuilt;
        NameDisagrees(doc, row, NameForm(editor_.NameFixMode), &current, &rebuilt);
        setFindText(current);
        setNewText(rebuilt);
    }
}

void ScrivletWindow::checkSearch(CheckKind kind, int direction)
{
    controlsOff();
    LineNo found = 0;
    QString line, proposal;
    runOffWindow(
        [&] {
            // Dates take their own path because their search also returns the line and a proposed
            // correction. Both are only stored here and put into the boxes after the job, back on
            // the window's thread.
            if (kind == CheckKind::BadDate) {
                found = editor_.findDate(direction, &line, &proposal);
                return;
            }
            // The first search after an edit builds the link tables: the slow part.
            static const LinkTables NoTables;
            // Only kinds that need the link tables have them built; the others get an empty set,
            // so that a check for names doesn't wait for them.
            const LinkTables& links = NeedsLinkTables(kind) ? editor_.links() : NoTables;
            found = FindFinding(editor_, links, kind, direction, checkCursor_,
                                NameForm(editor_.NameFixMode));
        },
        false);
    if (found && kind == CheckKind::BadDate) {
        setFindText(line);
        setNewText(proposal);
    } else if (found) {
        fillFinding(kind, found);
    }
    if (found) {
        // Tells the control states which kind of finding is now selected. Without a finding it
        // becomes 0.
        findKind_ = FindKindOf(kind);
        hscroll_->setValue(1);
        syncScroll();
        redraw();
    } else {
        findKind_ = 0;
        notFound(gui("No findings"));
        redraw();
    }
    history_.add(editor_);
    controlsOn();
}

void ScrivletWindow::fixAll(const FindingTest& isFinding, const QString& one, const QString& many)
{
    controlsOff();
    hscroll_->setValue(1);
    // While this is set controlsOn() does nothing, so the commands stay off for the whole batch.
    // It must be cleared before the last lines here, or the window would stay disabled.
    batch_ = true;
    FixCount count;
    // Stop keeps what was changed so far, one undo step as the whole batch would be.
    runBatch([&](const BatchControl& control) { count = FixAll(editor_, isFinding, control); });
    batch_ = false;
    syncScroll();
    redraw();
    message(CountMessage(services_, count.changed, one, many, count.refused), 0, 0);
    findKind_ = 0;
    controlsOn();
}

void ScrivletWindow::fixAllDates()
{
    fixAll(DateFindings(editor_.document()), QStringLiteral(" line changed."),
           QStringLiteral(" lines changed."));
}

void ScrivletWindow::fixAllNames()
{
    fixAll(NameFindings(editor_.document(), NameForm(editor_.NameFixMode)),
           QStringLiteral(" line changed."), QStringLiteral(" lines changed."));
}

void ScrivletWindow::changeAllMissingFiles()
{
    addToHistory(newBox_, lastReplaceText_);
    // The replacement is read from the box here, on the window's thread, and passed into the test
    // before the batch begins.
    fixAll(MissingFileFindings(editor_.document(), newText()), QStringLiteral(" FILE changed."),
           QStringLiteral(" FILEs changed."));
}

void ScrivletWindow::deleteAllFindings(CheckKind kind)
{
    controlsOff();
    hscroll_->setValue(1);
    int deleted = 0;
    // The count is written by the work and read after runBatch() has returned. If the user presses
    // Stop, the message names the number the work returned at that point.
    runBatch([&](const BatchControl& control) {
        deleted = DeleteAllFindings(editor_, kind, NameForm(editor_.NameFixMode), control);
    });
    editor_.SetSelect(editor_.SelStart, false);
    syncScroll();
    redraw();
    controlsOn();
    message(services_.counted(deleted, QStringLiteral(" record deleted."),
                              QStringLiteral(" records deleted.")),
            0, 0);
}

void ScrivletWindow::deleteAllMatching()
{
    const QString text = findText();
    // An empty find box ends the command with a hint, before any control is switched off or any
    // line is touched.
    if (text.isEmpty()) {
        message(gui("Type the text of the lines to delete into the find box."), 0, IconExclamation);
        return;
    }
    controlsOff();
    hscroll_->setValue(1);
    int deleted = 0;
    editor_.SetSelect(editor_.SelStart, false);
    // Taken before the batch, like the text above, because the work must not read from the
    // widgets.
    const bool caseSensitive = caseBox_->isChecked();
    runBatch([&](const BatchControl& control) {
        deleted = DeleteAllMatching(editor_, text, caseSensitive, control);
    });
    editor_.SetSelect(editor_.SelStart, false);
    syncScroll();
    redraw();
    controlsOn();
    message(services_.counted(deleted, QStringLiteral(" record deleted."),
                              QStringLiteral(" records deleted.")),
            0, 0);
}

} // namespace rw::scrivlet
