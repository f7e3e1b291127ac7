/*
 * Follows a list of references upwards, level by level, until it reaches individuals, families or
 * records without an owner. RootRefs makes a fresh RootWalk for each call; expand guards one level
 * and expandLevel calls expand again for the list above each entry. All levels share the visited
 * set, the root list and the found flag, so a root met deep down can stop the levels above it.
 */
#include "display/ReferenceRoots.h"

#include "display/DisplaySupport_p.h"
#include "store/RecordStore.h"

#include <QSet>

namespace rw {

namespace {

// The state of one RootRefs call.
class RootWalk {
public:
    RootWalk(DisplayContext& d, bool firstRootOnly) : d_(d), firstRootOnly_(firstRootOnly) {}

    const QString& rootList() const { return rootList_; }

    // One level; a level that fails is reported and drops out of the level above.
    QString expand(const QString& list)
    {
        // Trap at each level confines a failure to that level: its text becomes empty, while roots
        // already put in rootList_ remain.
        return Trap(
            d_.reporter(), "RTWVROUTINES", "ExpandRefsToRoots", [&] { return QStringList{list}; },
            QString(), [&] { return expandLevel(list); });
    }

private:
    QString expandLevel(const QString& list)
    {
        QStringList entries = list.split(ListSep);
        // Lists start with a separator, so the split leaves an empty text at index 0. Owner fields
        // need that form too, or their first entry would be passed over.
        for (qsizetype k = 1; k < entries.size(); ++k) {
            QString& entry = entries[k];
            if (entry.isEmpty())
                throw ProgramError(TypeMismatchError, QStringLiteral("Type mismatch"));
            const QChar letter = entry.at(0);
            const Row row = RowOfEntry(QStringView(entry).mid(1));
            if (letter == u'I' || letter == u'E') {
                // A deleted record is turned away before visit and so is not marked as visited.
                if (deleted(letter, row) || !visit(entry)) {
                    entry.clear();
                } else {
                    rootFound_ = true;
                    rootList_ += entry + ListSep;
                    // The entries left over stay unexpanded, which does no harm: in this mode
                    // RootRefs answers with rootList_, not with the joined text.
                    if (firstRootOnly_)
                        break;
                }
            } else if (letter == u'J' || letter == u'K' || letter == u'L') {
                // Goes into the root list without setting rootFound_, so a search for the first
                // root goes on until a live individual or family turns up.
                rootList_ += entry + ListSep;
            } else if (const Text* above = listAbove(letter, row)) {
                const QString upward = above->toString();
                // The entry is marked before the climb. If N5 leads to B2 and B2 back to N5, the
                // second N5 is refused and becomes empty, which ends the recursion.
                entry = visit(entry) ? expand(upward) : QString();
            }
            // Carries the stop upwards when the root was found in a deeper level.
            if (firstRootOnly_ && rootFound_)
                break;
        }
        QString out;
        for (qsizetype k = 1; k < entries.size(); ++k) {
            const QString& entry = entries[k];
            if (entry.isEmpty())
                continue;
            // An expanded entry already starts with a separator, a plain one does not. If B7 leads
            // to D12 and that to I5, the separator and "I5" pass up through both levels without a
            // second separator.
            if (!entry.startsWith(ListSep))
                out += ListSep;
            out += entry;
        }
        return out;
    }

    bool deleted(QChar letter, Row row) const
    {
        const SlotTables& t = d_.active();
        return letter == u'I' ? t.IndiRecords[row].Deleted != 0 : t.FamRecords[row].Deleted != 0;
    }

    // True the first time an entry is taken in this call.
    bool visit(const QString& entry)
    {
        // QSet's insert does not tell whether the value was new, so the size is compared.
        const qsizetype before = visited_.size();
        visited_.insert(entry);
        return visited_.size() != before;
    }

    // The list an entry leads on to: the owner of a part, the referrers of a shared record;
    // null for a letter that leads nowhere (its entry stays as it is).
    const Text* listAbove(QChar letter, Row row) const
    {
        const SlotTables& t = d_.active();
        switch (letter.unicode()) {
        case u'B':
            return &t.CiteRecords[row].Owner;
        case u'C':
            return &t.CiteTextRecords[row].Owner;
        case u'D':
            return &t.EventRecords[row].Owner;
        case u'F':
            return &t.FamcLinkRecords[row].Owner;
        case u'G':
            return &t.FamsLinkRecords[row].Owner;
        case u'H':
            return &t.AssoRecords[row].Owner;
        case u'N':
            return &t.NoteRecords[row].BackRefs;
        case u'O':
            return &t.RepoRecords[row].BackRefs;
        case u'P':
            return &t.RepoCiteRecords[row].Owner;
        case u'Q':
            return &t.RepoCallRecords[row].Owner;
        case u'R':
            return &t.SourceDataRecords[row].Owner;
        case u'S':
            return &t.SourceEventRecords[row].Owner;
        case u'T':
            return &t.SourceRecords[row].BackRefs;
        case u'U':
            return &t.MediaRecords[row].BackRefs;
        case u'V':
            return &t.NameRecords[row].Owner;
        case u'W':
            return &t.PlaceDetailRecords[row].Owner;
        case u'X':
            return &t.ChanRecords[row].Owner;
        case u'Y':
            return &t.SpareRecords[row].Owner;
        default:
            return nullptr;
        }
    }

    DisplayContext& d_;
    const bool firstRootOnly_;
    bool rootFound_ = false;
    QString rootList_;
    QSet<QString> visited_;
};

} // namespace

QString RootRefs(DisplayContext& d, const QString& references, bool firstRootOnly)
{
    return Trap(
        d.reporter(), "RTWVROUTINES", "RootRefs",
        [&] {
            return QStringList{references, Arg(firstRootOnly)};
        },
        QString(),
        [&] {
            RootWalk walk(d, firstRootOnly);
            const QString expanded = walk.expand(references);
            return firstRootOnly ? walk.rootList() : expanded;
        });
}

} // namespace rw
