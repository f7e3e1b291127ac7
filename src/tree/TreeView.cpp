/*
 * Turns mouse, key and button input on the family tree into selecting, scrolling, recentring,
 * creating and linking, and keeps the host's current person and family in step with the result. A
 * press and a release leave their boxes in downBox_ and upBox_, and processMouseUp picks the
 * action from that pair; double clicks and the Home and End keys fill in a pair of their own and
 * take the same path. A change of family goes through load, which refills tree_, and then draw,
 * which rebuilds scene_ from it, so a box number taken before load may mean someone else
 * afterwards. A selected box above zero stands for a person, below zero for a couple, and zero for
 * nothing.
 */
#include "tree/TreeView.h"

#include "core/ErrorReporter.h"
#include "display/DisplayContext.h"

#include <cstdlib>

namespace rw {

namespace {

// Raises a flag for a scope and puts back what it was on every way out, errors included.
class Raised {
public:
    // Remembering the old value lets scopes nest: an inner scope that finds the flag already up
    // puts back true, and only the outermost one lowers it.
    explicit Raised(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Raised() { flag_ = was_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The main window does not draw while the scope lasts.
class FrozenMain {
public:
    // Unlike Raised, this keeps no earlier state: the destructor thaws unconditionally. Use one
    // scope at a time, as linkTreePerson does by handing over to linkTreeFamily before it opens
    // its own.
    explicit FrozenMain(TreeHost& host) : host_(host) { host_.freezeMainWindow(true); }
    ~FrozenMain() { host_.freezeMainWindow(false); }
    FrozenMain(const FrozenMain&) = delete;
    FrozenMain& operator=(const FrozenMain&) = delete;

private:
    TreeHost& host_;
};

// Strips the sign from a box number, so that couple -13 is looked up through box 13.
int Abs(int v)
{
    return v < 0 ? -v : v;
}

} // namespace

TreeView::TreeView(DisplayContext& d, TreeHost& host) : d_(d), host_(host)
{
    // The callback captures this, so input_ is tied to this very object and must not outlive it.
    input_.years = [this](Row person) { return TreeYearsLine(d_, person); };
}

void TreeView::reset()
{
    tree_ = FamilyTree{};
    scene_ = TreeScene{};
    history_.reset();
    downBox_ = upBox_ = 0;
    host_.treeDrawn();
}

void TreeView::load(Row family)
{
    // The host's current person is read at the moment of the call, so a caller that wants the tree
    // loaded for another person must set him current first, as prevNext does in the main window.
    LoadRTWVTree(tree_, d_, family, host_.currentIndi());
}

// Lays out tree_ again, whether or not its family changed. The host kind is refreshed on each pass
// because it can differ from the last one, and keepScroll is handed on to the layout.
void TreeView::draw(bool keepScroll)
{
    input_.canvas.hostIsMain = host_.hostIsMain();
    scene_ = DrawRTWVTree(tree_, d_, input_, keepScroll);
    addToHistory();
}

void TreeView::addToHistory()
{
    // An empty tree leaves no history entry, yet the host is still told that a drawing took place.
    if (!tree_.empty())
        history_.add(tree_.TreeFamily, host_.currentIndi(), tree_.TreeSelectedBox,
                     host_.hostIsMain());
    host_.treeDrawn();
}

void TreeView::mouseDown(int x, int y)
{
    // A new press ends the double click state, so the release that belongs to this press is
    // handled again.
    dblClicked_ = false;
    downBox_ = WhichRTWVTreeBox(tree_, x, y);
}

void TreeView::mouseUp(TreeMouse button, int x, int y)
{
    // The release that follows a double click is dropped here, because doubleClick has already
    // done the work.
    if (dblClicked_)
        return;
    upBox_ = WhichRTWVTreeBox(tree_, x, y);
    processMouseUp(button, x);
}

void TreeView::doubleClick()
{
    // A double click counts as dropping the pressed box on box 13: a child or ancestor box becomes
    // a recentring on that person's own family, while box 13 itself is simply selected. downBox_
    // still holds the box from the press.
    upBox_ = 13;
    dblClicked_ = true;
    processMouseUp(TreeMouse::Left, 0);
}

void TreeView::keyUp(Key key)
{
    const int last = tree_.last();
    switch (key) {
    case Key::Right:
    case Key::Left: {
        const bool right = key == Key::Right;
        // The arrow keys work only while the last scene shows the matching scroll button, which is
        // what keeps FirstVisibleChild within the row here.
        if (!scene_.button(right ? TreeButtonId::ScrollRight : TreeButtonId::ScrollLeft))
            return;
        tree_.FirstVisibleChild += right ? 1 : -1;
        tree_.ChildScrollPinned = true;
        draw(true);
        return;
    }
    case Key::End:
    case Key::Home:
        if (last <= FirstChildBox)
            return;
        // End plays a drag from the last child to the first, which overshoots and is cut back to
        // the last stretch of the row by scrollChildren. Home plays the reverse drag and falls
        // back to FirstChildBox.
        downBox_ = key == Key::End ? last : FirstChildBox;
        upBox_ = key == Key::End ? FirstChildBox : last;
        processMouseUp(TreeMouse::Left, 0);
        return;
    }
}

// Decides by the pair of pressed and released boxes: the same couple selects it, two zeros are a
// click on the background, the same vacant box creates or links, the same occupied box selects the
// person, a drop on 13 or 14 recentres, and a drag within the children row scrolls. The host's
// frames follow afterwards from the selection that results. x matters only inside a vacant box.
void TreeView::processMouseUp(TreeMouse button, int x)
{
    guarded("CanvasProcessMouseUp", [&] {
        Raised nav(navigating_), busy(mouseUpBusy_);
        const bool main = host_.hostIsMain();
        int D = downBox_, U = upBox_;
        const int c = ChildBoxOf(tree_, Abs(D));
        // Outside the main window, dragging an occupied box onto its partner selects the couple.
        // Making both numbers negative sends it into the couple branch below; upBox_ itself keeps
        // the released box.
        if (!main && D != U && SpouseBoxes(D, U) && tree_.holds(D) && !tree_[D].Vacant) {
            D = -D;
            U = D;
        }
        bool creating = false, skipAfter = false;
        auto width = [&](int b) { return double(tree_[b].Right - tree_[b].Left); };
        if (D < 0 && U == D) {
            const int a = -U;
            bool select = true;
            // A couple whose first box is vacant can be selected only if something stands behind
            // it: a partner in the next box, or a child whose recorded parent family is this one.
            if (tree_.holds(a) && tree_[a].Vacant)
                select = (tree_.holds(a + 1) && !tree_[a + 1].Vacant) ||
                         (c > 0 && tree_.holds(c) && tree_[c].ChildFam >= 1);
            if (select) {
                tree_.TreeSelectedBox = U;
                draw(true);
            }
        } else if (D == 0 && U == 0) {
            if (!main) {
                tree_.TreeSelectedBox = 0;
                tree_.ChildScrollPinned = true;
            }
            draw(true);
            if (main)
                host_.treeFrameToTop();
        } else if (D < 1 || U < 1 || !tree_.holds(D) || !tree_.holds(U)) {
            // nothing
        } else if (D == U && tree_[U].Vacant) {
            creating = true;
            const TreeBox& b = tree_[U];
            if (U <= 14) {
                // A vacant couple box has two halves in the main window. With Left 100 and Right
                // 200, x up to 150 creates a person and anything beyond links an existing one.
                // Other hosts offer creation only.
                if (main && x > b.Left + width(U) / 2) {
                    linkTreePerson();
                } else {
                    newTreePerson();
                    // newTreePerson sets upBox_ to 0 when the name entry is cancelled, so this
                    // either selects the new person's box or clears the selection.
                    tree_.TreeSelectedBox = upBox_;
                }
            } else if (main && x > b.Left + 2 * width(U) / 3) {
                linkTreePerson();
            } else {
                // The zone is worked out before newTreePerson, since that reloads the tree which b
                // refers into.
                const bool daughter = x > b.Left + width(U) / 3;
                newTreePerson();
                // A cancelled entry has zeroed upBox_, and then there is no new person whose sex
                // could be set. Otherwise newTreePerson has left him as the host's current person.
                if (main && upBox_ > 0 && editor_) {
                    const QString sex = daughter ? QStringLiteral("F") : QStringLiteral("M");
                    editor_->setSex(host_.currentIndi(), sex);
                    if (tree_.holds(U))
                        tree_[U].Sex = sex;
                }
                host_.loadIndiFrame(false);
                tree_.TreeSelectedBox = upBox_;
                draw(false);
            }
        } else if (D == U) {
            if (host_.famPanelOverTree())
                host_.treeFrameToTop();
            host_.setCurrentIndi(tree_[U].Person);
            host_.loadIndiFrame(false);
            tree_.TreeSelectedBox = U;
            draw(true);
        } else if (D <= 12 && (U == 13 || U == 14)) {
            recentre(tree_[D].SpouseFam);
        } else if (D >= FirstChildBox && (U == 13 || U == 14)) {
            recentre(tree_[D].SpouseFam);
        } else if (D >= FirstChildBox && U >= FirstChildBox) {
            scrollChildren(D, U, skipAfter);
        }
        // A drag that did not move the row leaves the frames and panels alone; the lines after the
        // guarded block still run.
        if (skipAfter)
            return;
        const int sel = tree_.TreeSelectedBox;
        // A couple's family comes from its own box, or, when that has none, from the parent family
        // recorded for the child below. The second way covers a couple whose boxes are both
        // vacant.
        auto selectedFamily = [&] {
            const int a = Abs(sel);
            Row fam = tree_.holds(a) ? tree_[a].SpouseFam : 0;
            if (fam == 0 && c > 0 && tree_.holds(c))
                fam = tree_[c].ChildFam;
            return fam;
        };
        bool familyLoaded = false;
        if (sel < 0) {
            host_.setCurrentFam(selectedFamily());
            loadFamFrameHeld();
            familyLoaded = true;
        }
        // After creating, the frames have already been loaded by newTreePerson. When a couple's
        // family was loaded just above, passing true stops the centre family from replacing it.
        if (!main && !creating)
            syncTreeWithMain(familyLoaded);
        if (main && button == TreeMouse::Right) {
            if (U == sel && sel >= 1) {
                host_.showIndiPanelOverTree();
            } else if (U == sel && sel < 0) {
                host_.setCurrentFam(selectedFamily());
                loadFamFrameHeld();
                host_.showFamPanelOverTree();
            } else if (U != sel && sel < 0 && host_.famPanelOverTree()) {
                host_.closeFamPanelOverTree();
            }
        }
    });
    // Done outside the guarded block, so a failed operation does not leave the children row pinned
    // either.
    tree_.ChildScrollPinned = false;
    host_.treeDrawn();
}

void TreeView::recentre(Row family)
{
    // The selected person is noted before load refills the boxes, and is looked up again
    // afterwards to give the selection his new box number.
    const Row p = tree_.personIn(tree_.TreeSelectedBox);
    // A person without a family of his own cannot become the centre, so the drop changes nothing.
    if (family == 0)
        return;
    if (host_.hostIsMain()) {
        host_.setCurrentFam(family);
        load(family);
        loadFamFrameHeld();
    } else {
        load(family);
    }
    if (p > 0)
        tree_.TreeSelectedBox = tree_.boxOf(p);
    draw(false);
}

void TreeView::scrollChildren(int down, int up, bool& skipAfter)
{
    // The row moves by the distance dragged, against the box numbers: with first visible 16, a
    // drag from 19 to 17 gives 18. With last box 25 the limit is 20, so 18 stands; with last box
    // 21 it is cut to 16. Results of 14 or less go back to FirstChildBox.
    int n = tree_.FirstVisibleChild + down - up;
    if (n > 14) {
        if (n > tree_.last() - 5)
            n = tree_.last() - 5;
    } else {
        n = FirstChildBox;
    }
    if (n == tree_.FirstVisibleChild) {
        skipAfter = true;
        return;
    }
    tree_.FirstVisibleChild = n;
    // Pinning goes with the explicit start: the arrow keys and scroll buttons set it too whenever
    // they change FirstVisibleChild.
    tree_.ChildScrollPinned = true;
    draw(true);
}

void TreeView::loadFamFrameHeld()
{
    Raised hold(holdFamily_);
    host_.loadFamFrame();
}

// Brings the host's person and family frames in line with the tree. keepFamily is true when the
// caller has just loaded a selected couple's family, which the centre family would otherwise
// overwrite.
void TreeView::syncTreeWithMain(bool keepFamily)
{
    if (tree_.TreeSelectedBox != 0) {
        host_.setCurrentIndi(tree_.personIn(tree_.TreeSelectedBox));
        host_.loadIndiFrame(true);
    }
    if (!keepFamily) {
        host_.setCurrentFam(tree_.TreeFamily);
        host_.loadFamFrame();
    }
}

void TreeView::buttonClicked(TreeButtonId id)
{
    guarded("TreeViewCanvasButtonClick", [&] {
        switch (id) {
        case TreeButtonId::Scrollup1:
            // The arrows beside box 13 step through the marriages of box 14, so it is box 13 that
            // receives a different person; those beside box 14 work the other way round.
            return coupleArrow(14, -1, 13);
        case TreeButtonId::Scrolldown1:
            return coupleArrow(14, 1, 13);
        case TreeButtonId::Scrollup2:
            return coupleArrow(13, -1, 14);
        case TreeButtonId::Scrolldown2:
            return coupleArrow(13, 1, 14);
        case TreeButtonId::Scrollup3:
            return parentArrow(-1);
        case TreeButtonId::Scrolldown3:
            return parentArrow(1);
        case TreeButtonId::ScrollLeft:
        case TreeButtonId::ScrollRight:
            tree_.FirstVisibleChild += id == TreeButtonId::ScrollRight ? 1 : -1;
            tree_.ChildScrollPinned = true;
            return draw(true);
        }
    });
}

void TreeView::coupleArrow(int partnerBox, int step, int personBox)
{
    if (!tree_.holds(partnerBox))
        return;
    // Asks for the partner's family one position away: from position 2, a step of -1 asks for
    // position 1. A result of zero means there is none, and the tree stays as it is.
    const Row family =
        GetSpFam(d_.store(), tree_, partnerBox, tree_[partnerBox].SpouseFamPos + step);
    if (family == 0)
        return;
    load(family);
    Raised nav(navigating_);
    draw(true);
    // Read after load, so this is the new spouse rather than the one just replaced.
    const Row person = tree_[personBox].Person;
    if (person && person != host_.currentIndi()) {
        host_.setCurrentIndi(person);
        host_.loadIndiFrame(true);
    }
    syncTreeWithMain(false);
}

void TreeView::parentArrow(int step)
{
    const int sel = tree_.TreeSelectedBox;
    if (!tree_.holds(sel))
        return;
    const Row p = tree_[sel].Person;
    const Row family = GetChFam(d_.store(), tree_, sel, tree_[sel].ChildFamPos + step);
    if (family == 0)
        return;
    load(family);
    // The person keeps the selection under his box in the new family; if he is not found there,
    // the selection stays as load left it.
    if (const int b = tree_.boxOf(p))
        tree_.TreeSelectedBox = b;
    draw(true);
    Raised nav(navigating_);
    syncTreeWithMain(false);
}

void TreeView::prevNext(int direction)
{
    guarded("TreeviewPrevNext", [&] {
        host_.treeFrameToTop();
        // Each draw passes its view to history_, so the hold flag is up for the whole step,
        // including the draws below.
        Raised hold(history_.hold), nav(navigating_);
        const TreeFamStackEntry* e = history_.step(direction);
        if (!e)
            return;
        // Works from a copy, because the calls below reach history_ again through draw and the
        // pointer leads into it.
        const TreeFamStackEntry entry = *e;
        tree_.TreeSelectedBox = entry.SelectedBox;
        if (!host_.hostIsMain()) {
            load(entry.Family);
            draw(false);
            syncTreeWithMain(false);
        } else {
            // The person has to be current before load, which reads him from the host. The other
            // branch draws first and then lets syncTreeWithMain set the host from the tree.
            host_.setCurrentIndi(entry.Person);
            load(entry.Family);
            draw(false);
            host_.loadIndiFrame(false);
            host_.setCurrentFam(entry.Family);
            host_.loadFamFrame();
        }
    });
    host_.treeDrawn();
}

// Follows the host's current person: finds a family for him, makes it current, loads the tree
// around it and selects his box.
void TreeView::updateFamTreeFrame()
{
    const Row person = host_.currentIndi();
    host_.setCurrentFam(FamFromIndi(d_.store(), person));
    host_.loadFamFrame();
    load(host_.currentFam());
    tree_.TreeSelectedBox = tree_.boxOf(person);
    draw(false);
}

void TreeView::relabel()
{
    // An empty caption serves as the sign that no family has been loaded, so one must not be set
    // before the first load.
    if (tree_.caption.isEmpty())
        return; // nothing loaded yet
    tree_.caption = RTWVTreeCaption(d_, tree_.TreeFamily);
    host_.treeDrawn();
}

// The counterpart of updateFamTreeFrame: it starts from the host's current family and derives the
// person. He is made current before load reads him.
void TreeView::updateIndiTreeFrame()
{
    const Row person = IndiFromFam(d_.store(), host_.currentFam());
    host_.setCurrentIndi(person);
    host_.loadIndiFrame(true);
    load(host_.currentFam());
    if (const int i = tree_.boxOf(person))
        tree_.TreeSelectedBox = i >= FirstChildBox ? i : -i;
    draw(false);
}

QString TreeView::hoverTip(int x, int y) const
{
    if (!host_.hostIsMain() || downBox_ < 0)
        return {};
    const int b = WhichRTWVTreeBox(tree_, x, y);
    // Tests for a real box before indexing tree_, as the background and the couples give numbers
    // below 1. The zones that follow use the same halves and thirds as processMouseUp and must
    // change together with them.
    if (b < 1 || !tree_[b].Vacant)
        return {};
    const TreeBox& box = tree_[b];
    const double w = box.Right - box.Left;
    if (b <= 14)
        return x > box.Left + w / 2 ? QStringLiteral("Link Existing Individual")
                                    : QStringLiteral("New Individual");
    if (x > box.Left + 2 * w / 3)
        return QStringLiteral("Link Existing Individual as Child");
    if (x > box.Left + w / 3)
        return QStringLiteral("New Individual as Daughter");
    return QStringLiteral("New Individual as Son");
}

TreeView::DragPointer TreeView::dragPointer(int x, int y) const
{
    const int from = downBox_;
    // The centre couple, vacant boxes and hidden boxes cannot be dragged.
    if (!tree_.holds(from) || from == 13 || from == 14 || tree_[from].Vacant || tree_[from].Hidden)
        return DragPointer::None;
    if (x < 0 || y < 0 || x > scene_.width || y > scene_.height)
        return DragPointer::None;
    const int b = WhichRTWVTreeBox(tree_, x, y);
    // A child without a family of his own cannot be recentred on, so the hand disappears once he
    // is dragged above his row.
    const bool handAllowed = !(from > 14 && y < tree_[from].Top && tree_[from].SpouseFam == 0);
    if (b >= 1 && b <= 12 && b != from && !SpouseBoxes(b, from))
        return DragPointer::NoDrop;
    // Dragging box 3 over box 13 shows the hand, but over a child box such as 17 it shows no drop.
    // A child gets the hand over the other children too, since that drag scrolls the row.
    if (b < 15 || from > 13)
        return handAllowed ? DragPointer::Hand : DragPointer::None;
    return DragPointer::NoDrop;
}

// Runs one operation and reports an exception instead of letting it out; returns false when that
// happened. By the time the handler runs, the scope flags raised inside work are already back to
// their old values.
bool TreeView::guarded(const char* procedure, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportCurrentException(d_.reporter(), ErrorSite(QStringLiteral("TreeViewCanvas"),
                                                        QString::fromLatin1(procedure)));
    }
    // What the tree shows follows the records again, whatever the operation left half done.
    Guard(d_.reporter(), ErrorSite(QStringLiteral("RTWVTreeView"), QStringLiteral("DrawRTWVTree")),
          [&] {
              load(tree_.TreeFamily);
              draw(false);
          });
    return false;
}

// Creating and linking ---------------------------------------------------------------------

void TreeView::newTreePerson()
{
    const int s = downBox_;
    if (s < 1 || !editor_)
        return;
    Raised busy(createBusy_);
    if (!tree_.holds(s) || tree_[s].Hidden || !tree_[s].Vacant)
        return;
    const Row saved = host_.currentFam();
    const bool main = host_.hostIsMain();
    Row person = 0, madeFamily = 0;
    {
        Raised hold(holdFamily_);
        if (s <= 14) {
            // Couples sit on an odd box and the even one after it: 5 pairs with 6, 14 with 13. The
            // odd box takes the husband, the even one the wife.
            const int partner = s % 2 ? s + 1 : s - 1;
            const int c = ChildBoxOf(tree_, s);
            if (tree_[s].SpouseFam == 0 && tree_[partner].SpouseFam == 0) {
                // Neither partner has a family yet. If the child below has no parent family
                // either, one is made and the child is linked to it, so the new parent is joined
                // to the tree; otherwise the child's recorded family is used.
                if (c == 0 || tree_[c].ChildFam == 0) {
                    madeFamily = editor_->newFamily();
                    tree_[s].SpouseFam = madeFamily;
                    host_.setCurrentFam(madeFamily);
                    host_.loadFamFrame();
                    if (c > 0 && tree_[c].Person) {
                        host_.setCurrentIndi(tree_[c].Person);
                        host_.loadIndiFrame(false);
                        editor_->linkChild(tree_[c].Person, madeFamily);
                    }
                    host_.setCurrentFam(madeFamily);
                } else {
                    host_.setCurrentFam(tree_[c].ChildFam);
                }
            } else {
                host_.setCurrentFam(tree_[partner].SpouseFam);
                tree_[s].SpouseFam = host_.currentFam();
            }
            host_.loadFamFrame();
            person = s % 2 ? editor_->newHusband(host_.currentFam())
                           : editor_->newWife(host_.currentFam());
            tree_.TreeSelectedBox = s;
        } else {
            // A new child belongs to the centre couple's family, taken from either partner, or to
            // the loaded family when neither box names one.
            Row family = tree_[13].SpouseFam ? tree_[13].SpouseFam : tree_[14].SpouseFam;
            if (family == 0)
                family = tree_.TreeFamily; // the family whose children row was clicked
            if (family == 0)
                return;
            host_.setCurrentFam(family);
            host_.loadFamFrame();
            person = editor_->newChild(family);
        }
        host_.setCurrentIndi(person);
        if (!editor_->enterNewName(person, !main)) {
            editor_->deleteIndividual(person);
            if (madeFamily)
                editor_->deleteFamily(madeFamily);
            if (host_.currentIndi() == person)
                host_.setCurrentIndi(0);
            // Tells processMouseUp that nothing was created.
            upBox_ = 0;
            tree_.TreeSelectedBox = 0;
        }
        host_.loadIndiFrame(false);
        if (main && saved > 0)
            host_.setCurrentFam(saved);
        host_.loadFamFrame();
    }
    // A tree that had no family adopts the host's current one, so that the reload has something to
    // show.
    if (tree_.TreeFamily == 0)
        tree_.TreeFamily = host_.currentFam();
    load(tree_.TreeFamily);
    draw(false);
}

void TreeView::linkTreePerson()
{
    const int s = downBox_;
    if (s < 1 || !editor_)
        return;
    Raised linking(linkingPerson_), busy(createBusy_);
    if (!tree_.holds(s) || tree_[s].Hidden || !tree_[s].Vacant) {
        tree_.TreeSelectedBox = upBox_;
        return;
    }
    const int partner = s % 2 ? s + 1 : s - 1;
    // Linking a whole family is offered only when both boxes of a couple are vacant. The test for
    // 14 comes first because a child box has no partner.
    if (s <= 14 && !tree_[partner].Hidden && tree_[partner].Vacant && editor_->askLinkToFamily()) {
        linkTreeFamily();
        return;
    }
    {
        FrozenMain frozen(host_);
        Raised hold(holdFamily_);
        const Row saved = host_.currentFam();
        const Row person = editor_->findIndividual();
        // A cancelled search skips the whole block, leaving the host's records and the selection
        // untouched.
        if (person > 0) {
            host_.setCurrentIndi(person);
            if (s >= FirstChildBox) {
                Row family = tree_[13].SpouseFam ? tree_[13].SpouseFam : tree_[14].SpouseFam;
                if (family == 0)
                    family = tree_.TreeFamily;
                host_.setCurrentFam(family);
                host_.loadIndiFrame(false);
                host_.loadFamFrame();
                if (family > 0)
                    editor_->linkChild(person, family);
            } else {
                auto link = [&](Row family) {
                    return s % 2 ? editor_->linkHusband(person, family)
                                 : editor_->linkWife(person, family);
                };
                const int c = ChildBoxOf(tree_, s);
                // With no family on either side, the person joins the child's recorded parent
                // family, or a new one to which the child is then linked as well.
                if (tree_[s].SpouseFam == 0 && tree_[partner].SpouseFam == 0) {
                    const Row child = c > 0 ? tree_[c].Person : 0;
                    if (c > 0 && tree_[c].ChildFam) {
                        host_.setCurrentFam(tree_[c].ChildFam);
                        host_.loadFamFrame();
                        link(tree_[c].ChildFam);
                    } else {
                        const Row family = editor_->newFamily();
                        tree_[s].SpouseFam = family;
                        host_.loadIndiFrame(false);
                        link(family);
                        host_.loadFamFrame();
                        if (child) {
                            host_.setCurrentIndi(child);
                            host_.loadIndiFrame(false);
                            editor_->linkChild(child, family);
                        }
                    }
                } else {
                    const Row family = tree_[partner].SpouseFam;
                    tree_[s].SpouseFam = family;
                    host_.setCurrentFam(family);
                    link(family);
                    host_.loadFamFrame();
                }
            }
            host_.loadIndiFrame(false);
            host_.setCurrentFam(saved);
            host_.loadFamFrame();
            tree_.TreeSelectedBox = s;
        }
    }
    // A completed link has set the selection to s, so the tree is reloaded here, after the main
    // window has been thawed. The selection then goes to the released box.
    if (tree_.TreeSelectedBox == s) {
        load(tree_.TreeFamily);
        draw(false);
    }
    tree_.TreeSelectedBox = upBox_;
}

// Makes the child below the clicked couple a child of a family the user picks, which fills both
// vacant boxes at once. The host's person and family are put back afterwards.
void TreeView::linkTreeFamily()
{
    const int s = downBox_;
    const Row family = editor_->findFamily();
    if (family == 0)
        return;
    const int c = ChildBoxOf(tree_, s);
    const Row child = c > 0 && tree_.holds(c) ? tree_[c].Person : 0;
    if (child == 0)
        return; // an empty family's vacant couple: nobody to make a child of the family
    {
        FrozenMain frozen(host_);
        Raised hold(holdFamily_);
        const Row saved = host_.currentFam();
        host_.setCurrentFam(family);
        host_.loadFamFrame();
        const Row remembered = host_.currentIndi();
        host_.setCurrentIndi(child);
        host_.loadIndiFrame(false);
        editor_->linkChild(child, family);
        host_.setCurrentFam(saved);
        host_.loadFamFrame();
        host_.setCurrentIndi(remembered);
        host_.loadIndiFrame(false);
    }
    load(tree_.TreeFamily);
    draw(false);
}

} // namespace rw
