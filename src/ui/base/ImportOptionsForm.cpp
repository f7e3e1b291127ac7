/*
 * Builds the GEDCOM import options dialog and carries option values between its controls and an
 * ImportOptionsHost. The constructor creates the controls without reading any option; each load
 * then fills them from the host and takes a snapshot of the stored options. Check boxes are
 * reached by index through checks_, and their toggled signals keep dependent boxes consistent
 * whether the user or the code changes them. Choosing a row in the list sets currentPage_, which
 * the page stack, the help button and the category defaults follow. Apply stores the values,
 * compares the snapshot, saves and unloads, in that order, while Cancel just unloads. Event
 * handlers run inside Guard with an ErrorSite that names them.
 */
#include "ui/base/ImportOptionsForm.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "ui/base/CommonDialogs.h"
#include "ui/base/Controls.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/LanguageSwitch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstring>
#include <iterator>

namespace rw {

namespace {

const QString Module = QStringLiteral("Importopts");

// The check boxes, each with the option it shows, in the order the dialog loads and stores them.
struct CheckOption {
    // Element index of Opts_Check and also the key into checks_; an entry without a box built by
    // addCheck makes check() throw std::out_of_range.
    int index;
    // Settings key, handed to the host as Latin-1 text and compared by content in ownOption.
    const char* key;
};
constexpr CheckOption CheckOptions[] = {
    {57, "UNWC"}, {0, "SUNC"}, {82, "SPCO"}, {7, "HTMS"}, {8, "HTKF"}, {18, "AJPD"},
    {86, "ATTR"}, {2, "RPIN"}, {1, "PUNT"},  {3, "NOCO"}, {5, "CVPS"}, {6, "CVSL"},
};

// The position is the page number shared by the list rows, the page stack and HelpContexts, so the
// four must be reordered together. The English text is also what GuiStr is given to translate.
constexpr const char* PageNames[] = {"General", "Notes & Texts", "Sources"};

// The position of a caption is the value stored under IETC: choosing the fourth one stores "3".
// The list needs as many entries as textCodes_ has elements, since buildTextsPage indexes it by
// that size.
constexpr const char* TextCodeCaptions[] = {
    "Do not interpret",
    "Interpret per GEDCOM source/destination",
    "\"Sensitive\" texts are within double-brackets [[...]]",
    "\"Sensitive\" texts are within braces {...}",
    "\"Private\" texts follow leading tilde character (~)",
    "\"Private\" notes are tagged \"_PRIV Y\"",
};

// The bullet that joins the parts of the caption (character 149 of the ANSI code page).
constexpr QChar CaptionBullet(0x2022);

// Counterpart of the reading side, where exactly "1" ticks a box and anything else, an empty value
// included, clears it.
QString tickValue(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Needs a page that already has a layout, as newPage gives it. The frame gets a vertical layout of
// its own because addCheck and the page builders add to frame->layout(). The number becomes part
// of the control name, for example "Frame(9)", so changing it breaks the match with the layout
// files.
QGroupBox* addFrame(QWidget* page, const QString& caption, int number)
{
    auto* frame = new QGroupBox(caption, page);
    nameControl(frame, QStringLiteral("Frame"), number);
    new QVBoxLayout(frame);
    page->layout()->addWidget(frame);
    return frame;
}

// The page has no parent yet; it gets one when buildControls adds it to the page stack, which then
// owns it.
QWidget* newPage(int index)
{
    auto* page = new QWidget;
    nameControl(page, QStringLiteral("Picture1"), index);
    new QVBoxLayout(page);
    return page;
}

} // namespace

// The context, the host and the language are kept as references, so they must outlive the dialog.
ImportOptionsForm::ImportOptionsForm(FormRegistry& forms, RunContext& context,
                                     ImportOptionsHost& host, const LanguageSupport& language,
                                     QWidget* parent)
    : Form(QStringLiteral("ImportOpts"), forms, parent), context_(context), host_(host),
      language_(language)
{
    buildControls();
}

// Rewrites the rows in place, so the chosen page stays chosen. The double bound makes it harmless
// while the list is empty: with no rows the loop does not run.
void ImportOptionsForm::relabel(const Translation& now)
{
    for (int page = 0; page < pageList_->count() && page < int(std::size(PageNames)); ++page)
        pageList_->item(page)->setText(now(QString::fromLatin1(PageNames[page])));
}

void ImportOptionsForm::buildControls()
{
    // Stands only until a page is chosen; optSectsClick then composes the title from the page
    // name.
    setWindowTitle(QStringLiteral("GEDCOM Import Processing"));
    auto* columns = new QHBoxLayout;

    auto* categories = new QGroupBox(QStringLiteral("Categories"), this);
    nameControl(categories, QStringLiteral("Frame"), 0);
    pageList_ = new ListBox(QStringLiteral("OptSects"), categories);
    // Wheel events of a list arrive at its viewport, not at the list widget, so a filter on the
    // list itself would miss them.
    pageList_->viewport()->installEventFilter(this);
    // Fires for the mouse, the keyboard and changes made in code alike, so the wheel handler and
    // fillControls only need to move the current row. Emptying the list can report row -1, which
    // optSectsClick ignores.
    connect(pageList_, &QListWidget::currentRowChanged, this, [this] { optSectsClick(); });
    (new QVBoxLayout(categories))->addWidget(pageList_);
    // Wide enough for the page names with room for a longer translation.
    pageList_->setMinimumWidth(
        pageList_->fontMetrics().horizontalAdvance(QStringLiteral("Notes & Texts")) * 3 / 2 +
        pageList_->frameWidth() * 2);
    columns->addWidget(categories);

    // The pages are added in the order of PageNames, because the row number is used directly as
    // the stack index.
    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildGeneralPage());
    pages_->addWidget(buildTextsPage());
    pages_->addWidget(buildSourcesPage());
    // The pages scroll when the screen is too small for the tallest of them (large fonts, a
    // scaled desktop); the window can always shrink to fit.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PagesScroll"));
    scroll_->setWidget(pages_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // With no horizontal bar, anything wider than the viewport would be cut off out of reach;
    // keepPagesWhole prevents that through the minimum width.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns->addWidget(scroll_, 1);
    // Lets eventFilter see the layout requests of the pages when a caption changes its size.
    pages_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addCommand(3, QStringLiteral("Help"), QStyle::SP_DialogHelpButton));
    buttons->addWidget(
        addCommand(4, QStringLiteral("Set Category Defaults"), QStyle::SP_DialogResetButton));
    buttons->addWidget(addCommand(5, QStringLiteral("Set All Defaults"), QStyle::SP_BrowserReload));
    buttons->addStretch();
    buttons->addWidget(addCommand(2, QStringLiteral("Apply"), QStyle::SP_DialogApplyButton));
    buttons->addWidget(addCommand(1, QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton));

