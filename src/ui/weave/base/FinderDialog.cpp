/*
 * Searches the project's individuals or families and lets the user pick one hit. The mode fixes at
 * construction which kind is searched, and with it the columns, the colour and the table the
 * choice is looked up in. A search runs in steps from the event loop while scan_ exists; its hits
 * go to the grid's model and to the editor's finder memory, from which the next dialog starts.
 * Closing leaves a choice or none, which Ask returns, and the two functions at the end wrap Ask
 * for linking a person into a family and for picking a family's identifier.
 */
#include "ui/weave/base/FinderDialog.h"

#include "core/RunContext.h"
#include "display/RecordLabels.h"
#include "platform/NaturalOrder.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"
#include "ui/base/Relabelling.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/MainWindowServices.h"
#include "ui/weave/base/StackedDialog.h"
#include "weave/EditorContext.h"
#include "weave/PanelColours.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace rw {

namespace {

// The lowest byte is red: in 0xE5FFE6 that is E6, 230, then FF for green and E5, 229, for blue.
constexpr ColourValue FamColor = 0xE5FFE6;     // RGB 230, 255, 229
constexpr ColourValue NoMatchColor = 0x0000C0; // RGB 192, 0, 0
// Records looked at between two looks at the event loop: a search of a million individuals
// shows its progress and can be stopped. A step is shared out among threads, a few hundredths of
// a second at most; each look at the event loop costs a repaint of the progress.
constexpr Row ScanStep = 200000;
constexpr int FinderHelp = 20500;

// The hits as the grid shows them, one row each: the partners' names of a family, or an
// individual's names and years; the identifier last.
std::vector<FinderHitRows::Column> HitColumns(bool families)
{
    using Hit = FinderHit;
    // The order of the columns matters: the constructor marks and stretches columns by their
    // position, and the sort gets the position counted from 1.
    if (families)
        return {{"Name", [](const Hit& h) { return h.first; }},
                {"Name", [](const Hit& h) { return h.second; }},
                {"ID", [](const Hit& h) { return h.id; }}};
    return {{"First Name(s)", [](const Hit& h) { return h.first; }},
            {"Last Name", [](const Hit& h) { return h.second; }},
            {"Birth", [](const Hit& h) { return h.birth; }},
            {"Death", [](const Hit& h) { return h.death; }},
            {"ID", [](const Hit& h) { return h.id; }}};
}

} // namespace

