// What the line view shows: rows with indent, style and pointers; the view history; following a
// pointer; the labels of the records pointers name.
#include "TextEditSupport.h"

#include "textedit/LineView.h"

#include <gtest/gtest.h>

namespace rw::textedit::test {
namespace {

// Read across, two lines to a row: @I1@ is place 2, its FAMS 4, @I2@ 5, @F1@ 10, @F2@ 13 and @S1@
// 15. The pointer @f1@ is in lower case on purpose, so that following it and labelling it must
// ignore case. @F2@ has a child but no parents, and the NAME of @I2@ is empty with its parts on
// the lines below.
const QByteArray Records = Lines({"0 HEAD",           "0 @I1@ INDI",
                                  "1 NAME Ann /Lee/", "1 FAMS @f1@",
                                  "0 @I2@ INDI",      "1 NAME",
                                  "2 GIVN Bo",        "2 SURN Lee",
                                  "1 FAMC @F2@",      "0 @F1@ FAM",
                                  "1 HUSB @I2@",      "1 WIFE @I1@",
                                  "0 @F2@ FAM",       "1 CHIL @I2@",
                                  "0 @S1@ SOUR",      "1 TITL  Parish register ",
                                  "0 @N1@ NOTE",      "1 CONT First line",
                                  "1 CONT second",    "0 @R1@ REPO",
                                  "1 NAME",           "0 TRLR"});

// The link tables are built from the document once the file is open; these tests do not rebuild
// them after an edit.
struct Opened {
    TempGed temp;
    LineEditor editor;
    LinkTables links;
    Opened()
    {
        EXPECT_TRUE(Open(editor, temp.write(Records)));
        links.rebuild(editor.document());
    }
};

TEST(LineView, RowsShowIndentStyleSelectionAndPointers)
{
    Opened file;
    file.editor.selectLine(file.editor.lineAt(3));
    // The change leaves the new NAME at place 3 and the deleted one at 4. Four rows from place 2
    // therefore show INDI, the new line, the old line and FAMS. The line was selected before the
    // change, and the selection must have moved to its replacement.
    ASSERT_TRUE(file.editor.change(file.editor.lineAt(3), QStringLiteral("1 NAME Ann /Lea/")));
    file.editor.CurrentLine = file.editor.lineAt(2);
    const std::vector<ViewRow> rows = VisibleRows(file.editor, 4, false);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].lead, u"0 @I1@");
    EXPECT_EQ(rows[0].data, u"INDI");
    EXPECT_EQ(rows[1].style, RowStyle::InsertedChanged);
    EXPECT_TRUE(rows[1].selected);
    EXPECT_EQ(rows[1].indentBlanks, 5);
    EXPECT_EQ(rows[2].style, RowStyle::Deleted);
    EXPECT_TRUE(rows[3].pointer);
    // The last argument alters the indent: the same row has 5 blanks without it and 3 with it.
    EXPECT_EQ(VisibleRows(file.editor, 4, true)[1].indentBlanks, 3);
}

TEST(LineView, BackForwardAndJumpsRestoreViews)
{
    Opened file;
    ViewHistory history;
    // Without this first entry there would be no view to return to after the first jump.
    history.add(file.editor); // the first view of the file
    ASSERT_TRUE(LineJump(file.editor, file.editor.lineAt(4), history)); // FAMS @f1@
    EXPECT_EQ(file.editor.CurrentLine, file.editor.lineAt(10));
    EXPECT_EQ(history.count(), 2);
    ASSERT_TRUE(LineJump(file.editor, file.editor.lineAt(11), history)); // HUSB @I2@
    EXPECT_EQ(history.count(), 3);
    // A failed jump must add no view. The two steps back below depend on that: from the third view
    // they reach the first.
    EXPECT_FALSE(LineJump(file.editor, file.editor.lineAt(3), history)) << "no pointer";
    history.back(file.editor);
    history.back(file.editor);
    EXPECT_EQ(file.editor.CurrentLine, file.editor.lineAt(1));
    EXPECT_TRUE(history.canForward());
    // The position is 1 of 3 here, so adding a view drops the second and third and makes the new
    // one 2 of 2.
    file.editor.CurrentLine = file.editor.lineAt(15);
    history.add(file.editor);
    EXPECT_EQ(history.position(), 2);
    EXPECT_EQ(history.count(), 2) << "a new view drops the forward ones";
    EXPECT_FALSE(history.canForward());
}

