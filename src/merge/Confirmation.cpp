/*
 * Works out which match rows take part in a merge and under which identifiers. Slot 0 of the store
 * holds the project and slot 1 the incoming records. The class repeats passes over the kinds of
 * record: a pass gives each waiting row its LockRef, reads the pointers in the row's rendered text
 * and locks the rows they lead to, which reopens the pass of their kind. It ends when no kind is
 * open. SettleAlternatives comes afterwards and reduces a LockRef with several identifiers to the
 * chosen one.
 */
#include "merge/Confirmation.h"

#include "merge/Equivalence.h"
#include "merge/RecordComparison.h"
#include "merge/SlotRecords.h"
#include "merge/SlotScope.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "store/References.h"

#include <QSet>

#include <array>
#include <type_traits>

namespace rw {

bool IsMatched(const MatchRow& row)
{
    return row.ProjectRow > 0 && row.MatchFlag != -1;
}

namespace {

// ConfirmFlag is read in three ways: -1 is declined, 1 is confirmed, and for other values neither
// this nor Confirmed holds. Such an undecided row takes part only once LockFlag is set on it.
bool Declined(const MatchRow& row)
{
    return row.ConfirmFlag == -1;
}

bool Confirmed(const MatchRow& row)
{
    return row.ConfirmFlag == 1;
}

// References to a type outside these five are not looked up by DanglingIds.
template <class T> constexpr bool FoundById()
{
    return std::is_same_v<T, IndiRecord> || std::is_same_v<T, FamRecord> ||
           std::is_same_v<T, SourceRecord> || std::is_same_v<T, RepoRecord> ||
           std::is_same_v<T, NoteRecord>;
}

// The identifiers the project's links name that no record of the project has (a file that
// points at families it lacks): a new record taking one would be named by a link it has
// nothing to do with.
QSet<QString> DanglingIds(RecordStore& store)
{
    // The lookups below name no slot, so they rely on this scope keeping the project selected
    // until the function returns.
    const SlotScope project(store, 0);
    QSet<QString> dangling;
    // The first argument carries only a type, which picks the index to search. An empty identifier
    // is no link, and row 0 from the index means that no record has it.
    const auto note = [&](auto target, QStringView id) {
        using T = typename decltype(target)::type;
        if (!id.isEmpty() && store.GetIndexRow(IndexOf<T>(), id) == 0)
            dangling.insert(id.toString());
    };
    store.active().forEachTable([&](auto& table) {
        for (Row r = 1; r <= table.count(); ++r)
            forEachReference(std::as_const(table[r]), [&](auto ref, const auto& value) {
                using Ref = decltype(ref);
                using T = typename Ref::target;
                if constexpr (!std::is_void_v<T> && FoundById<T>()) {
                    if constexpr (Ref::form == RefForm::Id)
                        note(std::type_identity<T>{}, value.view());
                    else if constexpr (Ref::form == RefForm::Ids)
                        ForEachListEntry(value.view(), [&](QStringView id, int) {
                            note(std::type_identity<T>{}, id);
                            return true;
                        });
                }
            });
    });
    // An association names an individual, or the kind of record its type gives.
    const RecordTable<AssoRecord>& links = store.active().AssoRecords;
    for (Row r = 1; r <= links.count(); ++r) {
        const AssoRecord& a = links[r];
        // An empty type is read as an individual. Types other than INDI and FAM are passed over.
        if (a.AssocType.isEmpty() || a.AssocType == u"INDI")
            note(std::type_identity<IndiRecord>{}, a.AssocId.view());
        else if (a.AssocType == u"FAM")
            note(std::type_identity<FamRecord>{}, a.AssocId.view());
    }
    return dangling;
}

class Confirmation {
public:
    Confirmation(RecordStore& store, MergeData& data)
        : store_(store), data_(data), renderer_(store), counters_(store.slot(0).HighIds),
          dangling_(DanglingIds(store))
    {
    }

    // The loop ends because a row that has a LockRef is not taken up again, except for members of
    // a family with alternatives, and a family is itself taken up only once.
    MergeIdCounters run()
    {
        passDone_.fill(false);
        while (std::find(passDone_.begin(), passDone_.end(), false) != passDone_.end())
            for (MergeKind kind : MergeKinds)
                if (!passDone_[size_t(KindIndex(kind))])
                    pass(kind);
        return counters_;
    }

private:
    MatchRow& row(MergeKind kind, Row r) { return data_.tables.row(kind, r); }

