// The tag state: pending pairs moving into the open list, and what is written when.
#include "rtf/OpenTags.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using State = OpenTags::State;

// Queues the tag with its standard opening text; a test that needs another opening calls PushNext
// itself.
void Push(OpenTags& tags, NoteTag tag)
{
    tags.PushNext(tag, OpeningTag(tag).toString());
}

// Lists the waiting tags in the order they were pushed, the reverse of codes(), where the last
// pushed comes first.
std::vector<NoteTag> PendingTags(const OpenTags& tags)
{
    std::vector<NoteTag> pending;
    for (const OpenTags::PendingPair& pair : tags.next())
        pending.push_back(pair.tag);
    return pending;
}

TEST(OpenTags, PendingPairsOpenOutermostFirstOrInnermostFirst)
{
    OpenTags tags;
    Push(tags, NoteTag::Bold);
    Push(tags, NoteTag::Italic);
    tags.Next2Codes();
    ASSERT_EQ(tags.codes().size(), 2u);
    EXPECT_EQ(tags.codes()[0].tag, NoteTag::Italic); // the last pushed is the innermost
    EXPECT_EQ(tags.codes()[1].state, State::Pending);
    // The copy is taken while both pairs are still pending, because GetAllCodesBeg turns them
    // active and the second call needs them unopened.
    OpenTags copy = tags;
    EXPECT_EQ(tags.GetAllCodesBeg(), QStringLiteral("<b><i>"));
    // No table is among the entries, so the walk from the innermost outwards takes them all.
    EXPECT_EQ(copy.GetAllCodesBegTill(NoteTag::Table), QStringLiteral("<i><b>"));
    EXPECT_EQ(tags.codes()[0].state, State::Active);
}

TEST(OpenTags, APendingListItemBecomesTheOutermost)
{
    OpenTags tags;
    Push(tags, NoteTag::Bold);
    Push(tags, NoteTag::ListItem);
    tags.Next2Codes();
    // Pushed last, the list item would be entry 0 by push order; it goes behind bold instead, so
    // that its tag encloses the bold text.
    EXPECT_EQ(tags.codes()[1].tag, NoteTag::ListItem);
    EXPECT_EQ(tags.codes()[1].state, State::PendingGroup);
    EXPECT_EQ(tags.GetAllCodesBeg(), QStringLiteral("<li><b>"));
}

TEST(OpenTags, ClosingAKilledEntryClosesWhatIsInsideAndQueuesItAgain)
{
    OpenTags tags;
    Push(tags, NoteTag::Bold);
    Push(tags, NoteTag::Italic);
    tags.Next2Codes();
    tags.GetAllCodesBeg();
    tags.KillCode(NoteTag::Bold, std::nullopt);
    // Italic sits inside bold, so it must close first to keep the tags nested. It was not killed
    // itself, so it goes back to the pending pairs to reopen with later text.
    EXPECT_EQ(tags.ProcessAfterTextCodes(u"\r\n"), QStringLiteral("</i></b>"));
    EXPECT_EQ(PendingTags(tags), std::vector<NoteTag>{NoteTag::Italic});
    // Closed entries stay in the list, marked as killed.
    EXPECT_EQ(tags.codes()[0].state, State::Killed);
    EXPECT_EQ(tags.codes()[1].state, State::Killed);

    OpenTags list;
    Push(list, NoteTag::ListItem);
    list.Next2Codes();
    list.GetAllCodesBeg();
    list.KillCode(NoteTag::ListItem, std::nullopt);
    // The line end passed in comes out after a closed list item, but not after the closed bold and
    // italic above.
    EXPECT_EQ(list.ProcessAfterTextCodes(u"\r\n"), QStringLiteral("</li>\r\n"));
}

TEST(OpenTags, PendingStackOperations)
{
    OpenTags tags;
    Push(tags, NoteTag::Bold);
    Push(tags, NoteTag::ListItem);
    Push(tags, NoteTag::Italic);
    OpenTags other = tags;
    // What was pushed before the named tag goes; the tag and what came after it stay. A tag that
    // is not pending, like Underline below, empties the whole stack.
    tags.ClearNext(NoteTag::ListItem);
    EXPECT_EQ(PendingTags(tags), (std::vector<NoteTag>{NoteTag::ListItem, NoteTag::Italic}));
    other.ClearNext(NoteTag::Underline);
    EXPECT_TRUE(other.next().empty());

    tags.RemoveFromNext(NoteTag::Strike);
    EXPECT_EQ(tags.next().size(), 2u);
    EXPECT_EQ(tags.ReplaceInNextBeg(NoteTag::Italic, QStringLiteral("<x>")), 1);
    EXPECT_EQ(tags.next()[1].opening, QStringLiteral("<x>"));
}

TEST(OpenTags, KillingSparesActiveGroupsButNotPendingOnes)
{
    OpenTags tags;
    tags.PushNext(NoteTag::Table, QStringLiteral("<t>"));
    Push(tags, NoteTag::Bold);
    tags.Next2Codes();
    OpenTags pending = tags;
    // The table has not been written yet, so its state is not ActiveGroup and it is killed along
    // with bold.
    pending.KillAll(State::ActiveGroup);
    for (const OpenTags::Entry& entry : pending.codes())
        EXPECT_EQ(entry.state, State::Killed);

    EXPECT_EQ(tags.GetAllCodesBeg(), QStringLiteral("<t><b>"));
    tags.KillAll(State::ActiveGroup);
    EXPECT_EQ(tags.codes()[0].state, State::Killed);      // bold
    EXPECT_EQ(tags.codes()[1].state, State::ActiveGroup); // the table
}

TEST(OpenTags, QueueingAgainStopsAtAPendingTag)
{
    OpenTags tags;
    Push(tags, NoteTag::Bold);
    tags.Next2Codes();
    Push(tags, NoteTag::Italic);
    tags.Codes2NextTill(NoteTag::Italic); // italic is pending: nothing changes
    EXPECT_EQ(PendingTags(tags), std::vector<NoteTag>{NoteTag::Italic});
    // Bold comes back ahead of the waiting italic, so it stays the outer of the two.
    tags.Codes2NextTill(NoteTag::None); // every entry is queued again
    EXPECT_EQ(PendingTags(tags), (std::vector<NoteTag>{NoteTag::Bold, NoteTag::Italic}));
}

TEST(OpenTags, TheStateStaysBounded)
{
    OpenTags tags;
    for (int i = 0; i < 10000; ++i)
        Push(tags, NoteTag::Bold);
    // Pushes beyond the limit do not make the stack grow.
    EXPECT_EQ(tags.next().size(), OpenTags::MaxPending);
    // Each round opens its pairs and kills none, so the open list fills up to its own limit.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 300; ++i)
            Push(tags, NoteTag::Underline);
        tags.Next2Codes();
        tags.GetAllCodesBeg();
    }
    EXPECT_EQ(tags.codes().size(), OpenTags::MaxOpen);
}

} // namespace
} // namespace rw
