/*
 * Renders one record as GEDCOM lines and lets the user follow the pointers in them from view to
 * view. The lines are made once, in the constructor, and row n of the list is element n of lines_;
 * the model holds the shown texts, lines_ the plain ones. Clicks, keyboard moves and the first
 * selection all go through chooseLine, which decides whether a line can be followed. goToTarget
 * then opens the same class again as a child, so a chain of pointers becomes a stack of dialogs.
 */
#include "ui/weave/base/GedcomViewDialog.h"

#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListView>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QVBoxLayout>

namespace rw {

namespace {

// The window's colour: that of the kind of record it shows.
ColourValue ColourScheme::*ViewColour(qint16 kind)
{
    // A kind without a case here, such as Submitter, takes the individual colour.
    switch (kind) {
    case ExtractKind::Family:
        return &ColourScheme::FamColor;
    case ExtractKind::Note:
        return &ColourScheme::NoteColor;
    case ExtractKind::Source:
        return &ColourScheme::SourceColor;
    case ExtractKind::Repository:
        return &ColourScheme::RepoColor;
    default:
        return &ColourScheme::IndiColor;
    }
}

constexpr int IndividualHelp = 31900;
constexpr int FamilyHelp = 32000;

QString SelectionStyle(const char* colour)
{
    return QStringLiteral("QListView::item:selected { background: %1; color: black; }")
        .arg(QLatin1String(colour));
}

} // namespace

GedcomViewDialog::GedcomViewDialog(const EditorWindows& windows, QWidget* mainWindow, qint16 kind,
                                   Row row, QWidget* parent)
    : StackedDialog(QStringLiteral("ViewText"), windows, mainWindow,
                    windows.editor.run.GuiStr(ExtractViewWord(kind)), parent),
      windows_(windows), mainWindow_(mainWindow)
{
    const RunContext& run = windows.editor.run;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Rendered before any widget exists, under the wait cursor. Nothing refreshes lines_
    // afterwards, so indexes and references into it stay good for the life of the dialog.
    lines_ =
        ExtractLines(windows.editor.display,
                     RenderRecordText(windows.editor.display, windows.editor.settings, kind, row));
    QApplication::restoreOverrideCursor();

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(run.GuiStr(QStringLiteral("GEDCOM")), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame);
    QStringList texts;
    texts.reserve(qsizetype(lines_.size()));
    for (const ExtractLine& line : lines_)
        texts << line.text;
    model_ = new QStringListModel(texts, this);
    list_ = new QListView(frame);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    list_->setMinimumSize(620, 320);
    // Spares the list measuring every row, which counts for a record with many lines.
    list_->setUniformItemSizes(true);
    inFrame->addWidget(list_);
    goTo_ = new PictureButton(elementName(QStringLiteral("Command1"), 1), frame);
    goTo_->setText(run.GuiStr(QStringLiteral("Go to...")));
    goTo_->setEnabled(false);
    auto* goToRow = new QHBoxLayout;
    goToRow->addStretch();
    goToRow->addWidget(goTo_);
    goToRow->addStretch();
    inFrame->addLayout(goToRow);
    layout->addWidget(frame);

    auto* bottom = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(run.GuiStr(QStringLiteral("Help")));
    auto* cancel = new PictureButton(QStringLiteral("Command2"), this);
    cancel->setText(run.GuiStr(QStringLiteral("Cancel")));
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    setCancelButton(cancel);
    PaintSchemeColour(*this, windows.editor.settings, ViewColour(kind));

    // Only families have a help page of their own; notes, sources and the other kinds open the
    // individual one.
    const int helpContext = kind == ExtractKind::Family ? FamilyHelp : IndividualHelp;
    connect(help, &QPushButton::clicked, this,
            [this, helpContext] { windows_.desktop.showHelp(helpContext); });
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { chooseLine(index.row()); });
    // Catches moves by the arrow keys, which send no click. A mouse click may run chooseLine twice
    // for the same line; the second run takes the added name off and puts it on again, with the
    // same result.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!moving_)
                    chooseLine(current.row());
            });
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        chooseLine(index.row());
        goToTarget();
    });
    connect(goTo_, &QPushButton::clicked, this, &GedcomViewDialog::goToTarget);
    // Must follow the connections: the change of current line runs chooseLine, which sets the
    // button and the selection colour for the first line.
    if (!lines_.empty())
        list_->setCurrentIndex(model_->index(0));
}

int GedcomViewDialog::currentLine() const
{
    // With no current line the row is -1, which colourSelection tests for.
    return list_->currentIndex().row();
}

void GedcomViewDialog::showLine(int line, const QString& text)
{
    model_->setData(model_->index(line), text);
}

void GedcomViewDialog::chooseLine(int line)
{
    if (expanded_ >= 0) {
        showLine(expanded_, lines_[size_t(expanded_)].text);
        expanded_ = -1;
    }
    targetLine_ = -1;
    // Moving the current line fires currentChanged, which would call chooseLine again from inside
    // itself; moving_ holds that back, and the rollback restores it on leaving the block.
    if (line >= 0 && line != currentLine()) {
        const QScopedValueRollback moving(moving_, true);
        list_->setCurrentIndex(model_->index(line));
    }
    if (line >= 0 && size_t(line) < lines_.size() && lines_[size_t(line)].followable()) {
        // Only the model gets the longer text. lines_ keeps the plain one, from which the line is
        // restored later.
        showLine(line, lines_[size_t(line)].text + lines_[size_t(line)].name);
        expanded_ = line;
        targetLine_ = line;
    }
    goTo_->setEnabled(targetLine_ >= 0);
    colourSelection();
}

void GedcomViewDialog::colourSelection()
{
    // The test for a negative line comes first, so lines_ is not indexed without a current line. A
    // line that can be followed is green, a blank one white, the rest light blue.
    const int line = currentLine();
    const bool empty = line < 0 || lines_[size_t(line)].text.trimmed().isEmpty();
    list_->setStyleSheet(SelectionStyle(targetLine_ >= 0 ? "rgb(192, 255, 192)"
                                        : empty          ? "white"
                                                         : "rgb(178, 255, 255)"));
}

void GedcomViewDialog::goToTarget()
{
    // The button is disabled without a target, but a double-click on an ordinary line still
    // arrives here.
    if (targetLine_ < 0)
        return;
    const ExtractLine& line = lines_[size_t(targetLine_)];
    // The new view is a local object and lives only until openChild returns.
    GedcomViewDialog next(windows_, mainWindow_, line.targetKind, line.targetRow, this);
    openChild(next);
}

void GedcomViewDialog::Open(const EditorWindows& windows, QWidget* mainWindow, qint16 kind, Row row)
{
    const RunContext& run = windows.editor.run;
    // Rows count from 1 here; for zero or less the form stack is left as it was.
    if (row <= 0)
        return;
    windows.editor.formStack.reset(run.GuiStr(QStringLiteral("View")) + BreadcrumbBullet +
                                   run.GuiStr(QStringLiteral("GEDCOM")));
    if (mainWindow)
        windows.editor.formStack.recordPosition(mainWindow->frameGeometry().left(),
                                                mainWindow->frameGeometry().top());
    GedcomViewDialog view(windows, mainWindow, kind, row);
    view.showModal();
}

} // namespace rw
