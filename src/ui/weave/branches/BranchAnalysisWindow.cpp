/*
 * Shows the sections of a branch analysis, or the members of one section, in a grid, and keeps
 * what the user picked for the caller to read once the window has closed. One class serves three
 * uses, told apart by shownSection_ and setup_.exportSelection: browsing sections, choosing
 * sections to export, and listing members. build() picks the row model and the visible controls
 * for the use, and selectionChanged() then keeps the buttons in step with the grid. Rows carry
 * their identity as item data under two custom roles, so an action on a row does not depend on the
 * displayed text. View opens a second instance over the first, and a person chosen there is passed
 * back to the first, which then closes too.
 */
#include "ui/weave/branches/BranchAnalysisWindow.h"

#include "branches/BranchAnalysis.h"
#include "branches/BranchGrids.h"
#include "branches/BranchWords.h"
#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// Help topics of the three uses of the window.
constexpr int SectionsHelpTopic = 29400;
constexpr int ExportSelectionHelpTopic = 31300;
constexpr int MembersHelpTopic = 29500;

// Both roles are set on column 0, the column whose indexes selectedRows() returns by default, so a
// chosen index can be asked for them directly.
constexpr int PersonRole = Qt::UserRole;
constexpr int LatchRowRole = Qt::UserRole + 1;

// The section's place in the window's list.
qint32 ShownAt(const BranchAnalysis& analysis, qint32 latchRow)
{
    // GetLatchRef() turns a place in the list, counted from 1, into a latch row; this searches it
    // the other way. If places 1, 2 and 3 hold the rows 1, 4 and 2, latch row 4 gives 2.
    for (qint32 k = 1; k <= analysis.latchCount(); ++k)
        if (analysis.GetLatchRef(k) == latchRow)
            return k;
    // Places start at 1, so 0 can only mean that the row is not in the list.
    return 0;
}

using SectionRows = RowsModel<SectionGridRow>;
using MemberRows = RowsModel<MemberGridRow>;

// The sections with their connection centred and their member count to the right, heading and
// cells alike. The Connected To tip tells the root's relationship, the Via tip the via person's.
SectionRows* NewSectionsModel(const BranchWindowSetup& setup, const TextLookup& lookup,
                              QObject* parent)
{
    constexpr Qt::Alignment Centre = Qt::AlignCenter;
    constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    // The order of the columns is relied on by number: the tips below go on 2 and 3, and build()
    // sizes and marks the columns by index.
    auto* model = new SectionRows(
        lookup,
        {{"Connection", [](const SectionGridRow& r) { return r.connection; }, Centre, Centre},
         // The count as the view showed a number, in the digits of the locale.
         {"Individuals", [](const SectionGridRow& r) { return QLocale().toString(r.members); },
          Right, Right},
         {"Connected To", [](const SectionGridRow& r) { return r.connectedTo; }, Left, Left},
         {"Via", [](const SectionGridRow& r) { return r.via; }, Left, Left}},
        parent);
    // The lambdas below capture this reference and so refer to the analysis itself, not to a
    // local. They stay valid after the function returns, but the analysis has to outlive the
    // model.
    const BranchAnalysis& analysis = setup.analysis;
    model->setRows(SectionGridRows(analysis, setup.display));
    // A section answers with its root person, so Go To in the sections view leads to that root.
    model->setCellRole(0, PersonRole, [&analysis](const SectionGridRow& r) {
        return QVariant(analysis.latch(r.latchRow).RootIndi);
    });
    model->setCellRole(0, LatchRowRole,
                       [](const SectionGridRow& r) { return QVariant(r.latchRow); });
    if (const BranchWords* words = setup.words) {
        model->setCellRole(2, Qt::ToolTipRole, [&analysis, words](const SectionGridRow& r) {
            return QVariant(words->RTWVDescRel(analysis.latch(r.latchRow).RootIndi,
                                               ShownAt(analysis, r.latchRow)));
        });
        // A section without a via person has 0 there and returns an empty QVariant, which Qt shows
        // as no tip.
        model->setCellRole(3, Qt::ToolTipRole, [&analysis, words](const SectionGridRow& r) {
            return r.viaPerson == 0
                       ? QVariant()
                       : QVariant(words->RTWVDescRel(r.viaPerson, ShownAt(analysis, r.latchRow)));
        });
    }
    return model;
}

