/*
 * Fills the person and family panels from the records and carries out the edits made in them.
 * person_ and family_ hold what was last loaded; showIndi(), showFam() and reload() load them
 * anew, fill the widgets and end in showConnections(), which matches the two panels and sets the
 * selection-dependent buttons. Edits run inside an OwnEdit, so their own notices do not reload the
 * panels, while followEdit() reloads them for edits made elsewhere. filling_ keeps handlers quiet
 * during a fill. Clicks on relatives go through goTo(), to the window's callback if it has one.
 */
#include "ui/weave/main/RecordPanels.h"

#include "weave/FormStack.h"

#include "ui/base/Relabelling.h"
#include "ui/base/RowsModel.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/EditNotice.h"
#include "edit/EditScope.h"
#include "media/MediaPictures.h"
#include "platform/SpecialFolders.h"
#include "store/FamilyLinks.h"
#include "store/RefLists.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/base/RecordDialogParts.h"
#include "weave/EditorContext.h"
#include "weave/FormStack.h"
#include "weave/PinnedLists.h"
#include "weave/RecordList.h"
#include "weave/Rounding.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

// One edit of the panels' own, in a scope that tells what it changed at its end (so the record
// list, the pinned lists and the tree follow); the panels show it themselves and pass over their
// own notices. Nested edits share the outermost one's scope.
class RecordPanels::OwnEdit {
public:
    explicit OwnEdit(RecordPanels& panels) : panels_(panels)
    {
        // Only the outermost OwnEdit finds the count at 0 and opens a scope. When pressButton()
        // calls removeChild(), the inner one finds 1, opens nothing, and its edits go out with the
        // outer scope.
        if (panels_.ownEdits_++ == 0)
            scope_.emplace(panels_.editor_.store);
    }
    ~OwnEdit()
    {
        // The commit must come before the count goes down: a notice arriving while ownEdits_ is
        // still above 0 is passed over by followEdit(), where afterwards it would reload the
        // panels a second time.
        if (scope_)
            scope_->commit();
        --panels_.ownEdits_;
    }
    // A copy would lower the count twice for one raise, so copying is ruled out.
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

private:
    RecordPanels& panels_;
    std::optional<CommandScope> scope_;
};

namespace {

// The rows of an event grid: what, date and place (or description); a cell's tip is its text
// whole.
PanelEventModel* NewPanelEventModel(const TextLookup& lookup, const char* whatHeading,
                                    QObject* parent)
{
    auto* model = new PanelEventModel(lookup,
                                      {{whatHeading, [](const PanelEvent& e) { return e.what; }},
                                       {"Date", [](const PanelEvent& e) { return e.date; }},
                                       {"Place", [](const PanelEvent& e) { return e.third; }}},
                                      parent);
    model->setCellRole(0, Qt::ToolTipRole, [](const PanelEvent& e) { return QVariant(e.what); });
    model->setCellRole(1, Qt::ToolTipRole, [](const PanelEvent& e) { return QVariant(e.date); });
    model->setCellRole(2, Qt::ToolTipRole, [](const PanelEvent& e) { return QVariant(e.third); });
    return model;
}

// The side decides which panel gets the button and, in ownerKey() and pressButton(), whether it
// works on the individual or the family.
enum PanelSide { Person, Family };

// The index is the button's lasting identity: its object name, the key in buttons_ and the number
// given to the dialogs. The order of the table below only decides where the button stands, so rows
// can move but an index cannot change alone.
struct ButtonSpec {
    int index;
    PanelSide side;
    const char* caption;
    QStyle::StandardPixmap icon;
};

// The panel buttons in the order they stand, with the texts their tool tips show.
constexpr ButtonSpec Buttons[] = {
    {15, Person, "Names", QStyle::SP_FileDialogInfoView},
    {3, Person, "Events and Attributes", QStyle::SP_FileDialogDetailedView},
    {0, Person, "Notes", QStyle::SP_FileIcon},
    {1, Person, "Source Citations", QStyle::SP_DialogOpenButton},
    {2, Person, "Media", QStyle::SP_DesktopIcon},
    {4, Person, "Associates", QStyle::SP_DirLinkIcon},
    {7, Person, "Aliases", QStyle::SP_FileLinkIcon},
    {35, Person, "Researchers", QStyle::SP_ComputerIcon},
    {29, Person, "Last Change / Restriction", QStyle::SP_MessageBoxInformation},
    {32, Person, "Move Family Up", QStyle::SP_ArrowUp},
    {31, Person, "Move Family Down", QStyle::SP_ArrowDown},
    {34, Person, "Move Family Up", QStyle::SP_ArrowUp},
    {33, Person, "Move Family Down", QStyle::SP_ArrowDown},
    {5, Family, "Link Current Individual as Husband", QStyle::SP_ArrowRight},
    {21, Family, "New Individual as Husband", QStyle::SP_FileDialogNewFolder},
    {25, Family, "Search for Husband", QStyle::SP_FileDialogContentsView},
    {12, Family, "Notes for Husband", QStyle::SP_FileIcon},
    {6, Family, "Remove as Husband", QStyle::SP_DialogDiscardButton},
    {22, Family, "Link Current Individual as Wife", QStyle::SP_ArrowRight},
    {24, Family, "New Individual as Wife", QStyle::SP_FileDialogNewFolder},
    {26, Family, "Search for Wife", QStyle::SP_FileDialogContentsView},
    {28, Family, "Notes for Wife", QStyle::SP_FileIcon},
    {23, Family, "Remove as Wife", QStyle::SP_DialogDiscardButton},
    {16, Family, "Link Current Individual as New Child", QStyle::SP_ArrowRight},
    {14, Family, "New Individual as Child", QStyle::SP_FileDialogNewFolder},
    {27, Family, "Search for Child", QStyle::SP_FileDialogContentsView},
    {13, Family, "Remove as Child", QStyle::SP_DialogDiscardButton},
    {9, Family, "Move Child Up", QStyle::SP_ArrowUp},
    {10, Family, "Move Child Down", QStyle::SP_ArrowDown},
    {11, Family, "Notes", QStyle::SP_FileIcon},
    {8, Family, "Change Pedigree of Child", QStyle::SP_BrowserReload},
    {17, Family, "Events", QStyle::SP_FileDialogDetailedView},
    {20, Family, "Notes", QStyle::SP_FileIcon},
    {19, Family, "Source Citations", QStyle::SP_DialogOpenButton},
    {18, Family, "Media", QStyle::SP_DesktopIcon},
    {36, Family, "Researchers", QStyle::SP_ComputerIcon},
    {30, Family, "Last Change / Restriction", QStyle::SP_MessageBoxInformation},
};

// The word a button's dialog caption begins with ("Individual•Notes"): the partner whose link
// it edits, the child, or the panel's own kind.
const char* StackWord(int index, PanelSide side)
{
    switch (index) {
    case 12:
        return "Husband";
    case 28:
        return "Wife";
    case 8:
    case 11:
        return "Child";
    default:
        return side == Person ? "Individual" : "Family";
    }
}

const ButtonSpec* SpecOf(int index)
{
    // Gives null for an index that is not in the table. addButton() uses the result untested,
    // which holds because both build methods take their indexes from the table itself.
    for (const ButtonSpec& spec : Buttons)
        if (spec.index == index)
            return &spec;
    return nullptr;
}

// The name boxes in the order of NameParts' members: prefix, given, nickname, surname prefix,
// surname, suffix; with their control indexes.
constexpr int NameBoxIndex[6] = {0, 6, 4, 10, 1, 11};

QString Named(const QString& name, int index)
{
    return name + u'(' + QString::number(index) + u')';
}

void Mark(QToolButton* button, bool marked)
{
    // The last state is kept as a property of the button, so the style sheet is replaced only when
    // the marker really changes and not at each fill.
    if (button && button->property("marked").toBool() != marked) {
        button->setProperty("marked", marked);
        button->setStyleSheet(marked ? QStringLiteral("QToolButton { border: 2px solid #c00000; }")
                                     : QString());
    }
}

QTableView* EventGrid(const QString& name, PanelEventModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setWordWrap(false);
    MarkRecordDataColumns(*grid, {2}); // the places, or the events' descriptions
    // A quarter of the width for the event, a little over a third for the date, the rest for the
    // place, at every size the grid takes.
    FollowGridWidth(*grid, [grid](int viewport) {
        // A viewport of 399 gives a width of 400, so the event gets 100 and the date 136; the last
        // section stretches over the 163 that remain.
        const double width = viewport + 1;
        grid->setColumnWidth(0, RoundEven(width * 0.25));
        grid->setColumnWidth(1, RoundEven(width * 0.34));
    });
    return grid;
}

QListView* RelativesListView(const QString& name, QStringListModel* model, QWidget* parent)
{
    auto* list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    return list;
}

// The individual's spouse link to the family, 0 when it has none.
Row SpouseFamLink(const RecordStore& store, Row indi, Row fam)
{
    const SlotTables& t = store.active();
    if (!t.IndiRecords.holds(indi) || !t.FamRecords.holds(fam))
        return 0;
    Row found = 0;
    // Links are compared by the family's id, not by its row. If the individual lists the family
    // twice, the first link wins, since found is set only while it is 0.
    ForEachListedRow(t.IndiRecords[indi].FamsRows.view(), t.FamsLinkRecords.count(), [&](Row r) {
        if (found == 0 && t.FamsLinkRecords[r].FamilyId == t.FamRecords[fam].Id)
            found = r;
    });
    return found;
}

QVBoxLayout* PanelLayout(QFrame* frame)
{
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(3);
    return box;
}

// The panel's caption: the record's name with its restriction mark.
QLabel* CaptionLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(40);
    return label;
}

