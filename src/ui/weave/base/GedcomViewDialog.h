// GedcomViewDialog ("ViewText"): one record of the open project as the GEDCOM text the export
// writes for it, a line per GEDCOM line indented by level. A click on a pointer line shows the
// name of the record it points to; Go to (or a double-click) opens that record in a further view
// stacked on this one. The views change nothing.
#pragma once

#include "ui/weave/base/StackedDialog.h"
#include "weave/GedcomExtract.h"

#include <vector>

class QListView;
class QPushButton;
class QStringListModel;

namespace rw {

class GedcomViewDialog : public StackedDialog {
    Q_OBJECT
public:
    // kind: ExtractKind::Individual, Family, Note, Source, Repository or Submitter.
    GedcomViewDialog(const EditorWindows& windows, QWidget* mainWindow, qint16 kind, Row row,
                     QWidget* parent = nullptr);

    QListView* lines() const { return list_; }
    QPushButton* goToButton() const { return goTo_; }

    // A click on a line: its pointer's name appended (the one of the line clicked before goes).
    void chooseLine(int line);
    // Go to: the pointed record in a new view over this one.
    void goToTarget();

    // The main window's View menu: a new stack beginning "View•GEDCOM", then the view.
    static void Open(const EditorWindows& windows, QWidget* mainWindow, qint16 kind, Row row);

private:
    void colourSelection();
    int currentLine() const;
    void showLine(int line, const QString& text);

    const EditorWindows& windows_;
    QWidget* mainWindow_;
    std::vector<ExtractLine> lines_;
    QStringListModel* model_ = nullptr; // the lines as shown
    QListView* list_ = nullptr;
    QPushButton* goTo_ = nullptr;
    int expanded_ = -1;
    bool moving_ = false; // the view's current line is being moved to the one chosen
    int targetLine_ = -1;
};

} // namespace rw
