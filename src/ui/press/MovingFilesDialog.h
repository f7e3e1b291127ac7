// RTPSProgress, "Moving Files...": the modeless window that shows the move of an old
// installation's files into the user's folders, folder and file by file. It has no close box;
// its Cancel ends the move and the program.
#pragma once

#include <QDialog>

class QLabel;

namespace rw {

struct OldFilesMove;

class MovingFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit MovingFilesDialog(QWidget* parent = nullptr);

    // The captions of the move and the file about to be moved.
    void showFile(const OldFilesMove& move, const QString& file);
    bool cancelled() const { return cancelled_; }

private:
    QLabel* from_;
    QLabel* to_;
    QLabel* file_;
    bool cancelled_ = false;
};

} // namespace rw