QStringList Texts(const std::vector<PanelRelative>& relatives)
{
    QStringList out;
    out.reserve(qsizetype(relatives.size()));
    for (const PanelRelative& r : relatives)
        out << r.text;
    return out;
}

} // namespace

// The editor and both frames must outlive the panels. The window's ask and statusError callbacks
// are called without a test, so they have to be set.
RecordPanels::RecordPanels(EditorContext& editor, PanelWindow window, QFrame* personFrame,
                           QFrame* familyFrame, QObject* parent)
    : QObject(parent), editor_(editor), display_(std::make_unique<DisplayContext>(editor.store)),
      edit_(editor.store, editor.project), window_(std::move(window)), personFrame_(personFrame),
      familyFrame_(familyFrame)
{
    // Both panels must be built before the first reload(), because showConnections() sets widgets
    // and buttons of the two together.
    buildPerson(personFrame);
    buildFamily(familyFrame);
    reload();
}

// Defined here, where DisplayContext is a complete type, as the unique_ptr in display_ needs in
// order to delete it.
RecordPanels::~RecordPanels() = default;

QToolButton* RecordPanels::addButton(QWidget* parent, int index)
{
    const ButtonSpec* spec = SpecOf(index);
    auto* button = new QToolButton(parent);
    button->setObjectName(Named(QStringLiteral("Command1"), index));
    const QString caption = editor_.run.GuiStr(QString::fromLatin1(spec->caption));
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    button->setIcon(button->style()->standardIcon(spec->icon));
    button->setAutoRaise(true);
    // The index is captured by value, so one handler serves all the buttons.
    connect(button, &QToolButton::clicked, this, [this, index] { pressButton(index); });
    buttons_[index] = button;
    return button;
}

QToolButton* RecordPanels::button(int index) const
{
    const auto found = buttons_.find(index);
    return found == buttons_.end() ? nullptr : found->second;
}

void RecordPanels::buildPerson(QFrame* frame)
{
    auto* box = PanelLayout(frame);
    auto* top = new QHBoxLayout;
    personCaption_ = CaptionLabel(QStringLiteral("Frame1Caption"), frame);
    MarkRecordData(*personCaption_); // the person's name
    idLabel_ = new QLabel(frame);
    idLabel_->setObjectName(QStringLiteral("labindiid"));
    MarkRecordData(*idLabel_);
    sex_ = new QComboBox(frame);
    sex_->setObjectName(QStringLiteral("Combo1"));
    // The order of the entries is part of the code's contract: the position chosen is passed as it
    // is to SetSexChoice(), and sexChoice is set as the position when the panel is filled.
    for (const char* s : {"Male", "Female", "Unknown"})
        sex_->addItem(editor_.run.GuiStr(QString::fromLatin1(s)));
    top->addWidget(personCaption_, 1);
    top->addWidget(idLabel_);
    top->addWidget(sex_);
    box->addLayout(top);

    auto* names = new QGridLayout;
    names->setSpacing(3);
    const char* hints[6] = {"Prefix",         "Given Name(s)", "Nickname",
                            "Surname Prefix", "Surname",       "Suffix"};
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(Named(QStringLiteral("Text1"), NameBoxIndex[i]));
        edit->setPlaceholderText(editor_.run.GuiStr(QString::fromLatin1(hints[i])));
        // A slash would end the surname inside the GEDCOM NAME value.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/]*")), edit));
        // editingFinished comes on Return and when the box loses the focus, so personEdited() also
        // runs when nothing was typed.
        connect(edit, &QLineEdit::editingFinished, this, &RecordPanels::personEdited);
        nameBoxes_[size_t(i)] = edit;
        // Two rows of three: box 1, the given names, stands at row 0, column 1, and box 4, the
        // surname, at row 1, column 1.
        names->addWidget(edit, i / 3, i % 3);
    }
    box->addLayout(names);

    auto* middle = new QHBoxLayout;
    picture_ = new QLabel(frame);
    picture_->setObjectName(QStringLiteral("Picture2(0)"));
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    middle->addWidget(picture_);
    auto* lists = new QVBoxLayout;
    parentsModel_ = new QStringListModel(this);
    spousesModel_ = new QStringListModel(this);
    parents_ = RelativesListView(QStringLiteral("TreeView1"), parentsModel_, frame);
    spouses_ = RelativesListView(QStringLiteral("TreeView3"), spousesModel_, frame);
    for (QListView* list : {parents_, spouses_}) {
        list->setMaximumHeight(list->fontMetrics().height() * 2 + 10);
        lists->addWidget(list);
    }
    middle->addLayout(lists, 1);
    box->addLayout(middle);
    picture_->setFixedSize(48, 60);
    connect(parents_, &QListView::clicked, this,
            [this](const QModelIndex& i) { clickParent(i.row()); });
    connect(spouses_, &QListView::clicked, this,
            [this](const QModelIndex& i) { clickSpouse(i.row()); });
    connect(spouses_, &QListView::doubleClicked, this, [this] { doubleClickSpouse(); });
    new ListGridWheel(*parents_, editor_.settings, [this](int row) { clickParent(row); });
    new ListGridWheel(*spouses_, editor_.settings, [this](int row) { clickSpouse(row); });
    buildGrandLists(frame, box, 0);

    personEventsModel_ = NewPanelEventModel(editor_.run.textLookup(), "Event/Attribute", this);
    personEvents_ = EventGrid(QStringLiteral("IndiEvGrid"), personEventsModel_, frame);
    connect(personEvents_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { openEvent(false, i.row()); });
    // In this grid the third heading switches between places and descriptions; the other headings
    // go to sortEvents(), which acts on the date column alone.
    connect(personEvents_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { column == 2 ? toggleDescriptions() : sortEvents(false, column); });
    // Mouse events of an item view arrive at its viewport, so the filter must sit there for
    // eventFilter() to see the right click.
    personEvents_->viewport()->installEventFilter(this);
    new ListGridWheel(*personEvents_, editor_.settings,
                      [this](int row) { personEvents_->selectRow(row); });
    box->addWidget(personEvents_, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    for (const ButtonSpec& spec : Buttons)
        if (spec.side == Person)
            row->addWidget(addButton(frame, spec.index));
    row->addStretch();
    box->addLayout(row);
    // activated is emitted for a choice of the user's and not for setCurrentIndex(), so filling
    // the panel does not write the sex back to the record.
    connect(sex_, &QComboBox::activated, this, [this](int choice) {
        if (filling_ || !person_.indi)
            return;
        const OwnEdit edit(*this);
        edit_.SetSexChoice(person_.indi, choice);
        reload();
    });
}

