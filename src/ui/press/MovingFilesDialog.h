// RTPSProgress, "Moving Files...": the modeless window that shows the move of an old
// installation's files into the user's folders, folder and file by file. It has no close box;
// its Cancel ends the move and the program.
#pragma once

#include "press/OldFilesMove.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;

namespace rw {

// Moves the files on a worker thread while the window shows each folder and file; its Cancel
// stops the moves before the next file.
OldFilesOutcome MoveOldFilesShown(const std::vector<OldFilesMove>& moves);

class MovingFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit MovingFilesDialog(QWidget* parent = nullptr);

    // The captions of the move, then each file about to be moved.
    void showFolder(const OldFilesMove& move);
    void showFile(const QString& file);
    bool cancelled() const { return cancelled_; }
    // Told of Cancel.
    std::function<void()> onCancel;

private:
    QLabel* from_;
    QLabel* to_;
    QLabel* file_;
    bool cancelled_ = false;
};

} // namespace rw
