/*
 * Shows the rows of a media library session in a sortable grid, with a preview and repair
 * commands. Rows pass from session_ through model_ and proxy_ to the grid, so a grid row and a
 * session row are different numbers, and sessionRow turns the first into the second. The commands
 * act on current_, which highlightRow keeps in range and from which it sets the buttons. A command
 * that alters the session reloads the model, highlights again and then asks for the preview. File
 * facts arrive later from background jobs, and session_.accept or session_.cancel comes before the
 * window unloads.
 */
#include "ui/weave/media/MediaLibraryWindow.h"

#include "core/RunContext.h"
#include "display/ColourScheme.h"
#include "media/PictureReduction.h"
#include "media/PictureWorkspace.h"
#include "platform/ImageHeader.h"
#include "ui/base/Controls.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/JobRunner.h"
#include "ui/base/Relabelling.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/ListGridWheel.h"
#include "ui/weave/media/MediaPickers.h"
#include "ui/weave/media/MediaPreview.h"
#include "weave/EditorContext.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace rw {

namespace {

// Each value is both the key in buttons_ and the index in the button's object name, so a new
// command put in the middle would rename the buttons after it.
enum Command { Ok = 0, Cancel, References, View, Reduce, Next, Previous, Relink };

// Paths handled by one background job: 600 unread rows make jobs of 256, 256 and 88.
constexpr int FactsChunk = 256;

} // namespace

