// RTPSIndiSel: the branches of one group as a tree with a box per branch. A click on a branch's
// box or its name toggles it, its descendants follow and every ancestor is ticked; the plus and
// minus buttons only open and close. OK keeps the ticks (the caller reads tree()); Cancel
// keeps nothing. The tree is a model over the engine's BranchTree, no item per branch.
#pragma once

#include "press/BranchTree.h"
#include "ui/base/Relabelling.h"

#include <QDialog>

#include <functional>

class QTreeView;

namespace rw {

class BranchTreeModel;

class BranchSelectionDialog : public QDialog, public Relabelling {
    Q_OBJECT
public:
    BranchSelectionDialog(BranchTree& tree, std::function<QString(const QString&)> tr,
                          QWidget* parent = nullptr);
    ~BranchSelectionDialog() override;

    QTreeView* view() const { return view_; }
    // A click on node's box or name, as the mouse release applies it.
    void toggle(int node);
    void selectAll(bool tick);
    void expandAll(bool open);
    // The title with its count in the language now in force.
    void relabel(const Translation& now) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOpenStates();

    BranchTree& tree_;
    BranchTreeModel* model_ = nullptr;
    QTreeView* view_ = nullptr;
};

} // namespace rw
