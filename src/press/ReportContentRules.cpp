/*
 * Keeps the report options in step with a set of tick boxes and works out which sub-boxes, buttons
 * and surrounds those boxes allow. A changed value passes from setValue to click, which writes the
 * option and picks the rule; the branch rules also write the signs of the roots in the latch rows
 * shared with the caller. Enabling or disabling a box runs no rule by itself, so
 * OptionsEnabled(true), outside host mode, and selectAll end with CheckAllClicks to settle what
 * depends on it. Facts, latches and selections come from outside and must be set before the rules
 * that read them run.
 */
#include "press/ReportContentRules.h"

#include "report/options/ReportOptions.h"
#include "report/population/Population.h"

#include <QChar>

#include <cstdlib>

namespace rw {

namespace {

using B = ContentBox;

struct IndexMirror {
    qint16 ReportOptions::*option;
    int button; // ContentButton of the "Edit..." button, -1 none
};
// The option that the report engine reads for each index sub-box, and its "Edit..." button.
const std::array<IndexMirror, 9>& IndexMirrors()
{
    // CheckClick12 looks an entry up by sub-box index, so the order is that of Check12_0 to
    // Check12_8 and each needs an entry. The button numbers do not follow the index: sub-box 0 has
    // Command9_1 and sub-box 1 has Command9_0. A null option, as for index 8, means that the value
    // is kept in IndexDetailBoxes alone.
    static const std::array<IndexMirror, 9> mirrors{{
        {&ReportOptions::OccupationDescriptions, int(ContentButton::Command9_1)},
        {&ReportOptions::PlaceDescriptions, int(ContentButton::Command9_0)},
        {&ReportOptions::YearDescriptions, int(ContentButton::Command9_2)},
        {&ReportOptions::PlacePictures, -1},
        {&ReportOptions::PlaceMaps, -1},
        {&ReportOptions::DeathDescriptions, int(ContentButton::Command9_3)},
        {&ReportOptions::NamePictures, -1},
        {&ReportOptions::OccupationPictures, -1},
        {nullptr, -1},
    }};
    return mirrors;
}

int IndexOf(ContentBox box)
{
    // Check12_5 gives 5. A box before Check12_0 gives a negative number, which as an array index
    // would be out of range, so callers test IsIndexDetail first.
    return int(box) - int(B::Check12_0);
}
bool IsIndexDetail(ContentBox box)
{
    // Relies on the index sub-boxes standing last in ContentBox; a box added after them would be
    // taken for one of them.
    return int(box) >= int(B::Check12_0);
}

} // namespace

// Only a reference is kept, so the options must outlive this object, and each rule writes straight
// into them.
ReportContentRules::ReportContentRules(ReportOptions& options) : options_(options) {}

qint16 ReportOptions::*ReportContentRules::OptionOf(ContentBox box)
{
    switch (box) {
    case B::Check1:
        return &ReportOptions::IncludeIndirect;
    case B::Check2:
        return &ReportOptions::IncludeCustomSections;
    case B::Check3:
        return &ReportOptions::IncludeIndividualsIndex;
    case B::Check4:
        return &ReportOptions::IncludeNotes;
    case B::Check5:
        return &ReportOptions::IncludeMediaSection;
    case B::Check6:
        return &ReportOptions::IncludeAssociated;
    case B::Check7:
        return &ReportOptions::IncludeParentsAncestries;
    case B::Check8:
        return &ReportOptions::IncludeOccupationIndex;
    case B::Check9:
        return &ReportOptions::IncludeThumbnails;
    case B::Check10:
        return &ReportOptions::IncludeDescendants;
    case B::Check11:
        return &ReportOptions::IncludeAnniversaryIndex;
    case B::Check21:
        return &ReportOptions::IncludeTreeCharts;
    case B::Check24:
        return &ReportOptions::IncludeRelationPaths;
    case B::Check25:
        return &ReportOptions::IncludeIntroduction;
    case B::Check26:
        return &ReportOptions::MediaContentsList;
    case B::Check27:
        return &ReportOptions::IncludeNameDerivations;
    case B::Check29:
        return &ReportOptions::IncludeUnconnected;
    case B::Check31:
        return &ReportOptions::IncludeDeathCauses;
    case B::Check33:
        return &ReportOptions::IncludePlaceIndex;
    case B::Check34:
        return &ReportOptions::IncludeDateIndex;
    case B::Check36:
        return &ReportOptions::TreeChartsDirectOnly;
    case B::Check37:
        return &ReportOptions::IncludeSources;
    case B::Check38:
        return &ReportOptions::SourcesContentsList;
    // The index sub-boxes end here. Using the null result to reach an option would be undefined
    // behaviour, so a new ordinary box needs a case above before it can be set.
    default:
        return nullptr;
    }
}

void ReportContentRules::setValue(ContentBox box, qint16 value)
{
    ContentBoxState& s = state(box);
    if (s.value == value)
        return;
    // The value is stored before the rule runs. If a nested rule sets this box to the same value
    // again, the test above ends the chain.
    s.value = value;
    click(box);
}

// The box's click handling: the option first, then the box's rule.
void ReportContentRules::click(ContentBox box)
{
    const qint16 value = box_(box).value;
    // The sub-boxes must branch off here, since OptionOf has no option for them. Their value goes
    // to IndexDetailBoxes, and CheckClick12 then updates the option that mirrors it.
    if (IsIndexDetail(box)) {
        options_.IndexDetailBoxes[size_t(IndexOf(box))] = value;
        CheckClick12(IndexOf(box));
        return;
    }
    options_.*OptionOf(box) = value;
    switch (box) {
    case B::Check1:
        branchRule(BranchClass::Indirect);
        break;
    case B::Check6:
        branchRule(BranchClass::Associated);
        break;
    case B::Check29:
        branchRule(BranchClass::Unconnected);
        break;
    case B::Check21:
        subBoxRule(B::Check21, B::Check36, true, &ReportOptions::TreeChartsDirectOnly, true);
        break;
    case B::Check5:
        subBoxRule(B::Check5, B::Check26, true, &ReportOptions::MediaContentsList, false);
        break;
    case B::Check37:
        subBoxRule(B::Check37, B::Check38, true, &ReportOptions::SourcesContentsList, false);
        break;
    case B::Check2:
        CheckClick2();
        break;
    case B::Check27:
        CheckClick27();
        break;
    case B::Check8:
        indexParentRule(B::Check8, 0, facts_.occDescs);
        break;
    case B::Check33:
        indexParentRule(B::Check33, 1, facts_.placeDescs);
        break;
    case B::Check34:
        indexParentRule(B::Check34, 2, facts_.yearDescs);
        break;
    case B::Check31:
        indexParentRule(B::Check31, 5, facts_.deathDescs);
        break;
    case B::Check24:
        indexParentRule(B::Check24, 8, true);
        break;
    default:
        break;
    }
}

void ReportContentRules::clear(ContentBox box)
{
    // Disabled first, so that the rules started by setValue already see the box as off.
    state(box).enabled = false;
    setValue(box, 0);
    // The option is zeroed directly as well, because setValue does nothing when the box is already
    // 0. A box at 0 whose option was loaded as 1 would otherwise leave that 1 in place.
    if (IsIndexDetail(box))
        options_.IndexDetailBoxes[size_t(IndexOf(box))] = 0;
    else
        options_.*OptionOf(box) = 0;
}

void ReportContentRules::enableOrClear(ContentBox box, bool condition)
{
    // A true condition only unlocks the box and keeps its tick. Its buttons and sub-boxes change
    // when its rule next runs.
    if (condition)
        state(box).enabled = true;
    else
        clear(box);
}

// A sub-box follows its parent: enabled while the parent is on; otherwise disabled, and unticked
// when the parent is unticked (always, with alwaysClear).
void ReportContentRules::subBoxRule(ContentBox parent, ContentBox sub, bool extra,
                                    qint16 ReportOptions::*subOption, bool alwaysClear)
{
    if (on(parent) && extra) {
        state(sub).enabled = true;
        return;
    }
    state(sub).enabled = false;
    // A parent that is ticked but disabled leaves the sub-box its tick, so the choice is still
    // there when the parent is enabled again; Check26 and Check38 work this way. Check36 is called
    // with alwaysClear and loses its tick in that case too.
    if (alwaysClear || box_(parent).value == 0 || !extra) {
        setValue(sub, 0);
        // Needed when the sub-box was already 0, since setValue then writes no option.
        if (subOption)
            options_.*subOption = 0;
    }
}

void ReportContentRules::indexParentRule(ContentBox parent, int index, bool flag)
{
    const ContentBox sub = IndexDetailBox(index);
    // The flag says whether the descriptions for this index are present. Without them the sub-box
    // is cleared even under a ticked parent; with them, a parent that is ticked but disabled only
    // locks it.
    if (on(parent) && flag) {
        state(sub).enabled = true;
    } else {
        state(sub).enabled = false;
        if (box_(parent).value == 0 || !flag) {
            setValue(sub, 0);
            options_.IndexDetailBoxes[size_t(index)] = 0;
        }
    }
    // The place sub-box has dependants of its own, 3 and 4. Its rule is run here because setValue
    // runs nothing when the value of sub-box 1 did not change.
    if (index == 1)
        CheckClick12(1);
}

void ReportContentRules::CheckClick2()
{
    const bool shown = on(B::Check2);
    state(B::Check2).marked = shown;
    setButton(ContentButton::Command13, shown);
}

void ReportContentRules::CheckClick27()
{
    const bool shown = on(B::Check27);
    state(B::Check27).marked = shown;
    setButton(ContentButton::Command9_4, shown);
    // Here a ticked but disabled Check27 also clears the sub-box, unlike in indexParentRule. The
    // setValue call runs CheckClick12(6), which takes NamePictures to 0 with it.
    if (shown && facts_.namePics) {
        state(B::Check12_6).enabled = true;
    } else {
        state(B::Check12_6).enabled = false;
        setValue(B::Check12_6, 0);
    }
}

void ReportContentRules::CheckClick12(int index)
{
    // Unlocks a dependent sub-box, or locks and clears it. The nested setValue comes back into
    // CheckClick12 with 3, 4 or 7, which have no dependants, so the nesting stops there.
    const auto follow = [this](int sub, bool available) {
        if (available) {
            state(IndexDetailBox(sub)).enabled = true;
        } else {
            state(IndexDetailBox(sub)).enabled = false;
            setValue(IndexDetailBox(sub), 0);
            options_.IndexDetailBoxes[size_t(sub)] = 0;
        }
    };
    const ContentBox box = IndexDetailBox(index);
    qint16 ticked = 0;
    // Tests the tick alone and not whether the box is enabled. A ticked but disabled box therefore
    // still gives 1 in its option, while its button and mark further down need it to be enabled as
    // well.
    if (box_(box).value == 1) {
        if (index == 1) {
            follow(3, facts_.placePics);
            follow(4, facts_.placeMaps);
        } else if (index == 0) {
            follow(7, facts_.occPics);
        }
        ticked = 1;
    } else if (index == 1) {
        follow(3, false);
        follow(4, false);
    } else if (index == 0) {
        // Only locks the occupation pictures box and leaves its value, where the place boxes 3 and
        // 4 are cleared.
        state(B::Check12_7).enabled = false;
    }
    const IndexMirror& mirror = IndexMirrors()[size_t(index)];
    if (!mirror.option)
        return;
    options_.*mirror.option = ticked;
    if (mirror.button >= 0) {
        const bool shown = on(box);
        setButton(ContentButton(mirror.button), shown);
        state(box).marked = shown;
    }
}

namespace {
// Indexed by BranchClass, so the order must be Indirect, Associated, Unconnected. The button list
// in branchRule has the same order, which puts Command12 in the middle.
constexpr ContentBox BranchBoxes[] = {B::Check1, B::Check6, B::Check29};
}

void ReportContentRules::branchesChosen(BranchClass kind, BranchSelection selection)
{
    // Read before the move on the next line empties the selection.
    surroundVisible_[size_t(kind)] = on(BranchBoxes[int(kind)]) && selection.state == 1;
    selections_[size_t(kind)] = std::move(selection);
}

void ReportContentRules::branchRule(BranchClass kind)
{
    static constexpr ContentButton buttons[] = {ContentButton::Command3, ContentButton::Command12,
                                                ContentButton::Command4};
    const ContentBox box = BranchBoxes[int(kind)];
    const BranchSelection& selection = selections_[size_t(kind)];
    // Rows of the class; 64-bit, so that a tree with many unconnected groups cannot overflow.
    qint64 first = 0, last = -1;
    // With no rows, first stays 0 and last -1, so the loop in sign does nothing. With 10 rows,
    // lastIndirect 4 and lastAssociated 6, the classes take rows 2 to 4, 5 to 6 and 7 to 9.
    if (latches_.rows) {
        const qint64 count = qint64(latches_.rows->size()) - 1;
        if (kind == BranchClass::Indirect) {
            first = 2;
            last = latches_.lastIndirect;
        } else if (kind == BranchClass::Associated) {
            first = latches_.lastIndirect + 1;
            last = latches_.lastAssociated;
        } else {
            first = latches_.lastAssociated + 1;
            last = count;
        }
        // Keeps the loop inside the vector if the latch numbers reach past its last row.
        last = qMin(last, count);
    }
    const auto sign = [&](auto reported) {
        for (qint64 row = first; row <= last; ++row) {
            qint32& root = (*latches_.rows)[size_t(row)].RootIndi;
            // The sign is set afresh from the absolute value, not flipped, so the rule can run any
            // number of times with the same result.
            const qint32 person = std::abs(root);
            root = reported(person) ? person : -person;
        }
    };
    const bool ticked = on(box);
    if (ticked) {
        state(box).marked = true;
        if (selection.state == 1) {
            const QChar sep(7);
            sign([&](qint32 person) {
                const QString id = latches_.personId ? latches_.personId(person) : QString();
                // The separators on both sides make the match exact: I1 is not found in a list
                // that holds only I12.
                return selection.list.contains(sep + id + sep);
            });
            surroundVisible_[size_t(kind)] = true;
        } else {
            // State 0 and state 2 both end here, so a ticked class with nothing listed is reported
            // whole.
            sign([](qint32) { return true; });
            surroundVisible_[size_t(kind)] = false;
        }
        setButton(buttons[int(kind)], true);
    } else {
        setButton(buttons[int(kind)], false);
        surroundVisible_[size_t(kind)] = false;
        state(box).marked = false;
        // A class that is unticked or disabled has its roots made negative. The selection itself
        // is kept and applies again when the box is next on.
        sign([](qint32) { return false; });
    }
}

void ReportContentRules::CheckAllClicks()
{
    // The rules are called directly because setValue would skip a box whose value is unchanged.
    // For the indexes the parent's rule comes before CheckClick12, which shows the button and mark
    // by the enabled state the parent has just set.
    branchRule(BranchClass::Indirect);
    subBoxRule(B::Check5, B::Check26, true, &ReportOptions::MediaContentsList, false);
    subBoxRule(B::Check37, B::Check38, true, &ReportOptions::SourcesContentsList, false);
    branchRule(BranchClass::Associated);
    branchRule(BranchClass::Unconnected);
    CheckClick27();
    indexParentRule(B::Check8, 0, facts_.occDescs);
    CheckClick12(0);
    indexParentRule(B::Check33, 1, facts_.placeDescs);
    indexParentRule(B::Check34, 2, facts_.yearDescs);
    indexParentRule(B::Check31, 5, facts_.deathDescs);
    CheckClick12(1);
    CheckClick12(2);
    CheckClick12(5);
    indexParentRule(B::Check24, 8, true);
    CheckClick2();
    subBoxRule(B::Check21, B::Check36, true, &ReportOptions::TreeChartsDirectOnly, true);
}

void ReportContentRules::groupB()
{
    enableOrClear(B::Check33, options_.PreparePlaceEntries == 1 && facts_.placeEntries > 0);
    enableOrClear(B::Check31,
                  options_.PrepareDeathCauseEntries == 1 && facts_.deathCauseEntries > 0);
    // Both date boxes depend on the same entries, so they are unlocked or cleared together.
    const bool dates = options_.PrepareDateEntries == 1 && facts_.dateEntries > 0;
    enableOrClear(B::Check34, dates);
    enableOrClear(B::Check11, dates);
}

void ReportContentRules::OptionsEnabled(bool enable)
{
    const auto ancestry = [this] {
        AncestorsPresent = facts_.subjectHasAncestors ? -1 : 0;
        DescendantsPresent = facts_.subjectHasDescendants ? -1 : 0;
    };
    // In host mode no box is touched, whatever the argument; the two flags are the only result, -1
    // for present and 0 for absent.
    if (facts_.hostMode) {
        if (facts_.analysisDone && enable)
            ancestry();
        return;
    }
    if (!enable) {
        disableAll();
        return;
    }
    if (facts_.dataLoaded && facts_.analysisDone) {
        const auto withSub = [this](ContentBox parent, ContentBox sub, bool condition) {
            if (condition) {
                // The sub-box is unlocked only under a ticked parent. When the condition fails,
                // both lose their tick and their option.
                state(parent).enabled = true;
                if (box_(parent).value == 1)
                    state(sub).enabled = true;
            } else {
                clear(parent);
                clear(sub);
            }
        };
        withSub(B::Check5, B::Check26, facts_.mediaCount != 0);
        // Set directly and not through enableOrClear, so these two boxes keep their tick and
        // option while locked.
        state(B::Check7).enabled = facts_.subjectHasAncestors;
        state(B::Check10).enabled = facts_.subjectHasDescendants;
        ancestry();
        enableOrClear(B::Check9, facts_.thumbnailPersonCount != 0);
        enableOrClear(B::Check1, facts_.indirectRelationCount != 0);
        // Equal numbers mean that no row lies between the two classes, so there are no associated
        // branches. In the same way, unconnected branches exist when the last row is not
        // lastAssociated.
        const bool associated = latches_.lastAssociated != latches_.lastIndirect;
        const bool unconnected =
            latches_.rows && qint64(latches_.rows->size()) - 1 != latches_.lastAssociated;
        enableOrClear(B::Check6, associated);
        enableOrClear(B::Check29, unconnected);
        enableOrClear(B::Check21, options_.PrepareTreeCharts != 0);
        enableOrClear(B::Check4, facts_.noteCount > 0);
        withSub(B::Check37, B::Check38, facts_.sourcesPresent);
    }
    groupB();
    if (facts_.analysisDone) {
        enableOrClear(B::Check8,
                      options_.PrepareOccupationEntries == 1 && facts_.occupationEntries > 0);
        state(B::Check7).enabled = facts_.subjectHasAncestors;
        state(B::Check10).enabled = facts_.subjectHasDescendants;
        ancestry();
        for (ContentBox box : {B::Check2, B::Check3, B::Check24, B::Check25, B::Check27})
            state(box).enabled = true;
        // "Index of Anniversaries" ends as "Index of Dates" does: without date entries it could
        // only give an empty section.
    }
    // Must come last: the lines above unlock boxes without running their rules, so buttons, marks,
    // surrounds and root signs still show the earlier state.
    CheckAllClicks();
}

void ReportContentRules::disableAll()
{
    // Values and options stay, and no rule runs, so buttons and marks do not change here.
    for (ContentBoxState& box : boxes_)
        box.enabled = false;
}

void ReportContentRules::valuesFromOptions()
{
    for (int i = 0; i < ContentBoxCount; ++i) {
        const ContentBox box = ContentBox(i);
        // The option is read just before its box is set. Parents stand before their sub-boxes in
        // ContentBox, so a sub-option that a parent's rule has just zeroed is read as 0.
        const qint16 value = IsIndexDetail(box) ? options_.IndexDetailBoxes[size_t(IndexOf(box))]
                                                : options_.*OptionOf(box);
        // Only 1 counts as ticked; an option holding 2 or -1 gives an unticked box.
        setValue(box, value == 1 ? 1 : 0);
    }
}

void ReportContentRules::selectAll(bool tick)
{
    if (!tick) {
        // Boxes are unticked whether enabled or not. Check36 is not listed because the rule of
        // Check21 clears it.
        for (ContentBox box :
             {B::Check25, B::Check1,  B::Check9,  B::Check29, B::Check6,  B::Check21,
              B::Check8,  B::Check4,  B::Check5,  B::Check26, B::Check27, B::Check33,
              B::Check34, B::Check11, B::Check31, B::Check24, B::Check3,  B::Check2,
              B::Check7,  B::Check10, B::Check37, B::Check38})
            setValue(box, 0);
    } else {
        // Ticks the box when it is enabled; says whether it was.
        const auto tickIfEnabled = [this](ContentBox box) {
            if (!box_(box).enabled)
                return false;
            setValue(box, 1);
            return true;
        };
        for (ContentBox box : {B::Check25, B::Check1, B::Check9, B::Check29, B::Check6, B::Check21})
            tickIfEnabled(box);
        // The parent is ticked first because its rule is what unlocks the sub-box. Without
        // occupation descriptions Check12_0 stays locked, and Check12_7 is then not tried.
        if (tickIfEnabled(B::Check8)) {
            tickIfEnabled(B::Check12_0);
            if (box_(B::Check12_0).value == 1)
                tickIfEnabled(B::Check12_7);
        }
        tickIfEnabled(B::Check4);
        if (tickIfEnabled(B::Check5))
            setValue(B::Check26, 1);
        tickIfEnabled(B::Check7);
        tickIfEnabled(B::Check10);
        if (tickIfEnabled(B::Check33)) {
            tickIfEnabled(B::Check12_1);
            if (box_(B::Check12_1).value == 1) {
                tickIfEnabled(B::Check12_3);
                tickIfEnabled(B::Check12_4);
            }
        }
        if (tickIfEnabled(B::Check34))
            tickIfEnabled(B::Check12_2);
        tickIfEnabled(B::Check11);
        if (tickIfEnabled(B::Check31))
            tickIfEnabled(B::Check12_5);
        if (tickIfEnabled(B::Check24))
            tickIfEnabled(B::Check12_8);
        if (tickIfEnabled(B::Check27))
            tickIfEnabled(B::Check12_6);
        if (tickIfEnabled(B::Check37))
            setValue(B::Check38, 1);
        setValue(B::Check3, 1);
        setValue(B::Check2, 1);
    }
    // Covers a parent that was locked and stayed unticked: its sub-box must not keep a tick of its
    // own.
    if (box_(B::Check5).value == 0)
        setValue(B::Check26, 0);
    if (box_(B::Check37).value == 0)
        setValue(B::Check38, 0);
    CheckAllClicks();
}

QString AddCheckEllipsis(const QString& caption, int boxWidthPixels,
                         const std::function<int(const QString&)>& textWidth)
{
    const int target = boxWidthPixels - 24;
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Ends only if textWidth grows as dots are added. With a box of 100 pixels the target is 76;
    // at 8 pixels a character, "A && B" is measured as 40 and gets five dots, which makes 80. A
    // caption already wide enough gets none.
    while (textWidth(text) < target)
        text += u'.';
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

} // namespace rw
