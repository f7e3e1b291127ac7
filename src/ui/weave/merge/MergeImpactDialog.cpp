/*
 * Turns a table of merge effects into a coloured list with a yes or no below it. The constructor
 * resolves names and scores once into lines, and the model then shows these stored values. Clicks,
 * the wheel and the first highlight go through highlightRow to followSelection, which keeps the
 * compare button and the selection colour in step with the current row. The answer stays no until
 * acceptDialog sets it, and the opener reads it after the window has closed.
 */
#include "ui/weave/merge/MergeImpactDialog.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "merge/ProjectImpact.h"
#include "merge/SlotScope.h"
#include "ui/base/Controls.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/merge/MergeLists.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

// One listed effect with what the list shows of it.
struct ImpactLine {
    // The effect is kept whole, because colour, mark and comparison are still derived from it
    // after the texts are built.
    ImpactRow effect;
    QString mergeText, projectText;
    qint16 score = 0;
};

namespace {

constexpr int ImpactHelp = 33300;

// Leaves the store on the given slot, so a caller that cares about the active slot must hold it
// itself. Every kind other than Indi is read as a family.
QString RecordName(DisplayContext& d, int slot, MergeKind kind, Row row)
{
    d.store().setActiveSlot(slot);
    return kind == MergeKind::Indi ? GetNameRev(d, row, IdMode::Always)
                                   : GetFamNameRev(d, row, IdMode::Always);
}

std::vector<ImpactLine> ImpactLines(DisplayContext& d, const MergeData& data,
                                    const ImpactTable& effects, qint16 chosenScore)
{
    RecordStore& store = d.store();
    // Taken before the first RecordName call, since the loop switches between slot 1 for incoming
    // records and slot 0 for the project.
    const SlotScope slot(store, store.ActiveSlot());
    ImpactAssessor same(store, data);
    std::vector<ImpactLine> lines;
    for (const ImpactRow& effect : effects) {
        // RecordName would read any other kind as a family. Because such effects are dropped, a
        // list row need not have the same index as its effect in the table.
        if (effect.Kind != MergeKind::Indi && effect.Kind != MergeKind::Fam)
            continue;
        // The empty text and the 0 remain when the effect has no project row.
        ImpactLine line{effect, RecordName(d, 1, effect.Kind, effect.MergeRow), {}, 0};
        if (effect.ProjectRow > 0) {
            line.projectText = RecordName(d, 0, effect.Kind, effect.ProjectRow);
            const qint16 stored = data.tables.row(effect.Kind, effect.MergeRow).Score;
            // The row whose match changes shows the score of the alternative, the others the score
            // in the merge tables. With 80 stored and 90 chosen, State 1 shows 90 and State -1
            // shows 80.
            line.score = effect.State == 1 ? chosenScore : stored;
            // A stored 95 is shown as 100 when both records hold the same data; a 94 stays 94
            // without being compared. The test of the score comes first, so the records are
            // compared only where the result matters. A chosen 95 on the State 1 row stays 95.
            if (effect.State != 1 && stored == 95 &&
                same.sameData(effect.Kind, effect.MergeRow, effect.ProjectRow))
                line.score = 100;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The colour of an effect's row: the record whose match changes in cyan, a match that goes in
// red, a record left without a match in green.
QVariant EffectColour(qint16 state, const ColourScheme& colours)
{
    switch (state) {
    case 1:
        return ColourToQColor(colours.GridCyanColor);
    case -1:
        return ColourToQColor(colours.GridRedColor);
    case 0:
        return ColourToQColor(colours.GridGreenColor);
    default:
        // An invalid value means no colour of its own; followSelection tests for it and falls back
        // to the usual selection colour.
        return {};
    }
}

QVariant EffectIcon(const ImpactRow& effect)
{
    // A removal is marked whether or not it names a project row. State 1 needs one, since without
    // it no new match is made, and State 0 gets no mark.
    if (effect.State == -1)
        return MergeMarkIcon(MergeMark::RemovedMatch);
    if (effect.State == 1 && effect.ProjectRow > 0)
        return MergeMarkIcon(MergeMark::NewMatch);
    return {};
}

// The effects as the list shows them: each row in the colour of its effect, every text its own
// tip, the mark telling whether the effect makes a match or removes one.
ImpactRows* NewImpactModel(const TextLookup& lookup, const ColourScheme& colours, QObject* parent)
{
    using Dialog = MergeImpactDialog;
    // The order must follow MergeImpactDialog::Column, because the loop below uses those values as
    // indexes into this vector. The last column has no text function, so it gets no tip.
    const std::vector<ImpactRows::Column> columns = {
        {"Tag", [](const ImpactLine& l) { return KindTag(l.effect.Kind); }, Qt::AlignCenter},
        {"Merge Record", [](const ImpactLine& l) { return l.mergeText; }},
        {"Project Record", [](const ImpactLine& l) { return l.projectText; }},
        {"%", [](const ImpactLine& l) { return QString::number(l.score); }},
        {"", {}}};
    auto* model = NewMergeListModel<ImpactLine>(lookup, columns, parent);
    for (int column = Dialog::TagColumn; column <= Dialog::MarkColumn; ++column) {
        // The colours are captured by value, as the model calls this long after the function has
        // returned.
        model->setCellRole(column, Qt::BackgroundRole, [colours](const ImpactLine& l) {
            return EffectColour(l.effect.State, colours);
        });
        // The text function is copied into the tip's lambda, because the columns vector is local
        // and gone once the model is in use.
        if (const auto& text = columns[size_t(column)].text)
            model->setCellRole(column, Qt::ToolTipRole,
                               [text](const ImpactLine& l) { return QVariant(text(l)); });
    }
    model->setCellRole(Dialog::MarkColumn, Qt::DecorationRole,
                       [](const ImpactLine& l) { return EffectIcon(l.effect); });
    return model;
}

} // namespace

MergeImpactDialog::MergeImpactDialog(const EditorWindows& windows, QWidget* mainWindow,
                                     const MergeData& data, const ImpactTable& effects,
                                     ImpactMode mode, qint16 chosenScore, ComparePair compare)
    : StackedDialog(QStringLiteral("MergeImpact"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Effects"))),
      windows_(windows), compare_(std::move(compare))
{
    // Set before the model is built, which copies these colours, and before the first highlight,
    // which reads them.
    colours_ = SetRTWVColors(windows.editor.settings.InterfaceContrast);
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setTitle((mode == ImpactMode::Removal ? gui("Effects of removing match")
                                                  : gui("Effects of alternative selection")) +
                     QStringLiteral("..."));
    auto* inFrame = new QVBoxLayout(frame_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_ = NewImpactModel(windows.editor.run.textLookup(), colours_, this);
    model_->setRows(ImpactLines(windows.editor.display, data, effects, chosenScore));
    QApplication::restoreOverrideCursor();
    grid_ = new QTableView(frame_);
    grid_->setObjectName(QStringLiteral("Grid"));
    SetUpMergeList(*grid_, *model_);
    grid_->setMinimumSize(600, 220);
    new MergeColumnFitter(*grid_, {0.07, 0.425, 0.425, 0.0, 0.03}, ScoreColumn,
                          {QStringLiteral("INDI"), {}, {}, QStringLiteral("100")});
    inFrame->addWidget(grid_);
    auto* frameButtons = new QHBoxLayout;
    compareButton_ = new PictureButton(elementName(QStringLiteral("Command1"), 1), frame_);
    compareButton_->setText(gui("Compare..."));
    compareButton_->setToolTip(gui("View GEDCOM data..."));
    frameButtons->addStretch();
    frameButtons->addWidget(compareButton_);
    frameButtons->addStretch();
    inFrame->addLayout(frameButtons);
    layout->addWidget(frame_);

    auto* bottom = new QHBoxLayout;
    addHelpButton(*bottom, ImpactHelp);
    bottom->addStretch();
    auto* yes = new PictureButton(elementName(QStringLiteral("Command2"), 3), this);
    yes->setText(gui("OK"));
    yes->setToolTip(gui("OK"));
    auto* no = new PictureButton(elementName(QStringLiteral("Command2"), 1), this);
    no->setText(gui("Cancel"));
    no->setToolTip(gui("Cancel"));
    bottom->addWidget(yes);
    bottom->addWidget(no);
    layout->addLayout(bottom);
    setOkButton(yes);
    setCancelButton(no);
    // The first effect decides the frame's colour for the whole list; an empty table takes the
    // colour for individuals.
    const bool family = !effects.empty() && effects.front().Kind == MergeKind::Fam;
    paintColours(frame_, family ? &ColourScheme::FamColor : &ColourScheme::IndiColor);
    setPreferredSize(QSize(780, 454)); // 11715 by 6810 twips

    connect(grid_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { highlightRow(index.row()); });
    // A double click obeys the same condition as the button, so it does nothing while comparing is
    // disabled.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (compareButton_->isEnabled())
            compareCurrent();
    });
    // A view gets its selection model together with its model, so this has to come after
    // SetUpMergeList. It also catches selection changes that bypass highlightRow, such as those
    // made with the arrow keys.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MergeImpactDialog::followSelection);
    connect(compareButton_, &QPushButton::clicked, this, &MergeImpactDialog::compareCurrent);
    connect(yes, &QPushButton::clicked, this, &MergeImpactDialog::acceptDialog);
    connect(no, &QPushButton::clicked, this, &MergeImpactDialog::cancelDialog);
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) { highlightRow(row); });
    // The change itself is highlighted first.
    highlightRow(model_->rowCount() > 0 ? 0 : -1);
}

MergeImpactDialog::~MergeImpactDialog() = default;

// Reads through the model, so the score comes back as text and as displayed: "100" where
// ImpactLines raised a 95.
QString MergeImpactDialog::cell(int row, Column column) const
{
    return model_->index(row, column).data().toString();
}

int MergeImpactDialog::currentRow() const
{
    return SelectedRow(*grid_);
}

// followSelection is called directly because selecting the row that is already selected emits no
// signal. Running it twice does no harm: it only derives its settings from the current row.
void MergeImpactDialog::highlightRow(int row)
{
    SelectRow(*grid_, row);
    followSelection();
}

void MergeImpactDialog::followSelection()
{
    const int row = currentRow();
    compareButton_->setEnabled(row >= 0 && compare_);
    // The selection keeps the colour of the row's effect.
    QPalette colours = grid_->palette();
    // A selected row is painted with the palette's highlight instead of its background role, so
    // the effect's colour has to be put into the palette each time the row changes.
    const QVariant back =
        row >= 0 ? EffectColour(model_->row(row).effect.State, colours_) : QVariant();
    colours.setColor(QPalette::Highlight,
                     back.isValid() ? back.value<QColor>() : MergeListSelection);
    grid_->setPalette(colours);
}

void MergeImpactDialog::compareCurrent()
{
    const int row = currentRow();
    // The method is public and can be called while the button is disabled; calling an empty
    // std::function would throw.
    if (row < 0 || !compare_)
        return;
    const ImpactLine& line = model_->row(row);
    compareButton_->restoreFaceColor();
    // The pair carries the score as listed, so a 95 shown as 100 is handed over as 100.
    compare_(*this, {line.effect.Kind, line.effect.MergeRow, line.effect.ProjectRow, line.score},
             CompareFrom::ImpactList);
    // A chain cancelled from the comparison answers no; its OK waits for the user's answer here.
    FormStack& stack = windows_.editor.formStack;
    // CascadeCancel is only read here, not cleared, so the windows below can still see the
    // cancelled chain.
    if (stack.CascadeCancel)
        cancelDialog();
    stack.CascadeOK = false;
}

void MergeImpactDialog::acceptDialog()
{
    // Yes closes this dialog alone, however it was pressed.
    windows_.editor.formStack.CascadeOK = false;
    // A cancel flag left standing would carry on to the opener although the user said yes.
    windows_.editor.formStack.CascadeCancel = false;
    // Set before unload, since the opener asks answeredYes once showChild returns.
    yes_ = true;
    unload();
}

// Unlike acceptDialog, this leaves the cascade flags alone, so a chain being cancelled is not
// stopped at this window.
void MergeImpactDialog::cancelDialog()
{
    yes_ = false;
    unload();
}

} // namespace rw