TEST(LineView, BookmarksStopAtTheirEndsAndAnAddDropsTheLaterOnes)
{
    Opened file;
    LineEditor& editor = file.editor;
    Bookmarks marks;
    // A bookmark records the view by its top line, so the top line is moved before adding.
    auto markAt = [&](int place) {
        editor.CurrentLine = editor.lineAt(place);
        marks.add(editor);
    };
    markAt(2);
    EXPECT_FALSE(marks.canBack());
    EXPECT_FALSE(marks.canForward()) << "a single bookmark walks nowhere";
    markAt(5);
    markAt(10);
    // Each step: Previous (-1) or Next (+1), then the top line's place and the position.
    struct Step {
        int direction, place, position;
        bool back, forward;
    };
    // The marks are at places 2, 5 and 10, and the walk starts at the third. Each end is tried
    // twice: a second Previous at the first mark, or Next at the last, stays there and shows the
    // same place again.
    const Step steps[] = {{-1, 5, 2, true, true},   {-1, 2, 1, false, true},
                          {-1, 2, 1, false, true},  {+1, 5, 2, true, true},
                          {+1, 10, 3, true, false}, {+1, 10, 3, true, false}};
    for (const Step& step : steps) {
        step.direction < 0 ? marks.back(editor) : marks.forward(editor);
        EXPECT_EQ(editor.listPosition(editor.CurrentLine), step.place);
        EXPECT_EQ(marks.position(), step.position);
        EXPECT_EQ(marks.canBack(), step.back);
        EXPECT_EQ(marks.canForward(), step.forward);
    }
    // From the third mark back to the second; the add then replaces the mark at 10 with one at 15,
    // so the count stays at 3.
    marks.back(editor);
    markAt(15);
    EXPECT_EQ(marks.count(), 3) << "the add replaced the third";
    marks.back(editor);
    marks.forward(editor);
    EXPECT_EQ(editor.listPosition(editor.CurrentLine), 15);

    // A view whose top line an undo took away shows the line before it.
    editor.selectLine(editor.lineAt(6));
    // The new line goes in before place 6 and takes that place. The undo removes its row, leaving
    // the bookmark naming a row no longer in the list.
    ASSERT_TRUE(editor.insert(editor.lineAt(6), QStringLiteral("1 NOTE new")));
    const LineNo made = editor.lineAt(6);
    editor.CurrentLine = made;
    markAt(6);
    editor.Undo();
    // Back and then forward makes the editor show that same bookmark again; it falls back to place
    // 5, the line before the lost one.
    marks.back(editor);
    marks.forward(editor);
    EXPECT_EQ(editor.CurrentLine, editor.lineAt(5));
}

TEST(LineView, PointersShowTheirRecordsName)
{
    Opened file;
    auto label = [&](int position) {
        return LabelFor(file.editor.document(), file.links, file.editor.lineAt(position)).text;
    };
    // A family is labelled by its parents, husband first, whichever of them the pointer belongs
    // to.
    EXPECT_EQ(label(4), u"Bo Lee + Ann Lee"); // FAMS @f1@, any case
    EXPECT_EQ(label(9), u"(No Parents)");     // FAMC of a family without parents
    EXPECT_EQ(label(12), u"Ann Lee");         // WIFE
    EXPECT_EQ(label(11), u"Bo Lee") << "GIVN and SURN when NAME is empty";
    // A second file puts one pointer of each remaining kind in the header, at places 2 to 5. It
    // needs its own link tables, built from its own document.
    const QByteArray more =
        Lines({"0 HEAD", "1 SOUR @S1@", "1 NOTE @N1@", "1 REPO @R1@", "1 SUBM @X9@", "0 @S1@ SOUR",
               "1 TITL  Parish register ", "0 @N1@ NOTE", "1 CONT First line", "1 CONT second",
               "0 @R1@ REPO", "1 NAME", "0 TRLR"});
    LineEditor editor;
    ASSERT_TRUE(Open(editor, file.temp.write(more, QStringLiteral("more.ged"))));
    LinkTables links;
    links.rebuild(editor.document());
    auto of = [&](int position) {
        return LabelFor(editor.document(), links, editor.lineAt(position));
    };
    // The blanks around the title are trimmed. The note shows its first line, with dots because a
    // second follows. The repository exists but has an empty NAME, whereas @X9@ names no record at
    // all, so the two get different texts and colours.
    EXPECT_EQ(of(2).text, u"Parish register");
    EXPECT_EQ(of(3).text, u"First line...");
    EXPECT_EQ(of(4).text, u"* No Name *");
    EXPECT_EQ(int(of(4).colour), int(LabelColour::NoName));
    EXPECT_EQ(of(5).text, u"** DEAD LINK **");
    EXPECT_EQ(int(of(5).colour), int(LabelColour::DeadLink));
}

} // namespace
} // namespace rw::textedit::test
