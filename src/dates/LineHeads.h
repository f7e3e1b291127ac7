// The head line of a processing-report notice: the line that says whose data the notice is
// about ("Individual I12 (John Smith)", "Family F3 (Family data)", "Note N5 ("...")"). The
// caller appends the report language's colon and writes the indented detail lines after it.
#pragma once

#include <QString>

namespace rw {

class TextLookup;

// What a notice head needs of the report model: identifiers, display names and note texts by
// their index in the report tables. The report model implements it (an index outside its tables
// answers with empty texts); tests use a small table.
class NoticeOwners {
public:
    virtual ~NoticeOwners() = default;
    virtual QString individualId(int index) const = 0;
    // The person's display name in report text (the full-name form with its first flag set);
    // it may carry in-band marker characters.
    virtual QString individualName(int index) const = 0;
    virtual QString familyId(int index) const = 0;
    virtual QString noteId(int index) const = 0;
    virtual QString noteText(int index) const = 0;
};

// The head for an owner kind ("I" person, "A" adoption of a person, "F" family, "N" note) and
// its index; any other kind, the empty one included, gives an empty head. Fixed words pass
// through the interface language.
QString ExceptHead(const QString& ownerKind, int ownerIndex, const NoticeOwners& owners,
                   const TextLookup& text);

} // namespace rw
