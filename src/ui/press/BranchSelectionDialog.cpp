/*
 * Shows a BranchTree in a tree view and lets the user tick, open and close its branches. Clicks,
 * the space bar and the buttons change the caller's tree directly; the model then signals the view
 * to redraw, and the open states are copied from the tree into the view. The model holds no copy
 * of texts or ticks, only each node's row, so the tree must outlive the dialog and keep its nodes
 * and their order meanwhile.
 */
#include "ui/press/BranchSelectionDialog.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace rw {

// The nodes of a BranchTree; an index's internal id is its node number plus one.
class BranchTreeModel : public QAbstractItemModel {
public:
    // Turns the child lists around, so that a node's row is found without a search. With top-level
    // nodes 0 and 3, and 1 and 2 under 0, rowInParent_ becomes 0, 0, 1, 1.
    BranchTreeModel(BranchTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree)
    {
        rowInParent_.resize(size_t(tree.size()));
        for (size_t r = 0; r < tree.topLevel().size(); ++r)
            rowInParent_[size_t(tree.topLevel()[r])] = int(r);
        for (int n = 0; n < tree.size(); ++n)
            for (size_t r = 0; r < tree.node(n).children.size(); ++r)
                rowInParent_[size_t(tree.node(n).children[r])] = int(r);
    }
    // The inverse of indexOf: id 1 is node 0, and the invalid index, which stands for the root,
    // gives -1.
    int nodeOf(const QModelIndex& index) const
    {
        return index.isValid() ? int(index.internalId()) - 1 : -1;
    }
    QModelIndex indexOf(int node) const
    {
        return node < 0 ? QModelIndex()
                        : createIndex(rowInParent_[size_t(node)], 0, quintptr(node + 1));
    }
    // An invalid parent means the root, whose children are the top-level nodes. The result refers
    // into the tree itself.
    const std::vector<int>& children(const QModelIndex& parent) const
    {
        return parent.isValid() ? tree_.node(nodeOf(parent)).children : tree_.topLevel();
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const auto& list = children(parent);
        if (column != 0 || row < 0 || size_t(row) >= list.size())
            return {};
        return createIndex(row, 0, quintptr(list[size_t(row)] + 1));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        // A negative parent number passes through indexOf as the invalid index, which tells the
        // view the node is at the top level.
        const int node = nodeOf(child);
        return node < 0 ? QModelIndex() : indexOf(tree_.node(node).parent);
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The invalid root index has column -1, so it passes this test and gets the top-level
        // count.
        return parent.column() > 0 ? 0 : int(children(parent).size());
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const int node = nodeOf(index);
        if (node < 0)
            return {};
        if (role == Qt::DisplayRole)
            return tree_.node(node).text;
        if (role == Qt::CheckStateRole)
            return tree_.node(node).ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // The boxes are drawn by the view and toggled by the dialog, never by the view itself.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Enabled is enough for the view to emit clicked; without the user-checkable flag the
        // view's delegate leaves the box alone.
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
    void ticksChanged() { changed(Qt::CheckStateRole); }
    void textsChanged() { changed(Qt::DisplayRole); }

private:
    // A dataChanged range must lie under one parent, so each group of siblings gets its own
    // signal; n = -1 stands for the top level. Three top-level nodes, one of them with two
    // children, make two signals.
    void changed(int role)
    {
        for (int n = -1; n < tree_.size(); ++n) {
            const auto& list = n < 0 ? tree_.topLevel() : tree_.node(n).children;
            // A leaf would otherwise give a range ending at row -1.
            if (list.empty())
                continue;
            const QModelIndex parent = indexOf(n);
            Q_EMIT dataChanged(index(0, 0, parent), index(int(list.size()) - 1, 0, parent), {role});
        }
    }

    BranchTree& tree_;
    // Indexed by node number and filled once, in the constructor.
    std::vector<int> rowInParent_;
};

BranchSelectionDialog::BranchSelectionDialog(BranchTree& tree,
                                             std::function<QString(const QString&)> tr,
                                             QWidget* parent)
    : QDialog(parent), tree_(tree)
{
    setObjectName(QStringLiteral("RTPSIndiSel"));
    // model_ is still null here, so this call sets only the title and leaves the tree's texts as
    // they came.
    relabel(tr);
    auto* label1 = new QLabel(
        tr(QStringLiteral("Click on the checkbox to deselect or reselect the branch. ")));
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(tr(BranchTree::explanation(tree.kind())));
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setWordWrap(true);
    model_ = new BranchTreeModel(tree_, this);
    view_ = new QTreeView;
    view_->setObjectName(QStringLiteral("ucTreeView1"));
    view_->setModel(model_);
    view_->setHeaderHidden(true);
    // The view measures one row and uses that height for the rest, which keeps a large tree quick;
    // rows must stay equally high.
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setMinimumSize(460, 300);
    // As a filter the dialog sees the view's keys before the view acts on them.
    view_->installEventFilter(this);
    // Comes for the box and the name alike; QTreeView handles the plus and minus itself without
    // this signal.
    connect(view_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { toggle(model_->nodeOf(index)); });

    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(tr(text));
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default and would take Enter when focused.
        b->setAutoDefault(false);
        return b;
    };
    auto* selectAllButton = button("Command3", QStringLiteral("Select &All"));
    auto* selectNone = button("Command4", QStringLiteral("Select &None"));
    auto* expand = button("CommandExp", QStringLiteral("&Expand All"));
    auto* collapse = button("commandCol", QStringLiteral("C&ollapse All"));
    connect(selectAllButton, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(selectNone, &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(expand, &QPushButton::clicked, this, [this] { expandAll(true); });
    connect(collapse, &QPushButton::clicked, this, [this] { expandAll(false); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Command2"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Command1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {selectAllButton, selectNone, expand, collapse})
        tools->addWidget(b);
    tools->addStretch(1);
    // Installed on the dialog, the layout makes it the parent of the widgets created above without
    // one, so they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(view_, 1);
    layout->addWidget(label2);
    layout->addLayout(tools);
    layout->addWidget(buttons);
    // Must come after setModel, since the view can only expand indexes of the model it has.
    showOpenStates();
}

BranchSelectionDialog::~BranchSelectionDialog() = default;

// Copies one way, from tree to view: a branch the user opened or closed with plus or minus goes
// back to the state its node holds. Leaves are skipped, having nothing to open.
void BranchSelectionDialog::showOpenStates()
{
    for (int n = 0; n < tree_.size(); ++n)
        if (!tree_.node(n).children.empty())
            view_->setExpanded(model_->indexOf(n), tree_.node(n).open);
}

void BranchSelectionDialog::toggle(int node)
{
    // Catches the -1 that nodeOf gives for an invalid index, as when space is pressed with no
    // current branch.
    if (node < 0 || node >= tree_.size())
        return;
    tree_.click(node, !tree_.node(node).ticked);
    // One click can change descendants and ancestors too, so the ticks of the whole tree are
    // announced, not just this node's.
    model_->ticksChanged();
    // Read after the click, so that the view shows whatever state the click left.
    view_->setExpanded(model_->indexOf(node), tree_.node(node).open);
}

void BranchSelectionDialog::selectAll(bool tick)
{
    setEnabled(false);
    tree_.tickAll(tick);
    // The tree is changed in one go and announced once, instead of a full refresh per node as
    // toggle would make.
    model_->ticksChanged();
    showOpenStates();
    setEnabled(true);
}

void BranchSelectionDialog::expandAll(bool open)
{
    tree_.openAll(open);
    // No dataChanged is needed: being expanded is the view's own state, not data of the model.
    showOpenStates();
}

bool BranchSelectionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The space bar toggles the branch under the keyboard's cursor, as a click does.
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggle(model_->nodeOf(view_->currentIndex()));
        // The key is used up even when no branch was current, so the view's own handling of space
        // never runs.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void BranchSelectionDialog::relabel(const Translation& now)
{
    if (model_) {
        tree_.retranslate(now);
        // Follows retranslate, because the view fetches the texts anew from the tree.
        model_->textsChanged();
    }
    // The number counts all nodes, ticked or not. Only the closing bracket is added here, so
    // captionStart has to bring the opening one.
    setWindowTitle(now(BranchTree::captionStart(tree_.kind())) + QString::number(tree_.size()) +
                   u')');
}

} // namespace rw