    auto* window = new QVBoxLayout(this);
    window->addLayout(columns);
    window->addLayout(buttons);

    // Connected once all three pages exist, since a handler may look up a box other than its own.
    // The index is copied by an init capture because a structured binding cannot be captured by
    // name before C++20.
    for (const auto& [index, box] : checks_)
        connect(box, &QCheckBox::toggled, this, [this, index = index] { optsCheckClick(index); });
    // Matches box 7, which starts clear. The toggled signal comes only on a change, so with HTMS
    // stored as "0" no handler would run to disable box 8.
    check(8)->setEnabled(false);
    fitToPages();
}

void ImportOptionsForm::keepPagesWhole()
{
    // Room for the vertical bar is included even when it is hidden, so its appearance does not
    // cover the captions: pages 420 wide and a bar of 17 give 437.
    scroll_->setMinimumWidth(pages_->sizeHint().width() +
                             scroll_->verticalScrollBar()->sizeHint().width());
}

// As wide as the pages' captions, which the layout texts of a language may make longer than the
// English ones, and opened whole where the screen has the room.
void ImportOptionsForm::fitToPages()
{
    // Has to come first, as the width set below is taken from minimumSizeHint(), which includes
    // this minimum.
    keepPagesWhole();
    // The scroll area's own height hint is swapped for the full height of the pages, leaving the
    // buttons and margins counted. With a window hint of 400, a scroll hint of 300 and pages of
    // 520, the result is 400 - 300 + 520 + 4 = 624.
    const int whole =
        sizeHint().height() - scroll_->sizeHint().height() + pages_->sizeHint().height() + 4;
    // Available geometry leaves out task bars and the like; the 60 pixels are kept free besides.
    // On 1040 available pixels the room is 980 and a height of 624 fits; on 600 it is 540 and the
    // pages scroll.
    const int room = screen() ? screen()->availableGeometry().height() - 60 : 700;
    resize(minimumSizeHint().width(), qMin(whole, room));
    SizeToContent(*this); // the size it opens at, which it is centred by
}

QWidget* ImportOptionsForm::buildGeneralPage()
{
    // Frames of both programs are built here, whichever one opens the dialog; onLoad decides which
    // are visible. Every pointer is therefore valid in both cases.
    QWidget* page = newPage(0);
    unrecognizedFrame_ = addFrame(page, QStringLiteral("Unrecognized Tags..."), 1);
    addCheck(unrecognizedFrame_, 1, QStringLiteral("Preserve unrecognized tags"));

    QGroupBox* media = addFrame(page, QStringLiteral("Default Media Folder"), 2);
    auto* row = new QHBoxLayout;
    mediaFolder_ = new TextBox(QStringLiteral("Text2"), media);
    browse_ = new PictureButton(QStringLiteral("Command1"), media);
    browse_->setToolTip(QStringLiteral("Browse..."));
    browse_->setPicture(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(browse_, &QPushButton::clicked, this, &ImportOptionsForm::browseClicked);
    row->addWidget(mediaFolder_, 1);
    row->addWidget(browse_);
    // The cast is needed because addLayout belongs to QBoxLayout, not QLayout; it holds because
    // addFrame always installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(media->layout())->addLayout(row);

    QGroupBox* events = addFrame(page, QStringLiteral("Events Did Not Occur..."), 3);
    eventsNotOccurred_ =
        new QCheckBox(QStringLiteral("If no Date/Place specified and not tagged \"Y\""), events);
    // Not an element of Opts_Check and so not in checks_: it is loaded, stored and reset by lines
    // of its own, and optsCheckClick never runs for it.
    eventsNotOccurred_->setObjectName(QStringLiteral("evnocc"));
    events->layout()->addWidget(eventsNotOccurred_);

    addCheck(addFrame(page, QStringLiteral("Adjust Occupation Data..."), 4), 18,
             QStringLiteral("Interpret OCCU place as description"));
    addCheck(addFrame(page, QStringLiteral("Convert _ATTR Tags..."), 5), 86,
             QStringLiteral("Process _ATTR tags as EVEN tags"));
    addCheck(addFrame(page, QStringLiteral("Convert _FREL/_MREL Tag Data..."), 6), 2,
             QStringLiteral("Process \"Private\" child as \"Natural\""));
    placeCommasFrame_ = addFrame(page, QStringLiteral("Adjust PLAC descriptions..."), 7);
    addCheck(placeCommasFrame_, 3, QStringLiteral("Reformat comma separators"));

    ignoreFrame_ = addFrame(page, QStringLiteral("Ignore Tags..."), 8);
    ignoreTags_ = new TextBox(QStringLiteral("tagignore"), ignoreFrame_);
    ignoreFrame_->layout()->addWidget(ignoreTags_);
    // Takes up the spare height, so the frames stay together at the top of a page shorter than the
    // tallest one.
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
    return page;
}

QWidget* ImportOptionsForm::buildTextsPage()
{
    QWidget* page = newPage(1);
    QGroupBox* continuations = addFrame(page, QStringLiteral("Adjust Text Continuations..."), 9);
    addCheck(continuations, 82, QStringLiteral("Add a space before each CONC"));
    // Boxes 57 and 0 exclude each other through optsCheckClick. They are check boxes and not radio
    // buttons, so both may also be clear.
    addCheck(continuations, 57,
             QStringLiteral("Full Unwrap (process all \"CONT\" tags as \"CONC\")"));
    addCheck(continuations, 0, QStringLiteral("Partial Unwrap (process \"> CONT\" as \"CONC\")"));

    QGroupBox* noteTags = addFrame(page, QStringLiteral("Process as NOTE Tags..."), 10);
    noteTags_ = new TextBox(QStringLiteral("Text1"), noteTags);
    noteTags->layout()->addWidget(noteTags_);

    QGroupBox* codes = addFrame(page, QStringLiteral("Sensitive/Private Texts"), 11);
    // The buttons share the frame as parent, which is what makes Qt treat them as one exclusive
    // group.
    for (int i = 0; i < int(textCodes_.size()); ++i) {
        textCodes_[i] = new QRadioButton(QString::fromLatin1(TextCodeCaptions[i]), codes);
        nameControl(textCodes_[i], QStringLiteral("textcodes"), i);
        codes->layout()->addWidget(textCodes_[i]);
    }

    QGroupBox* html = addFrame(page, QStringLiteral("HTML Formatting..."), 12);
    addCheck(html, 7, QStringLiteral("Remove HTML Formatting"));
    // Usable only while box 7 is ticked; optsCheckClick keeps the two in step.
    addCheck(html, 8, QStringLiteral("...except <i>, <b>, <u>, <sup>"));
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
    return page;
}

QWidget* ImportOptionsForm::buildSourcesPage()
{
    QWidget* page = newPage(2);
    QGroupBox* sources = addFrame(page, QStringLiteral("In-record Citation Source Conversion"), 13);
    addCheck(sources, 5, QStringLiteral("Convert to shared Library Sources"));
    addCheck(sources, 6, QStringLiteral("Associate TEXTs and NOTEs with Source"));
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
    return page;
}

// Registering the box in checks_ is what makes check() find it and buildControls connect it. An
// index used twice would replace the earlier pointer, leaving the first box visible but never
// loaded or stored.
QCheckBox* ImportOptionsForm::addCheck(QWidget* frame, int index, const QString& caption)
{
    auto* box = new QCheckBox(caption, frame);
    nameControl(box, QStringLiteral("Opts_Check"), index);
    frame->layout()->addWidget(box);
    checks_[index] = box;
    return box;
}

// The index must be 1 to 5: it selects the slot in commands_, whose slot 0 stays null, and the
// action of the click. These names carry the number without parentheses, as in "Opts_Command3", so
// they are not elements of a control array.
PictureButton* ImportOptionsForm::addCommand(int index, const QString& tip,
                                             QStyle::StandardPixmap picture)
{
    auto* button = new PictureButton(QStringLiteral("Opts_Command%1").arg(index), this);
    button->setToolTip(tip);
    button->setPicture(style()->standardIcon(picture));
    commands_[index] = button;
    connect(button, &QPushButton::clicked, this, [this, index] {
        switch (index) {
        case 1:
            cancelClicked();
            break;
        case 2:
            applyClicked();
            break;
        case 3:
            helpClicked();
            break;
        case 4:
            // SetDefaults has no Guard of its own, unlike the other click handlers, so these two
            // cases supply one. The page is read at the time of the click.
            Guard(context_.errorReporter(),
                  ErrorSite(Module, QStringLiteral("Opts_Command4_Click")),
                  [&] { SetDefaults(currentPage_); });
            break;
        case 5:
            Guard(context_.errorReporter(),
                  ErrorSite(Module, QStringLiteral("Opts_Command5_Click")),
                  [&] { SetDefaults(AllPages); });
            break;
        }
    });
    return button;
}

void ImportOptionsForm::onLoad()
{
    // Filling ticks boxes and so runs optsCheckClick; the flag keeps that from moving the focus to
    // Apply before the user has done anything.
    fillingControls_ = true;
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("Form_Load")), [&] {
        language_.ApplyToForm(*this);
        // Each program shows the options of its own set.
        const bool report = host_.reportProgram();
        // Visibility is settled before fitToPages, because hidden frames do not count in the size
        // hints.
        ignoreFrame_->setVisible(report);
        unrecognizedFrame_->setVisible(!report);
        placeCommasFrame_->setVisible(!report);
        fillControls();
        // Taken from the host and not from the controls, so values that filling has normalised,
        // such as a cleared box 6, count as changes when Apply stores them.
        snapshot_ = host_.importOptionsSnapshot();
        fitToPages();
    });
    // A failure above leaves the dialog partly filled but usable: Apply then stores what it
    // shows, and the comparison with the snapshot still tells whether anything changed.
    fillingControls_ = false;
    // Repeated here for the case that filling failed before a row was chosen. Centring comes last
    // since it needs the final size.
    pages_->setCurrentIndex(currentPage_);
    centerMe();
}