// Every button has to be made before the closing highlightRow(0), which goes through buttons_ and
// would meet a null pointer for a key not yet added.
MediaLibraryWindow::MediaLibraryWindow(const EditorWindows& windows, QWidget* mainWindow,
                                       bool pickMode, QWidget* parent, EditScope* parentScope)
    : StackedDialog(QStringLiteral("MediaLibrary"), windows, mainWindow,
                    EditorGui(windows, "Media Library"), parent),
      windows_(windows), pickMode_(pickMode),
      session_(
          windows.editor.store, windows.editor.project,
          MediaFolders{windows.editor.project.ProjectFile, windows.editor.settings.LastImportFile},
          parentScope)
{
    const ColourScheme colours = SetRTWVColors(windows.editor.settings.InterfaceContrast);
    frame_ = new QGroupBox(gui("Media files") + QStringLiteral(" (%1)...").arg(session_.rowCount()),
                           this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame_);

    missingColour_ = ColourToQColor(colours.GridRedColor);
    model_ =
        new MediaLibraryModel(session_.rows(), {gui("Used"), gui("File"), gui("MPix"), gui("Path")},
                              missingColour_, this);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setSortRole(MediaLibraryModel::SortRole);
    grid_ = NewListGrid(frame_, proxy_);
    MarkRecordDataColumns(*grid_, {MediaLibraryModel::File, MediaLibraryModel::Path});
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // Enabling sorting sorts at once by the header's indicator, so section -1 is set first;
    // otherwise the list would open ordered by a column.
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // library order
    grid_->setSortingEnabled(true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(MediaLibraryModel::Used, 56);
    grid_->setColumnWidth(MediaLibraryModel::File, 170);
    grid_->setColumnWidth(MediaLibraryModel::MPix, 56);
    grid_->setMinimumSize(440, 300);
    // Key presses arrive at the table itself but mouse events at its viewport, so eventFilter has
    // to watch both.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row() + 1;
        // Compared before highlightRow overwrites current_, so that a click on the row already on
        // show does not load its preview again.
        const bool again = row == current_;
        highlightRow(row);
        if (!again && row > 0)
            preview_->showMedia(
                MediaPreview::Request(windows_.editor, session_.pathOf(sessionRow(row))));
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (current_ < 1)
            return;
        // In pick mode a double click means OK. Otherwise it goes through click(), which does
        // nothing while the button is disabled.
        if (pickMode_)
            acceptDialog();
        else
            buttons_[References]->click();
    });
    grid->addWidget(grid_, 0, 0, 2, 1);
    new ListGridWheel(*grid_, windows.editor.settings, [this](int row) {
        highlightRow(row + 1);
        preview_->showMedia(
            MediaPreview::Request(windows_.editor, session_.pathOf(sessionRow(current_))));
    });

    preview_ =
        new MediaPreview(QStringLiteral("Picture1"), QSize(134, 198), windows.editor.run, frame_);
    grid->addWidget(preview_, 0, 1, Qt::AlignCenter);
    auto* steps = new QHBoxLayout;
    steps->addWidget(button(Previous, "Previous"));
    steps->addWidget(button(Next, "Next"));
    grid->addLayout(steps, 1, 1, Qt::AlignTop);
    auto* commands = new QHBoxLayout;
    for (auto [index, tip] :
         {std::pair{References, "References"}, std::pair{View, "View / Edit / Execute"},
          std::pair{Relink, "Browse for replacement"}, std::pair{Reduce, "Reduce to 10MPix"}})
        commands->addWidget(button(index, tip));
    commands->addStretch();
    grid->addLayout(commands, 2, 0, 1, 2);

    // highlightRow clamps its argument, so the path is looked up from current_ afterwards and not
    // from the number passed in.
    connect(buttons_[Next], &QPushButton::clicked, this, [this] {
        highlightRow(current_ + 1);
        preview_->showMedia(
            MediaPreview::Request(windows_.editor, session_.pathOf(sessionRow(current_))));
    });
    connect(buttons_[Previous], &QPushButton::clicked, this, [this] {
        highlightRow(current_ - 1);
        preview_->showMedia(
            MediaPreview::Request(windows_.editor, session_.pathOf(sessionRow(current_))));
    });
    connect(buttons_[View], &QPushButton::clicked, this, [this] {
        if (current_ > 0)
            OpenMediaFile(windows_, this, session_.pathOf(sessionRow(current_)));
    });
    connect(buttons_[References], &QPushButton::clicked, this, [this] {
        if (current_ < 1 || !references)
            return;
        // The entry number indexes the active store's MediaLibrary, a third numbering beside grid
        // rows and session rows.
        const MediaLibEntry& e =
            windows_.editor.store.active().MediaLibrary[session_.row(sessionRow(current_)).entry];
        if (references(this, e.FileKey.toString(), e.Referrers.toString())) {
            session_.accept(); // the user went to a record: the library closes, keeping all
            unload();
        }
    });
    connect(buttons_[Relink], &QPushButton::clicked, this,
            &MediaLibraryWindow::browseForReplacement);
    connect(buttons_[Reduce], &QPushButton::clicked, this, &MediaLibraryWindow::reducePicture);

    LayOutMediaDialog(*this, frame_, 22600);

    highlightRow(0);
    readFacts();
}

MediaLibraryWindow::~MediaLibraryWindow() = default;

// Makes and registers the button; the caller lays it out and connects it. An index may be used
// once, since a second button would replace the first in buttons_.
QPushButton* MediaLibraryWindow::button(int index, const char* tip)
{
    auto* b = new PictureButton(elementName(QStringLiteral("Command2"), index), this);
    b->setText(gui(tip));
    b->setToolTip(gui(tip));
    buttons_[index] = b;
    return b;
}

// Turns a grid row counted from 1 into a session row counted from 0, or -1 when the number names
// no row. If sorting puts session row 7 third, sessionRow(3) asks the proxy for its index 2 and
// returns 7. The result holds only until the order or the rows change, so it is looked up anew for
// each use.
int MediaLibraryWindow::sessionRow(int gridRow) const
{
    if (gridRow < 1 || gridRow > proxy_->rowCount())
        return -1;
    return proxy_->mapToSource(proxy_->index(gridRow - 1, 0)).row();
}