void RecordPanels::buildFamily(QFrame* frame)
{
    auto* box = PanelLayout(frame);
    auto* top = new QHBoxLayout;
    familyCaption_ = CaptionLabel(QStringLiteral("Frame3Caption"), frame);
    MarkRecordData(*familyCaption_); // the partners' names
    married_ = new QComboBox(frame);
    married_->setObjectName(QStringLiteral("Combo3"));
    for (const char* s : {"Yes", "No", "Unspecified"})
        married_->addItem(editor_.run.GuiStr(QString::fromLatin1(s)));
    childCount_ = new QLineEdit(frame);
    childCount_->setObjectName(QStringLiteral("Text1(5)"));
    // Digits only, any number of them: a number past the field's range is told when the box is
    // left, never cut short while it is typed.
    childCount_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), childCount_));
    childCount_->setMaximumWidth(56);
    top->addWidget(familyCaption_, 1);
    top->addWidget(married_);
    top->addWidget(childCount_);
    box->addLayout(top);
    connect(childCount_, &QLineEdit::editingFinished, this, &RecordPanels::childCountEdited);
    // The filter sees each key before the box does, which lets childCountKey() report a letter
    // that the validator would drop silently.
    childCount_->installEventFilter(this);
    connect(married_, &QComboBox::activated, this, [this](int choice) {
        if (filling_ || !family_.fam)
            return;
        const OwnEdit edit(*this);
        edit_.SetMarriedChoice(family_.fam, choice);
        reload();
    });

    auto* partners = new QGridLayout;
    partners->setSpacing(3);
    husbandLabel_ = new QLabel(frame);
    husbandLabel_->setObjectName(QStringLiteral("Label1(5)"));
    wifeLabel_ = new QLabel(frame);
    wifeLabel_->setObjectName(QStringLiteral("Label1(6)"));
    husband_ = new QLabel(frame);
    husband_->setObjectName(QStringLiteral("TreeView4"));
    wife_ = new QLabel(frame);
    wife_->setObjectName(QStringLiteral("TreeView5"));
    for (QLabel* l : {husband_, wife_}) {
        MarkRecordData(*l);
        // A QLabel has no click signal, so clicks on the partners are picked up in eventFilter().
        l->installEventFilter(this);
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(40);
        // The ignored width lets the column shrink below the length of a long name, which would
        // otherwise force the panel wider.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    partners->addWidget(husbandLabel_, 0, 0);
    partners->addWidget(husband_, 0, 1);
    partners->addWidget(wifeLabel_, 1, 0);
    partners->addWidget(wife_, 1, 1);
    partners->setColumnStretch(1, 1);
    // The family tree's button, at the right between the two partners.
    familyTree_ = new QPushButton(frame);
    familyTree_->setObjectName(QStringLiteral("Command4(12)"));
    familyTree_->setFixedSize(24, 22);
    familyTree_->setFocusPolicy(Qt::NoFocus);
    partners->addWidget(familyTree_, 0, 2, 2, 1, Qt::AlignVCenter);
    box->addLayout(partners);

    childrenModel_ = new QStringListModel(this);
    children_ = RelativesListView(QStringLiteral("TreeView2"), childrenModel_, frame);
    box->addWidget(children_, 1);
    connect(children_, &QListView::clicked, this,
            [this](const QModelIndex& i) { clickChild(i.row()); });
    connect(children_, &QListView::doubleClicked, this, [this] { doubleClickChild(); });
    new ListGridWheel(*children_, editor_.settings, [this](int row) { clickChild(row); });
    buildGrandLists(frame, box, 2);
    familyEventsModel_ = NewPanelEventModel(editor_.run.textLookup(), "Event", this);
    familyEvents_ = EventGrid(QStringLiteral("FamEvGrid"), familyEventsModel_, frame);
    connect(familyEvents_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { openEvent(true, i.row()); });
    connect(familyEvents_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortEvents(true, column); });
    familyEvents_->viewport()->installEventFilter(this);
    new ListGridWheel(*familyEvents_, editor_.settings,
                      [this](int row) { familyEvents_->selectRow(row); });
    box->addWidget(familyEvents_, 1);
    QHBoxLayout* row = nullptr;
    int inRow = 0;
    for (const ButtonSpec& spec : Buttons) {
        if (spec.side != Family)
            continue;
        // A new row starts after 12 buttons; the 24 family buttons of the table make two full
        // rows. The row before is closed with a stretch so that its buttons stay at the left.
        if (!row || inRow == 12) {
            if (row)
                row->addStretch();
            row = new QHBoxLayout;
            row->setSpacing(1);
            box->addLayout(row);
            inRow = 0;
        }
        row->addWidget(addButton(frame, spec.index));
        ++inRow;
    }
    row->addStretch();
}

void RecordPanels::showIndi(Row indi)
{
    showReady();
    display_->options.ShowIdsMode = editor_.settings.ShowIdsMode;
    person_ = LoadPersonPanel(*display_, indi, descriptions_);
    // The current individual is taken from the loaded panel and not from the argument, so the
    // project's view names the record the panel really shows.
    editor_.project.View.CurrentIndi = person_.indi;
    fillPerson();
    showConnections();
    // The callback is left out while followTree() runs; otherwise the tree would be told of a step
    // it made itself.
    if (onIndiShown && !followingTree_)
        onIndiShown();
}

void RecordPanels::followTree(bool individual)
{
    // The caller must have set the project's current record first, since that is what gets loaded.
    // The flag goes up before the load because the callbacks are invoked from inside showIndi()
    // and showFam().
    followingTree_ = true;
    individual ? showIndi(editor_.project.View.CurrentIndi)
               : showFam(editor_.project.View.CurrentFam);
    followingTree_ = false;
}

// Each panel selects the other panel's record where it lists it.
void RecordPanels::showConnections()
{
    const PanelConnections c = ShowFrameConnects(person_, family_);
    const QString selected = QStringLiteral("font-weight: bold;");
    husband_->setStyleSheet(c.husband ? selected : QString());
    wife_->setStyleSheet(c.wife ? selected : QString());
    const auto select = [](QListView* list, QStringListModel* model, int row) {
        // Both the selection and the current index are cleared, as moveFamily() reads the current
        // index to learn which family to move.
        if (row < 0)
            list->clearSelection();
        list->setCurrentIndex(row < 0 ? QModelIndex() : model->index(row));
    };
    select(parents_, parentsModel_, c.parent);
    select(spouses_, spousesModel_, c.spouse);
    // Also refreshes the family buttons, which depend on the person shown; that is how they follow
    // showIndi().
    selectChild(c.child);
    // Parent families move while the individual may be edited; spouse families also need the
    // family shown to be open to edits.
    const bool editable = person_.indi && !person_.locked;
    const auto movable = [&](int index, bool open, int row, size_t count, int delta) {
        // With two parent families and the first one selected, up gives row -1 and is off, while
        // down gives row 1, which is below the count of 2, and is on. Without a selection the row
        // is negative and both are off.
        button(index)->setEnabled(editable && open && row >= 0 && row + delta >= 0 &&
                                  row + delta < int(count));
    };
    movable(32, true, c.parent, person_.parents.size(), -1);
    movable(31, true, c.parent, person_.parents.size(), 1);
    movable(34, !family_.locked, c.spouse, person_.spouses.size(), -1);
    movable(33, !family_.locked, c.spouse, person_.spouses.size(), 1);
}