// PUNT and NOCO are the editor's only; IGNT the report program's.
bool ImportOptionsForm::ownOption(const char* key) const
{
    // The report program thus handles ten of the twelve check options and the editor all twelve.
    // IGNT is no check box, so fillControls and applyClicked test for it themselves.
    const bool editorOnly = std::strcmp(key, "PUNT") == 0 || std::strcmp(key, "NOCO") == 0;
    return !(editorOnly && host_.reportProgram());
}

void ImportOptionsForm::fillControls()
{
    // The handlers run during this loop, so order matters for boxes that exclude each other. With
    // both UNWC and SUNC stored as "1", box 57 is ticked first, then ticking box 0 clears it, and
    // only box 0 stays ticked.
    for (const CheckOption& option : CheckOptions)
        if (ownOption(option.key))
            check(option.index)
                ->setChecked(host_.importOption(QString::fromLatin1(option.key)) ==
                             QStringLiteral("1"));
    if (host_.reportProgram())
        ignoreTags_->setText(host_.importOption(QStringLiteral("IGNT")));
    // Done by hand because a box 5 that was clear and stays clear sends no signal. CVPS "0" with
    // CVSL "1" shows box 6 clear and disabled, and Apply then stores CVSL as "0".
    check(6)->setEnabled(check(5)->isChecked());
    if (!check(5)->isChecked())
        check(6)->setChecked(false);
    // The blanks that storeNoteTags puts around the list are taken off for display: " AAA BBB "
    // shows as "AAA BBB".
    noteTags_->setText(host_.importOption(QStringLiteral("PSNT")).trimmed().toUpper());
    mediaFolder_->setText(host_.importOption(QStringLiteral("PMEF")));

    // The rows are added empty because relabel only changes rows that exist; the texts then come
    // from one place, at loading and at a change of language.
    pageList_->Clear();
    for (int page = 0; page < int(std::size(PageNames)); ++page)
        pageList_->AddItem(QString());
    relabel([this](const QString& english) { return context_.GuiStr(english); });
    // Chosen after the texts are in, as optSectsClick puts the row's text in the window title.
    // Each load thereby starts on the first page.
    pageList_->SetListIndex(0);

    eventsNotOccurred_->setChecked(host_.importOption(QStringLiteral("IEVS")) ==
                                   QStringLiteral("1"));
    // A stored convention outside the six shows as the default one.
    bool known = false;
    // "3" selects the fourth button, while "7", "-1", an empty value or one that is no number
    // selects button 1.
    const int code = host_.importOption(QStringLiteral("IETC")).toInt(&known);
    textCodes_[known && code >= 0 && code < int(textCodes_.size()) ? code : 1]->setChecked(true);
}