// The members of a section; the names' tips tell how each is related to the section's root
// (the years and the identifier tell nothing of it).
MemberRows* NewMembersModel(const BranchWindowSetup& setup, const TextLookup& lookup,
                            qint32 latchRow, QObject* parent)
{
    auto* model =
        new MemberRows(lookup,
                       {{"First Name(s)", [](const MemberGridRow& r) { return r.firstNames; }},
                        {"Last Name", [](const MemberGridRow& r) { return r.lastName; }},
                        {"Birth", [](const MemberGridRow& r) { return r.birthYear; }},
                        {"Death", [](const MemberGridRow& r) { return r.deathYear; }},
                        {"ID", [](const MemberGridRow& r) { return r.id; }}},
                       parent);
    model->setRows(MemberGridRows(setup.analysis, setup.display, latchRow));
    // personAt() reads this role through the sort proxy, so the right person is found whatever the
    // sort order.
    model->setCellRole(0, PersonRole, [](const MemberGridRow& r) { return QVariant(r.person); });
    if (const BranchWords* words = setup.words) {
        // The place is the same for all rows of this model, so it is looked up once and captured
        // by value; the sections model has to look it up per row.
        const qint32 shown = ShownAt(setup.analysis, latchRow);
        for (int column : {0, 1})
            model->setCellRole(column, Qt::ToolTipRole, [words, shown](const MemberGridRow& r) {
                return QVariant(words->RTWVDescRel(r.person, shown));
            });
    }
    return model;
}

} // namespace

// setup_ is a copy of the struct, yet its analysis and display are references and its words a
// pointer, so the caller's objects must outlive the window.
BranchAnalysisWindow::BranchAnalysisWindow(const EditorWindows& windows, QWidget* mainWindow,
                                           const BranchWindowSetup& setup, qint32 shownSection,
                                           QWidget* parent)
    : StackedDialog(QStringLiteral("Analysis"), windows, mainWindow,
                    setup.display.GuiStr(shownSection == 0 ? QStringLiteral("Branch")
                                                           : QStringLiteral("Member")),
                    parent),
      windows_(windows), mainWindow_(mainWindow), setup_(setup), shownSection_(shownSection)
{
    // Runs once the members are set, since it branches on shownSection_ and setup_ and reads
    // windows_.
    build();
}

