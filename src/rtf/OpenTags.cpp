/*
 * Turns format switches into properly timed opening and closing tags, using two lists: next_ holds
 * tags waiting for text, codes_ those already placed around it. Switching a tag off merely marks
 * its entry Killed; nothing is written until more text arrives. For each text item the caller runs
 * ProcessAfterTextCodes, Next2Codes, one of the GetAllCodesBeg calls and then RemoveBlanks, in
 * that order. The first closes killed tags and queues the survivors inside them, the second places
 * the queue, the third opens it, and the last drops the dead entries.
 */
#include "rtf/OpenTags.h"

#include <algorithm>
#include <array>

namespace rw {

namespace {

// A row is found by the number of its NoteTag, without a check, so rows and enumerators must keep
// the same order and None needs its empty row at the end.
struct TagText {
    QStringView closing;
    QStringView opening; // the table's comes from its alignment, the font's is empty
};

// By NoteTag.
constexpr std::array<TagText, 10> TagTexts{{
    {u"</b>", u"<b>"},
    {u"</i>", u"<i>"},
    {u"</u>", u"<u>"},
    {u"</s>", u"<s>"},
    {u"</sup>", u"<sup>"},
    {u"</sub>", u"<sub>"},
    {u"</li>", u"<li>"},
    {u"</td></tr></table>", {}},
    {u"</font>", {}},
    {{}, {}},
}};

bool IsGroupTag(NoteTag tag)
{
    return tag == NoteTag::Table || tag == NoteTag::ListItem;
}

// An entry not opened yet is opened: true when its opening tag is to be written now.
bool OpenIfPending(OpenTags::Entry& entry)
{
    // The group states stay apart from the plain ones when opened, because KillAll can spare
    // ActiveGroup and KillGroups looks for the group states alone.
    if (entry.state == OpenTags::State::Pending)
        entry.state = OpenTags::State::Active;
    else if (entry.state == OpenTags::State::PendingGroup)
        entry.state = OpenTags::State::ActiveGroup;
    else
        return false;
    return true;
}

} // namespace

QStringView ClosingTag(NoteTag tag)
{
    return TagTexts[size_t(tag)].closing;
}

QStringView OpeningTag(NoteTag tag)
{
    return TagTexts[size_t(tag)].opening;
}

void OpenTags::PushNext(NoteTag tag, const QString& opening)
{
    // A full stack drops the new pair silently, so that format never gets a tag.
    if (tag == NoteTag::None || next_.size() >= MaxPending)
        return;
    next_.push_back({tag, opening});
}

void OpenTags::UnShiftNext(NoteTag tag, const QString& opening)
{
    if (tag == NoteTag::None || next_.size() >= MaxPending)
        return;
    // The front of the stack becomes the outermost tag of the next block, so a pair put here
    // encloses those already waiting.
    next_.insert(next_.begin(), {tag, opening});
}

bool OpenTags::InNext(NoteTag tag) const
{
    return std::any_of(next_.begin(), next_.end(),
                       [tag](const PendingPair& pair) { return pair.tag == tag; });
}

void OpenTags::RemoveFromNext(NoteTag tag)
{
    const auto found = std::find_if(next_.begin(), next_.end(),
                                    [tag](const PendingPair& pair) { return pair.tag == tag; });
    // One call takes away the oldest pair of this tag; a second one further back stays.
    if (found != next_.end())
        next_.erase(found);
}

int OpenTags::ReplaceInNextBeg(NoteTag tag, const QString& opening)
{
    int changed = 0;
    for (PendingPair& pair : next_) {
        if (pair.tag == tag) {
            pair.opening = opening;
            ++changed;
        }
    }
    return changed;
}

void OpenTags::ClearNext(NoteTag tag)
{
    if (tag == NoteTag::None || !InNext(tag)) {
        next_.clear();
        return;
    }
    const auto first = std::find_if(next_.begin(), next_.end(),
                                    [tag](const PendingPair& pair) { return pair.tag == tag; });
    // The tag itself stays: clearing up to ListItem turns Bold, ListItem, Italic into ListItem,
    // Italic.
    next_.erase(next_.begin(), first);
}

bool OpenTags::InCodes(NoteTag tag, bool activeOnly) const
{
    return std::any_of(codes_.begin(), codes_.end(), [&](const Entry& entry) {
        // Without activeOnly even a Killed entry counts, until RemoveBlanks takes it out. A caller
        // that asks whether a format is in force must pass true.
        return entry.tag == tag &&
               (!activeOnly || entry.state == State::Active || entry.state == State::ActiveGroup);
    });
}

void OpenTags::KillCode(NoteTag tag, std::optional<State> spared)
{
    for (Entry& entry : codes_)
        if (entry.tag == tag && entry.state != spared)
            entry.state = State::Killed;
}

void OpenTags::KillAll(std::optional<State> spared)
{
    for (Entry& entry : codes_)
        if (entry.state != spared)
            entry.state = State::Killed;
}

// Pending entries become Active as well, without their opening being written. Font entries lose
// nothing by this, since their opening is empty.
void OpenTags::ReviveCode(NoteTag tag)
{
    for (Entry& entry : codes_)
        if (entry.tag == tag)
            entry.state = State::Active;
}

void OpenTags::RemoveBlanks()
{
    // Must come after ProcessAfterTextCodes, which finds the tags to close by their Killed state;
    // erased sooner, their closing tags would be lost.
    std::erase_if(codes_, [](const Entry& entry) { return entry.state == State::Killed; });
}

void OpenTags::KillGroups()
{
    for (Entry& entry : codes_)
        if (entry.state == State::ActiveGroup || entry.state == State::PendingGroup)
            entry.state = State::Killed;
}

QString OpenTags::GetActiveCodes() const
{
    QString closing;
    for (const Entry& entry : codes_)
        closing += ClosingTag(entry.tag);
    return closing;
}

size_t OpenTags::FontEntries() const
{
    return size_t(std::count_if(codes_.begin(), codes_.end(),
                                [](const Entry& entry) { return entry.tag == NoteTag::Font; }));
}

void OpenTags::Codes2NextTill(NoteTag tag)
{
    // A tag that is already waiting had its inner tags queued before, or needs none; going on
    // could queue them twice.
    if (InNext(tag))
        return;
    // Going outward and inserting at the front keeps the nesting: Italic inside Underline inside
    // Bold, up to Bold, queues Underline, Italic. None matches no entry, so it queues all that are
    // not killed.
    for (const Entry& entry : codes_) {
        if (entry.tag == tag)
            break;
        if (entry.state != State::Killed)
            UnShiftNext(entry.tag, entry.opening);
    }
}

void OpenTags::Next2Codes()
{
    if (next_.empty())
        return;
    // A pending list item travels to the front and becomes the outermost of the block.
    if (InNext(NoteTag::ListItem)) {
        // Each swap carries the item one place forward: Bold, Table, ListItem becomes Bold,
        // ListItem, Table and then ListItem, Bold, Table. The stack is not empty here, so size() -
        // 1 cannot wrap around.
        for (size_t at = next_.size() - 1; at >= 1; --at) {
            if (next_[at].tag == NoteTag::ListItem) {
                std::swap(next_[at], next_[at - 1]);
                next_[at - 1].opening = OpeningTag(NoteTag::ListItem).toString();
            }
        }
    }
    // The last pushed becomes the innermost; what does not fit is never opened.
    const size_t room = codes_.size() < MaxOpen ? MaxOpen - codes_.size() : 0;
    // Killed entries still take up room. With 126 entries and 5 pairs waiting, the two pushed last
    // move in and the other three are dropped by the clear below.
    const size_t moved = std::min(room, next_.size());
    std::vector<Entry> block;
    block.reserve(moved + codes_.size());
    for (size_t i = 0; i < moved; ++i) {
        const PendingPair& pair = next_[next_.size() - 1 - i];
        block.push_back(
            {pair.tag, pair.opening, IsGroupTag(pair.tag) ? State::PendingGroup : State::Pending});
    }
    // New entries go in front of the old ones because they open inside tags that are already open.
    block.insert(block.end(), codes_.begin(), codes_.end());
    codes_ = std::move(block);
    next_.clear();
}

QString OpenTags::GetAllCodesBeg()
{
    QString opening;
    // Outermost first, so that the tags nest. Opening changes the state, and a repeated call
    // returns nothing for the same entries.
    for (auto entry = codes_.rbegin(); entry != codes_.rend(); ++entry)
        if (OpenIfPending(*entry))
            opening += entry->opening;
    return opening;
}

QString OpenTags::GetAllCodesBegTill(NoteTag tag)
{
    QString opening;
    for (Entry& entry : codes_) {
        if (entry.tag == tag)
            break;
        if (OpenIfPending(entry))
            opening += entry.opening;
    }
    return opening;
}

QString OpenTags::ProcessAfterTextCodes(QStringView lineEnd)
{
    // A killed font entry marks nothing, so it is revived rather than forcing the tags inside it
    // to close and reopen. When a list item is waiting it stays killed.
    if (!InNext(NoteTag::ListItem))
        ReviveCode(NoteTag::Font);
    // The search runs from the back to find the outermost killed entry, since everything inside it
    // has to close with it.
    const auto killed = std::find_if(codes_.rbegin(), codes_.rend(), [](const Entry& entry) {
        return entry.state == State::Killed;
    });
    if (killed == codes_.rend())
        return QString();
    // For Italic active, Bold killed, Underline active, k is 2: "</i></b>" is written, Italic is
    // queued again and Underline stays open.
    const size_t k = size_t(codes_.rend() - killed); // entries 0 .. k - 1 close now
    QString closing;
    for (size_t i = 0; i < k; ++i) {
        closing += ClosingTag(codes_[i].tag);
        if (codes_[i].tag == NoteTag::ListItem)
            closing += lineEnd;
    }
    // Survivors are pushed from the outside in, the order in which Next2Codes rebuilds their
    // nesting.
    for (size_t i = k; i-- > 0;) {
        Entry& entry = codes_[i];
        if (entry.state == State::Killed)
            continue;
        // Codes2NextTill may have queued this tag already; a second pair would open it twice.
        if (!InNext(entry.tag))
            PushNext(entry.tag, entry.opening);
        // The old entry is finished even though its format goes on: the queued pair becomes a new
        // entry, and RemoveBlanks drops this one.
        entry.state = State::Killed;
    }
    return closing;
}

} // namespace rw