void ImportOptionsForm::centerMe()
{
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("CenterMe")), [&] {
        const QRect main = host_.mainWindowFrame();
        if (main.isEmpty())
            return;
        // The size the pages asked for when the dialog loaded (fitToPages) stays.
        ensurePolished();
        // Measured after polishing, since the style and its fonts can still alter the size. For a
        // main window 1200 wide at left 100 and a dialog 500 wide, the left edge is (1200 - 500) /
        // 2 + 100 = 450.
        const QRect own = frameGeometry();
        PlaceOnScreen(*this,
                      QPoint(int(std::lround((main.width() - own.width()) / 2.0)) + main.left(),
                             int(std::lround((main.height() - own.height()) / 2.0)) + main.top()));
    });
}

void ImportOptionsForm::optSectsClick()
{
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("OptSects_Click")), [&] {
        const int page = pageList_->ListIndex();
        if (page < 0)
            return;
        // Stays at the last valid page when the list reports none, so it can always index the
        // pages and HelpContexts.
        currentPage_ = page;
        setWindowTitle(context_.GuiStr(QStringLiteral("Preferences")) + CaptionBullet +
                       context_.GuiStr(QStringLiteral("Importing")) + CaptionBullet +
                       pageList_->List(page));
        pages_->setCurrentIndex(page);
        RestorePictureButtonColours(this);
    });
}

