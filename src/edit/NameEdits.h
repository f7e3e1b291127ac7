// Personal names: one name written from the name editor's boxes, and an individual's list of
// names stored from the names list. The first name of the list is the individual's main name.
#pragma once

#include "edit/PartLists.h"
#include "edit/RecordEdits.h"

#include <vector>

namespace rw {

// What the name editor holds of one name.
struct NameFields {
    NameParts parts;
    QString noteRows; // ListSep list of NoteRecords rows
    QString citeRows; // ListSep list of CiteRecords rows
};

NameFields NameFieldsOf(const NameRecord& name);

// The name as the names list shows it: prefix, given names, surname prefix, surname and suffix,
// each that is not empty followed by a blank, trimmed; the nickname is not shown.
QString NameListText(const NameRecord& name);

// The sex a new individual is given with its first name: "M", "F" or "" for unknown.
struct NewIndiSex {
    QString code;
};

struct NameSave {
    Row row = 0;          // the row written; 0 when the parts were refused
    bool changed = false; // the name is new or differs from what was stored
};

// Writes the name into row `nameRow` of the active slot, or into a new row when it is 0, with
// its NAME value; the owning individual is named by its identifier. Refused (nothing written)
// when a part holds "/". A new individual's sex is written when given. When the name changed,
// its owner is marked changed with the names' and individuals' reload flags. A new row is not
// listed by its owner: the names list links it on its OK.
NameSave SaveName(RecordEditing& edits, Row nameRow, QStringView ownerId, const NameFields& fields,
                  const NewIndiSex* sex = nullptr);

// An individual's names as the names list opened on them.
using HeldNames = HeldParts<NameRecord>;

HeldNames HoldNames(RecordStore& store, Row indi);

// The names list's OK: the individual lists `rows` in this order; names that joined the list take
// the individual as their owner, names that left it lose it (their records stay). When the list
// or a listed name differs from what was held, the individual is marked changed with the names'
// reload flag. The person list's line follows the first name. True when something changed.
bool StoreNameList(RecordEditing& edits, const HeldNames& held, const QList<Row>& rows);

} // namespace rw