void RecordPanels::showFam(Row fam)
{
    showReady();
    display_->options.ShowIdsMode = editor_.settings.ShowIdsMode;
    family_ = LoadFamilyPanel(*display_, fam);
    editor_.project.View.CurrentFam = family_.fam;
    // Every family the panel shows goes into the family history, however it was reached.
    editor_.histories.pushFamily(family_.fam);
    // Must be reset before fillFamily(): familyButtons() uses it as an index into the new family's
    // children. A position 4 kept from a family of five would reach past the end of a family of
    // two. showConnections() then selects the child that matches the person shown.
    selectedChild_ = -1;
    fillFamily();
    showConnections();
    if (onFamShown && !followingTree_)
        onFamShown();
    // Not shown while a new child is being added, when a corrected count is the expected result of
    // the addition.
    if (family_.countCorrected && !addingChild_)
        window_.statusError(
            editor_.run.GuiStr(QStringLiteral("Count of children has been corrected.")));
}

// Every load of a panel shows the counts afresh, so a record made or deleted shows in them.
void RecordPanels::showReady()
{
    if (!holdStatus_ && window_.statusReady)
        window_.statusReady();
}

void RecordPanels::reload()
{
    // The words of dates and events of the language now in force.
    display_->setGuiLanguage(editor_.display.GuiLanguage());
    display_->options.ShowIdsMode = editor_.settings.ShowIdsMode;
    // The rows come from person_ and family_ themselves, so a caller that wants another individual
    // shown sets person_.indi first, as removeChild() does. The person goes first because
    // showFam() ends with showConnections(), which compares both.
    person_ = LoadPersonPanel(*display_, person_.indi, descriptions_);
    fillPerson();
    showFam(family_.fam);
}

void RecordPanels::fillPerson()
{
    // The flag is cleared unconditionally at the end, so this must not be called from code that
    // still relies on filling_; CheckTreeLists() calls the header part alone for that reason.
    filling_ = true;
    fillPersonHeader();
    const PersonPanelContent& c = person_;
    parentsModel_->setStringList(Texts(c.parents));
    spousesModel_->setStringList(Texts(c.spouses));
    parents_->setEnabled(!c.parents.empty());
    spouses_->setEnabled(!c.spouses.empty());
    fillGrandLists(0);
    personEventsModel_->setRows(c.events);
    filling_ = false;
}