bool ImportOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true eats the event, so the list does not scroll as well; false passes it on. A
    // purely sideways wheel movement has a y delta of 0 and is left to the list.
    if (watched == pageList_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->angleDelta().y() == 0)
            return false;
        // The modifiers are compared for equality, so Shift counts only when held alone;
        // Ctrl+Shift does not.
        return optSectsMouseWheel(wheel->modifiers() == Qt::ShiftModifier,
                                  wheel->angleDelta().y() < 0);
    }
    // Captions that change (another language) widen the pages: the window keeps them whole.
    if (watched == pages_ && event->type() == QEvent::LayoutRequest)
        keepPagesWhole();
    // The layout request is only observed: it goes on to the pages, which still have to lay
    // themselves out.
    return Form::eventFilter(watched, event);
}

// True when the wheel chose a page; false lets the list scroll normally.
bool ImportOptionsForm::optSectsMouseWheel(bool shift, bool down)
{
    const ErrorSite site(Module, QStringLiteral("OptSects_MouseWheel"),
                         {shift ? QStringLiteral("1") : QStringLiteral("0"),
                          down ? QStringLiteral("True") : QStringLiteral("False")});
    // The false before the function is the result when the handler fails, which leaves the wheel
    // to the list.
    return Guard(context_.errorReporter(), site, false, [&] {
        const int page = pageList_->ListIndex();
        // Shift, an empty choice and preference 1 each hand the wheel back to the list for normal
        // scrolling.
        if (shift || page < 0 || host_.wheelScrollAction() == 1)
            return false;
        if (down && page < pageList_->ListCount() - 1)
            pageList_->SetListIndex(page + 1);
        else if (!down && page > 0)
            pageList_->SetListIndex(page - 1);
        // Also true at either end: on page 2 of three, scrolling down moves nothing, yet the event
        // is used up. One event moves one page, however large its delta.
        return true;
    });
}