FinderDialog::FinderDialog(const EditorWindows& windows, QWidget* mainWindow, qint16 mode,
                           QWidget* parent)
    : Form(QStringLiteral("Finder"), windows.forms, parent ? parent : mainWindow),
      windows_(windows), mainWindow_(mainWindow), mode_(mode),
      families_(FinderSearchesFamilies(mode))
{
    setWindowTitle(gui(FinderCaption(mode).toLatin1().constData()));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColourToQColor(families_ ? FamColor : IndiColorMale));
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new Label(QStringLiteral("Label1"), this);
    prompt->setText(gui("Search elements (first names, last name, id):"));
    layout->addWidget(prompt);
    auto* row = new QHBoxLayout;
    text_ = new TextBox(QStringLiteral("Text1"), this);
    row->addWidget(text_, 1);
    searchButton_ = new PictureButton(QStringLiteral("Command1"), this);
    searchButton_->setText(gui("Search"));
    searchButton_->setToolTip(gui("Search"));
    row->addWidget(searchButton_);
    layout->addLayout(row);
    auto* options = new QHBoxLayout;
    matchAll_ = new QRadioButton(gui("Match all elements"), this);
    matchAll_->setObjectName(elementName(QStringLiteral("Option1"), 0));
    matchAll_->setChecked(true);
    matchAny_ = new QRadioButton(gui("Match any element"), this);
    matchAny_->setObjectName(elementName(QStringLiteral("Option1"), 1));
    options->addWidget(matchAll_);
    options->addWidget(matchAny_);
    options->addStretch(1);
    layout->addLayout(options);
    result_ = new Label(QStringLiteral("Label2"), this);
    result_->hide();
    layout->addWidget(result_);

    model_ = new FinderHitRows(windows.editor.run.textLookup(), HitColumns(families_), this);
    grid_ = NewListGrid(this, model_);
    // For individuals the columns 2 and 3, birth and death, are left out; the identifier is column
    // 4 there and column 2 for families.
    if (families_)
        MarkRecordDataColumns(*grid_, {0, 1, 2}); // the partners' names, the ID
    else
        MarkRecordDataColumns(*grid_, {0, 1, 4});
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->setMinimumSize(560, 260);
    // Lets eventFilter see the grid's key presses before the table handles them.
    grid_->installEventFilter(this);
    // The names share what the years and the identifier leave: those take the width of their
    // heading or their text, whichever is wider, in every language ("Urodzenie", "Tunniste").
    QHeaderView* heads = grid_->horizontalHeader();
    heads->setStretchLastSection(false);
    for (int c = 0; c < model_->columnCount(); ++c)
        heads->setSectionResizeMode(c,
                                    c < 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    layout->addWidget(grid_, 1);

    auto* bottom = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(gui("Help"));
    bottom->addWidget(help);
    bottom->addStretch(1);
    ok_ = new PictureButton(QStringLiteral("Command3"), this);
    ok_->setText(gui("OK"));
    ok_->setEnabled(false);
    auto* cancel = new PictureButton(QStringLiteral("Command2"), this);
    cancel->setText(gui("Cancel"));
    // An auto-default button becomes the default when it gets the focus. With that off, the
    // default moves between Search and OK only as the code below sets it.
    for (QPushButton* b : std::initializer_list<QPushButton*>{searchButton_, ok_, cancel, help})
        b->setAutoDefault(false);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    // Typing or choosing an option makes Search the default: Enter searches.
    const auto searchIsDefault = [this] {
        searchButton_->setDefault(true);
        ok_->setDefault(false);
    };
    connect(text_, &QLineEdit::textEdited, this, searchIsDefault);
    connect(matchAll_, &QRadioButton::clicked, this, searchIsDefault);
    connect(matchAny_, &QRadioButton::clicked, this, searchIsDefault);
    // Enter in the text box follows the default button: it searches after typing, but accepts once
    // a row has been highlighted.
    connect(text_, &QLineEdit::returnPressed, this, [this] {
        if (searchButton_->isDefault())
            search();
        else
            accept();
    });
    connect(searchButton_, &QPushButton::clicked, this, &FinderDialog::search);
    connect(ok_, &QPushButton::clicked, this, &FinderDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &FinderDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { windows_.desktop.showHelp(FinderHelp); });
    // The header counts sections from 0, sortBy from 1, because the sign of the column carries the
    // direction and 0 has none.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(section + 1); });
    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { highlight(index.row()); });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        highlight(index.row());
        accept();
    });
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlight(row); });
    // The window in the colour of the records it finds.
    PaintSchemeColour(*this, windows_.editor.settings,
                      families_ ? &ColourScheme::FamColor : &ColourScheme::IndiColor);
    // Also the state at opening, before a row is highlighted, even when kept hits fill the grid.
    searchIsDefault();

    // The last search of this kind on this project comes back.
    const FinderMemory& kept = windows_.editor.finder;
    if (kept.restores(families_, windows_.editor.project.ProjectFile)) {
        text_->setText(kept.text);
        (kept.matchAny ? matchAny_ : matchAll_)->setChecked(true);
        model_->setRows(kept.hits);
    }
    resize(640, 440);
}

FinderDialog::~FinderDialog() = default;

QString FinderDialog::gui(const char* english) const
{
    return EditorGui(windows_, english);
}

void FinderDialog::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    // A window can be shown more than once; the count line, the place and the focus are set the
    // first time only, so a dialog the user has moved stays where it is.
    if (placed_)
        return;
    placed_ = true;
    // The kept hits are counted in the language of this opening: the line's design text, which
    // the language's layout file put there when the dialog loaded, does not count them.
    if (!model_->rows().empty())
        showResult(countLine(model_->rows().size()), false);
    if (!mainWindow_)
        return;
    // Over the main window, or one step beyond the top dialog of the stack.
    const FormStack& stack = windows_.editor.formStack;
    // Centred by halving the difference in size: a main window at 100 and 1000 wide puts a dialog
    // 640 wide at 100 + 360 / 2 = 280.
    const QRect main = mainWindow_->frameGeometry();
    QPoint at(main.left() + (main.width() - width()) / 2,
              main.top() + (main.height() - height()) / 2);
    if (stack.FormStackCount() > 0) {
        // The stack's rows count from 1, so the row numbered by the count is the top dialog.
        const FormStackEntry& top = stack.row(stack.FormStackCount());
        at = QPoint(int(top.Left) + stack.CascadeStep, int(top.Top) + stack.CascadeStep);
    }
    PlaceOnScreen(*this, at);
    text_->setFocus();
    text_->setCursorPosition(text_->text().size());
}