void BranchAnalysisWindow::build()
{
    DisplayContext& d = setup_.display;
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    grid_ = new QTableView(frame_);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The row height follows the grid's font: a font 15 pixels high gives rows of 21.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);

    includeRoots_ = new QCheckBox(d.GuiStr(QStringLiteral("Include root individual(s)")), frame_);
    includeRoots_->setObjectName(QStringLiteral("chkroot"));
    includeRoots_->setChecked(true);
    view_ = new PictureButton(QStringLiteral("Command1"), frame_);
    view_->setText(d.GuiStr(QStringLiteral("View")));
    view_->setToolTip(d.GuiStr(QStringLiteral("View")));
    scopeLabel_ = new QLabel(d.GuiStr(QStringLiteral("Scope:")), frame_);
    scopeLabel_->setObjectName(QStringLiteral("Label1"));
    scope_ = new QComboBox(frame_);
    scope_->setObjectName(QStringLiteral("Combo1"));
    // acceptDialog() passes the index of the chosen item, not its text, to ExportMemberFilter(),
    // so the order of these items carries meaning. Index 0 is also what selectionChanged() falls
    // back to.
    scope_->addItems({d.GuiStr(QStringLiteral("All members")),
                      d.GuiStr(QStringLiteral("Direct Line only")),
                      d.GuiStr(QStringLiteral("Direct Ancestors only")),
                      d.GuiStr(QStringLiteral("Direct Descendants only"))});
    scopeLabel_->setBuddy(scope_);

    help_ = new PictureButton(QStringLiteral("HelpCommand"), this);
    help_->setText(d.GuiStr(QStringLiteral("Help")));
    help_->setToolTip(d.GuiStr(QStringLiteral("Help")));
    goToButton_ = new PictureButton(elementName(QStringLiteral("Command2"), 2), this);
    goToButton_->setText(d.GuiStr(QStringLiteral("Go To...")));
    goToButton_->setToolTip(d.GuiStr(QStringLiteral("Go To...")));
    cancel_ = new PictureButton(elementName(QStringLiteral("Command2"), 1), this);
    cancel_->setText(d.GuiStr(QStringLiteral("Cancel")));
    cancel_->setToolTip(d.GuiStr(QStringLiteral("Cancel")));
    ok_ = new PictureButton(elementName(QStringLiteral("Command2"), 0), this);
    ok_->setText(d.GuiStr(QStringLiteral("OK")));
    ok_->setToolTip(d.GuiStr(QStringLiteral("OK")));
    setOkButton(ok_);
    setCancelButton(cancel_);

    auto* tools = new QHBoxLayout;
    tools->addWidget(includeRoots_);
    tools->addStretch(1);
    tools->addWidget(view_);
    tools->addStretch(1);
    tools->addWidget(scopeLabel_);
    tools->addWidget(scope_);
    auto* inFrame = new QVBoxLayout(frame_);
    inFrame->addWidget(grid_, 1);
    inFrame->addLayout(tools);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help_);
    buttons->addStretch(1);
    buttons->addWidget(goToButton_);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addLayout(buttons);
    setMinimumSize(680, 420);

    const bool exporting = setup_.exportSelection;
    if (sectionsView()) {
        sections_ = NewSectionsModel(setup_, windows_.editor.run.textLookup(), this);
        model_ = sections_;
        grid_->setModel(model_);
        // An export may take several sections, while View and Go To each act on one row.
        grid_->setSelectionMode(exporting ? QAbstractItemView::ExtendedSelection
                                          : QAbstractItemView::SingleSelection);
        QHeaderView* header = grid_->horizontalHeader();
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(2, QHeaderView::Stretch);
        header->setSectionResizeMode(3, QHeaderView::Stretch);
        MarkRecordDataColumns(*grid_, {2, 3}); // the roots' and the via persons' names
        setTitleWord(exporting ? d.GuiStr(QStringLiteral("Branch Select"))
                               : d.GuiStr(QStringLiteral("Branches")));
        // Browsing ends with Go To and an export with OK, so just one of the two is shown. View
        // stays visible in an export but disabled, and selectionChanged() keeps it that way.
        goToButton_->setVisible(!exporting);
        ok_->setVisible(exporting);
        view_->setEnabled(!exporting);
        includeRoots_->setVisible(exporting);
        scopeLabel_->setVisible(exporting);
        scope_->setVisible(exporting);
        // The scope and OK start disabled because nothing is chosen yet in an export;
        // selectionChanged() switches them on.
        scope_->setEnabled(false);
        ok_->setEnabled(false);
        connect(view_, &QPushButton::clicked, this, &BranchAnalysisWindow::viewMembers);
        // viewMembers() does not look at exportSelection itself, so the double click has to be
        // held back here while sections are being chosen for an export.
        connect(grid_, &QTableView::doubleClicked, this, [this] {
            if (!setup_.exportSelection)
                viewMembers();
        });
    } else {
        auto* members =
            NewMembersModel(setup_, windows_.editor.run.textLookup(), shownSection_, this);
        // The proxy reorders only what the grid shows. Row numbers used elsewhere in this class
        // are proxy rows, so they must be looked up in model_ and not in the members model.
        auto* sorted = new QSortFilterProxyModel(this);
        sorted->setSourceModel(members);
        sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
        model_ = sorted;
        grid_->setModel(model_);
        grid_->setSortingEnabled(true);
        // Enabling sorting sorts at once by the header's current section. Column -1 then puts the
        // proxy back in source order, so the members first appear as MemberGridRows() gave them,
        // with no sort indicator.
        grid_->sortByColumn(-1, Qt::AscendingOrder);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        QHeaderView* header = grid_->horizontalHeader();
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        for (int column = 2; column < 5; ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        MarkRecordDataColumns(*grid_, {0, 1, 4});
        setTitleWord(d.GuiStr(QStringLiteral("Members")));
        view_->hide();
        includeRoots_->hide();
        scopeLabel_->hide();
        scope_->hide();
        ok_->hide();
        goToButton_->setVisible(!exporting);
        // goTo() has no check of its own for an export, hence the test before the call.
        connect(grid_, &QTableView::doubleClicked, this, [this] {
            if (!setup_.exportSelection)
                goTo();
        });
    }
    showFrameCaption();
    // The grid gets its selection model from setModel(), so this connection has to come after both
    // branches above. A later setModel() would bring a new selection model and leave this
    // connection behind.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BranchAnalysisWindow::selectionChanged);
    // The callback gets rows counted from 0, while highlightRow() counts from 1.
    new ListGridWheel(*grid_, windows_.editor.settings, [this](int row) { highlightRow(row + 1); });
    grid_->installEventFilter(this);
    connect(goToButton_, &QPushButton::clicked, this, &BranchAnalysisWindow::goTo);
    connect(help_, &QPushButton::clicked, this, [this] {
        windows_.desktop.showHelp(!sectionsView()          ? MembersHelpTopic
                                  : setup_.exportSelection ? ExportSelectionHelpTopic
                                                           : SectionsHelpTopic);
    });
    // Browsing opens on the first section, so View and Go To work at once; an export and the
    // members window open with nothing chosen. If there are no sections, row 1 is out of range and
    // highlightRow() clears the selection instead.
    highlightRow(sectionsView() && !exporting ? 1 : 0);
}