// Runs on toggled, so setChecked calls in here re-enter it for the other box. That ends after one
// step: ticking 57 clears 0, and the nested call for 0 finds it unticked and changes nothing.
void ImportOptionsForm::optsCheckClick(int index)
{
    Guard(context_.errorReporter(),
          ErrorSite(Module, QStringLiteral("Opts_Check_Click"), {QString::number(index)}), [&] {
              const bool ticked = check(index)->isChecked();
              switch (index) {
              case 57:
                  if (ticked)
                      check(0)->setChecked(false);
                  break;
              case 0:
                  if (ticked)
                      check(57)->setChecked(false);
                  break;
              case 5:
                  check(6)->setEnabled(ticked);
                  break;
              case 7:
                  // Cleared as well as disabled, since Apply stores disabled boxes too; HTKF then
                  // goes out as "0" together with HTMS.
                  if (!ticked)
                      check(8)->setChecked(false);
                  check(8)->setEnabled(ticked);
                  break;
              }
              // After a user's click the focus goes to Apply, so the keyboard can confirm at once.
              if (!fillingControls_)
                  commands_[2]->setFocus();
          });
}

// Button 0 needs no test: 0 is the result both when it is checked and when none is.
int ImportOptionsForm::textCode() const
{
    for (int i = 1; i < int(textCodes_.size()); ++i)
        if (textCodes_[i]->isChecked())
            return i;
    return 0;
}

