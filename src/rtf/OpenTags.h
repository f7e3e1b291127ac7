// The RTF reader's tag state. RTF switches formats on and off with control words; the note
// mark-up needs opening and closing tags around text. So a tag is not written when its word
// arrives: it waits on the pending stack, moves into the open list when the next text comes and
// is opened then, and is closed only when it has been killed and more text follows. Closing a
// tag with others inside closes those as well and queues them to be opened again.
//
// The open list runs from the innermost entry (front) to the outermost (back): opening tags are
// written back to front, closing tags front to back. Both the list and the stack are bounded:
// a note that switches formats without end cannot make every text item cost more.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace rw {

enum class NoteTag { Bold, Italic, Underline, Strike, Super, Sub, ListItem, Table, Font, None };

// The closing text of a tag ("</b>", "</td></tr></table>", ...); empty for None.
QStringView ClosingTag(NoteTag tag);
// The fixed opening text of a tag; the table's comes from its alignment, the font's is empty.
QStringView OpeningTag(NoteTag tag);

class OpenTags {
public:
    enum class State {
        Pending,      // in the list, not opened yet; a character format
        PendingGroup, // the same for a table or a list item
        Active,       // opened
        ActiveGroup,  // opened; outlives group ends and "\plain"
        Killed,       // closes before the next text item, then leaves the list
    };
    struct Entry {
        NoteTag tag;
        QString opening;
        State state;
    };
    struct PendingPair {
        NoteTag tag;
        QString opening;
    };

    // At most this many pairs wait, and this many entries are open.
    static constexpr size_t MaxPending = 64;
    static constexpr size_t MaxOpen = 128;
    // Font entries mark nothing; past this many, a colour change adds none.
    static constexpr size_t MaxFontEntries = 16;

    // Pending stack.
    void PushNext(NoteTag tag, const QString& opening);
    void UnShiftNext(NoteTag tag, const QString& opening);
    bool InNext(NoteTag tag) const;
    void RemoveFromNext(NoteTag tag);
    int ReplaceInNextBeg(NoteTag tag, const QString& opening);
    // Drops pairs off the front until tag is first; drops them all when tag is None or not
    // pending.
    void ClearNext(NoteTag tag);

    bool InCodes(NoteTag tag, bool activeOnly) const;
    void KillCode(NoteTag tag, std::optional<State> spared);
    void KillAll(std::optional<State> spared);
    void ReviveCode(NoteTag tag);
    void RemoveBlanks();
    // Every entry in a group state gets killed.
    void KillGroups();
    // The closing tags of every entry, innermost first.
    QString GetActiveCodes() const;
    // The entry outermost in the list, if any.
    const Entry* Outermost() const { return codes_.empty() ? nullptr : &codes_.back(); }
    size_t FontEntries() const;

    // Between the two.
    void Codes2NextTill(NoteTag tag);
    void Next2Codes();
    QString GetAllCodesBeg();
    QString GetAllCodesBegTill(NoteTag tag);
    QString ProcessAfterTextCodes(QStringView lineEnd);

    const std::vector<Entry>& codes() const { return codes_; }
    const std::vector<PendingPair>& next() const { return next_; }

private:
    std::vector<Entry> codes_;      // innermost first
    std::vector<PendingPair> next_; // first pushed first
};

} // namespace rw