// The blank picture of a person without one, by sex, fitted into the picture box.
QPixmap RecordPanels::blankPicture(QStringView sex)
{
    const QString name = QLatin1String(BlankPicName(sex));
    // The picture is cached at its full size under its file name. A file that cannot be read is
    // cached as an empty pixmap, so it is not tried again at each fill.
    auto found = blankPictures_.find(name);
    if (found == blankPictures_.end())
        found =
            blankPictures_.emplace(name, QPixmap(QDir(ShippedDataFolder()).filePath(name))).first;
    const QPixmap& blank = found->second;
    if (blank.isNull() ||
        (blank.width() <= picture_->width() && blank.height() <= picture_->height()))
        return blank;
    // Pictures are made smaller but not enlarged: one of 96 by 96 becomes 48 by 48 in the box of
    // 48 by 60, keeping its shape.
    return blank.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The person panel's caption, name boxes, sex, picture, buttons and markers.
void RecordPanels::fillPersonHeader()
{
    const PersonPanelContent& c = person_;
    const bool shown = c.indi != 0;
    personCaption_->setText(c.caption);
    // With ids shown in mode 0, a record with the id I5 gets the label [I5]; in the other modes
    // the label is empty.
    idLabel_->setText(shown && editor_.settings.ShowIdsMode == 0 ? u'[' + c.id + u']' : QString());
    const QString parts[6] = {c.name.prefix,        c.name.given,   c.name.nickname,
                              c.name.surnamePrefix, c.name.surname, c.name.suffix};
    for (int i = 0; i < 6; ++i) {
        nameBoxes_[size_t(i)]->setText(parts[i]);
        // Setting the text leaves the cursor at its end, and a long name would show its tail;
        // position 0 shows the beginning.
        nameBoxes_[size_t(i)]->setCursorPosition(0);
        nameBoxes_[size_t(i)]->setEnabled(shown && !c.locked);
    }
    sex_->setCurrentIndex(c.sexChoice);
    sex_->setEnabled(shown && !c.locked);
    paintPersonFrame();
    picture_->setVisible(editor_.settings.ShowPreferredPictures);
    // The preferred picture is asked for only when a picture source is set. An empty result,
    // whether from no source or no picture, falls through to the blank one for the sex.
    QPixmap picture =
        shown && pictures_ ? pictures_->preferredPicture(c.indi, picture_->size()) : QPixmap();
    if (shown && picture.isNull())
        picture = blankPicture(editor_.store.active().IndiRecords[c.indi].Sex.view());
    picture_->setPixmap(picture);
    for (const ButtonSpec& spec : Buttons) {
        if (spec.side != Person)
            continue;
        // The move buttons are switched off here, since they depend on the selected rows, which
        // showConnections() knows. Button 29 stays on for a locked record, the other buttons do
        // not.
        const bool moves = spec.index >= 31 && spec.index <= 34;
        button(spec.index)->setEnabled(shown && (spec.index == 29 || (!c.locked && !moves)));
    }
    const PanelMarkers& m = c.markers;
    Mark(button(0), m.notes), Mark(button(1), m.sources), Mark(button(2), m.media);
    Mark(button(3), m.events), Mark(button(4), m.associates), Mark(button(7), m.aliases);
    Mark(button(15), m.names), Mark(button(35), m.researchers), Mark(button(29), m.lastChange);
}

// The person panel in the colour of the person's sex, or of every person with colouring by
// sex off; with no one shown it keeps its colour.
void RecordPanels::paintPersonFrame()
{
    if (!person_.indi)
        return;
    const ColourValue colour = IndiFrameColor(
        SetRTWVColors(editor_.settings.InterfaceContrast), editor_.settings.SexFrameColours,
        editor_.store.active().IndiRecords[person_.indi].Sex.view());
    QPalette palette = personFrame_->palette();
    palette.setColor(QPalette::Window, ColourToQColor(colour));
    personFrame_->setPalette(palette);
    // Without this the widget does not fill its background from the palette, and the new colour
    // would not show.
    personFrame_->setAutoFillBackground(true);
}

void RecordPanels::fillFamily()
{
    filling_ = true;
    const FamilyPanelContent& c = family_;
    const bool shown = c.fam != 0;
    fillFamilyPartners();
    married_->setCurrentIndex(c.marriedChoice);
    // When marriedByEvents is set, the choice cannot be changed by hand, even for an unlocked
    // family.
    married_->setEnabled(shown && !c.locked && !c.marriedByEvents);
    childCount_->setText(shown ? QString::number(c.childCount) : QString());
    childCount_->setEnabled(shown && !c.locked);
    childrenModel_->setStringList(Texts(c.children));
    children_->setEnabled(!c.children.empty());
    fillGrandLists(2);
    familyEventsModel_->setRows(c.events);
    // Runs while selectedChild_ is -1 after a load, so the buttons for a child start switched off
    // until showConnections() selects one.
    familyButtons();
    filling_ = false;
}

// The family panel's caption and its partners with their labels.
void RecordPanels::fillFamilyPartners()
{
    const FamilyPanelContent& c = family_;
    const bool shown = c.fam != 0;
    familyCaption_->setText(c.caption);
    husbandLabel_->setText(shown ? c.husbandLabel : QString());
    wifeLabel_->setText(shown ? c.wifeLabel : QString());
    husband_->setText(c.husbandText);
    wife_->setText(c.wifeText);
}

void RecordPanels::CheckTreeLists(Row indi)
{
    if (filling_ || indi < 1)
        return;
    display_->options.ShowIdsMode = editor_.settings.ShowIdsMode;
    // The patch updates the loaded contents and tells which parts changed, so a renamed person is
    // shown without loading either panel again or losing the selections in the lists.
    const PanelPatch patch = PatchRenamedPerson(*display_, person_, family_, indi);
    filling_ = true;
    if (patch.person)
        fillPersonHeader();
    if (patch.family)
        fillFamilyPartners();
    for (const auto& [list, position] : patch.entries) {
        const auto [model, entries] = listOf(list);
        // setData() rewrites one entry in place; setStringList() would reset the model and drop
        // the selection. The position is the same in the model and in the loaded list.
        model->setData(model->index(position), (*entries)[size_t(position)].text);
    }
    filling_ = false;
}

void RecordPanels::followEdit(const EditNotice& notice)
{
    // An edit of the panels' own is shown by the method that made it, and a reload in the middle
    // of a fill would replace the contents being filled.
    if (ownEdits_ > 0 || filling_)
        return;
    // The event grids show places by the library's entries, the person's picture is the primary
    // one of the media records.
    if (!notice.individuals.empty() || !notice.families.empty() || notice.placeLibrary ||
        notice.touches(EditedTable::Media))
        reload();
}

std::pair<QStringListModel*, const RelativesList*> RecordPanels::listOf(PanelList list) const
{
    switch (list) {
    // The pointers lead to members of person_ and family_. They are meant for use at once: the
    // next load replaces the entries behind them.
    case PanelList::Parents:
        return {parentsModel_, &person_.parents};
    case PanelList::Spouses:
        return {spousesModel_, &person_.spouses};
    case PanelList::Grandparents:
        return {grandModels_[0], &person_.grandparents};
    case PanelList::GreatGrandparents:
        return {grandModels_[1], &person_.greatGrandparents};
    case PanelList::Children:
        return {childrenModel_, &family_.children};
    case PanelList::Grandchildren:
        return {grandModels_[2], &family_.grandchildren};
    case PanelList::GreatGrandchildren:
        break;
    }
    return {grandModels_[3], &family_.greatGrandchildren};
}

// The family panel's buttons follow the family, its lock, its partners and the selected child.
void RecordPanels::familyButtons()
{
    const FamilyPanelContent& c = family_;
    const bool shown = c.fam != 0;
    const bool indi = person_.indi != 0;
    for (const ButtonSpec& spec : Buttons) {
        if (spec.side != Family)
            continue;
        // A locked family leaves button 30 on and switches off the others; the cases below can
        // only narrow this further.
        bool on = shown && (spec.index == 30 || !c.locked);
        switch (spec.index) {
        case 5:
        case 22:
        case 16:
            on = on && indi;
            break;
        case 6:
            on = on && c.husband != 0;
            break;
        case 23:
            on = on && c.wife != 0;
            break;
        case 12: // the husband's spouse link must exist before its notes can be edited
            on = on && c.husband != 0 && SpouseFamLink(editor_.store, c.husband, c.fam) != 0;
            break;
        case 28:
            on = on && c.wife != 0 && SpouseFamLink(editor_.store, c.wife, c.fam) != 0;
            break;
        case 13:
            on = on && selectedChild_ >= 0;
            break;
        case 11: // the child's link to the family: its notes and its pedigree
        case 8:
            // The test of selectedChild_ must stand first, because it guards the index into the
            // children. A child that is listed without a link row of its own has nothing for the
            // dialog to edit, so the button stays off.
            on = on && selectedChild_ >= 0 &&
                 ChildLinkTo(editor_.store.active(), family_.children[size_t(selectedChild_)].row,
                             family_.fam) != 0;
            break;
        // The first child cannot move up, nor the last one down: of three children, position 2
        // fails the next case because 3 is not below 3.
        case 9:
            on = on && selectedChild_ > 0;
            break;
        case 10:
            on = on && selectedChild_ >= 0 && selectedChild_ + 1 < int(c.children.size());
            break;
        default:
            break;
        }
        button(spec.index)->setEnabled(on);
    }
    const PanelMarkers& m = c.markers;
    Mark(button(20), m.notes), Mark(button(19), m.sources), Mark(button(18), m.media);
    Mark(button(17), m.events), Mark(button(36), m.researchers), Mark(button(30), m.lastChange);
}

void RecordPanels::selectChild(int position)
{
    // A position outside the list becomes -1, which stands for no child everywhere the field is
    // read. Setting the current index emits no clicked signal, so this does not come back through
    // clickChild().
    selectedChild_ = position >= 0 && position < int(family_.children.size()) ? position : -1;
    children_->setCurrentIndex(selectedChild_ >= 0 ? childrenModel_->index(selectedChild_)
                                                   : QModelIndex());
    familyButtons();
}

// The event editor on a row of an event grid; the record is marked changed only when the editor
// changed something of it (the event, its place, its list of events). The row stays selected.
void RecordPanels::openEvent(bool family, int row)
{
    const std::vector<PanelEvent>& events = family ? family_.events : person_.events;
    const bool locked = family ? family_.locked : person_.locked;
    if (row < 0 || row >= int(events.size()) || locked || !dialogs_)
        return;
    const OwnEdit edit(*this);
    // The event and its owner are copied before the dialog opens: the panels may be loaded anew
    // while it is open, which would replace the list that events refers to.
    const Row event = events[size_t(row)].event;
    const Row owner = family ? family_.fam : person_.indi;
    const QString word = family
                             ? editor_.run.GuiStr(QStringLiteral("Family")) + BreadcrumbBullet +
                                   editor_.run.GuiStr(QStringLiteral("Event"))
                             : editor_.run.GuiStr(QStringLiteral("Individual")) + BreadcrumbBullet +
                                   editor_.run.GuiStr(QStringLiteral("Event/Attribute"));
    if (window_.stackBase)
        window_.stackBase(word);
    // Created before the dialog, so that it gathers what the editor changes from here on. If the
    // notice does not hold the owner, as after a cancelled dialog, no change is stamped on it.
    EditsSeen seen(editor_.store);
    // The owner is passed as a letter and its row: the events of family row 7 are given as E7,
    // those of individual row 7 as I7.
    dialogs_->openEvent(event, (family ? u'E' : u'I') + QString::number(owner));
    const EditNotice& changed = seen.notice();
    if (family ? changed.holdsFamily(owner) : changed.holdsIndividual(owner))
        family ? edit_.SetFamChange(owner) : edit_.SetIndiChange(owner);
    reload();
    QTableView* grid = family ? familyEvents_ : personEvents_;
    // The reload refills the grid, so the row is selected again by its number. If the event was
    // the last one and is gone, the row no longer exists and nothing is selected.
    grid->selectRow(row);
}

// A click on the date heading puts the events in date order for good.
void RecordPanels::sortEvents(bool family, int column)
{
    const bool locked = family ? family_.locked : person_.locked;
    // The family grid sends clicks on all its headings here, and only column 1, the date, sorts.
    // The sort is stored in the record, so a locked one is left alone.
    if (column != 1 || locked)
        return;
    const OwnEdit edit(*this);
    if (SortPanelEvents(*display_, edit_, family ? family_.fam : person_.indi, family))
        reload();
}

void RecordPanels::personEdited()
{
    if (filling_ || !person_.indi || person_.locked)
        return;
    const OwnEdit edit(*this);
    // Clearing the marks first tells commitEditing() that these texts are dealt with; otherwise it
    // would store the same name once more.
    for (QLineEdit* box : nameBoxes_)
        box->setModified(false);
    NameParts parts;
    QString* fields[6] = {&parts.prefix,        &parts.given,   &parts.nickname,
                          &parts.surnamePrefix, &parts.surname, &parts.suffix};
    // All six parts are read from the boxes, trimmed, and stored together, whichever box was left.
    // The lists are patched only when SetNameParts() reports a change, so leaving a box untouched
    // costs no refresh.
    for (int i = 0; i < 6; ++i)
        *fields[i] = nameBoxes_[size_t(i)]->text().trimmed();
    if (edit_.SetNameParts(person_.indi, parts))
        CheckTreeLists(person_.indi);
}

void RecordPanels::commitEditing()
{
    // Takes over text still being typed, for which editingFinished has not come yet because the
    // box has kept the focus. isModified() is true only for typing by the user, as setText()
    // clears it.
    const bool nameTyped = std::any_of(nameBoxes_.begin(), nameBoxes_.end(),
                                       [](const QLineEdit* box) { return box->isModified(); });
    if (nameTyped)
        personEdited();
    if (childCount_->isModified() && childCount_->hasAcceptableInput()) {
        childCount_->setModified(false);
        childCountEdited();
    }
}

void RecordPanels::childCountEdited()
{
    if (filling_ || !family_.fam)
        return;
    const OwnEdit edit(*this);
    const char* refusal = nullptr;
    // The text is passed as typed and judged by the edit, because the validator checks only for
    // digits: 99999 can be typed but is above 32767.
    switch (edit_.SetChildCount(family_.fam, childCount_->text())) {
    case ChildCountResult::Refused:
        refusal = "The number of children must be a whole number from 0 to 32767.";
        break;
    case ChildCountResult::BelowListed:
        refusal = "\"Number of children\" cannot be less than the number of children listed.";
        break;
    case ChildCountResult::Emptied:
        refusal = "\"Number of children\" must be at least the number of children listed.";
        break;
    case ChildCountResult::Stored:
    case ChildCountResult::Unchanged:
        break;
    }
    // The box shows the recorded number again before the warning tells why.
    reload();
    if (refusal)
        window_.ask(editor_.run.GuiStr(QString::fromLatin1(refusal)), 0, 48,
                    editor_.run.GuiStr(QStringLiteral("Change Ignored")));
}

bool RecordPanels::confirm(ConfirmAction action, Row indi)
{
    // Only the answer 6 counts as consent; on any other the callers leave the record unchanged.
    // The family is the one shown, and indi may be 0 for questions that concern no individual.
    const ConfirmQuestion q = ConfirmPrompt(*display_, action, family_.fam, indi);
    return window_.ask(q.text, 4, 32, q.title) == 6;
}

void RecordPanels::link(Text FamRecord::*role)
{
    const Row indi = person_.indi;
    const Row fam = family_.fam;
    if (!indi || !fam)
        return;
    // Checked before any role is attached, so that one person does not become, say, both husband
    // and child of the same family.
    if (IndiInFam(editor_.store, indi, fam)) {
        window_.statusError(GetName(*display_, indi, IdMode::Always) + u' ' +
                            editor_.run.GuiStr(QStringLiteral("is already a family member")));
        return;
    }
    // The member pointer serves only as a name for the role and is not used to write the field;
    // anything other than the two partners is attached as a child.
    if (role == &FamRecord::HusbandId)
        edit_.AttachHusband(indi, fam);
    else if (role == &FamRecord::WifeId)
        edit_.AttachWife(indi, fam);
    else
        edit_.AttachChild(indi, fam);
    reload();
}

QString RecordPanels::ownerKey(int index) const
{
    const ButtonSpec* spec = SpecOf(index);
    switch (index) {
    case 12:
        return u'G' + QString::number(SpouseFamLink(editor_.store, family_.husband, family_.fam));
    case 28:
        return u'G' + QString::number(SpouseFamLink(editor_.store, family_.wife, family_.fam));
    case 11:
    case 8:
        // Needs a selected child. familyButtons() keeps buttons 8 and 11 off without one, and
        // pressButton() turns away a disabled button, so the index is valid here.
        return u'F' + QString::number(ChildLinkTo(editor_.store.active(),
                                                  family_.children[size_t(selectedChild_)].row,
                                                  family_.fam));
    default:
        return spec && spec->side == Person ? u'I' + QString::number(person_.indi)
                                            : u'E' + QString::number(family_.fam);
    }
}

void RecordPanels::setStackBase(const QString& english)
{
    if (window_.stackBase)
        window_.stackBase(editor_.run.GuiStr(english));
}

void RecordPanels::pressButton(int index)
{
    QToolButton* b = button(index);
    // More than a nicety for calls from code: the cases below index the children by selectedChild_
    // and rely on the button being enabled as proof that a child is selected.
    if (!b || !b->isEnabled())
        return;
    const OwnEdit edit(*this);
    switch (index) {
    case 5:
        return link(&FamRecord::HusbandId);
    case 22:
        return link(&FamRecord::WifeId);
    case 16:
        return link(&FamRecord::ChildIds);
    case 21:
        return newIndividual(NewIndiRole::Husband);
    case 24:
        return newIndividual(NewIndiRole::Wife);
    case 14:
        return newIndividual(NewIndiRole::Child);
    case 6:
    case 23: {
        const bool husband = index == 6;
        // Asked before the detach, and a refusal leaves without a reload, since nothing has
        // changed.
        if (!confirm(husband ? ConfirmAction::RemoveHusband : ConfirmAction::RemoveWife, 0))
            return;
        husband ? edit_.DetachHusband(family_.fam) : edit_.DetachWife(family_.fam);
        return reload();
    }
    case 13:
        return removeChild(family_.children[size_t(selectedChild_)].row);
    case 9:
    case 10: {
        const int delta = index == 9 ? -1 : 1;
        // The edit counts children from 1, selectedChild_ from 0: moving the second child up
        // passes position 2 and delta -1.
        if (edit_.MoveChild(family_.fam, selectedChild_ + 1, delta))
            selectedChild_ += delta;
        return reload();
    }
    case 31:
    case 32:
    case 33:
    case 34:
        return moveFamily(index);
    default:
        break;
    }
    const bool person = SpecOf(index)->side == Person;
    // Buttons without a dialog still answer a click, with their tool tip's name and a message in
    // the status line.
    if (!dialogs_ || !dialogs_->hasPanelDialog(index)) {
        window_.statusError(button(index)->toolTip() + QStringLiteral(": ") +
                            editor_.run.GuiStr(QStringLiteral("not available yet")));
        return;
    }
    setStackBase(QString::fromLatin1(StackWord(index, person ? Person : Family)));
    // The record whose button it was: a dialog's "OK and Go To..." shows another one.
    const Row owner = person ? person_.indi : family_.fam;
    // Only a dialog that reports a change gets the record stamped and the panels loaded again.
    if (dialogs_->openPanelDialog(index, ownerKey(index))) {
        person ? edit_.SetIndiChange(owner) : edit_.SetFamChange(owner);
        reload();
    }
    holdStatus_ = false;
}

void RecordPanels::removeChild(Row child)
{
    if (!family_.fam || child <= 0)
        return;
    if (!confirm(ConfirmAction::RemoveChild, child)) {
        // A refusal also drops the selection, which switches off the buttons that work on a child.
        selectChild(-1);
        return;
    }
    const OwnEdit edit(*this);
    edit_.DetachChild(child, family_.fam);
    // Both sides of the link changed; the detach itself stamps neither.
    edit_.SetIndiChange(child);
    edit_.SetFamChange(family_.fam);
    person_.indi = child;
    selectedChild_ = -1;
    reload();
}

QAbstractButton* RecordPanels::familyTreeButton() const
{
    return familyTree_;
}

void RecordPanels::showLoaded(Row indi, Row fam)
{
    const SlotTables& t = editor_.store.active();
    // Rows kept from an earlier session may be gone or deleted. With rows 1 and 2 deleted and row
    // 3 in use, the loop settles on 3; with no individual left it ends at 0 and the panel shows
    // nobody.
    if (!t.IndiRecords.holds(indi) || t.IndiRecords[indi].Deleted) {
        indi = 0;
        for (Row r = 1; r <= t.IndiRecords.count() && indi == 0; ++r)
            indi = t.IndiRecords[r].Deleted ? 0 : r;
    }
    if (!t.FamRecords.holds(fam) || t.FamRecords[fam].Deleted) {
        // The first family listed: a parent family, else a spouse family.
        const RelativesList parents = ParentFamilies(*display_, indi);
        fam = parents.empty() ? 0 : parents.front().row;
        if (fam == 0 && indi)
            fam = GetFirstSpouseFam(editor_.store, indi, 0);
    }
    // The individual goes first, so that showFam() compares the family with the right person when
    // it marks the connections.
    showIndi(indi);
    showFam(fam);
}

void RecordPanels::newIndividual(NewIndiRole role)
{
    // A new child takes its surname from its parents as the preference says; without one the
    // caption does not call it a new child.
    const std::optional<NameParts> childName =
        role == NewIndiRole::Child && family_.fam
            ? NewChildName(*display_, family_.fam, editor_.settings.NewChildSurname)
            : std::nullopt;
    const NameParts name = childName.value_or(NameParts{});
    const OwnEdit edit(*this);
    // Without a family on display there is nothing to take a role in, so the individual is added
    // with the role None whatever was asked for.
    const Row indi = edit_.AddIndi(family_.fam ? role : NewIndiRole::None, family_.fam, name);
    edit_.SetIndiChange(indi);
    if (role != NewIndiRole::None && family_.fam)
        edit_.SetFamChange(family_.fam);
    showIndi(indi);
    // Raised only around showFam(), to hold back its message on the corrected count of children,
    // and lowered at once so that later loads report it again.
    addingChild_ = role == NewIndiRole::Child;
    showFam(family_.fam);
    addingChild_ = false;
    const RunContext& run = editor_.run;
    const QString mark = role == NewIndiRole::Husband ? run.GuiStr(QStringLiteral("(New Husband)"))
                         : role == NewIndiRole::Wife  ? run.GuiStr(QStringLiteral("(New Wife)"))
                         : role == NewIndiRole::Child
                             ? (childName ? run.GuiStr(QStringLiteral("(New Child)")) : QString())
                             : run.GuiStr(QStringLiteral("(New)"));
    // Written after showIndi() and showFam(), which set the caption from the record and would
    // overwrite it. A new wife with the id I12 reads "Individual I12  (New Wife)" in English; a
    // child without a derived name gets no mark.
    QString caption = run.GuiStr(QStringLiteral("Individual ")) + person_.id;
    if (!mark.isEmpty())
        caption += QStringLiteral("  ") + mark;
    personCaption_->setText(caption);
    focusGivenNames();
}

void RecordPanels::focusGivenNames()
{
    nameBoxes_[1]->setFocus();
}

void RecordPanels::newFamily()
{
    const OwnEdit edit(*this);
    const Row fam = edit_.AddFam();
    edit_.SetFamChange(fam);
    showFam(fam);
    // Replaces the caption that showFam() has just set, so it must stay after that call; the next
    // load of the family removes the "(New)" again.
    familyCaption_->setText(editor_.run.GuiStr(QStringLiteral("Family ")) +
                            GetFamName(*display_, fam, IdMode::ByPreference) + u' ' +
                            editor_.run.GuiStr(QStringLiteral("(New)")));
}

bool RecordPanels::deleteIndividual()
{
    // False tells the caller that nothing was deleted, because nobody is shown or the question was
    // refused. The question comes before OwnEdit, so a refusal opens no edit scope.
    if (!person_.indi || !confirm(ConfirmAction::DeleteIndividual, person_.indi))
        return false;
    const OwnEdit edit(*this);
    const Row deleted = person_.indi;
    // The entry text is made before the deletion, while the record still has the name it is built
    // from.
    const QString entry = IndividualEntry(*display_, deleted);
    const DeleteOutcome outcome = edit_.DeleteIndi(deleted);
    // The next individual is the one the visit history then shows, else the first in the table.
    Row next = editor_.histories.individuals.purge(deleted);
    const RecordTable<IndiRecord>& people = editor_.store.active().IndiRecords;
    // The row from the history is used only if it lies in the table and is not itself deleted; 0
    // starts the search below, and stays if no individual is left.
    if (next < 1 || next > people.count() || people[next].Deleted)
        next = 0;
    for (Row r = 1; r <= people.count() && next == 0; ++r)
        if (!people[r].Deleted)
            next = r;
    if (outcome.deleted && onRecordDeleted)
        onRecordDeleted(entry);
    showIndi(next);
    // The family panel is loaded again only when the deletion changed families, since its lists
    // may still name the deleted person.
    if (outcome.familiesTouched)
        showFam(family_.fam);
    return true;
}

bool RecordPanels::deleteFamily()
{
    if (!family_.fam || !confirm(ConfirmAction::DeleteFamily, 0))
        return false;
    const OwnEdit edit(*this);
    const Row deleted = family_.fam;
    const QString entry = FamilyEntry(*display_, deleted);
    const DeleteOutcome outcome = edit_.DeleteFam(deleted);
    // The row that purge() returns is not needed here: after a deletion the panel shows no family
    // instead of the next one.
    editor_.histories.families.purge(deleted);
    if (outcome.deleted && onRecordDeleted)
        onRecordDeleted(entry);
    showFam(0);
    // The same person is loaded again, because the deleted family may still stand among the
    // parents or spouses listed.
    if (outcome.individualsTouched)
        showIndi(person_.indi);
    return true;
}

namespace {

// The four entries here, in GrandCaptions and in the arrays indexed by list number share one
// order: 0 and 1 belong to the person panel, 2 and 3 to the family panel. buildGrandLists(),
// fillGrandLists() and clickGrand() all depend on it.
constexpr const char* GrandNames[4][2] = {{"TreeViewG1", "LabelG1"},
                                          {"TreeViewG2", "LabelG2"},
                                          {"TreeViewG3", "LabelG3"},
                                          {"TreeViewG4", "LabelG4"}};
constexpr const char* GrandCaptions[4] = {
    "Grandparents:", "Great-grandparents:", "Grandchildren:", "Great-grandchildren:"};

} // namespace

// Two lists side by side under their labels: the grandparents and great-grandparents of the
// person panel (first 0), the grandchildren and great-grandchildren of the family panel (2).
void RecordPanels::buildGrandLists(QFrame* frame, QBoxLayout* box, int first)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    for (int i = first; i < first + 2; ++i) {
        auto* label = new QLabel(editor_.run.GuiStr(QString::fromLatin1(GrandCaptions[i])), frame);
        label->setObjectName(QString::fromLatin1(GrandNames[i][1]));
        grandModels_[size_t(i)] = new QStringListModel(this);
        QListView* list = RelativesListView(QString::fromLatin1(GrandNames[i][0]),
                                            grandModels_[size_t(i)], frame);
        list->setMaximumHeight(list->fontMetrics().height() * 2 + 10);
        list->viewport()->installEventFilter(this);
        // The list number is captured by value; clickGrand() uses it to find the entries and to
        // tell families from individuals.
        connect(list, &QListView::clicked, this,
                [this, i](const QModelIndex& at) { clickGrand(i, at.row()); });
        new ListGridWheel(*list, editor_.settings, [this, i](int row) { clickGrand(i, row); });
        grand_[size_t(i)] = list;
        grandLabels_[size_t(i)] = label;
        grid->addWidget(label, 0, i - first);
        grid->addWidget(list, 1, i - first);
    }
    box->addLayout(grid);
}

