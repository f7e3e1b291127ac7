/*
 * Shows the progress of a file move that runs on a worker. MoveOldFilesShown ties the two
 * together: the move's callbacks post their news through the JobRunner to the window, and the
 * window's Cancel asks the runner to stop.
 */
#include "ui/press/MovingFilesDialog.h"

#include "ui/base/JobRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

MovingFilesDialog::MovingFilesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("RTPSProgress"));
    setWindowTitle(QStringLiteral("Moving Files..."));
    auto* layout = new QVBoxLayout(this);
    const auto label = [this, layout](const char* name, const char* text) {
        auto* made = new QLabel(QLatin1String(text), this);
        made->setObjectName(QLatin1String(name));
        made->setMinimumWidth(360);
        layout->addWidget(made);
        return made;
    };
    from_ = label("Label1", "From:");
    to_ = label("Label2", "   To:");
    file_ = label("Label3", "  File:");
    file_->setWordWrap(true);
    // Two lines are reserved, so a name that wraps onto a second line does not change the window's
    // height.
    file_->setMinimumHeight(2 * file_->fontMetrics().lineSpacing());
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The flag is set first, so cancelled() is already true inside onCancel.
        cancelled_ = true;
        hide();
        if (onCancel)
            onCancel();
    });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addStretch();
    layout->addLayout(row);
    // Not resizable, but it grows with longer captions (another interface language).
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MovingFilesDialog::showFolder(const OldFilesMove& move)
{
    from_->setText(move.fromCaption);
    to_->setText(move.toCaption);
}

void MovingFilesDialog::showFile(const QString& file)
{
    file_->setText(QStringLiteral("  File: ") + file);
}

OldFilesOutcome MoveOldFilesShown(const std::vector<OldFilesMove>& moves)
{
    // Declared before jobs and so destroyed after it, because the posted calls hold a reference to
    // the window.
    MovingFilesDialog window;
    JobRunner jobs;
    OldFilesProgress progress;
    progress.cancel = &jobs.cancelToken();
    progress.folder = [&](const OldFilesMove& move) {
        // The move is copied into the call, which then does not depend on the callback's reference
        // staying valid.
        jobs.post([&window, move] { window.showFolder(move); });
    };
    progress.progress = [&](const QString& file, qint64, qint64) {
        jobs.post([&window, file] { window.showFile(file); });
    };
    window.onCancel = [&jobs] { jobs.stop(); };
    window.show();
    OldFilesOutcome outcome;
    jobs.run({[&] { outcome = MoveOldFiles(moves, progress); }});
    return outcome;
}

} // namespace rw