// Starts a search, or stops the one running; scan_ tells which. The first step runs at once, the
// later ones from the event loop.
void FinderDialog::search()
{
    if (scan_) { // a second press stops the running search
        // The hits found so far go with the scan, and the grid stays empty as the start left it. A
        // step still waiting in the event loop finds no scan and returns. The finder memory is not
        // touched, so it still holds the last finished search.
        scan_.reset();
        searchButton_->setText(gui("Search"));
        return;
    }
    // The rows are about to go, so there is nothing to accept until one is highlighted again.
    ok_->setEnabled(false);
    result_->hide();
    // The new hits come in the order of the scan, so neither a sort column nor the header's arrow
    // may remain from the last result.
    sortColumn_ = 0;
    grid_->horizontalHeader()->setSortIndicatorShown(false);
    model_->setRows({});
    scan_ = std::make_unique<FinderScan>(windows_.editor.display, families_, text_->text(),
                                         matchAny_->isChecked());
    searchButton_->setText(gui("Stop"));
    searchStep();
}

void FinderDialog::searchStep()
{
    // The search was stopped or the dialog closed after this step was queued.
    if (!scan_)
        return;
    // The wait cursor covers just the step itself; between steps the Stop button is to be used
    // with the normal one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = scan_->step(ScanStep);
    QApplication::restoreOverrideCursor();
    if (done) {
        finishSearch();
        return;
    }
    // After 200000 of 1000000 records this shows 20 %. The count is widened to 64 bits before it
    // is multiplied by 100, and the max keeps an empty table from dividing by zero.
    result_->setText(
        gui("Searching") + QStringLiteral("... ") +
        QString::number(qint64(scan_->scanned()) * 100 / std::max<Row>(1, scan_->total())) +
        QStringLiteral(" %"));
    result_->show();
    // A zero delay returns to the event loop first, so the progress is painted and a press of Stop
    // is handled before the next step. With the dialog as receiver, the call is dropped if the
    // dialog is destroyed.
    QTimer::singleShot(0, this, &FinderDialog::searchStep);
}

void FinderDialog::finishSearch()
{
    // The hits must be taken before the scan that holds them is destroyed.
    model_->setRows(scan_->takeHits());
    scan_.reset();
    searchButton_->setText(gui("Search"));
    const std::size_t count = model_->rows().size();
    if (count == 0)
        QApplication::beep();
    showResult(countLine(count), count == 0);
    // Comes last, because it copies the hits from the model.
    keep();
}

QString FinderDialog::countLine(std::size_t count) const
{
    if (count == 0)
        return gui("No matches.");
    // The same words for every count, in the form the count takes (Polish "3 dopasowania").
    return QString::number(count) + u' ' +
           CountedForm(windows_.editor.run.textLookup(), qint64(count), QStringLiteral("matches."),
                       QStringLiteral("matches."));
}

void FinderDialog::showResult(const QString& message, bool error)
{
    result_->setText(message);
    // Black is set outright, as the line may still be red from an earlier search without matches.
    result_->setStyleSheet(
        error ? QStringLiteral("color: %1").arg(ColourToQColor(NoMatchColor).name())
              : QStringLiteral("color: black"));
    result_->show();
}

// Runs after a finished search and after each sort, so the hits come back in the order last shown.
// The project file and the kind are kept with them because the constructor restores the hits only
// where both fit.
void FinderDialog::keep()
{
    FinderMemory& kept = windows_.editor.finder;
    kept.projectFile = windows_.editor.project.ProjectFile;
    kept.families = families_;
    kept.matchAny = matchAny_->isChecked();
    kept.text = text_->text();
    kept.hits = model_->rows();
}

void FinderDialog::sortBy(int column)
{
    // While a search runs the grid is empty and the hits are still with the scan, so there is
    // nothing to sort.
    if (scan_)
        return;
    // A click on the column already sorted turns the direction round: clicks on column 2 give 2,
    // then -2, then 2 again, and a click on column 1 after that starts at 1, ascending.
    sortColumn_ = std::abs(sortColumn_) == column ? -sortColumn_ : column;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Collator order;
    model_->reorderRows(
        [&](std::vector<FinderHit>& hits) { SortFinderHits(hits, families_, sortColumn_, order); });
    QApplication::restoreOverrideCursor();
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->horizontalHeader()->setSortIndicator(column - 1, sortColumn_ > 0 ? Qt::AscendingOrder
                                                                            : Qt::DescendingOrder);
    // The selection belongs to a position in the grid, where another record may stand after the
    // sort; the user has to highlight a row again before OK works.
    grid_->clearSelection();
    ok_->setEnabled(false);
    keep();
}

// Clicks, the wheel and typing in the grid all come through here, so that OK is enabled, and is
// the default, just when a row is highlighted. A row outside the hits, such as -1, disables OK and
// makes Search the default again.
void FinderDialog::highlight(int row)
{
    const bool chosen = row >= 0 && row < model_->rowCount();
    if (chosen)
        grid_->selectRow(row);
    ok_->setEnabled(chosen);
    ok_->setDefault(chosen);
    searchButton_->setDefault(!chosen);
}

