/*
 * Shows one of two user-ordered lists, bookmarks or to-dos, and edits it through five buttons. The
 * entries live in the editor's lists; the Qt model holds a copy of the strings, so each change
 * goes to the editor's list first and is then copied into the model. Positions are counted from 1,
 * with 0 for no selection. Clicking an entry resolves its text to a record and emits recordChosen.
 */
#include "ui/weave/main/PinnedListView.h"

#include "weave/EditorContext.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QStyle>
#include <QToolButton>

namespace rw {

namespace {

// The buttons of each list: object name (the main window's button array) and tool tip.
struct ButtonText {
    // The number in the button's object name, not its place in the row: the to-do Remove button is
    // third in the row but is named "Command2(3)", while Add Family is second and named
    // "Command2(9)".
    int index;
    const char* tip;
};
// Entries must follow the order of the Button enum, because the constructor uses one counter for
// the text, the icon and the action.
constexpr std::array<ButtonText, PinnedListView::ButtonCount> BookmarkButtons = {
    {{0, "Bookmark Individual"},
     {8, "Bookmark Family"},
     {1, "Remove bookmark"},
     {4, "Move Bookmark up"},
     {5, "Move Bookmark down"}}};
constexpr std::array<ButtonText, PinnedListView::ButtonCount> ToDoButtons = {
    {{2, "Add Pending Individual "},
     {9, "Add Pending Family"},
     {3, "Remove Pending"},
     {6, "Move Up"},
     {7, "Move Down"}}};

constexpr std::array<QStyle::StandardPixmap, PinnedListView::ButtonCount> Icons = {
    QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_DialogDiscardButton, QStyle::SP_ArrowUp,
    QStyle::SP_ArrowDown};

// The to-dos show the record and their text on two lines as a tool tip.
class PinnedModel : public QStringListModel {
public:
    PinnedModel(bool toDos, QObject* parent) : QStringListModel(parent), toDos_(toDos) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Bookmarks return an empty QVariant here, so they show no tool tip.
        if (role == Qt::ToolTipRole)
            return toDos_ ? QVariant(
                                ToDoTip(QStringListModel::data(index, Qt::DisplayRole).toString()))
                          : QVariant();
        return QStringListModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Takes away editing and dropping, so the view can't change the strings behind the
        // editor's list.
        return QStringListModel::flags(index) & ~Qt::ItemIsEditable & ~Qt::ItemIsDropEnabled;
    }

private:
    bool toDos_;
};

} // namespace

PinnedListView::PinnedListView(EditorContext& editor, PinnedKind kind,
                               std::function<QString(const QString&)> guiStr, AskToDo askToDo,
                               QWidget* parent)
    : QFrame(parent), editor_(editor), kind_(kind), guiStr_(std::move(guiStr)),
      askToDo_(std::move(askToDo))
{
    const bool toDos = kind_ == PinnedKind::ToDos;
    setObjectName(toDos ? QStringLiteral("ToDoList") : QStringLiteral("BookmarkList"));
    caption_ =
        new QLabel(guiStr_(toDos ? QStringLiteral("Pending") : QStringLiteral("Bookmarks")), this);
    list_ = new QListView(this);
    list_->setObjectName(toDos ? QStringLiteral("TreeView7") : QStringLiteral("TreeView6"));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    model_ = new PinnedModel(toDos, this);
    list_->setModel(model_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const auto& texts = toDos ? ToDoButtons : BookmarkButtons;
    for (int b = 0; b < ButtonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("Command2(%1)").arg(texts[size_t(b)].index));
        button->setToolTip(guiStr_(QString::fromLatin1(texts[size_t(b)].tip)));
        button->setIcon(style()->standardIcon(Icons[size_t(b)]));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, b] { press(Button(b)); });
        buttons_[size_t(b)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(caption_);
    layout->addWidget(list_, 1);
    layout->addLayout(row);
    connect(list_, &QListView::clicked, this, &PinnedListView::entryClicked);
    // Connected after setModel(), because setting a model gives the view a new selection model and
    // a connection to an earlier one would be lost.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PinnedListView::updateButtons);
    refresh();
}