void RecordPanels::fillGrandLists(int first)
{
    const RelativesList* lists[4] = {&person_.grandparents, &person_.greatGrandparents,
                                     &family_.grandchildren, &family_.greatGrandchildren};
    for (int i = first; i < first + 2; ++i) {
        grandModels_[size_t(i)]->setStringList(Texts(*lists[i]));
        grand_[size_t(i)]->setEnabled(!lists[i]->empty());
        // The great-grand lists only when the preference asks for them.
        const bool shown = i % 2 == 0 || editor_.settings.ShowGreatGrand;
        // List and label are hidden together. The even lists, 0 and 2, are the nearer generation
        // and stay visible; 1 and 3 follow the preference.
        grand_[size_t(i)]->setVisible(shown);
        grandLabels_[size_t(i)]->setVisible(shown);
    }
}

void RecordPanels::goTo(bool family, Row record)
{
    if (record < 1)
        return;
    // When the window supplies showRecord, the whole step is left to it. Otherwise the panels do
    // it themselves and must push the individual into the history here, as showIndi() does not,
    // whereas showFam() pushes its family itself.
    if (window_.showRecord) {
        window_.showRecord(family, record);
    } else if (family) {
        showFam(record);
    } else {
        editor_.histories.pushIndividual(record);
        showIndi(record);
    }
}

