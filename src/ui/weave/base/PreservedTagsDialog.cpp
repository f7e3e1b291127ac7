/*
 * Shows the preserved line groups of the active store in a two-column grid. The constructor does
 * all the work: it copies each record into a plain row, hands the rows to the model, and sizes the
 * columns from the rows the model then holds. The grid is a copy taken at opening and does not
 * follow later changes to the store.
 */
#include "ui/weave/base/PreservedTagsDialog.h"

#include "core/RunContext.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/RowsModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "weave/EditorContext.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// A group of preserved lines as its row shows it.
struct PreservedTag {
    QString creator, lines;
};

constexpr int PreservedTagsHelp = 27700;
constexpr int GridWidth = 640;

} // namespace

QString PreservedLinesText(const QString& lines)
{
    // replace() edits in place, so it works on a copy of the argument. "A\r\nB" becomes "A|B"; a
    // CR or LF standing alone is left as it is.
    return QString(lines).replace(QStringLiteral("\r\n"), QStringLiteral("|"));
}

PreservedTagsDialog::PreservedTagsDialog(const EditorWindows& windows, QWidget* mainWindow)
    : StackedDialog(QStringLiteral("TagNotes"), windows, mainWindow,
                    windows.editor.run.GuiStr(QStringLiteral("Preserved Tags")))
{
    const RunContext& run = windows.editor.run;
    const SlotTables& t = windows.editor.store.active();
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(run.GuiStr(QStringLiteral("Preserved Tags")) + QStringLiteral(" (") +
                               QString::number(t.TagRecords.count()) + u')',
                           this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* inFrame = new QVBoxLayout(frame_);
    std::vector<PreservedTag> tags;
    // Rows count from 1, so the last one is count() itself; an empty table gives an empty grid.
    for (Row r = 1; r <= t.TagRecords.count(); ++r)
        tags.push_back({t.TagRecords[r].Origin.toString(),
                        PreservedLinesText(t.TagRecords[r].Lines.toString())});
    auto* model = new RowsModel<PreservedTag>(
        run.textLookup(),
        {{"Creator", &PreservedTag::creator, Qt::AlignCenter}, {"Note", &PreservedTag::lines}},
        this);
    // The vector is moved away here, which is why the measuring loop below reads model->rows() and
    // not tags.
    model->setRows(std::move(tags));
    grid_ = NewListGrid(frame_, model);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Scrolling by whole columns would jump over most of a long line; by pixels, every part of it
    // can be brought into view.
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->setStyleSheet(QStringLiteral(
        "QTableView::item:selected { background: rgb(192, 255, 192); color: black; }"));
    grid_->setMinimumSize(520, 220);
    const QFontMetrics metrics(grid_->font());
    int widest = 0;
    for (const PreservedTag& tag : model->rows())
        widest = std::max(widest, metrics.horizontalAdvance(tag.lines));
    // 640 * 15 / 100 gives 96 pixels, which leaves at least 544 for the lines. If the widest line
    // measures 900, its column becomes 910.
    const int creatorWidth = GridWidth * 15 / 100;
    grid_->setColumnWidth(0, creatorWidth);
    grid_->setColumnWidth(1, std::max(GridWidth - creatorWidth, widest + 10));
    inFrame->addWidget(grid_);
    layout->addWidget(frame_);
    auto* bottom = new QHBoxLayout;
    auto* help = new PictureButton(QStringLiteral("HelpCommand"), this);
    help->setText(run.GuiStr(QStringLiteral("Help")));
    bottom->addWidget(help);
    bottom->addStretch();
    auto* ok = new PictureButton(elementName(QStringLiteral("Command2"), 0), this);
    ok->setText(run.GuiStr(QStringLiteral("OK")));
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    setOkButton(ok);
    // The lambda keeps a reference to windows, which must therefore outlive the dialog.
    connect(help, &QPushButton::clicked, this,
            [&windows] { windows.desktop.showHelp(PreservedTagsHelp); });
    paintColours(frame_, &ColourScheme::NoteColor);
    new ListGridWheel(*grid_, windows.editor.settings);
    resize(700, 460);
}

} // namespace rw