void FinderDialog::typeAhead(const QString& typed)
{
    const int delay = windows_.editor.settings.SearchKeyDelay;
    // Keys close together form one text: with a delay of 1000 milliseconds, "m" and 300 later "a"
    // look for "ma", but "a" after 1500 looks for "a" alone.
    if (!typedAt_.isValid() || typedAt_.elapsed() > delay)
        typed_.clear();
    // Restarted at each key, so the delay is measured from the last key and not from the first.
    typedAt_.restart();
    typed_ += typed;
    const int row = TypeAheadHit(windows_.editor.store, model_->rows(), sortColumn_, typed_);
    // The typed text is kept on a miss, so a further key within the delay is added to it; a pause
    // starts afresh.
    if (row < 0) {
        QApplication::beep();
        return;
    }
    grid_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
    highlight(row);
}

bool FinderDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
            // Handled here, so the key does not go on to the table as well.
            return true;
        }
        // Arrow keys carry no text and Escape carries a control character; neither is printable,
        // so both go on to the usual handling.
        if (!typed.isEmpty() && typed[0].isPrint()) {
            typeAhead(typed);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

// Reached from OK, Enter and a double click. The dialog closes in any case; without a highlighted
// row, or when the record is no longer found, this sets no choice.
void FinderDialog::accept()
{
    // Ends a search still running, so that a queued step does nothing.
    scan_.reset();
    accepted_ = true;
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    // The selection is tested as well as the button, since rows.front() needs at least one row.
    if (ok_->isEnabled() && !rows.isEmpty()) {
        const FinderHit& hit = model_->row(rows.front().row());
        // Looked up again by its id: the row of the kept hit may belong to an older state.
        const RecordStore& store = windows_.editor.store;
        const Row row = families_ ? store.GetFTableInd(hit.id) : store.GetITableInd(hit.id);
        // The choice carries the row found now, together with the identifier.
        if (row > 0)
            choice_ = FinderChoice{row, hit.id};
    }
    unload();
}

void FinderDialog::reject()
{
    scan_.reset();
    // A cancelled dialog must give no choice, whatever was highlighted.
    choice_.reset();
    unload();
}

std::optional<FinderChoice> FinderDialog::Ask(const EditorWindows& windows, QWidget* mainWindow,
                                              qint16 mode, QWidget* parent)
{
    FinderDialog dialog(windows, mainWindow, mode, parent);
    // The choice is read after the modal dialog has ended, while the dialog object still exists.
    dialog.showModal();
    return dialog.choice();
}

// Gives a function that asks for a record and links it into the family named by the key; it
// returns true only when a link was made. It keeps a reference to windows, not a copy, so windows
// must outlive it.
std::function<bool(const QString& ownerKey)> FinderLinkOpener(const EditorWindows& windows,
                                                              QWidget* mainWindow, qint16 mode)
{
    return [&windows, mainWindow, mode](const QString& ownerKey) {
        MainWindowServices* main = windows.mainWindow;
        // The key's first character is skipped and the rest read as the family's row: a key ending
        // in 12 after that character means row 12. A result of 0 or less names no family, and the
        // finder is then not opened.
        const Row fam = ListEntryRow(QStringView(ownerKey).mid(1));
        if (!main || fam <= 0)
            return false;
        const std::optional<FinderChoice> choice = FinderDialog::Ask(windows, mainWindow, mode);
        if (!choice)
            return false;
        RecordEditing& editing = main->editing();
        switch (LinkIntoFamily(editing, mode, choice->row, fam)) {
        case FinderLink::Linked:
            return true;
        // Nothing is linked; the user hears a beep and reads the person's name with the reason in
        // the main window's status line.
        case FinderLink::AlreadyMember:
            QApplication::beep();
            main->statusError(
                GetName(windows.editor.display, choice->row, IdMode::Always) + u' ' +
                windows.editor.run.GuiStr(QStringLiteral("is already a family member")));
            return false;
        case FinderLink::NoSuchRecord:
            return false;
        }
        return false;
    };
}

// Gives a function that picks a family for a sealing or an adoption, the flag choosing the
// finder's mode. The dialog opens as a child of the owner passed in, and a cancelled one gives the
// empty text. Here too windows is held by reference and must outlive the function.
std::function<QString(QWidget& owner, bool sealing)>
FamilyFinderPicker(const EditorWindows& windows, QWidget* mainWindow)
{
    return [&windows, mainWindow](QWidget& owner, bool sealing) {
        const std::optional<FinderChoice> choice = FinderDialog::Ask(
            windows, mainWindow, sealing ? FinderMode::SealingFamily : FinderMode::AdoptiveFamily,
            &owner);
        return choice ? choice->id : QString();
    };
}

} // namespace rw