void RecordPanels::clickParent(int position)
{
    clickFamily(parents_, person_.parents, position);
}

void RecordPanels::clickSpouse(int position)
{
    clickFamily(spouses_, person_.spouses, position);
}

void RecordPanels::clickFamily(QListView* list, const RelativesList& families, int position)
{
    if (position < 0 || position >= int(families.size()))
        return;
    list->setCurrentIndex(list->model()->index(position, 0));
    const Row fam = families[size_t(position)].row;
    // The family already shown is not loaded again, so a second click on it only keeps the
    // selection.
    if (fam != family_.fam && !filling_)
        goTo(true, fam);
}

// The family made current by the click before: its other partner.
void RecordPanels::doubleClickSpouse()
{
    if (!family_.fam)
        return;
    // If the person shown is neither partner, the result is 0, which goTo() ignores; the same
    // happens when the other partner is missing.
    const Row other = family_.husband == person_.indi ? family_.wife
                      : family_.wife == person_.indi  ? family_.husband
                                                      : 0;
    goTo(false, other);
}

void RecordPanels::clickPartner(bool wife)
{
    const Row partner = wife ? family_.wife : family_.husband;
    if (partner > 0 && partner != person_.indi && !filling_)
        goTo(false, partner);
}

void RecordPanels::doubleClickPartner(bool wife)
{
    const Row partner = wife ? family_.wife : family_.husband;
    if (partner <= 0)
        return;
    // Goes to the family in which the partner is a child. Without one the display stays as it is
    // and the window may beep.
    const Row parents = GetFirstParentFam(editor_.store, partner);
    if (parents <= 0) {
        if (window_.beep)
            window_.beep();
        return;
    }
    goTo(true, parents);
}

