// PreservedTagsDialog ("TagNotes", View menu "Preserved Tags"): every group of GEDCOM lines the
// reader kept without understanding it, with the program that wrote them; read-only. A group's
// lines show joined by "|" on one row, and the column grows so that the longest one can be
// scrolled to.
#pragma once

#include "ui/weave/base/StackedDialog.h"

class QGroupBox;
class QTableView;

namespace rw {

class PreservedTagsDialog : public StackedDialog {
    Q_OBJECT
public:
    PreservedTagsDialog(const EditorWindows& windows, QWidget* mainWindow);

    QTableView* grid() const { return grid_; }
    QGroupBox* frame() const { return frame_; }

private:
    QGroupBox* frame_ = nullptr;
    QTableView* grid_ = nullptr;
};

// The row text of a group of preserved lines: its CR LF breaks as "|".
QString PreservedLinesText(const QString& lines);

} // namespace rw
