// The stack of open dialogs as data: breadcrumb captions, where each placement mode puts the
// stacked dialogs as they open and close, the table's growth and the cascade flags.
#include "weave/FormStack.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

const QRectF Main(100, 50, 868, 640);
constexpr int Step = 15;

FormStack stackIn(qint16 mode)
{
    FormStack stack;
    stack.WinCascadeMode = mode;
    stack.CascadeStep = Step;
    stack.reset(QStringLiteral("Library"));
    return stack;
}

TEST(FormStack, CaptionsAreTheBreadcrumbOfTheLevelsBeneath)
{
    FormStack stack = stackIn(ShiftingCascade);
    EXPECT_EQ(stack.FormStackCaption(), QString());
    stack.AddFormStack(1, 400, 300, QStringLiteral("Place Library"), Main);
    EXPECT_EQ(stack.FormStackCaption() + "Place Library", u"Library•Place Library");
    stack.AddFormStack(2, 300, 200, QStringLiteral("Edit"), Main);
    EXPECT_EQ(stack.FormStackCaption() + "Edit", u"Library•Place Library•Edit");
    stack.RemoveFromFormStack(Main);
    EXPECT_EQ(stack.FormStackCaption(), u"Library•");

    // A window that stays open beneath (the family view's own) is the first level: the word of
    // the command goes to the level above it, and the words of both begin the caption.
    stack.reset(QStringLiteral("Family Tree"));
    stack.reset(QStringLiteral("Individual"), 1);
    stack.AddFormStack(3, 300, 200, QStringLiteral("Notes"), Main);
    EXPECT_EQ(stack.FormStackCaption() + "Notes", u"Family Tree•Individual•Notes");
}

// Two dialogs, the second smaller, opened and then closed in each mode: where each stands.
TEST(FormStack, EachModePlacesTheStackAsDialogsOpenAndClose)
{
    // The first dialog centred on the main window stands at (334, 220).
    const WindowMove first{1, 334, 220, 400, 300};
    struct Case {
        qint16 mode;
        std::vector<WindowMove> afterFirst, afterSecond, afterClose;
    };
    const Case cases[] = {
        {OverlayInCenter, {first}, {{2, 334, 220, 300, 200}}, {first}},
        {CascadeFromTop,
         {{1, 115, 65, 400, 300}},
         {{2, 130, 80, 300, 200}, {1, 115, 65, 400, 300}},
         {{1, 115, 65, 400, 300}}},
        {ShiftingCascade, {first}, {{2, 334, 220, 300, 200}, {1, 319, 205, 400, 300}}, {first}},
        // Any other value acts as the shifting cascade.
        {5, {first}, {{2, 334, 220, 300, 200}, {1, 319, 205, 400, 300}}, {first}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FormStack stack = stackIn(c.mode);
        EXPECT_EQ(stack.AddFormStack(1, 400, 300, "List", Main), c.afterFirst);
        EXPECT_EQ(stack.AddFormStack(2, 300, 200, "Edit", Main), c.afterSecond);
        EXPECT_EQ(stack.RemoveFromFormStack(Main), c.afterClose);
        EXPECT_TRUE(stack.RemoveFromFormStack(Main).empty());
        EXPECT_TRUE(stack.AdjustWindows(Main).empty());
    }
}

TEST(FormStack, GrowsKeepingItsRowsAndRecordsEachLevelOneStepOn)
{
    FormStack stack = stackIn(ShiftingCascade);
    stack.recordPosition(100, 50);
    for (int n = 1; n <= 6; ++n)
        stack.AddFormStack(quintptr(n), 200, 100, QString::number(n), Main);
    EXPECT_EQ(stack.rowCount(), 12);
    EXPECT_EQ(stack.FormStackCount(), 6);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(stack.row(n).CaptionWord, QString::number(n));
        EXPECT_EQ(stack.row(n).Left, 100 + n * Step);
        EXPECT_EQ(stack.row(n).Top, 50 + n * Step);
    }
    EXPECT_EQ(stack.FormStackCaption(), u"Library•1•2•3•4•5•");
}

TEST(FormStack, CascadeFlagsClearOnlyWhenTheLastDialogCloses)
{
    FormStack stack = stackIn(ShiftingCascade);
    stack.AddFormStack(1, 200, 100, "A", Main);
    stack.AddFormStack(2, 200, 100, "B", Main);
    stack.CascadeOK = true;
    stack.CascadeCancel = true;
    stack.RemoveFromFormStack(Main);
    EXPECT_TRUE(stack.CascadeOK && stack.CascadeCancel);
    stack.RemoveFromFormStack(Main);
    EXPECT_FALSE(stack.CascadeOK || stack.CascadeCancel);
}

// A close without its open takes the count below 0; the next dialog still stands at level 1 and
// level 0 keeps its word.
TEST(FormStack, AnUnmatchedPopNeverOverwritesLevelZero)
{
    FormStack stack = stackIn(ShiftingCascade);
    stack.RemoveFromFormStack(Main);
    EXPECT_EQ(stack.FormStackCount(), -1);
    EXPECT_EQ(stack.FormStackCaption(), QString());
    stack.AddFormStack(1, 400, 300, "List", Main);
    EXPECT_EQ(stack.FormStackCount(), 1);
    EXPECT_EQ(stack.row(0).CaptionWord, u"Library");
    EXPECT_EQ(stack.row(1).CaptionWord, u"List");
}

// A dialog destroyed without closing (its owner went first) leaves its level wherever it stood;
// the levels above move down one, and a window the stack never held changes nothing.
TEST(FormStack, ADestroyedDialogLeavesItsLevel)
{
    FormStack stack = stackIn(ShiftingCascade);
    stack.AddFormStack(1, 400, 300, "A", Main);
    stack.AddFormStack(2, 300, 200, "B", Main);
    stack.AddFormStack(3, 200, 100, "C", Main);
    stack.forgetWindow(9);
    EXPECT_EQ(stack.FormStackCount(), 3);
    stack.forgetWindow(2);
    EXPECT_EQ(stack.FormStackCount(), 2);
    EXPECT_EQ(stack.FormStackCaption(), u"Library•A•");
    std::vector<quintptr> placed;
    for (const WindowMove& move : stack.AdjustWindows(Main))
        placed.push_back(move.Hwnd);
    EXPECT_EQ(placed, (std::vector<quintptr>{3, 1})); // from the top down
    stack.CascadeOK = true;
    stack.forgetWindow(3);
    stack.forgetWindow(1);
    EXPECT_EQ(stack.FormStackCount(), 0);
    EXPECT_FALSE(stack.CascadeOK);
    stack.forgetWindow(1); // closed before: nothing
    EXPECT_EQ(stack.FormStackCount(), 0);
}

} // namespace
} // namespace rw