void RecordPanels::clickChild(int position)
{
    if (position < 0 || position >= int(family_.children.size()))
        return;
    // The child is selected before goTo(), so the buttons for a child also work when the child is
    // already the person shown and nothing is loaded.
    selectChild(position);
    const Row child = family_.children[size_t(position)].row;
    if (child != person_.indi && !filling_)
        goTo(false, child);
}

// The child made current by the click before: its first spouse family with children, else its
// first spouse family.
void RecordPanels::doubleClickChild()
{
    if (family_.children.empty() || !person_.indi)
        return;
    const Row fam = GetFirstSpouseFam(editor_.store, person_.indi, 1);
    if (fam <= 0) {
        if (window_.beep)
            window_.beep();
        return;
    }
    goTo(true, fam);
}

void RecordPanels::clickGrand(int list, int position)
{
    const RelativesList* lists[4] = {&person_.grandparents, &person_.greatGrandparents,
                                     &family_.grandchildren, &family_.greatGrandchildren};
    if (list < 0 || list > 3 || position < 0 || position >= int(lists[list]->size()))
        return;
    grand_[size_t(list)]->setCurrentIndex(grandModels_[size_t(list)]->index(position));
    const Row record = (*lists[list])[size_t(position)].row;
    // The entries of lists 0 and 1 are families, the parents' couples, while those of 2 and 3 are
    // individuals; the row must be compared with the matching panel and passed on with the right
    // kind.
    const bool family = list < 2;
    if (record != (family ? family_.fam : person_.indi) && !filling_)
        goTo(family, record);
}

// A click on the person grid's third heading shows the events' descriptions there instead of
// their places, or the places again; the selected row stays.
void RecordPanels::toggleDescriptions()
{
    descriptions_ = !descriptions_;
    personEventsModel_->setHeading(2, descriptions_ ? "Description" : "Place");
    // Read before the refill, which replaces the rows; it is -1 when no event was selected.
    const int row = personEvents_->currentIndex().row();
    person_ = LoadPersonPanel(*display_, person_.indi, descriptions_);
    fillPerson();
    if (row >= 0)
        personEvents_->selectRow(row);
}

void RecordPanels::toggleEventGrid(bool family)
{
    QTableView* grid = family ? familyEvents_ : personEvents_;
    // isHidden() tells whether the grid itself was hidden. isVisible() would also be false while
    // the window around it is not shown, and the toggle would then go the wrong way.
    const bool show = grid->isHidden();
    grid->setVisible(show);
    (family ? editor_.settings.ShowFamEvents : editor_.settings.ShowIndiEvents) = show ? 1 : 0;
}

// The parent (or spouse) family selected moves one place among those listed; a link the list
// does not show (its family is missing) keeps its place.
void RecordPanels::moveFamily(int index)
{
    const bool parents = index <= 32;
    QListView* list = parents ? parents_ : spouses_;
    const RelativesList& entries = parents ? person_.parents : person_.spouses;
    const int from = list->currentIndex().row();
    const int to = from + (index == 32 || index == 34 ? -1 : 1);
    if (from < 0 || to < 0 || to >= int(entries.size()))
        return;
    // Places in the list and places in the record differ when a link is left out of the list. With
    // listed families at positions 1 and 3, moving the first one down passes position 1 and a
    // delta of 2, stepping over the unlisted link.
    const int at = entries[size_t(from)].position;
    const int delta = entries[size_t(to)].position - at;
    if (parents ? edit_.MoveParentFam(person_.indi, at, delta)
                : edit_.MoveSpouseFam(person_.indi, at, delta)) {
        reload();
        // The reload selects by the family shown, so the moved entry is selected by its new row.
        list->setCurrentIndex(list->model()->index(to, 0));
        showConnections();
    }
    list->setFocus();
}

// A key typed into the number of children: digits and Backspace are taken; anything else that
// would write a letter is dropped and told.
bool RecordPanels::childCountKey(const QKeyEvent& key)
{
    const QString text = key.text();
    // Keys without printable text, such as the arrows, Backspace or a Ctrl combination, go on to
    // the box. Returning false lets a key through, true drops it.
    if (text.isEmpty() || key.key() == Qt::Key_Backspace || !text.front().isPrint())
        return false;
    if (text.front() >= u'0' && text.front() <= u'9') {
        window_.statusReady();
        return false;
    }
    window_.statusError(editor_.run.GuiStr(QStringLiteral("Total must be a number")));
    return true;
}

bool RecordPanels::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == childCount_ && type == QEvent::KeyPress)
        return childCountKey(*static_cast<QKeyEvent*>(event));
    // This test also makes the cast below valid: only the two mouse event types get past it.
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == husband_ || watched == wife_) {
        if (mouse->button() == Qt::LeftButton)
            type == QEvent::MouseButtonDblClick ? doubleClickPartner(watched == wife_)
                                                : clickPartner(watched == wife_);
        return false;
    }
    // A right click on an event grid hides it.
    for (QTableView* grid : {personEvents_, familyEvents_})
        if (watched == grid->viewport() && type == QEvent::MouseButtonRelease &&
            mouse->button() == Qt::RightButton)
            toggleEventGrid(grid == familyEvents_);
    // A right click on a grand list shows or hides its panel's event grid.
    for (int i = 0; i < 4; ++i)
        if (grand_[size_t(i)] && watched == grand_[size_t(i)]->viewport() &&
            type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton)
            toggleEventGrid(i >= 2);
    return QObject::eventFilter(watched, event);
}

} // namespace rw
