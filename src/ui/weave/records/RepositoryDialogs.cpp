/*
 * Edits repositories, the call numbers under which they hold a source, and the citations that tie
 * a source to them. The dialogs nest: a citation opens the library to choose a repository and the
 * call dialog for a call number, and the library opens the repository editor. A dialog passes its
 * own scope() to the one it opens, so the inner edit belongs to the outer one. In all four,
 * saveRecord writes or marks the edit and sets result_, restoreValue sets result_ to its cancelled
 * value, and the opener reads result() once showChild returns.
 */
#include "ui/weave/records/RepositoryDialogs.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "display/PlaceLabels.h"
#include "display/TextPreviews.h"
#include "display/WebLinks.h"
#include "store/RefLists.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/AddressLine.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/EntryListPanel.h"
#include "ui/weave/base/PlaceCompleter.h"
#include "ui/weave/base/RecordDialogOpeners.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "ui/weave/base/RegisteredListDialogs.h"
#include "ui/weave/notes/PlacesList.h"
#include "weave/EditorContext.h"
#include "weave/ReferenceList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

PictureButton* MakeButton(QWidget* parent, const QString& name, const QString& tip)
{
    auto* b = new PictureButton(name, parent);
    b->setText(tip);
    b->setToolTip(tip);
    return b;
}

// A web address in the text, opened through the desktop: only http, https and mailto.
void OpenWebLink(DisplayContext& d, DesktopServices& desktop, const QString& text)
{
    // The text may hold more than the address, so WebLinkInString first picks the address out of
    // it and only that part is passed on.
    BrowseWebLink(d, WebLinkInString(d, text),
                  [&desktop](const QUrl& url) { return desktop.openWebAddress(url.toString()); });
}

} // namespace

// --- Call numbers ------------------------------------------------------------------------------