// Returns a reference to the editor's own list, so appending, removing and moving act on the
// stored entries directly.
QStringList& PinnedListView::items()
{
    return kind_ == PinnedKind::ToDos ? editor_.lists.ToDoItems : editor_.lists.BookmarkItems;
}

void PinnedListView::refresh()
{
    // Replacing the strings resets the model and drops the selection. The buttons are therefore
    // updated explicitly below instead of waiting for a selection signal.
    model_->setStringList(items());
    list_->setEnabled(bookmarking_ && !items().isEmpty());
    updateButtons();
    currentChanged();
}

void PinnedListView::currentChanged()
{
    const ViewState& view = editor_.project.View;
    buttons_[AddIndividual]->setEnabled(bookmarking_ && view.CurrentIndi > 0);
    buttons_[AddFamily]->setEnabled(bookmarking_ && view.CurrentFam > 0);
}

void PinnedListView::setBookmarking(bool enabled)
{
    // Set before refresh(), which reads it to decide whether the list and the add buttons are
    // enabled.
    bookmarking_ = enabled;
    setEnabled(enabled);
    refresh();
}

// The list shows the entries row for row.
int PinnedListView::selectedPosition() const
{
    const QModelIndex index = list_->currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

void PinnedListView::select(int position)
{
    // Any position outside 1 to the row count clears the selection, which is how press() uses
    // select(0).
    if (position >= 1 && position <= model_->rowCount())
        list_->setCurrentIndex(model_->index(position - 1));
    else
        list_->setCurrentIndex({});
    updateButtons();
}

// With three entries, position 1 enables Down but not Up, position 3 enables Up but not Down, and
// position 0 disables Remove, Up and Down.
void PinnedListView::updateButtons()
{
    const int position = selectedPosition();
    buttons_[Remove]->setEnabled(position > 0);
    buttons_[Up]->setEnabled(position >= 2);
    buttons_[Down]->setEnabled(position >= 1 && position < items().size());
}

void PinnedListView::add(bool family)
{
    const ViewState& view = editor_.project.View;
    QString entry = family ? FamilyEntry(editor_.display, view.CurrentFam)
                           : IndividualEntry(editor_.display, view.CurrentIndi);
    if (entry.isEmpty())
        return;
    if (kind_ == PinnedKind::ToDos) {
        // Without an askToDo_ callback the to-do counts as cancelled and nothing is added. An
        // empty text that the callback does return is accepted here.
        const std::optional<QString> text = askToDo_ ? askToDo_(family) : std::optional<QString>();
        if (!text)
            return;
        entry = ToDoEntry(entry, *text);
    }
    // A false result means the list needs no redraw, so the current selection stays.
    if (!AppendPinned(items(), editor_.project, entry))
        return;
    refresh();
}

void PinnedListView::press(Button b)
{
    switch (b) {
    case AddIndividual:
        add(false);
        return;
    case AddFamily:
        add(true);
        return;
    case Remove:
        if (RemovePinned(items(), editor_.project, selectedPosition()))
            refresh();
        // Clears the selection even if nothing was removed, so a second press doesn't delete the
        // entry that moved up into the gap.
        select(0);
        return;
    case Up:
    case Down:
        // MovePinned returns the entry's new position, or 0 when it didn't move. Selecting that
        // position keeps the same entry selected, so pressing the button again moves it further.
        if (const int moved =
                MovePinned(items(), editor_.project, selectedPosition(), b == Up ? -1 : 1)) {
            model_->setStringList(items());
            select(moved);
        }
        return;
    case ButtonCount:
        return;
    }
}

// Handles real clicks; select() changes the current entry without coming here, so moving or
// removing an entry doesn't switch the current record.
void PinnedListView::entryClicked()
{
    updateButtons();
    const QModelIndex index = list_->currentIndex();
    if (!index.isValid())
        return;
    const PinnedRecord record = RecordOfEntry(editor_.store, index.data().toString());
    // An entry whose text gives no record, with row 0, is left in the list and no signal is sent.
    if (record.row > 0)
        Q_EMIT recordChosen(record.family ? ListKind::Families : ListKind::Individuals, record.row,
                            true);
}

} // namespace rw
