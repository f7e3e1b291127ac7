// BranchTree: the branches of one group (indirect relations, associated or unconnected
// branches) as the branch selection dialog shows them: a node per branch, nested under the
// branch through which the analysis reached it, ticked while the branch is chosen. The saved
// selection of the group (record ids each between two Chr(7); empty: nothing saved, every branch
// chosen) sets the ticks when the tree is made; OK gives each branch its sign and the group its
// new selection.
#pragma once

#include "press/ReportContentRules.h"
#include "press/ReportWork.h"

#include <QString>

#include <functional>
#include <vector>

namespace rw {

class BranchTree {
public:
    struct Node {
        BranchEntry entry;
        QString text;
        int parent = -1; // a node index; -1 at the top level
        std::vector<int> children;
        bool ticked = false;
        bool open = false;
    };

    // tr translates the tree's words ("via", "with", "individual", "individuals").
    BranchTree(BranchClass kind, std::vector<BranchEntry> entries, qint32 subject,
               const QString& savedSelection, const std::function<QString(const QString&)>& tr);

    BranchClass kind() const { return kind_; }
    int size() const { return int(nodes_.size()); }
    const Node& node(int i) const { return nodes_[size_t(i)]; }
    const std::vector<int>& topLevel() const { return top_; }

    // The dialog's caption and explanation, untranslated ("Select Indirect Branches (Total: ").
    static QString captionStart(BranchClass kind);
    static QString explanation(BranchClass kind);

    // A click on a node's box or its name, the node now ticked as given: every descendant takes
    // the tick, the node opens when ticked and closes when not, and every ancestor is ticked.
    void click(int node, bool ticked);
    void setOpen(int node, bool open) { nodes_[size_t(node)].open = open; }
    // Select All / Select None: every node ticked and opened, or unticked and closed.
    void tickAll(bool ticked);
    void openAll(bool open);
    // The branches' lines again with the words of another language.
    void retranslate(const std::function<QString(const QString&)>& tr);

    // What OK stores: the group's selection (empty when nothing is ticked) and its state
    // (0 nothing saved, 1 some branch left out, 2 every branch named).
    BranchSelection chosen() const;
    // The branches' signs as the ticks give them: root for a ticked node, -root otherwise.
    std::vector<std::pair<qint32, qint32>> signs() const; // (latch row, signed root)

private:
    QString text(const BranchEntry& entry, qint32 subject,
                 const std::function<QString(const QString&)>& tr) const;

    BranchClass kind_;
    qint32 subject_;
    std::vector<Node> nodes_;
    std::vector<int> top_;
};

// The signs of a group's rows as a tree or a saved selection gives them.
void ApplyBranchSigns(BranchLatches& latches, const std::vector<std::pair<qint32, qint32>>& signs);

} // namespace rw