void BranchAnalysisWindow::showFrameCaption()
{
    DisplayContext& d = setup_.display;
    const int rows = model_->rowCount({});
    frame_->setTitle(sectionsView() ? SectionsCaption(setup_.analysis, d, rows)
                                    : MembersCaption(setup_.analysis, d, shownSection_, rows));
}

void BranchAnalysisWindow::relabel(const Translation&)
{
    // sections_ is null in the members window, where only the caption is made anew.
    if (sections_) { // the connection words anew; the rows and the selection stay
        std::vector<SectionGridRow> words = SectionGridRows(setup_.analysis, setup_.display);
        // The new rows are matched to the old ones by position alone. SectionGridRows() therefore
        // has to give as many rows, in the same order, as when the model was filled.
        size_t next = 0;
        sections_->changeRows([&](SectionGridRow& row) { row = std::move(words[next++]); });
    }
    showFrameCaption();
}

void BranchAnalysisWindow::highlightRow(int row)
{
    // Rows count from 1 here, and anything outside the list means no highlight: with three rows, 3
    // selects index 2, while 0 and 4 clear the selection.
    if (row <= 0 || row > model_->rowCount()) {
        grid_->clearSelection();
        // clearSelection() leaves the current index where it was, and the arrow keys would go on
        // from that old row.
        grid_->setCurrentIndex({});
    } else {
        grid_->selectRow(row - 1);
    }
    // Called directly as well as through the signal, because clearing an already empty selection
    // changes nothing and emits no signal; the buttons would then keep the state build() left them
    // in.
    selectionChanged();
}

void BranchAnalysisWindow::selectionChanged()
{
    const QModelIndexList chosen = grid_->selectionModel()->selectedRows();
    goToButton_->setEnabled(!chosen.isEmpty());
    if (!sectionsView())
        return;
    view_->setEnabled(!setup_.exportSelection && chosen.size() == 1);
    if (!setup_.exportSelection)
        return;
    ok_->setEnabled(!chosen.isEmpty());
    // The scope is offered only while the subject's own section alone is chosen.
    const bool ownAlone = chosen.size() == 1 && chosen.front().data(LatchRowRole).toInt() == 1;
    // acceptDialog() reads the scope even while the box is disabled. Going back to index 0 keeps a
    // scope picked earlier for the subject's own section from being applied to another choice.
    if (!ownAlone)
        scope_->setCurrentIndex(0);
    scope_->setEnabled(ownAlone);
}