void ImportOptionsForm::applyClicked()
{
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("Opts_Command2_Click")), [&] {
        host_.hideTip();
        // Options of the other program are skipped, so the hidden boxes cannot overwrite its
        // stored PUNT and NOCO.
        for (const CheckOption& option : CheckOptions)
            if (ownOption(option.key))
                host_.storeImportOption(QString::fromLatin1(option.key),
                                        tickValue(check(option.index)));
        if (host_.reportProgram())
            host_.storeImportOption(QStringLiteral("IGNT"),
                                    ignoreTags_->text().trimmed().toUpper());
        storeNoteTags();
        host_.storeImportOption(QStringLiteral("IETC"), QString::number(textCode()));
        host_.storeImportOption(QStringLiteral("IEVS"), tickValue(eventsNotOccurred_));
        // Stored exactly as typed, without the trimming and upper case given to the tag lists.
        host_.storeImportOption(QStringLiteral("PMEF"), mediaFolder_->text());
        // Asked before the file is written, so that a failed write still leaves the
        // report data to be read again with the options now in force.
        if (host_.importOptionsSnapshot() != snapshot_)
            host_.setReloadNeeded();
        // An exception here skips unload(), so the dialog stays open while the host keeps the
        // values already stored. The snapshot is still the one from loading, so a second Apply
        // compares with the same starting point.
        host_.saveImportOptions();
        unload();
    });
}

// The tags stand between blanks, one added at each end. Tags that differ from the stored ones
// only by those blanks are left as stored, so that an empty list is no change.
void ImportOptionsForm::storeNoteTags()
{
    const QString key = QStringLiteral("PSNT");
    const QString tags = noteTags_->text().trimmed().toUpper();
    // With " AAA " stored, typing "aaa" gives "AAA" and nothing is stored; typing "bbb" stores "
    // BBB ". Clearing a filled list stores just the two blanks, which read back as empty. A stored
    // lower-case tag differs from its upper-case form and is rewritten.
    if (tags != host_.importOption(key).trimmed())
        host_.storeImportOption(key, u' ' + tags + u' ');
}

// Edits need no undoing: they live only in the controls, which the next load fills again from the
// host.
void ImportOptionsForm::cancelClicked()
{
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("Opts_Command1_Click")), [&] {
        host_.hideTip();
        unload();
    });
}

void ImportOptionsForm::helpClicked()
{
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("Opts_Command3_Click")), [&] {
        host_.hideTip();
        commands_[3]->restoreFaceColor();
        // Page 1 asks for context 30300. The checked at() turns a page without an entry into an
        // exception that Guard handles.
        host_.showHelp(HelpContexts.at(currentPage_));
    });
}

// The controls of one page, or of all, back to their defaults; the options change only at Apply.
// The default media folder is never reset.
void ImportOptionsForm::SetDefaults(int page)
{
    // AllPages is -1 and so never equals a real page number; passing it makes all three tests
    // below true.
    const auto named = [page](int p) { return page == AllPages || page == p; };
    if (named(0)) {
        eventsNotOccurred_->setChecked(false);
        check(18)->setChecked(false);
        check(86)->setChecked(true);
        check(2)->setChecked(true);
        check(1)->setChecked(true); // a default import loses nothing
        // Boxes 1 and 3 exist in the report program too, only in hidden frames, so no test is
        // needed here; Apply leaves them out there.
        check(3)->setChecked(false);
    }
    if (named(1)) {
        // The same button that fillControls falls back to for an unusable IETC value; the two
        // should stay equal.
        textCodes_[1]->setChecked(true);
        for (int index : {57, 0, 82, 7, 8})
            check(index)->setChecked(false);
        noteTags_->clear();
    }
    if (named(2)) {
        // Cleared explicitly because unticking box 5 only disables box 6 and leaves its tick.
        check(6)->setChecked(false);
        check(5)->setChecked(false);
    }
}

void ImportOptionsForm::browseClicked()
{
    Guard(context_.errorReporter(), ErrorSite(Module, QStringLiteral("Command1_Click")), [&] {
        host_.hideTip();
        browse_->restoreFaceColor();
        const QString chosen = SelectMediaFolder(this, host_.importOption(QStringLiteral("PMEF")),
                                                 host_.separatorColon(), context_);
        // An empty result keeps the folder in the box. A chosen one is only shown there and
        // reaches the host at Apply.
        if (!chosen.isEmpty())
            mediaFolder_->setText(chosen);
    });
}

} // namespace rw
