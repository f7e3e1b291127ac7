/*
 * Holds the branches of one group as a forest in a single vector, whose nodes refer to each other
 * by index. The constructor hangs an entry under its via-root only if that root came earlier in
 * entries, so a parent's index is smaller than its children's. Clicks change the ticks, and
 * chosen() and signs() read them out as a saved list and as signed roots. ApplyBranchSigns() then
 * writes such signs into the latch rows.
 */
#include "press/BranchTree.h"

#include "core/TranslationLookup.h"
#include "report/population/Population.h"

#include <QHash>

namespace rw {

namespace {

const QChar ListSep(7);

// An indirect branch stands at the top when it was reached from the subject itself; a branch of
// the other groups when it is its own via-root. With subject 5, an indirect root 9 via 5 is at the
// top, and so is an associated root 9 via 9.
bool PlacedAtTop(BranchClass kind, const BranchEntry& e, qint32 subject)
{
    return kind == BranchClass::Indirect ? e.viaRoot == subject : e.viaRoot == e.root;
}

} // namespace

BranchTree::BranchTree(BranchClass kind, std::vector<BranchEntry> entries, qint32 subject,
                       const QString& savedSelection,
                       const std::function<QString(const QString&)>& tr)
    : kind_(kind), subject_(subject)
{
    nodes_.reserve(entries.size());
    QHash<qint32, int> nodeOfRoot;
    for (BranchEntry& e : entries) {
        Node n;
        n.text = text(e, subject, tr);
        // A branch whose via-root has no node of its own (reached from a branch of another
        // group) stands at the top level, so that it can still be chosen.
        if (!PlacedAtTop(kind, e, subject))
            n.parent = nodeOfRoot.value(e.viaRoot, -1);
        const int index = int(nodes_.size());
        (n.parent < 0 ? top_ : nodes_[size_t(n.parent)].children).push_back(index);
        // The separators on both sides make the match exact: a list holding only I12 does not tick
        // I1.
        n.ticked = savedSelection.isEmpty() || savedSelection.contains(ListSep + e.id + ListSep);
        n.open = n.ticked;
        // The text, id and root are taken from e before it is moved into the node below.
        nodeOfRoot.insert(e.root, index);
        n.entry = std::move(e);
        nodes_.push_back(std::move(n));
    }
}

void BranchTree::retranslate(const std::function<QString(const QString&)>& tr)
{
    // The lines are built again from the stored entries and subject; ticks and open states stay as
    // they are.
    for (Node& n : nodes_)
        n.text = text(n.entry, subject_, tr);
}

QString BranchTree::captionStart(BranchClass kind)
{
    switch (kind) {
    case BranchClass::Indirect:
        return QStringLiteral("Select Indirect Branches (Total: ");
    case BranchClass::Associated:
        return QStringLiteral("Select Associated Branches (Total: ");
    case BranchClass::Unconnected:
        break;
    }
    return QStringLiteral("Select Unconnected Branches (Total: ");
}

QString BranchTree::explanation(BranchClass kind)
{
    switch (kind) {
    case BranchClass::Indirect:
        return QStringLiteral("Indirect relations connected through the selected names will be "
                              "included in the report.");
    case BranchClass::Associated:
        return QStringLiteral("The selected names, and individuals connected through the selected "
                              "names, will be included in the report unless they are associated "
                              "with a deselected indirect relation.");
    case BranchClass::Unconnected:
        break;
    }
    return QStringLiteral("The selected names, and individuals connected through the selected "
                          "branch, will be included in the report.");
}

QString BranchTree::text(const BranchEntry& e, qint32 subject,
                         const std::function<QString(const QString&)>& tr) const
{
    QString line;
    switch (kind_) {
    case BranchClass::Indirect:
        line = e.name;
        if (e.viaRoot != subject)
            line += u' ' + tr(QStringLiteral("via")) + u' ' + e.viaName;
        break;
    case BranchClass::Associated:
        // "with" needs both an associate and a branch that is its own via-root; otherwise the word
        // is "via". The associate's name follows in either case.
        line = e.reversed + QStringLiteral(", ") +
               (!e.associate.isEmpty() && e.viaRoot == e.root ? tr(QStringLiteral("with"))
                                                              : tr(QStringLiteral("via"))) +
               u' ' + e.associate;
        break;
    case BranchClass::Unconnected:
        line = e.reversed;
        if (e.viaRoot != e.root)
            line += QStringLiteral(", ") + tr(QStringLiteral("via")) + u' ' + e.viaName;
        break;
    }
    // A count below 2 takes the singular; a larger one the form its language gives it (Polish
    // "2 osoby" beside "5 osób").
    const QString word =
        e.members < 2 ? tr(QStringLiteral("individual"))
                      : CountedForm(TranslationLookup(tr), e.members, QStringLiteral("individual"),
                                    QStringLiteral("individuals"));
    return line + QStringLiteral(" (") + QString::number(e.members) + u' ' + word + u')';
}

void BranchTree::click(int index, bool ticked)
{
    // A list of pending nodes replaces recursion; the order of the visits does not matter, as each
    // node gets the same tick.
    std::vector<int> pending{index};
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        nodes_[size_t(i)].ticked = ticked;
        for (const int child : nodes_[size_t(i)].children)
            pending.push_back(child);
    }
    // Only the clicked node opens or closes; its descendants keep their own open state.
    nodes_[size_t(index)].open = ticked;
    // This runs for an untick too: clearing a child under an unticked parent ticks the parent.
    for (int up = nodes_[size_t(index)].parent; up >= 0; up = nodes_[size_t(up)].parent)
        nodes_[size_t(up)].ticked = true;
}

void BranchTree::tickAll(bool ticked)
{
    for (Node& n : nodes_)
        n.ticked = n.open = ticked;
}

void BranchTree::openAll(bool open)
{
    for (Node& n : nodes_)
        n.open = open;
}

BranchSelection BranchTree::chosen() const
{
    BranchSelection out;
    bool leftOut = false;
    for (const Node& n : nodes_) {
        if (n.ticked)
            out.list += ListSep + n.entry.id;
        else
            leftOut = true;
    }
    // Each id was added with a separator before it, so one more closes the list. With x for the
    // separator, A and B both ticked give xAxBx and state 2, A alone gives xAx and state 1, and no
    // tick gives an empty list and state 0.
    if (!out.list.isEmpty())
        out.list += ListSep;
    out.state = out.list.isEmpty() ? 0 : (leftOut ? 1 : 2);
    return out;
}

std::vector<std::pair<qint32, qint32>> BranchTree::signs() const
{
    std::vector<std::pair<qint32, qint32>> out;
    out.reserve(nodes_.size());
    // An unticked branch with root 12 gives -12, a ticked one 12, each beside its latch row.
    for (const Node& n : nodes_)
        out.emplace_back(n.entry.row, n.ticked ? n.entry.root : -n.entry.root);
    return out;
}

void ApplyBranchSigns(BranchLatches& latches, const std::vector<std::pair<qint32, qint32>>& signs)
{
    if (!latches.rows)
        return;
    // Row 0, negative rows and rows beyond the table are passed over: with 4 rows, only 1 to 3 can
    // be written.
    for (const auto& [row, root] : signs)
        if (row > 0 && size_t(row) < latches.rows->size())
            (*latches.rows)[size_t(row)].RootIndi = root;
}

} // namespace rw