RepoCallDialog::RepoCallDialog(const EditorWindows& windows, QWidget* mainWindow,
                               RecordEditing& edits, Row callRow, EditScope* parentScope,
                               QWidget* parent)
    : RecordDialog(QStringLiteral("AddRepoCall"), windows, mainWindow, parentScope,
                   EditorGui(windows, callRow ? "Edit" : "New"), parent),
      edits_(edits), callRow_(callRow), result_(callRow)
{
    const auto gui = [&](const char* e) { return windows.editor.run.GuiStr(QString::fromUtf8(e)); };
    auto* frame = new QGroupBox(gui("Repository Source Call"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* numberLabel = new Label(elementName(QStringLiteral("Label1"), 1), frame);
    numberLabel->setText(gui("Source Call Number:"));
    number_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);
    number_->setMinimumWidth(300);
    auto* mediaLabel = new Label(elementName(QStringLiteral("Label1"), 0), frame);
    mediaLabel->setText(gui("Media Type:"));
    media_ = new ComboBox(QStringLiteral("Combo2"), frame);
    // Index 0 is the empty type and the words of RepoMediaTypes follow from 1. MediaTypeIndex
    // counts the same way, so its result can serve as the combo index below; moving this entry
    // would shift every type by one.
    media_->addItem(QString(), QString());
    // The item shows the translated word but carries the untranslated one as its data, and the
    // data is what gets saved.
    for (const char* word : RepoMediaTypes)
        media_->addItem(gui(word), QString::fromLatin1(word));
    const RecordTable<RepoCallRecord>& calls = edits_.store().active().RepoCallRecords;
    // A row the table does not hold, as for a new call number, leaves the number blank and the
    // combo on its empty first entry.
    if (calls.holds(callRow_)) {
        number_->setText(calls[callRow_].CallNumber.toString());
        const QString stored = calls[callRow_].MediaType.toString();
        const int index = MediaTypeIndex(stored);
        if (index < 0) // a type outside the list survives the edit as it is
            media_->addItem(stored, stored);
        // A type outside the list was just added as the last item, hence count() - 1. With three
        // words in the list the combo holds four items, the extra one makes five, and index 4 is
        // chosen.
        media_->setCurrentIndex(index < 0 ? media_->count() - 1 : index);
    }
    auto* grid = new QGridLayout(frame);
    grid->addWidget(numberLabel, 0, 0);
    grid->addWidget(number_, 1, 0);
    grid->addWidget(mediaLabel, 2, 0);
    grid->addWidget(media_, 3, 0);
    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 27400);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    paintColours(frame, &ColourScheme::SourceColor);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Saves the combo's data and not its visible text, so the record does not depend on the language
// of the interface. For a new call number result_ becomes the row that was stored.
bool RepoCallDialog::saveRecord()
{
    result_ = SaveRepoCall(edits_, callRow_, number_->text(), media_->currentData().toString()).row;
    return true;
}

void RepoCallDialog::restoreValue()
{
    // For a new call number this is 0, which the citation's list takes as nothing made.
    result_ = callRow_;
}

// --- The repository editor -----------------------------------------------------------------------

RepositoryDialog::RepositoryDialog(const EditorWindows& windows, QWidget* mainWindow,
                                   RecordEditing& edits, const QString& repoId,
                                   RepoDialogHooks hooks, EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("AddRepository"), windows, mainWindow, parentScope,
                   EditorGui(windows, repoId.isEmpty() ? "New" : "Edit"), parent),
      edits_(edits), repoId_(repoId), hooks_(std::move(hooks)), result_(repoId)
{
    RecordStore& store = edits_.store();
    const SlotTables& t = store.active();
    DisplayContext& d = windows_.editor.display;
    // 0 stands for a repository not stored yet. The row stays fixed while the dialog is open, and
    // saveRecord passes it on to tell which record to write.
    repoRow_ = repoId_.isEmpty() ? 0 : store.GetRTableInd(repoId_);
    // Has to run before the list buttons are built, because listButton enables a button by whether
    // its hook is set at that moment.
    useRegisteredDialogs();
    auto* frame = new QGroupBox(gui("Repository"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    const auto label = [&](int index, const char* caption) {
        auto* l = new Label(elementName(QStringLiteral("Label1"), index), frame);
        l->setText(gui(caption));
        return l;
    };
    name_ = new TextBox(elementName(QStringLiteral("Text1"), 0), frame);
    address_ = new TextBox(elementName(QStringLiteral("Text1"), 1), frame);
    place_ = new TextBox(elementName(QStringLiteral("Text1"), 2), frame);
    name_->setMinimumWidth(380);
    web_ = MakeButton(frame, QStringLiteral("cmdWeb"), gui("WWW"));
    setTabOrder(name_, web_); // beside the name, before the address below
    connect(web_, &QPushButton::clicked, this,
            [this] { OpenWebLink(windows_.editor.display, windows_.desktop, name_->text()); });
    // Loading the name further down already fires this, so web_ has to exist before the connection
    // is made.
    connect(name_, &QLineEdit::textChanged, this, [this] { checkWebLink(); });
    new PlaceCompleter(*place_, d);
    // The address line reads and writes the place through these two callbacks, so formatting the
    // address can also change the place box.
    addressLine_ = new AddressLine(
        windows_, *this, *address_, [this] { return place_->text(); },
        [this](const QString& place) { place_->setText(place); });

    // The name and the place live in their boxes until OK, while the note and citation lists live
    // in fields_ from here on, where the list buttons change them.
    if (t.RepoRecords.holds(repoRow_)) {
        const RepoRecord& repo = t.RepoRecords[repoRow_];
        name_->setText(repo.Name.toString());
        fields_.noteRows = repo.NoteRows.toString();
        fields_.addrRow = repo.AddrRow;
        // The place's notes and citations come from the place detail record, not from the
        // repository, so they are loaded only when the repository names a place that exists.
        if (t.PlaceDetailRecords.holds(repo.PlaceRow)) {
            place_->setText(PlaceRecWithCoords(d, repo.PlaceRow));
            fields_.placeNoteRows = t.PlaceDetailRecords[repo.PlaceRow].NoteRows.toString();
            fields_.placeCiteRows = t.PlaceDetailRecords[repo.PlaceRow].CiteRows.toString();
        }
    }
    // Called for a new repository too, and after the place box is filled, because the address is
    // loaded together with the place text.
    addressLine_->load(fields_.addrRow, place_->text());
    // The click handler keeps references to the list and to the hook, so both arguments have to be
    // members of the dialog. A local variable passed here would be gone by the first click.
    const auto listButton = [&](int index, const char* tip, QString& list,
                                const std::function<QString(const QString&)>& open) {
        auto* b = MakeButton(this, elementName(QStringLiteral("Command1"), index), gui(tip));
        b->setEnabled(bool(open));
        // The hook gets the current list and returns the one to keep. The change stays in fields_
        // until saveRecord writes it, so cancelling the dialog needs no undo for it.
        connect(b, &QPushButton::clicked, this, [&list, &open] { list = open(list); });
        return b;
    };
    auto* grid = new QGridLayout(frame);
    grid->addWidget(label(0, "Name:"), 0, 0);
    grid->addWidget(name_, 1, 0);
    grid->addWidget(web_, 1, 1);
    grid->addWidget(label(1, "Address:"), 2, 0);
    grid->addWidget(address_, 3, 0);
    auto* addressButton = MakeButton(frame, QStringLiteral("Command3"), gui("Format Address"));
    setTabOrder(address_, addressButton);
    connect(addressButton, &QPushButton::clicked, this, [this] { addressLine_->edit(); });
    grid->addWidget(addressButton, 3, 1);
    grid->addWidget(label(2, "Place:"), 4, 0);
    grid->addWidget(place_, 5, 0);
    auto* placeButton = MakeButton(frame, QStringLiteral("Command4"), gui("Format Place"));
    connect(placeButton, &QPushButton::clicked, this, [this] { pickPlace(); });
    // Routes the box's events through eventFilter below, which looks for the double-click.
    place_->installEventFilter(this);
    grid->addWidget(placeButton, 5, 1);
    auto* placeButtons = new QHBoxLayout;
    placeButtons->addStretch();
    placeButtons->addWidget(listButton(4, "Place Notes", fields_.placeNoteRows, hooks_.placeNotes));
    placeButtons->addWidget(
        listButton(3, "Place Source Citations", fields_.placeCiteRows, hooks_.placeCitations));
    grid->addLayout(placeButtons, 6, 0, 1, 2);

    // The change record of a new repository is made by its OK.
    change_ = MakeChangeFrame(this, gui("Last Change..."), gui("Last Change"));
    // The button needs both a stored repository and a registered dialog. openChange tests the same
    // conditions again before it uses them.
    change_.button->setEnabled(repoRow_ > 0 && windows_.dialogs && windows_.dialogs->lastChange);
    connect(change_.button, &QPushButton::clicked, this, [this] { openChange(); });
    if (t.RepoRecords.holds(repoRow_))
        change_.show(t, t.RepoRecords[repoRow_].ChanRow);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 19400);
    bottom->addWidget(listButton(0, "Notes", fields_.noteRows, hooks_.notes));
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(change_.frame);
    layout->addLayout(bottom);
    paintColours(frame, &ColourScheme::SourceColor);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // An empty name causes no textChanged, so the button's first state has to be set here.
    checkWebLink();
}

// The notes and citations dialogs that the editor registered, where the opener gave none. Their
// links name the repository's row, or the one a new repository will take.
void RepositoryDialog::useRegisteredDialogs()
{
    // The owner is given as a function, so repoRow_ is read when a list dialog asks for the key
    // and not while this constructor is still running.
    const ListDialogs lists = RegisteredListDialogs(
        windows_, *this,
        [this] { return OwnerKeyFor(edits_.store().active().RepoRecords, repoRow_); }, 15);
    // A hook from the opener wins over the registered dialog. The registered notes dialog serves
    // both the repository's own notes and those of its place.
    if (!hooks_.notes)
        hooks_.notes = lists.notes;
    if (!hooks_.placeNotes)
        hooks_.placeNotes = lists.notes;
    if (!hooks_.placeCitations)
        hooks_.placeCitations = lists.citations;
}

void RepositoryDialog::checkWebLink()
{
    // Looks at the text as typed, so the button comes and goes while the name is being edited.
    web_->setVisible(!WebLinkInString(windows_.editor.display, name_->text()).isEmpty());
}

// A double-click on the place box opens the place library, as its button does.
bool RepositoryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here, so the box does not also select the word under the
    // pointer. Any other event goes on to the base class.
    if (watched == place_ && event->type() == QEvent::MouseButtonDblClick) {
        pickPlace();
        return true;
    }
    return StackedDialog::eventFilter(watched, event);
}

void RepositoryDialog::openChange()
{
    if (repoRow_ <= 0 || !windows_.dialogs || !windows_.dialogs->lastChange)
        return;
    // The dialog returns the row of the change record to display. The tables are fetched again for
    // the display, since the dialog may have written to the store.
    const Row change = windows_.dialogs->lastChange(*this, scope(), RepoRecord::Letter, repoRow_);
    change_.show(edits_.store().active(), qint32(change));
    continueCascade();
}

void RepositoryDialog::pickPlace()
{
    PlacesList places(windows_, mainWindow(), false, place_->text(), this, &scope());
    showChild(places);
    // The list starts from the text in the box, and its value then replaces that text in full.
    // Nothing reaches the store until saveRecord reads the box.
    place_->setText(places.dialogValue());
    continueCascade();
}

// Completes fields_ with what the boxes hold; the note and citation lists are in it already, put
// there by the constructor and the list buttons.
bool RepositoryDialog::saveRecord()
{
    DisplayContext& d = windows_.editor.display;
    fields_.name = name_->text();
    fields_.place = place_->text();
    // Derived from the text as it stands at OK, so coordinates the user typed or removed are taken
    // into account.
    fields_.placeHasCoordinates = IncludesLatLong(d, fields_.place);
    // Taken from the address line and not from the value loaded at the start, because editing the
    // address may have given it another row.
    fields_.addrRow = addressLine_->row();
    fields_.address = addressLine_->typed();
    // For a new repository this is the id it was stored under, which the library uses to highlight
    // it.
    result_ = SaveRepository(edits_, d, repoRow_, fields_).id;
    return true;
}

void RepositoryDialog::restoreValue()
{
    // The id the dialog was opened with: unchanged for an existing repository, empty for a new
    // one.
    result_ = repoId_;
}

// --- The library ---------------------------------------------------------------------------------

// A repository as the library's grid shows it, with the web address in its full name (never
// in a shortened one).
struct RepoGridRow {
    RepoListLine line;
    // Empty when the name holds no address. It is found once when the rows are read, so colouring
    // a cell and setting the buttons need no new search of the name.
    QString link;
};

namespace {

// The rows of the library: the repositories not deleted, in table order.
std::vector<RepoGridRow> RepoGridRows(DisplayContext& d)
{
    std::vector<RepoGridRow> rows;
    for (RepoListLine& line : RepositoryLines(d.store())) {
        // The link has to be taken before the next statement moves the line away, name included.
        QString link = WebLinkInString(d, line.name);
        rows.push_back({std::move(line), std::move(link)});
    }
    return rows;
}

// Cited (in the library only), ID and Name; a name with a web address in blue.
RowsModel<RepoGridRow>* NewRepoGridModel(const TextLookup& lookup, bool library, QObject* parent)
{
    using Rows = RowsModel<RepoGridRow>;
    // The number of columns depends on the role: the library has Cited, ID and Name as 0, 1 and 2,
    // a chooser has ID and Name as 0 and 1. Code that addresses a column by number has to allow
    // for this.
    std::vector<Rows::Column> columns;
    if (library)
        columns.push_back({"Cited",
                           [](const RepoGridRow& r) { return QLocale().toString(r.line.cited); },
                           Qt::AlignRight | Qt::AlignVCenter});
    columns.push_back({"ID", [](const RepoGridRow& r) { return r.line.id; }});
    columns.push_back({"Name", [](const RepoGridRow& r) { return r.line.name; }});
    auto* model = new Rows(lookup, std::move(columns), parent);
    // As text, 10 would come before 9. Column 0 is the count only in the library, so a chooser
    // must not get this order.
    if (library) // the counts as numbers
        model->setColumnOrder(0, [](const RepoGridRow& a, const RepoGridRow& b) {
            return a.line.cited < b.line.cited;
        });
    // The Name column: int(library) + 1 is 2 in the library and 1 in a chooser.
    model->setCellRole(int(library) + 1, Qt::ForegroundRole, [](const RepoGridRow& r) {
        // An invalid QVariant leaves the cell in its ordinary colour.
        return r.link.isEmpty() ? QVariant() : QVariant(QColor(0, 0, 255));
    });
    return model;
}

} // namespace

// One window in three roles: the library for browsing and two choosers. The role decides the
// columns, the buttons, what a double-click does and whether OK marks a choice.
RepositoryLibrary::RepositoryLibrary(const EditorWindows& windows, QWidget* mainWindow,
                                     RecordEditing& edits, Role role, const QString& initialId,
                                     EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("RepositoryList"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Repository"), parent),
      edits_(edits), role_(role), initialId_(initialId)
{
    const bool library = role_ == Role::Library;
    // The library stacks as a "Repository" like the chooser, and is captioned as the library.
    if (library)
        setTitleWord(gui("Repositories"));
    // The layout texts caption "Frame1" as the chooser's; the library's frame has a name of its
    // own, so its caption is its own in every language and through a language switch.
    auto* frame = new QGroupBox(gui(library ? "Repository Library" : "Select Repository..."), this);
    frame->setObjectName(library ? QStringLiteral("LibraryFrame") : QStringLiteral("Frame1"));
    model_ = NewRepoGridModel(windows_.editor.run.textLookup(), library, this);
    model_->setRows(RepoGridRows(windows_.editor.display));
    view_ = new QTableView(frame);
    view_->setObjectName(QStringLiteral("Grid"));
    view_->setModel(model_);
    // By name first; the sort indicator set before the heading clicks sort.
    view_->sortByColumn(library ? 2 : 1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setMinimumSize(460, 260);
    view_->setTextElideMode(Qt::ElideRight);
    // "Cited" as wide as its heading and six spaces (at least 7 % of the grid), the identifier a
    // tenth of the grid, the name the rest.
    FollowGridWidth(*view_, [this, library](int viewport) {
        // For a library viewport of 598 the width is 600: Cited gets 42 or the width of its
        // heading if that is more, and ID gets 60. The stretched last section gives the name what
        // is left.
        const double width = viewport + (library ? 2 : 1);
        int column = 0;
        if (library) {
            const QString heading =
                model_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString() +
                QString(6, u' ');
            view_->setColumnWidth(
                column++,
                std::max(view_->horizontalHeader()->fontMetrics().horizontalAdvance(heading),
                         int(width * 0.07)));
        }
        // column is 1 here in the library, after the step past Cited, and 0 in a chooser, so this
        // is the ID column in both.
        view_->setColumnWidth(column, int(width * 0.1));
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { setButtons(); });
    // The two roles differ here: in the library a double-click shows the references and the window
    // stays open unless one of them is gone to, while in a chooser it picks the row and closes.
    connect(view_, &QTableView::doubleClicked, this, [this] {
        if (role_ == Role::Library) {
            references();
            return;
        }
        // A double-click chooses at once and marks nothing.
        result_ = currentId();
        keepChanges();
        unload();
    });

    auto* column = new QVBoxLayout;
    references_ = MakeButton(frame, elementName(QStringLiteral("Command2"), 2), gui("References"));
    // Hidden in a chooser but still created, because setButtons addresses it in every role.
    references_->setVisible(library);
    connect(references_, &QPushButton::clicked, this, [this] { references(); });
    column->addWidget(references_);
    auto* add = MakeButton(frame, elementName(QStringLiteral("Command2"), 4), gui("New"));
    editButton_ = MakeButton(frame, elementName(QStringLiteral("Command2"), 7), gui("Edit"));
    web_ = MakeButton(frame, QStringLiteral("cmdWeb"), gui("WWW"));
    connect(add, &QPushButton::clicked, this, [this] { edit(true); });
    connect(editButton_, &QPushButton::clicked, this, [this] { edit(false); });
    connect(web_, &QPushButton::clicked, this, [this] {
        const QModelIndex i = view_->currentIndex();
        if (i.isValid())
            OpenWebLink(windows_.editor.display, windows_.desktop, model_->row(i.row()).line.name);
    });
    // This role picks among existing repositories only. The buttons are hidden and not left out,
    // since setButtons goes on using editButton_.
    if (role_ == Role::ChooseForAssociation) {
        add->hide();
        editButton_->hide();
    }
    column->addWidget(add);
    column->addWidget(editButton_);
    column->addWidget(web_);
    column->addStretch();
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->addWidget(view_, 1);
    inFrame->addLayout(column);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 22300);
    addOkCancel(*bottom);
    // okButton() is asked only after addOkCancel has made the buttons.
    ok_ = static_cast<PictureButton*>(okButton());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    paintColours(frame, &ColourScheme::SourceColor);
    // Runs setButtons, so it has to wait until ok_ and the other buttons exist. An empty or
    // unknown initial id leaves no row selected and OK disabled.
    highlightId(initialId_);
    setButtons();
}

RepositoryLibrary::~RepositoryLibrary() = default;

// The view shows the model directly, with no proxy between them, so a grid line is also the
// model's row. Empty when no row is current.
QString RepositoryLibrary::currentId() const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? model_->row(i.row()).line.id : QString();
}

void RepositoryLibrary::highlightId(const QString& id)
{
    const std::vector<RepoGridRow>& rows = model_->rows();
    // An empty id matches nothing, so passing one is the way to clear the selection.
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const RepoGridRow& r) {
        return !id.isEmpty() && r.line.id == id;
    });
    // The current index is cleared along with the selection, because currentId and setButtons go
    // by the current index and would otherwise act on a row that looks unselected.
    if (at == rows.end()) {
        view_->selectionModel()->clearSelection();
        view_->setCurrentIndex({});
    } else {
        // The position in rows() is used as the grid line, so after a reload this has to run once
        // the rows are sorted again.
        view_->selectRow(int(at - rows.begin()));
    }
    // Called directly because currentRowChanged is not emitted when the current row stays the
    // same, and the row's link may have changed all the same.
    setButtons();
}

// The repositories read anew, in the order the grid is sorted by.
void RepositoryLibrary::reload()
{
    // The fresh rows come in table order and are then sorted by the heading's indicator. The
    // callers remember an id and highlight it again afterwards, since a row number may now mean
    // another repository.
    model_->setRows(RepoGridRows(windows_.editor.display));
    const QHeaderView& header = *view_->horizontalHeader();
    model_->sort(header.sortIndicatorSection(), header.sortIndicatorOrder());
}

// Goes by the current row alone. It runs when that row changes and at the end of highlightId, and
// so after each reload.
void RepositoryLibrary::setButtons()
{
    const QModelIndex i = view_->currentIndex();
    const bool row = i.isValid();
    ok_->setEnabled(row);
    editButton_->setEnabled(row);
    references_->setEnabled(row && windows_.dialogs && windows_.dialogs->references);
    web_->setVisible(row && !model_->row(i.row()).link.isEmpty());
}

// Shows what refers to the current repository, then either closes the library or refreshes it,
// depending on whether the user went to one of those records.
void RepositoryLibrary::references()
{
    const QModelIndex i = view_->currentIndex();
    // A double-click gets here without passing the References button, so the button's conditions
    // are tested again.
    if (!i.isValid() || role_ != Role::Library || !windows_.dialogs ||
        !windows_.dialogs->references)
        return;
    // A copy, not a reference: reload below replaces the model's rows, and the id is still needed
    // after that.
    const RepoListLine line = model_->row(i.row()).line;
    if (windows_.dialogs->references(*this, &scope(), ReferenceTarget::Repository, line.name,
                                     line.id)) {
        // A referring record became current in the main window: the library closes, keeping
        // its work.
        keepChanges();
        unload();
        return;
    }
    // Editors opened from the references can change the citations, so the counts are read again.
    reload();
    highlightId(line.id);
    continueCascade();
}

// An empty id asks the editor for a new repository. This is why Edit without a current row has to
// stop early: it would otherwise create one.
void RepositoryLibrary::edit(bool isNew)
{
    const QString id = isNew ? QString() : currentId();
    if (!isNew && id.isEmpty())
        return;
    QString stored;
    // When editor is set it takes the place of the dialog and must likewise return the id of the
    // repository, or an empty text.
    if (editor) {
        stored = editor(id);
    } else {
        RepositoryDialog dialog(windows_, mainWindow(), edits_, id, {}, &scope(), this);
        showChild(dialog);
        stored = dialog.result();
    }
    reload();
    // An edit highlights the same repository again, cancelled or not, and a new one is highlighted
    // by its new id. After a cancelled New both texts are empty, so no row stays selected.
    highlightId(stored.isEmpty() ? id : stored);
    continueCascade();
}

bool RepositoryLibrary::saveRecord()
{
    // Set in the library role as well, though only the choosers go on to mark a choice.
    result_ = currentId();
    // Only a choice for an opener is a change; browsing the library marks nothing.
    if (role_ != Role::Library)
        MarkRepoChoice(edits_, initialId_, result_);
    return true;
}

// The empty result tells the opener that nothing was chosen; RepoCiteDialog then keeps the
// repository it had.
void RepositoryLibrary::restoreValue()
{
    // Every repository is as it was, and those made meanwhile go with their identifiers, so the
    // next new one takes the same number again.
    result_.clear();
}

// --- The repository citation ---------------------------------------------------------------------

RepoCiteDialog::RepoCiteDialog(const EditorWindows& windows, QWidget* mainWindow,
                               RecordEditing& edits, Row citeRow, RepoCiteHooks hooks,
                               EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("AddRepoCite"), windows, mainWindow, parentScope,
                   EditorGui(windows, "Repository Citation"), parent),
      edits_(edits), citeRow_(citeRow), hooks_(std::move(hooks)), result_(citeRow)
{
    // Only the notes dialog is taken from the registered ones, and only when the opener gave none.
    // The owner key is worked out when asked for, from citeRow_.
    if (!hooks_.notes)
        hooks_.notes =
            RegisteredListDialogs(
                windows_, *this,
                [this] { return OwnerKeyFor(edits_.store().active().RepoCiteRecords, citeRow_); },
                0)
                .notes;
    const SlotTables& t = edits_.store().active();
    auto* frame = new QGroupBox(gui("Repository Citation"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* repoLabel = new Label(elementName(QStringLiteral("Label1"), 0), frame);
    repoLabel->setText(gui("Repository:"));
    repository_ = new TextBox(elementName(QStringLiteral("Text1"), 0), frame);
    // The name cannot be typed: the citation stores a repository id, which only chooseRepository
    // changes.
    repository_->setReadOnly(true);
    repository_->setMinimumWidth(320);
    auto* choose = MakeButton(frame, elementName(QStringLiteral("Command4"), 5), gui("Repository"));
    connect(choose, &QPushButton::clicked, this, [this] { chooseRepository(); });

    QStringList callEntries;
    // repoId_ and noteRows_ are working copies that the buttons change and saveRecord writes back.
    // For a new citation they keep their initial values.
    if (t.RepoCiteRecords.holds(citeRow_)) {
        const RepoCiteRecord& cite = t.RepoCiteRecords[citeRow_];
        repoId_ = cite.RepoId.toString();
        noteRows_ = cite.NoteRows.toString();
        // The panel works with strings, so an entry is the call number's row in decimal: row 12
        // becomes "12", and the callbacks below turn it back with toInt.
        ForEachListedRow(cite.CallRows.view(), t.RepoCallRecords.count(),
                         [&](Row c) { callEntries << QString::number(c); });
    }
    EntryListPanel::Behaviour b;
    // Reads the record anew whenever the panel asks, so an edited call number shows its new text
    // although its entry is the same.
    b.cells = [this](const QString& e) {
        const RecordTable<RepoCallRecord>& calls = edits_.store().active().RepoCallRecords;
        const Row c = e.toInt();
        // Also covers an entry that is not a number, for which toInt gives 0.
        if (!calls.holds(c))
            return QStringList{};
        // A type of the list in the words of the interface, any other as it is stored.
        QString media = calls[c].MediaType.toString();
        // Index 1 is the first word, held at RepoMediaTypes[0]; index 0 is the empty type and
        // stays empty. A type outside the list only gets a capital for display, so a stored
        // "shelf" shows as "Shelf" and the record is not touched.
        if (const int index = MediaTypeIndex(media); index >= 1)
            media = gui(RepoMediaTypes[size_t(index - 1)]);
        else if (!media.isEmpty())
            media[0] = media[0].toUpper();
        return QStringList{calls[c].CallNumber.toString(), media};
    };
    // A cancelled editor gives row 0, passed on as an empty entry for nothing made. A stored call
    // number gives its row, which becomes the new entry.
    b.newEntry = [this] {
        const Row r = openCallEditor(0);
        return r >= 1 ? QString::number(r) : QString();
    };
    // The entry is only the row number, so it is returned as it came; the edited text is fetched
    // by cells.
    b.editEntry = [this](const QString& e) {
        openCallEditor(e.toInt());
        return e;
    };
    // The cascade goes on from here once the panel's action is over, which is why openCallEditor
    // does not call continueCascade itself.
    b.afterAction = [this] { continueCascade(); };
    // b is moved into the panel, so its callbacks have to be complete before this point.
    calls_ = new EntryListPanel(gui("Source Call Numbers"), {"Source Call Number", "Media Type"},
                                QStringLiteral("Command4"), {4, 0, 3, 2, 1},
                                windows_.editor.run.textLookup(), std::move(b), frame);
    calls_->setObjectName(QStringLiteral("Frame2"));
    calls_->setEntries(callEntries);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(repoLabel, 0, 0);
    grid->addWidget(repository_, 1, 0);
    grid->addWidget(choose, 1, 1);
    grid->addWidget(calls_, 2, 0, 1, 2);

    auto* notes = MakeButton(this, elementName(QStringLiteral("Command1"), 0), gui("Notes"));
    notes->setEnabled(bool(hooks_.notes));
    // Keeps the changed list in the dialog only; the citation record gets it in saveRecord.
    connect(notes, &QPushButton::clicked, this, [this] { noteRows_ = hooks_.notes(noteRows_); });
    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, 27300);
    bottom->addWidget(notes);
    addOkCancel(*bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    paintColours(frame, &ColourScheme::SourceColor);
    showRepository();
}

void RepoCiteDialog::relabel(const Translation&)
{
    // The media types in the cells are translated when they are built, so after a switch of
    // language the panel has to build them again.
    calls_->reload();
}

// Fills the box from repoId_, so it has to be called after each change of that id.
void RepoCiteDialog::showRepository()
{
    const SlotTables& t = edits_.store().active();
    const Row r = repoId_.isEmpty() ? 0 : edits_.store().GetRTableInd(repoId_);
    // There are three cases: the name of a repository that exists, an empty box when none is
    // chosen, and the bare id in brackets when the id leads to no record, so R5 would show as
    // [R5].
    repository_->setText(t.RepoRecords.holds(r) ? t.RepoRecords[r].Name.toString()
                         : repoId_.isEmpty()    ? QString()
                                                : QStringLiteral("[") + repoId_ + u']');
}

void RepoCiteDialog::chooseRepository()
{
    QString chosen;
    // A hook from the opener replaces the library and gets the current id to start from.
    if (hooks_.chooseRepository) {
        chosen = hooks_.chooseRepository(repoId_);
    } else {
        RepositoryLibrary library(windows_, mainWindow(), edits_, RepositoryLibrary::Role::Choose,
                                  repoId_, &scope(), this);
        showChild(library);
        chosen = library.result();
    }
    // An empty answer means the choice was cancelled, so the earlier repository stays. This dialog
    // therefore has no way to clear a repository once chosen.
    if (!chosen.isEmpty()) {
        // The call numbers stay as edited: they belong to the citation, not to the repository.
        repoId_ = chosen;
        showRepository();
    }
    continueCascade();
}

// Row 0 opens the editor for a new call number. Returns the stored row, or after a cancel the row
// passed in, which is 0 for a new one.
Row RepoCiteDialog::openCallEditor(Row row)
{
    if (hooks_.callEditor)
        return hooks_.callEditor(row);
    RepoCallDialog dialog(windows_, mainWindow(), edits_, row, &scope(), this);
    showChild(dialog); // the call numbers' panel goes on with the cascade
    return dialog.result();
}

bool RepoCiteDialog::saveRecord()
{
    // The rows are collected in the order the panel lists them, and that order is what the
    // citation is saved with.
    QList<Row> rows;
    for (const QString& e : calls_->entries())
        rows << e.toInt();
    // The repository, notes and call numbers are written together, so the citation keeps its old
    // values until OK. A new citation's row becomes known only through this result.
    result_ = SaveRepoCite(edits_, citeRow_, repoId_, noteRows_, rows).row;
    return true;
}

void RepoCiteDialog::restoreValue()
{
    // The row the dialog was opened with, so the opener does not take a cancelled new citation for
    // a stored one.
    result_ = citeRow_;
}

} // namespace rw