// factsPending_ counts jobs, not rows, and is back at 0 once the last answer is delivered. With no
// unread rows no job starts and factsDone() is true at once.
void MediaLibraryWindow::readFacts()
{
    // Whether each file is there and its size are read off the window's thread, a chunk at a
    // time; the rows fill in as the answers come.
    std::vector<std::pair<int, QString>> paths;
    for (int i = 0; i < session_.rowCount(); ++i)
        if (!session_.row(i).factsKnown)
            paths.emplace_back(i, session_.pathOf(i));
    for (size_t start = 0; start < paths.size(); start += FactsChunk) {
        std::vector<std::pair<int, QString>> chunk(
            paths.begin() + qsizetype(start),
            paths.begin() + qsizetype(std::min(paths.size(), start + FactsChunk)));
        ++factsPending_;
        // The outer function works only on its own copy of row numbers and paths, because the
        // window can change session_ while files are being read. The function it returns is the
        // part that touches the session, the model and the widgets.
        RunBeside(this, [this, chunk = std::move(chunk)]() -> std::function<void()> {
            std::vector<MediaFileFacts> facts;
            facts.reserve(chunk.size());
            for (const auto& [row, path] : chunk)
                facts.push_back(ReadFileFacts(path));
            return [this, chunk, facts] {
                --factsPending_;
                for (size_t k = 0; k < chunk.size(); ++k) {
                    const auto& [row, path] = chunk[k];
                    // An answer counts only if the row still has the same path and no facts yet.
                    // If row 5 was a.jpg when the job began and has since been relinked to b.jpg,
                    // the facts of a.jpg are discarded.
                    if (row < session_.rowCount() && session_.pathOf(row) == path &&
                        !session_.row(row).factsKnown) {
                        session_.setFacts(row, facts[k]);
                        model_->rowChanged(row);
                    }
                }
                // The row on show may be among those answered, and its buttons were set while its
                // facts were unknown.
                showButtonsFor(current_);
            };
        });
    }
}

// Sets the current row and all that depends on it except the preview, which is left to the caller.
// With 10 rows, 11 becomes 10 and -1 becomes 0, meaning none; Next is off at row 10 and Previous
// at row 1.
void MediaLibraryWindow::highlightRow(int row)
{
    const int n = proxy_->rowCount();
    current_ = std::clamp(row, 0, n);
    if (current_ > 0)
        grid_->selectRow(current_ - 1);
    else
        grid_->clearSelection();
    okButton()->setEnabled(current_ > 0);
    buttons_[References]->setEnabled(current_ > 0);
    buttons_[View]->setEnabled(current_ > 0);
    buttons_[Next]->setEnabled(current_ > 0 && current_ < n);
    buttons_[Previous]->setEnabled(current_ > 1);
    showButtonsFor(current_);
}

// Covers what depends on the file's facts, apart from highlightRow, so that readFacts can refresh
// it without selecting the row again. View and Relink are never visible together.
void MediaLibraryWindow::showButtonsFor(int gridRow)
{
    const int i = sessionRow(gridRow);
    const bool missing = i >= 0 && session_.row(i).missing;
    ShowMissingSelection(*grid_, missing, missingColour_);
    const double megaPix = i >= 0 ? session_.row(i).megaPix : -1;
    // The references callback is a public member that is still empty during construction, so it is
    // tested at each call.
    buttons_[References]->setVisible(!pickMode_ && bool(references));
    buttons_[View]->setVisible(!missing);
    buttons_[Relink]->setVisible(missing);
    buttons_[Reduce]->setVisible(CanReducePicture(megaPix));
    // Above 20 megapixels the caption names a fixed target, otherwise a share: 24 gives "Reduce to
    // 10MPix", 20 or 12 gives "Reduce by 30%".
    const QString tip = megaPix > 20 ? gui("Reduce to 10MPix") : gui("Reduce by 30%");
    buttons_[Reduce]->setText(tip);
    buttons_[Reduce]->setToolTip(tip);
}