    void pass(MergeKind kind)
    {
        // Individuals can lock other individuals, so their flag is set before the loop. If row 5
        // locks row 2, the loop is already past row 2, and the flag that lock() cleared brings
        // another pass. Setting it afterwards would lose that request.
        if (kind == MergeKind::Indi)
            passDone_[0] = true;
        for (Row r = 1; r <= data_.tables.count(kind); ++r) {
            MatchRow& current = row(kind, r);
            // An empty LockRef marks a row still to be taken up. Done and declined rows stay out
            // even when LockFlag is set.
            if (current.Done != 0 || Declined(current) || !current.LockRef.isEmpty() ||
                !(Confirmed(current) || current.LockFlag))
                continue;
            takeUp(kind, r);
        }
        // No other kind locks rows of its own kind, so nothing set during the loop is overwritten
        // here.
        if (kind != MergeKind::Indi)
            passDone_[size_t(KindIndex(kind))] = true;
    }

    // With the individual counter at 41 the next identifier is I42, or 42 followed by ListSep for
    // a private record. Private sources and notes count on counters of their own; the other kinds
    // share one counter between private and ordinary records.
    QString newId(MergeKind kind, bool isPrivate)
    {
        HighIdNums::Kind counter = HighIdNums::Individual;
        QString letter;
        switch (kind) {
        case MergeKind::Indi:
            counter = HighIdNums::Individual, letter = QStringLiteral("I");
            break;
        case MergeKind::Fam:
            counter = HighIdNums::Family, letter = QStringLiteral("F");
            break;
        case MergeKind::Source:
            counter = isPrivate ? HighIdNums::PrivateSource : HighIdNums::Source;
            letter = QStringLiteral("S");
            break;
        case MergeKind::Repo:
            counter = HighIdNums::Repository, letter = QStringLiteral("R");
            break;
        case MergeKind::Note:
            counter = isPrivate ? HighIdNums::PrivateNote : HighIdNums::Note;
            letter = QStringLiteral("N");
            break;
        case MergeKind::Subm:
            counter = HighIdNums::Submitter, letter = QStringLiteral("U");
            break;
        }
        QString id;
        // A number whose identifier is dangling is used up and skipped: if I42 is dangling, the
        // record gets I43 and the counter stays at 43.
        do {
            counters_[counter] += 1;
            const QString number = QString::number(qint64(counters_[counter]));
            id = isPrivate ? number + ListSep : letter + number;
        } while (dangling_.contains(id));
        return id;
    }

    // Only requests the row. Its identifier is given when a later step of pass reaches it, which
    // is why the kind has to be reopened.
    void lock(MergeKind kind, Row r)
    {
        row(kind, r).LockFlag = -1;
        passDone_[size_t(KindIndex(kind))] = false;
    }

    void takeUp(MergeKind kind, Row r)
    {
        MatchRow& current = row(kind, r);
        // LockFlag and LockRef are set before the links are followed: a record pointing to itself
        // then finds itself locked, and link can append an alternative to the identifier already
        // in place.
        current.LockFlag = -1;
        if (IsMatched(current))
            current.LockRef = RecordId(store_.slot(0), kind, current.ProjectRow).toString();
        else
            current.LockRef = newId(kind, IsPrivate(RecordId(store_.slot(1), kind, r)));
        const QStringList lines = renderer_.render(1, kind, r).split(QStringLiteral("\r\n"));
        for (qsizetype k = 1; k < lines.size(); ++k)
            link(kind, r, lines[k]);
        // Members taken up before the family got its second identifier have only one themselves.
        // Clearing LockRef makes pass accept them again, and on that second visit link sees the
        // family's alternatives and gives the member a new identifier too.
        if (kind == MergeKind::Fam && current.LockRef.contains(CandidateSep))
            for (qsizetype k = 1; k < lines.size(); ++k) {
                const LineTokens t = SplitLine(lines[k]);
                if ((t.tag == u"HUSB" || t.tag == u"WIFE" || t.tag == u"CHIL") &&
                    IsPointerValue(t.rest)) {
                    const Row m = linked(MergeKind::Indi, t.rest);
                    if (m > 0 && IsMatched(row(MergeKind::Indi, m))) {
                        row(MergeKind::Indi, m).LockRef.clear();
                        lock(MergeKind::Indi, m);
                    }
                }
            }
    }

    // Drops the first and last character of the pointer, so @I5@ is looked up as I5. The result is
    // 0 when there is no such record or the match table has no row for it.
    Row linked(MergeKind kind, QStringView pointer)
    {
        const Row m = FindRecord(store_.slot(1), kind, pointer.mid(1, pointer.size() - 2));
        return m >= 1 && m <= data_.tables.count(kind) ? m : 0;
    }

