// Aliases (GEDCOM ALIA): the individuals that one individual names as the same person recorded
// twice. A link stands on both sides. Combining an alias merges the alias's record into the
// current individual's: the user builds the combined GEDCOM text, the families of the combined
// record take the current individual in the alias's place, and the alias is deleted with every
// reference to it.
#pragma once

#include "display/Aliases.h"
#include "edit/RecordEdits.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace rw {

// The entries of a ListSep list, and the list of entries (empty entries are left out).
QStringList ListEntries(QStringView list);
QString JoinedList(const QStringList& entries);

// What the aliases dialog's Cancel puts back: the individual's alias list and the lists of the
// individuals it names, as they were when the dialog opened. A combine made in the dialog stays
// (it is confirmed on its own), so the lists put back no longer name the combined alias.
class HeldAliasLists {
public:
    HeldAliasLists(const RecordStore& store, Row current);

    // The individual's own list at opening.
    const QString& currentList() const { return lists_.front().second; }
    // The alias `id` was combined into the individual: no list put back names it.
    void forget(const QString& id);
    // Every held list back into its individual, unless the individual is gone.
    void restore(RecordStore& store) const;

private:
    std::vector<std::pair<Row, QString>> lists_;
};

// The aliases dialog's OK: the individual lists `entries` as its aliases in this order; it is
// marked changed (with the aliases' reload flag) when its ALIA lines changed. Individuals added
// to the list take the reverse link, those taken out lose it (reported through the hooks). True
// when the individual's list changed.
bool StoreAliases(RecordEditing& edits, DisplayContext& d, Row current, const QStringList& entries,
                  const QString& heldList, const AliasHooks& hooks);

// The warning of a combine about the individual's numbers of spousal and parental families,
// from the FAMS and FAMC lines of the texts before and after: the name, "...", the lines of the
// counts that change, two line breaks; empty when neither count changes.
QString FamCountChange(const DisplayContext& d, const QString& name, const QString& oldText,
                       const QString& newText);

// One link change of a combine: X a link the individual has now, Y one the combined record
// gives it, Z both (left as it is); C a child link, H and W spousal links as husband or wife.
struct LinkChange {
    Row indi = 0;
    Row fam = 0;
    QString code; // "XC", "YH", "ZW" ...
};

struct CombinedAlias {
    QString text;                  // the combined record without ALIA lines to either side
    QList<LinkChange> linkChanges; // sorted and paired
};

// CombineAlias: reads the family lines of the current individual's text and of the combined
// text (from the comparison window) into link changes, and takes the ALIA lines that name the
// alias or the current individual out of the combined text.
CombinedAlias CombineAlias(RecordStore& store, Row current, const QString& combined,
                           const QString& currentText, Row alias);

// Carries a combine out: the alias is deleted with every reference to it, the link changes are
// made, and the current individual's record is rebuilt from the combined text, keeping its
// identifier and the family links just made. The current individual is marked changed. False
// (nothing changed) when either row is not a live individual or they are the same.
bool ApplyAliasCombine(RecordEditing& edits, Row current, Row alias, const CombinedAlias& combine);

} // namespace rw