void MediaLibraryWindow::browseForReplacement()
{
    const int i = sessionRow(current_);
    if (i < 0)
        return;
    NewMediaWindow chooser(windows_, mainWindow(), session_.pathOf(i), this);
    if (runChooser)
        runChooser(chooser);
    else
        showChild(chooser);
    // The result is the session row that now shows the entry, which need not be i, or a negative
    // number, on which the list and preview are left alone.
    const int shown = session_.relink(i, chooser.mediaPathValue());
    if (shown < 0) {
        continueCascade();
        return;
    }
    // Reloading can move rows in the grid, so the entry is found again by mapping grid rows back
    // until one gives the same session row.
    model_->reload();
    // The row that shows the relinked entry stays highlighted.
    for (int r = 1; r <= proxy_->rowCount(); ++r)
        if (sessionRow(r) == shown) {
            current_ = 0;
            highlightRow(r);
            break;
        }
    preview_->showMedia(
        MediaPreview::Request(windows_.editor, session_.pathOf(sessionRow(current_))));
    continueCascade();
}

void MediaLibraryWindow::reducePicture()
{
    const int i = sessionRow(current_);
    if (i < 0)
        return;
    const QString oldPath = session_.pathOf(i);
    // The size is asked for by path, not taken from the row. The question is put only if that size
    // can be reduced, and any answer but Yes ends the command before session_.reduce runs.
    const double megaPix = MegaPix(oldPath);
    if (CanReducePicture(megaPix)) {
        const int target = ReductionTarget(megaPix);
        const QString question = ReductionQuestion(ReducedCopyPath(oldPath, target), oldPath,
                                                   target, windows_.editor.run.textLookup());
        if (windows_.desktop.message(this, question, gui("Are you sure?"), 4, 48) !=
            MessageBoxAnswer::Yes)
            return;
    }
    PictureWorkspace workspace(windows_.editor.start.NoPicFile);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString problem = session_.reduce(i, workspace);
    // The wait cursor comes off before any message, since an override cursor would otherwise stay
    // over the message box. Each set needs its own restore, because Qt stacks them.
    QApplication::restoreOverrideCursor();
    if (!problem.isEmpty()) {
        windows_.desktop.message(this, problem, gui("Media Library"), 0, 48);
        return;
    }
    model_->reload();
    // Clamps current_ again to the reloaded rows and sets the buttons for the new size.
    highlightRow(current_);
    preview_->showMedia(
        MediaPreview::Request(windows_.editor, session_.pathOf(sessionRow(current_))));
}

// Looks from the top each time, in the grid's present order and ignoring case. With Anna.jpg,
// Bert.jpg and bob.png, "b" goes to row 2, and a second "b" stays there. A letter that starts no
// name only beeps.
void MediaLibraryWindow::typeAhead(QChar letter)
{
    const QString upper = QString(letter).toUpper();
    for (int r = 1; r <= proxy_->rowCount(); ++r)
        if (session_.row(sessionRow(r)).file.startsWith(upper, Qt::CaseInsensitive)) {
            grid_->scrollTo(proxy_->index(r - 1, 0), QAbstractItemView::PositionAtTop);
            highlightRow(r);
            return;
        }
    QApplication::beep();
}

bool MediaLibraryWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A release below the rows takes the selection and the preview away.
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        !grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
        highlightRow(0);
        preview_->clear();
        // Returning false lets the table finish handling the release itself.
        return false;
    }
    // A single letter or digit is consumed here, so the table's own keyboard search does not move
    // the selection as well. Keys without such text, for example the arrows, go on to the base
    // class.
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && text[0].isLetterOrNumber()) {
            typeAhead(text[0]);
            return true;
        }
    }
    return StackedDialog::eventFilter(watched, event);
}

// With no row on show chosen_ is not set, and an opener that finds it empty takes it that nothing
// was picked.
void MediaLibraryWindow::acceptDialog()
{
    const int i = sessionRow(current_);
    if (i >= 0)
        chosen_ = session_.pathOf(i);
    session_.accept();
    unload();
}

// The path is cleared so that the opener cannot mistake a cancelled window for a choice.
void MediaLibraryWindow::cancelDialog()
{
    chosen_.clear();
    session_.cancel();
    unload();
}

} // namespace rw