    void link(MergeKind kind, Row r, const QString& line)
    {
        const LineTokens t = SplitLine(line);
        if (!IsPointerValue(t.rest))
            return;
        const std::optional<MergeKind> target = PointerTagKind(t.tag);
        if (!target)
            return;
        const Row l = linked(*target, t.rest);
        if (l == 0)
            return;
        MatchRow& current = row(kind, r);
        MatchRow& L = row(*target, l);
        const bool currentMatched = IsMatched(current);
        // Leaves alone a target that is locked, declined, or matched without confirmation.
        auto strict = [&] {
            if (!(L.LockFlag || Declined(L) || (IsMatched(L) && !Confirmed(L))))
                lock(*target, l);
        };
        // Differs from strict in one case: a matched but unconfirmed target is still locked when
        // the pointing record is new, since the project has no such record yet to hold the link.
        auto lenient = [&] {
            if (!(L.LockFlag || Declined(L) || (IsMatched(L) && !Confirmed(L) && currentMatched)))
                lock(*target, l);
        };
        switch (kind) {
        case MergeKind::Indi:
            if (t.tag == u"ASSO" || t.tag == u"ALIA") {
                if (!(L.LockFlag || (Declined(L) && currentMatched) ||
                      (IsMatched(L) && !Confirmed(L))))
                    lock(*target, l);
            } else if (*target == MergeKind::Fam) {
                // This test comes first because a family with alternatives is already locked, and
                // the LockFlag test would end the matter without giving the individual its own
                // alternative.
                if (L.LockRef.contains(CandidateSep)) {
                    current.LockRef += CandidateSep + newId(MergeKind::Indi, false);
                } else if (!(L.LockFlag || (Declined(L) && currentMatched) ||
                             (IsMatched(L) && !Confirmed(L) && currentMatched))) {
                    lock(*target, l);
                }
            } else {
                lenient();
            }
            break;
        case MergeKind::Fam:
            if (*target == MergeKind::Indi)
                familyMember(r, t.tag, l);
            else if (*target == MergeKind::Note || *target == MergeKind::Source)
                lenient();
            break;
        case MergeKind::Note:
            if (*target == MergeKind::Source)
                strict();
            break;
        case MergeKind::Source:
            if (*target == MergeKind::Note || *target == MergeKind::Repo)
                strict();
            break;
        case MergeKind::Repo:
        case MergeKind::Subm:
            if (*target == MergeKind::Note)
                strict();
            break;
        }
    }

    // Locks the member if the rules allow, then decides whether the family needs a second
    // identifier. A member already locked counts for that decision only if it is confirmed.
    void familyMember(Row family, QStringView tag, Row l)
    {
        MatchRow& fam = row(MergeKind::Fam, family);
        MatchRow& L = row(MergeKind::Indi, l);
        bool splitTest = false;
        if (L.LockFlag || Declined(L)) {
            splitTest = Confirmed(L);
        } else if (!(IsMatched(L) && !Confirmed(L) && IsMatched(fam))) {
            lock(MergeKind::Indi, l);
            splitTest = true;
        }
        if (!splitTest || (tag != u"HUSB" && tag != u"WIFE"))
            return;
        // The question arises only for an unmatched spouse in a matched family, and one
        // alternative is enough even if both husband and wife are new.
        if (!IsMatched(fam) || IsMatched(L) || fam.LockRef.contains(CandidateSep))
            return;
        const FamRecord& projectFam = store_.slot(0).FamRecords[fam.ProjectRow];
        const bool filled =
            tag == u"HUSB" ? !projectFam.HusbandId.isEmpty() : !projectFam.WifeId.isEmpty();
        // If the family is matched to F12, which already has a husband, and the family counter is
        // at 40, an unmatched HUSB turns LockRef into F12, CandidateSep, F41.
        if (filled)
            fam.LockRef += CandidateSep + newId(MergeKind::Fam, false);
    }

    RecordStore& store_;
    MergeData& data_;
    MergeRenderer renderer_;
    // Starts as a copy of the project's counters; the new values reach the caller through the
    // result of run.
    MergeIdCounters counters_;
    const QSet<QString> dangling_;
    // Indexed by KindIndex. False means that rows of the kind may still be waiting.
    std::array<bool, 6> passDone_{};
};

} // namespace

// Rows whose LockRef is already filled are skipped, and the returned counters do not include
// identifiers given to them earlier.
MergeIdCounters ConfirmMergeDependencies(RecordStore& store, MergeData& data)
{
    return Confirmation(store, data).run();
}

void SettleAlternatives(MergeData& data, const std::function<bool(MergeKind, Row)>& keepNew)
{
    // Individuals and families are the only kinds whose LockRef can gain a second identifier
    // above.
    for (MergeKind kind : {MergeKind::Indi, MergeKind::Fam})
        for (Row r = 1; r <= data.tables.count(kind); ++r) {
            MatchRow& row = data.tables.row(kind, r);
            if (row.Done != 0 || !row.LockRef.contains(CandidateSep))
                continue;
            // With an empty keepNew, or an answer of false, the text before the first separator
            // stays, which is the identifier takeUp gave first.
            if (keepNew && keepNew(kind, r))
                row.LockRef = row.LockRef.mid(row.LockRef.lastIndexOf(CandidateSep));
            else
                row.LockRef = row.LockRef.left(row.LockRef.indexOf(CandidateSep));
        }
}

} // namespace rw