bool BranchAnalysisWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Letters are taken over only in the members window; the sections grid keeps Qt's own keyboard
    // handling.
    if (watched == grid_ && event->type() == QEvent::KeyPress && !sectionsView()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys have no text, and Enter and the space bar fail the other tests, so they all
        // go on to the grid. Returning true for the rest keeps the grid's built-in keyboard search
        // from handling the same letter.
        if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
            typeAhead(text[0]);
            return true;
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

void BranchAnalysisWindow::typeAhead(QChar letter)
{
    const auto upper = [this](QStringView s) { return windows_.editor.store.DataUCase(s); };
    // add() is given the time and the search delay, so it can tell a letter that continues the
    // typed text from one that starts anew. The result is compared below with cells put through
    // the same upper-casing.
    const QString& typed = typing_.add(letter, QDateTime::currentMSecsSinceEpoch(),
                                       windows_.editor.settings.SearchKeyDelay, upper);
    const int column = grid_->horizontalHeader()->sortIndicatorSection();
    // Unless the grid is sorted by the first or the last name, byName is false, the loop below
    // never starts and the key just beeps.
    const bool byName =
        grid_->horizontalHeader()->isSortIndicatorShown() && (column == 0 || column == 1);
    for (int row = 0; byName && row < model_->rowCount(); ++row) {
        const QString cell = model_->index(row, column).data().toString();
        // The cell is cut to the typed length before upper-casing. With "SM" typed, "Smith" is cut
        // to "Sm", becomes "SM" and matches; with "JOH" typed, the shorter "Jo" gives "JO" and
        // does not.
        if (upper(QStringView(cell).left(typed.size())) == typed) {
            grid_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtTop);
            highlightRow(row + 1);
            return;
        }
    }
    QApplication::beep();
}

Row BranchAnalysisWindow::personAt(int row) const
{
    // The row counts from 0, as the grid shows it. A row outside the model has no data, and
    // toInt() then gives 0.
    return model_->index(row, 0).data(PersonRole).toInt();
}

void BranchAnalysisWindow::viewMembers()
{
    const QModelIndexList chosen = grid_->selectionModel()->selectedRows();
    // The double click gets here without passing the View button, so the single choice is checked
    // again.
    if (chosen.size() != 1)
        return;
    // A latch row above 0 makes the new instance a members window. It lives on the stack and its
    // result is read right after openChild(), which therefore has to return only once that window
    // has closed.
    BranchAnalysisWindow members(windows_, mainWindow_, setup_,
                                 chosen.front().data(LatchRowRole).toInt(), this);
    openChild(members);
    // Go To in the members window closes both windows.
    if (members.goToPerson()) {
        // The person is taken over before this window closes, so the caller needs to ask only the
        // first window.
        goTo_ = members.goToPerson();
        unload();
    }
}

void BranchAnalysisWindow::goTo()
{
    const QModelIndexList chosen = grid_->selectionModel()->selectedRows();
    if (chosen.isEmpty())
        return;
    // Both models answer PersonRole, so this is the highlighted member in the members window and
    // the section's root in the sections view.
    goTo_ = personAt(chosen.front().row());
    unload();
}

void BranchAnalysisWindow::acceptDialog()
{
    // Only the export use has a choice to hand back. In the other uses choice_ stays empty and the
    // window merely closes.
    if (setup_.exportSelection && sectionsView()) {
        BranchExportChoice choice;
        for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
            choice.sections.push_back(index.data(LatchRowRole).toInt());
        // The selection need not come in list order. Sorting makes the result independent of the
        // order of the clicks: sections 5, 2 and 3 are handed back as 2, 3, 5.
        std::sort(choice.sections.begin(), choice.sections.end());
        // This is index 0 unless latch row 1 alone is chosen, because selectionChanged() resets
        // the scope in the other cases.
        choice.filter = ExportMemberFilter(scope_->currentIndex());
        choice.includeRoots = includeRoots_->isChecked();
        choice_ = choice;
    }
    unload();
}

} // namespace rw
